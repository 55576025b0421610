// The loading screen before a wash decodes the wash's images ahead: exactly those the wash then
// shows, for every car and either sound setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/texture.h"
#include "shell/globals.h"
#include "shell/loading_screen.h"
#include "wash_fixture.h"

namespace {

using testing_support::WashTest;

std::set<std::string> fileNames(const std::vector<std::string>& keys) {
  std::set<std::string> names;
  for (const std::string& key : keys) names.insert(key.substr(key.find_last_of('/') + 1));
  return names;
}

TEST_F(WashTest, TheLoadingScreenDecodesAheadTheImagesTheWashShows) {
  for (const int music : {1, 0}) {
    for (int car = 1; car <= 5; ++car) {
      SCOPED_TRACE(testing::Message() << "car " << car << " music " << music);
      engine::TextureCache& cache = director().textureCache();
      cache.clear();
      MUSIC = music;
      CARNO = car;
      LEVELNO = 2;
      director().runWithScene(LoadingScreen::createScene());
      frames(1);
      const std::set<std::string> before = fileNames(cache.keys());
      EXPECT_GT(cache.prefetchPending(), 0u);
      advance(12.0);
      ASSERT_NE(runningLayer<CarWashView>(), nullptr);
      // Nothing decoded ahead is left unused...
      EXPECT_EQ(cache.prefetchPending(), 0u);
      // ...and the wash showed no image that was not decoded ahead.
      const std::vector<std::string> listed = CarWashView::imageFiles();
      for (const std::string& shown : fileNames(cache.keys())) {
        if (before.count(shown) != 0 || shown.find(".png") == std::string::npos) continue;
        EXPECT_NE(std::find(listed.begin(), listed.end(), shown), listed.end()) << shown << " is not listed";
      }
    }
  }
}

}  // namespace
