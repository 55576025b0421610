// The loading screen decodes the next scene's images ahead while its bar fills: exactly those
// the scene then shows, for each scene it leads to, every car and either sound setting; the
// images the scene before it showed, and the loading screen's own for its next visit, are kept
// rather than decoded again in the frame that builds the scene.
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
#include "shell/scene_change.h"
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

TEST_F(LoadingPrefetchTest, TheStreetsPicturesReachTheWashAndTheLoadingScreenItsNextVisitWithoutADecode) {
  engine::TextureCache& cache = director().textureCache();
  director().runWithScene(CarsLevelscreen::createScene());
  frames(1);
  const std::weak_ptr<engine::Texture> street = runningLayer<CarsLevelscreen>()->background->texture();
  // As the street leaves 2 s after a car is tapped.
  CARNO = 1;
  LEVELNO = 2;
  ASSERT_TRUE(shell::changeScene(&LoadingScreen::createScene, 1.0f));
  frames(1);
  ASSERT_NE(director().incomingScene(), nullptr);
  const auto* loading = dynamic_cast<LoadingScreen*>(director().incomingScene()->children().front().get());
  ASSERT_NE(loading, nullptr);
  const std::weak_ptr<engine::Texture> loadingBackdrop = loading->background->texture();
  advance(14.0);
  ASSERT_NE(runningLayer<CarWashView>(), nullptr);
  // Every picture kept for the wash was taken up by it; the loading screen's own wait for it.
  EXPECT_EQ(cache.heldForLoad(), LoadingScreen::imageFiles().size());
  // The wash shows the street's very backdrop, never let go while the street faded out and the
  // loading screen ran.
  EXPECT_FALSE(street.expired());
  EXPECT_EQ(cache.load("LevelBG.png"), street.lock());
  EXPECT_FALSE(loadingBackdrop.expired());

  // As the wash's level button leaves, in the frame of the tap.
  LEVELNO = 1;
  const int decodedBefore = cache.decodeCount();
  ASSERT_TRUE(shell::changeScene(&LoadingScreen::createScene, 1.0f));
  EXPECT_EQ(cache.decodeCount(), decodedBefore);
  const auto* again = dynamic_cast<LoadingScreen*>(director().incomingScene()->children().front().get());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->background->texture(), loadingBackdrop.lock());
}

}  // namespace
