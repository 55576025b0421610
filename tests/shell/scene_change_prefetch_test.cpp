// A scene that decodes images ahead for the scene after it, when it comes in by a fade or at a
// frame's end, begins those decodes only once the scene going out is gone with its images.
#include <gtest/gtest.h>

#include "engine/texture.h"
#include "menu/hello_world.h"
#include "photo/camera_view.h"
#include "shell/globals.h"
#include "shell/loading_screen.h"
#include "shell/scene_change.h"
#include "support/game_fixture.h"

namespace {

class SceneChangePrefetchTest : public testing_support::GameTest {};

TEST_F(SceneChangePrefetchTest, TheLoadingScreenDecodesAheadOnlyOnceTheSceneBeforeIsGone) {
  for (const float fade : {1.0f, 0.0f}) {
    SCOPED_TRACE(fade);
    director().reset();
    engine::TextureCache& cache = director().textureCache();
    LEVELNO = 3;
    director().runWithScene(HelloWorld::createScene());
    advance(0.5);
    ASSERT_EQ(cache.prefetchPending(), 0u);
    ASSERT_TRUE(shell::changeScene(&LoadingScreen::createScene, fade));
    if (fade > 0.0f) {
      // Both scenes show while the fade runs; nothing of the photo booth decodes yet.
      advance(0.5);
      EXPECT_EQ(runningName(), "HelloWorld");
      EXPECT_EQ(cache.prefetchPending(), 0u);
      advance(0.55);
    } else {
      frames(1);
    }
    EXPECT_EQ(runningName(), "LoadingScreen");
    EXPECT_FALSE(cache.contains("mainbg.png")) << "the menu's images went with it";
    EXPECT_EQ(cache.prefetchPending(), CameraView::imageFiles().size());
    // They are what the photo booth then shows, none decoded twice.
    advance(11.5);
    EXPECT_EQ(runningName(), "CameraView");
    EXPECT_EQ(cache.prefetchPending(), 0u);
  }
}

}  // namespace
