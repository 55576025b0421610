/*
 * Opens the loading screen through the director, steps time by hand and checks what the screen
 * shows at chosen moments. The dots, the bar and the car are read straight from the screen's own
 * fields, while music, taps and the back key are judged by what the fixture recorded. Settings
 * such as the visible size, MUSIC and LEVELNO are put in place before the scene is created,
 * because layout and music are checked right after opening, with no time stepped.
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
  // Gives null when the running layer is not a LoadingScreen, so tests that read its fields assert
  // on the result first.
  LoadingScreen* open() {
    director().runWithScene(LoadingScreen::createScene());
    return runningLayer<LoadingScreen>();
  }
  // Keeps the order of loadingDots, so comparing with a three-entry list checks the number of dots
  // as well as which are lit.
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
  // Times count from the opening and must ascend. The last three samples repeat those at 0.6, 1.1
  // and 1.6 exactly 1.5 s later, which shows that the cycle starts over.
  const std::vector<Moment> moments = {
      {0.4, {false, false, false}}, {0.6, {true, false, false}}, {0.9, {true, true, false}},
      {1.1, {true, true, true}},    {1.6, {false, false, false}}, {2.1, {true, false, false}},
      {2.6, {true, true, true}},    {3.1, {false, false, false}},
  };
  double now = 0.0;
  for (const Moment& moment : moments) {
    // Steps only the gap since the previous sample, for example 0.2 s from 0.4 to 0.6.
    advance(moment.at - now);
    now = moment.at;
    EXPECT_EQ(dotsShown(*screen), moment.shown) << "at " << moment.at << " s";
  }
}

TEST_F(LoadingScreenTest, TheBarFillsInTenSecondsWhileTheCarCreepsRight) {
  LoadingScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->progressBar->percentage(), 0.0f);
  EXPECT_EQ(screen->loadingCar->position(), engine::Vec2(screen->progressBar->boundingBox().minX(), 416))
      << "at the start of the empty bar";
  // The bar gains one percent every 0.1 s. Stopping halfway between two ticks keeps frame rounding
  // from deciding which percentage is read.
  advance(0.15);
  EXPECT_EQ(screen->progressBar->percentage(), 1.0f);
  float lastX = screen->loadingCar->position().x;
  for (int second = 1; second <= 9; ++second) {
    advance(1.0);
    EXPECT_NEAR(screen->progressBar->percentage(), static_cast<float>(second * 10 + 1), 1.0f);
    EXPECT_GT(screen->loadingCar->position().x, lastX);
    lastX = screen->loadingCar->position().x;
  }
  // Now 10.05 s in: the bar is full, but the step stays scheduled until its next tick finds it so,
  // within the following 0.1 s.
  advance(0.9);
  EXPECT_EQ(screen->progressBar->percentage(), 100.0f);
  EXPECT_TRUE(screen->isScheduled("loadingProcess"));
  advance(0.1);
  EXPECT_FALSE(screen->isScheduled("loadingProcess")) << "the tick that sees a full bar stops";
}

// Frame by frame, on a screen of the design's size and on a wide phone's: the car is at the
// green fill's end, never ahead and never past the bar, behind it by no more than the tick's
// growth and the bit of the last glide a tick cuts short.
TEST_F(LoadingScreenTest, TheCarRidesTheFillsEndAndNeverPassesTheBar) {
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{2340, 1080}}) {
    SCOPED_TRACE(size.width);
    director().reset();
    director().setVisibleSize(size);
    LoadingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    const engine::Rect bar = screen->progressBar->boundingBox();
    // One percent of the bar's width. At 1024 x 768 the bar is 600 wide, so a tick is 6 and the
    // car may trail the fill by 7.5.
    const float tick = bar.size.width / 100.0f;
    using testing_support::kFrame;
    for (double t = 0; t < 10.65; t += kFrame) {
      advance(kFrame);
      // Once another scene runs, the screen pointer must not be read. The assertion after the loop
      // then fails before touching it.
      if (runningLayer<LoadingScreen>() != screen) break;
      const float fill = bar.minX() + bar.size.width * screen->progressBar->percentage() / 100.0f;
      const float carX = screen->loadingCar->position().x;
      ASSERT_LE(carX, fill + 1e-3f) << "at " << t << " s";
      ASSERT_GE(carX, fill - 1.25f * tick - 1e-3f) << "at " << t << " s";
      ASSERT_LE(carX, bar.maxX() + 1e-3f) << "at " << t << " s";
      EXPECT_EQ(screen->loadingCar->position().y, 416.0f * screen->SCALE_RATIO_Y);
    }
    // The full bar, while the fade to the next scene darkens the screen: the car at its end.
    ASSERT_EQ(runningLayer<LoadingScreen>(), screen);
    EXPECT_NEAR(screen->loadingCar->position().x, bar.maxX(), 1e-3f);
  }
}

TEST_F(LoadingScreenTest, TapsAndTheBackKeyDoNothing) {
  LEVELNO = 1;
  open();
  tap({512, 384});
  director().injectKeyReleased(engine::KeyCode::Back);
  // Half the filling time, so the screen cannot have moved on by itself and a change of scene
  // would come from the input.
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
    // A music call left over from the first row would make the silent row fail, so each row starts
    // afresh.
    director().reset();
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
  EXPECT_FLOAT_EQ(screen->SCALE_RATIO_X, 1.25f);
  // Each axis scales on its own: 1280 / 1024 = 1.25 and 720 / 768 = 0.9375.
  EXPECT_FLOAT_EQ(screen->SCALE_RATIO_Y, 0.9375f);
  EXPECT_EQ(screen->background->position(), engine::Vec2(640, 360));
  EXPECT_EQ(screen->progressBar->position(), engine::Vec2(511 * 1.25f, 406 * 0.9375f));
  EXPECT_FLOAT_EQ(screen->progressBar->scaleX(), 1.25f);
  EXPECT_FLOAT_EQ(screen->loadingCar->scaleY(), 0.9375f);
  advance(10.65);
  // The right end of the full bar, 300 design units right of its middle, at this width.
  EXPECT_NEAR(screen->loadingCar->position().x, (511 + 300) * 1.25f, 0.5f);
  EXPECT_FLOAT_EQ(screen->loadingCar->position().y, 416 * 0.9375f);
}

}  // namespace
