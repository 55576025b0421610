// The loading screen decodes the next scene's images ahead while its bar fills: exactly those
// the scene then shows, for each scene it leads to, every car and either sound setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "photo/camera_view.h"
#include "selection/cars_levelscreen.h"
#include "shell/globals.h"
#include "shell/loading_screen.h"
#include "support/game_fixture.h"
#include "wash/car_wash_view.h"

namespace {

std::set<std::string> fileNames(const std::vector<std::string>& keys) {
  std::set<std::string> names;
  for (const std::string& key : keys) names.insert(key.substr(key.find_last_of('/') + 1));
  return names;
}

class LoadingPrefetchTest : public testing_support::GameTest {
 protected:
  // Runs the loading screen towards LEVELNO's scene until that scene has shown for a while;
  // checks that the images decoded ahead were all used, and that the scene showed none that
  // were not decoded ahead.
  template <class NextScene>
  void checkNextScene() {
    engine::TextureCache& cache = director().textureCache();
    cache.clear();
    director().runWithScene(LoadingScreen::createScene());
    frames(1);
    const std::set<std::string> loadingScreenImages = fileNames(cache.keys());
    EXPECT_GT(cache.prefetchPending(), 0u);
    advance(14.0);
    ASSERT_NE(runningLayer<NextScene>(), nullptr);
    EXPECT_EQ(cache.prefetchPending(), 0u) << "decoded ahead and never shown";
    const std::vector<std::string> listed = NextScene::imageFiles();
    for (const std::string& shown : fileNames(cache.keys())) {
      if (loadingScreenImages.count(shown) != 0 || shown.find('.') == std::string::npos) continue;
      EXPECT_NE(std::find(listed.begin(), listed.end(), shown), listed.end()) << shown << " was not decoded ahead";
    }
  }
};

TEST_F(LoadingPrefetchTest, TheStreetGetsItsImagesDecodedAhead) {
  LEVELNO = 1;
  checkNextScene<CarsLevelscreen>();
}

TEST_F(LoadingPrefetchTest, EveryWashGetsItsImagesDecodedAhead) {
  for (const int music : {1, 0}) {
    for (int car = 1; car <= 5; ++car) {
      SCOPED_TRACE(testing::Message() << "car " << car << " music " << music);
      MUSIC = music;
      CARNO = car;
      LEVELNO = 2;
      checkNextScene<CarWashView>();
    }
  }
}

TEST_F(LoadingPrefetchTest, ThePhotoBoothGetsItsImagesDecodedAhead) {
  for (int car = 1; car <= 5; ++car) {
    SCOPED_TRACE(car);
    CARNO = car;
    LEVELNO = 3;
    checkNextScene<CameraView>();
  }
}

}  // namespace
