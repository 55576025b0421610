/*
 * Starts the game through its delegate and follows it from the first host call to the scene behind
 * the loading screen. It also checks that going to the background stops game time and that coming
 * back resumes it. The route test depends on LEVELNO being set before the play button is tapped,
 * because the loading screen picks the next scene from it.
 */
#include <gtest/gtest.h>

#include "engine/texture.h"
#include "menu/hello_world.h"
#include "shell/app_delegate.h"
#include "shell/loading_screen.h"
#include "support/game_fixture.h"

namespace {

class LaunchTest : public testing_support::GameTest {};

TEST_F(LaunchTest, AFreshLaunchAsksForTheBannerThenOpensTheMenuWithSoundOn) {
  // Cleared first, so the name found below must have been set by this launch.
  director().setViewName("");
  const auto delegate = shell::nativeMain();
  EXPECT_TRUE(logged("main: native start"));
  EXPECT_TRUE(delegate->applicationDidFinishLaunching());

  // Exactly one call: opening the menu must not ask the host for anything beyond the banner.
  ASSERT_EQ(hostCalls.size(), 1u);
  EXPECT_EQ(hostCalls[0].classPath, shell::kHostBridgeClass);
  EXPECT_EQ(hostCalls[0].method, "ShowBannerAd");
  ASSERT_EQ(hostCalls[0].args.size(), 1u);
  EXPECT_EQ(std::get<int>(hostCalls[0].args[0]), 1);

  EXPECT_EQ(runningName(), "HelloWorld");
  EXPECT_EQ(MUSIC, 1);
  EXPECT_EQ(director().viewName(), "extra");
  EXPECT_FLOAT_EQ(static_cast<float>(director().animationInterval()), 0.016666668f);
  EXPECT_FALSE(director().isDisplayStats());
  const auto& calls = audioCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().kind, engine::AudioCall::Kind::PlayMusic);
  EXPECT_EQ(calls.back().file, "bgmusic.mp3");
  EXPECT_TRUE(calls.back().loop);

  const shell::SurfaceAttributes surface = delegate->surfaceAttributes();
  EXPECT_EQ((std::vector<int>{surface.red, surface.green, surface.blue, surface.alpha, surface.depth, surface.stencil}),
            (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

TEST_F(LaunchTest, BackgroundStopsTheFrameLoopAndForegroundStartsItWithoutTouchingAudio) {
  shell::AppDelegate delegate;
  delegate.applicationDidFinishLaunching();
  const std::size_t callsBefore = audioCalls().size();
  delegate.applicationDidEnterBackground();
  EXPECT_FALSE(director().isAnimating());
  const double before = director().gameTime();
  // Ten frames are offered while the loop is stopped, and game time must not move at all.
  frames(10);
  EXPECT_EQ(director().gameTime(), before);
  delegate.applicationWillEnterForeground();
  EXPECT_TRUE(director().isAnimating());
  frames(1);
  EXPECT_GT(director().gameTime(), before);
  // Compared after both switches, so a pause or a resume of the music on either side would show.
  EXPECT_EQ(audioCalls().size(), callsBefore);
}

// The road of a fresh launch: play, one second, the loading screen, ten seconds of bar, one of fade.
TEST_F(LaunchTest, PlayLeadsThroughTheLoadingScreenToTheSceneLevelnoNames) {
  struct Route {
    int levelno;
    const char* scene;
  };
  // Code 7 has no scene of its own and stands for the unknown codes.
  for (const Route& route : {Route{1, "CarsLevelscreen"}, Route{2, "CarWashView"}, Route{3, "CameraView"},
                             Route{7, "LoadingScreen"}}) {
    SCOPED_TRACE(route.scene);
    director().reset();
    sceneChanges.clear();
    resetGlobals();
    CARNO = 1;
    // Written after resetGlobals(), which would otherwise wipe the route under test.
    LEVELNO = route.levelno;
    shell::AppDelegate().applicationDidFinishLaunching();
    tapDesign(178, 541);
    // The menu still runs at 0.9 s and the loading screen at 1.1 s, which brackets the one second
    // wait.
    advance(0.9);
    EXPECT_EQ(runningName(), "HelloWorld");
    advance(0.2);
    ASSERT_EQ(runningName(), "LoadingScreen");
    const double loadingAt = sceneChanges.back().time;
    EXPECT_NEAR(loadingAt, 1.0, 0.05);
    EXPECT_EQ(LEVELNO, route.levelno) << "the menu never writes the routing code";

    // Reaches about 10.6 s after the loading screen opened, short of the 11.1 s it needs; the next
    // second goes past it.
    advance(10.5);
    EXPECT_EQ(runningName(), "LoadingScreen") << "still filling or fading";
    advance(1.0);
    EXPECT_EQ(runningName(), route.scene);
    if (route.levelno != 7) {
      EXPECT_NEAR(sceneChanges.back().time - loadingAt, 11.1, 0.1);
    } else {
      advance(5.0);
      // The two changes are the menu and the loading screen itself.
      EXPECT_EQ(sceneChanges.size(), 2u) << "an unknown code leaves the loading screen in place";
    }
  }
}

}  // namespace
