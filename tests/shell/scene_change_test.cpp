#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene.h"
#include "menu/hello_world.h"
#include "shell/globals.h"
#include "shell/loading_screen.h"
#include "shell/scene_change.h"
#include "support/game_fixture.h"

namespace {

class SceneChangeTest : public testing_support::GameTest {
 protected:
  // A change that is under way: a fade of `seconds` from the running scene into an empty one.
  void startFade(float seconds) {
    ASSERT_TRUE(shell::changeScene([] { return std::make_unique<engine::Scene>(); }, seconds));
    ASSERT_FALSE(director().canChangeScene());
  }
  int musicStarts() const {
    int count = 0;
    for (const engine::AudioCall& call : audioCalls()) count += call.kind == engine::AudioCall::Kind::PlayMusic;
    return count;
  }
};

TEST_F(SceneChangeTest, TheBuildRunsOnlyWhenTheChangeIsTaken) {
  director().runWithScene(std::make_unique<engine::Scene>());
  int builds = 0;
  auto build = [&builds] {
    ++builds;
    return std::make_unique<engine::Scene>();
  };
  // A plain change waits for the end of the frame; a fade blocks until it ends.
  EXPECT_TRUE(shell::changeScene(build, 0.0f));
  EXPECT_FALSE(shell::changeScene(build, 1.0f)) << "a plain change is pending";
  EXPECT_EQ(builds, 1);
  frames(1);
  EXPECT_TRUE(shell::changeScene(build, 1.0f));
  frames(30);
  EXPECT_FALSE(shell::changeScene(build, 0.5f)) << "fading";
  EXPECT_FALSE(shell::changeScene(build, 0.0f)) << "fading";
  EXPECT_EQ(builds, 2);
  frames(31);
  EXPECT_TRUE(director().canChangeScene());
  EXPECT_TRUE(shell::changeScene(build, 0.5f));
  EXPECT_EQ(builds, 3);
}

TEST_F(SceneChangeTest, ABuildThatMakesNoSceneChangesNothing) {
  director().runWithScene(std::make_unique<engine::Scene>());
  engine::Scene* running = director().runningScene();
  EXPECT_FALSE(shell::changeScene([] { return std::unique_ptr<engine::Scene>(); }, 1.0f));
  EXPECT_TRUE(director().canChangeScene());
  frames(2);
  EXPECT_EQ(director().runningScene(), running);
}

// The router cannot race in play, but it goes through the same gate: refused, it does not build
// car selection, whose creation would ask the host for a full-screen ad.
TEST_F(SceneChangeTest, ARefusedRouterBuildsNoCarSelectionAndAsksForNoAd) {
  LEVELNO = 1;
  director().runWithScene(LoadingScreen::createScene());
  LoadingScreen* screen = runningLayer<LoadingScreen>();
  ASSERT_NE(screen, nullptr);
  startFade(1.0f);
  screen->replaceScreen(0.0f);
  EXPECT_EQ(hostCallCount("ShowFullscreenAdAM"), 0);
  advance(1.5);
  EXPECT_EQ(sceneChanges.back().name, "Scene");
  EXPECT_EQ(hostCallCount("ShowFullscreenAdAM"), 0);
}

// Likewise the menu's move: refused, no loading screen is built and the music is not restarted.
TEST_F(SceneChangeTest, ARefusedMoveFromTheMenuBuildsNoLoadingScreen) {
  director().runWithScene(HelloWorld::createScene());
  HelloWorld* menu = runningLayer<HelloWorld>();
  ASSERT_NE(menu, nullptr);
  const int before = musicStarts();
  startFade(0.5f);
  menu->GotoLevelScreen(0.0f);
  EXPECT_EQ(musicStarts(), before);
  advance(1.0);
  EXPECT_EQ(sceneChanges.back().name, "Scene");
}

}  // namespace
