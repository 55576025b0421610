/*
 * Opens the loading screen on a simulated clock, moves time on in chosen steps, and compares the
 * screen's nodes with values worked out from its timing. Tests set globals and the visible size
 * before opening the scene, because what they check is fixed while the scene is being built. After
 * that, time passes only through `advance`, which takes a duration, so tests that sample absolute
 * moments keep their own `now`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "shell/loading_screen.h"
#include "support/game_fixture.h"

namespace {

class LoadingScreenTest : public testing_support::GameTest {
 protected:
  LoadingScreen* open() {
    director().runWithScene(LoadingScreen::createScene());
    return runningLayer<LoadingScreen>();
  }
  // Keeps the order of `loadingDots`, so comparing the whole vector also checks which dot lights
  // first.
  std::vector<bool> dotsShown(const LoadingScreen& screen) const {
    std::vector<bool> shown;
    for (const engine::Sprite* dot : screen.loadingDots) shown.push_back(dot->isVisible());
    return shown;
  }
};

TEST_F(LoadingScreenTest, TheDotsAppearOneAfterAnotherAndVanishTogether) {
  LoadingScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  struct Moment {
    double at;
    std::vector<bool> shown;
  };
  // The pattern repeats every 1.5 s: 0.6, 1.1 and 1.6 look the same as 2.1, 2.6 and 3.1.
  const std::vector<Moment> moments = {
      {0.4, {false, false, false}}, {0.6, {true, false, false}}, {0.9, {true, true, false}},
      {1.1, {true, true, true}},    {1.6, {false, false, false}}, {2.1, {true, false, false}},
      {2.6, {true, true, true}},    {3.1, {false, false, false}},
  };
  double now = 0.0;
  for (const Moment& moment : moments) {
    advance(moment.at - now);
    now = moment.at;
    EXPECT_EQ(dotsShown(*screen), moment.shown) << "at " << moment.at << " s";
  }
}

TEST_F(LoadingScreenTest, TheBarFillsInTenSecondsWhileTheCarCreepsRight) {
  LoadingScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->progressBar->percentage(), 0.0f);
  EXPECT_EQ(screen->loadingCar->position(), engine::Vec2(332, 416));
  // Half a tick past the first 0.1 s tick, so the samples that follow fall between ticks, not on
  // one.
  advance(0.15);
  EXPECT_EQ(screen->progressBar->percentage(), 1.0f);
  float lastX = screen->loadingCar->position().x;
  for (int second = 1; second <= 9; ++second) {
    advance(1.0);
    // At second 1 the clock reads 1.15 s, so 11 ticks give 11 %; at second 9 it is 91 %. The
    // tolerance is one tick.
    EXPECT_NEAR(screen->progressBar->percentage(), static_cast<float>(second * 10 + 1), 1.0f);
    EXPECT_GT(screen->loadingCar->position().x, lastX);
    lastX = screen->loadingCar->position().x;
  }
  // Reaches 10.05 s: the hundredth tick has filled the bar, but the schedule ends only on the next
  // one.
  advance(0.9);
  EXPECT_EQ(screen->progressBar->percentage(), 100.0f);
  EXPECT_TRUE(screen->isScheduled("loadingProcess"));
  advance(0.1);
  EXPECT_FALSE(screen->isScheduled("loadingProcess")) << "the tick that sees a full bar stops";
}

// Where the car stands `t` seconds into the loading screen: tick i (every 0.1 s) starts a
// half-second move of 5.35 design units, and the moves that overlap add up.
float loadingCarX(double t) {
  float x = 332.0f;
  // The clamp gives 0 for a move not yet begun and 1 for a finished one. At t = 0.35, ticks 1 to 3
  // contribute 0.5, 0.3 and 0.1 of a move, so x is 332 + 0.9 * 5.35, about 336.8.
  for (int tick = 1; tick <= 100; ++tick) x += 5.35f * static_cast<float>(std::clamp((t - 0.1 * tick) / 0.5, 0.0, 1.0));
  return x;
}

TEST_F(LoadingScreenTest, TheCarRidesAlongTheBarToItsEnd) {
  LoadingScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  double now = 0.0;
  for (double at : {0.35, 1.0, 2.5, 5.0, 7.5, 9.9}) {
    advance(at - now);
    now = at;
    EXPECT_NEAR(screen->loadingCar->position().x, loadingCarX(at), 1.0f) << "at " << at << " s";
    EXPECT_EQ(screen->loadingCar->position().y, 416.0f);
  }
  // The last move, started by the hundredth tick, ends half a second later; the loading screen
  // still shows while the fade to the next scene darkens it.
  advance(10.65 - now);
  // Fatal on failure, since the lines below still read through `screen`.
  ASSERT_EQ(runningLayer<LoadingScreen>(), screen);
  const float carX = screen->loadingCar->position().x;
  EXPECT_NEAR(carX, 332.0f + 100 * 5.35f, 0.5f);
  const engine::Rect bar = screen->progressBar->boundingBox();
  EXPECT_LT(std::abs(carX - bar.maxX()), screen->loadingCar->boundingBox().size.width)
      << "the car stands at the right end of the full bar";
}

TEST_F(LoadingScreenTest, TapsAndTheBackKeyDoNothing) {
  LEVELNO = 1;
  open();
  tap({512, 384});
  director().injectKeyReleased(engine::KeyCode::Back);
  // Half the bar's ten seconds, so the screen cannot have left by finishing.
  advance(5.0);
  EXPECT_EQ(runningName(), "LoadingScreen");
  EXPECT_TRUE(hostCalls.empty());
  EXPECT_FALSE(logged("glimmora: you pressed keyback"));
}

TEST_F(LoadingScreenTest, MusicStartsOnlyWhileSoundIsOn) {
  struct Case {
    int music;
    bool plays;
  };
  for (const Case& row : {Case{1, true}, Case{0, false}}) {
    director().reset();
    // Must precede `open()`: no frame is stepped afterwards, so the music call has to come from
    // opening the scene.
    MUSIC = row.music;
    open();
    bool played = false;
    for (const engine::AudioCall& call : audioCalls()) {
      if (call.kind == engine::AudioCall::Kind::PlayMusic && call.file == "bgmusic.mp3" && call.loop) played = true;
    }
    EXPECT_EQ(played, row.plays) << "MUSIC " << row.music;
  }
}

TEST_F(LoadingScreenTest, EverythingIsPlacedAndScaledForTheVisibleSize) {
  director().setVisibleSize({1280, 720});
  LoadingScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  // The design space is 1024 by 768: 1280 / 1024 = 1.25 and 720 / 768 = 0.9375.
  EXPECT_FLOAT_EQ(screen->SCALE_RATIO_X, 1.25f);
  EXPECT_FLOAT_EQ(screen->SCALE_RATIO_Y, 0.9375f);
  EXPECT_EQ(screen->background->position(), engine::Vec2(640, 360));
  EXPECT_EQ(screen->progressBar->position(), engine::Vec2(511 * 1.25f, 406 * 0.9375f));
  EXPECT_FLOAT_EQ(screen->progressBar->scaleX(), 1.25f);
  EXPECT_FLOAT_EQ(screen->loadingCar->scaleY(), 0.9375f);
  advance(10.65);
  // All hundred nudges of 5.35 design units, in visible points at this width.
  EXPECT_NEAR(screen->loadingCar->position().x, (332 + 100 * 5.35f) * 1.25f, 0.5f);
  EXPECT_FLOAT_EQ(screen->loadingCar->position().y, 416 * 0.9375f);
}

}  // namespace
