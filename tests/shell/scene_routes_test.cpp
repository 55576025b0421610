// The route table is the only way the shell reaches a scene: a scene added as one row is
// launched or routed to by its code, with no change to the shell.
#include "shell/scene_routes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "shell/app_delegate.h"
#include "shell/design_layer.h"
#include "shell/globals.h"
#include "shell/loading_screen.h"
#include "shell/scene_factory.h"
#include "support/game_fixture.h"

namespace {

// A scene the game does not have, as a new scene would be written.
class Stage : public shell::DesignLayer {
 public:
  static std::unique_ptr<Stage> create() { return shell::createLayer<Stage>(); }
  static std::unique_ptr<engine::Scene> createScene() { return shell::createSceneOf<Stage>(); }
  static std::vector<std::string> imageFiles() { return {"star2.png"}; }
  const char* className() const override { return "Stage"; }
};

class SceneRoutesTest : public testing_support::GameTest {};

TEST_F(SceneRoutesTest, ANewSceneIsOneRowTheLoadingScreenRoutesToByItsCode) {
  shell::setSceneRoutes({{"Stage", shell::kNotRouted, &Stage::createScene, &Stage::imageFiles},
                         {"Stage", 7, &Stage::createScene, &Stage::imageFiles}});
  struct Case {
    int levelno;
    const char* after;
  };
  for (const Case& c : {Case{7, "Stage"}, Case{1, "LoadingScreen"}, Case{shell::kNotRouted, "LoadingScreen"}}) {
    SCOPED_TRACE(c.levelno);
    director().reset();
    director().textureCache().clear();
    LEVELNO = c.levelno;
    director().runWithScene(LoadingScreen::createScene());
    frames(1);
    EXPECT_EQ(director().textureCache().prefetchPending(), c.levelno == 7 ? 1u : 0u)
        << "the loading screen decodes the routed scene's images ahead, and no others";
    advance(12.0);
    EXPECT_EQ(runningName(), c.after);
  }
}

TEST_F(SceneRoutesTest, TheGameLaunchesWithTheTablesFirstRow) {
  shell::setSceneRoutes({{"Stage", shell::kNotRouted, &Stage::createScene, &Stage::imageFiles}});
  EXPECT_TRUE(shell::AppDelegate().applicationDidFinishLaunching());
  advance(0.1);
  EXPECT_EQ(runningName(), "Stage");
}

TEST_F(SceneRoutesTest, WithoutATableTheLaunchSaysSoAndShowsNothing) {
  shell::setSceneRoutes({});
  EXPECT_FALSE(shell::AppDelegate().applicationDidFinishLaunching());
  EXPECT_TRUE(logged("main: error: no scenes: the program set no scene routes"));
  advance(0.1);
  EXPECT_EQ(director().runningScene(), nullptr);
}

}  // namespace
