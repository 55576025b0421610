// Steps 7 to 10: the second towel fades the third dirt layer, polish and dryer fill the bar over
// the car, the accessory wand uncovers the sparkles. Each ends on its own limit.
#include <gtest/gtest.h>

#include <string>

#include "tool_play.h"

namespace {

using testing_support::ToolTest;

constexpr int kTowel2 = 7;
constexpr int kPolish = 8;
constexpr int kDryer = 9;
constexpr int kWand = 10;

class LaterToolTest : public ToolTest {
 protected:
  int played(const std::string& file) const { return countOf(effectsPlayed(), file); }
  // Sparkles 1..24 the wand has revealed.
  int sparklesShown() const {
    int shown = 0;
    for (int k = 1; k <= 24; ++k) shown += view().shineStars(k)->isVisible() ? 1 : 0;
    return shown;
  }
};

TEST_F(LaterToolTest, TheSecondTowelEndsWhenTheBarIsFull) {
  startReady(3);
  pickUp(kTowel2);
  const engine::Vec2 onLayer = boxCentre(view().dirtLayer3Area(3));
  int moves = 0;
  while (view().stepDone(kTowel2) == 0 && moves < 300) {
    probeTo(kTowel2, onLayer);
    ++moves;
  }
  ASSERT_EQ(view().stepDone(kTowel2), 1);
  EXPECT_NEAR(moves, 250, 1) << "0.4 a move";
  EXPECT_EQ(view().dirtLayer3(3)->opacity(), 255 - moves);
  EXPECT_EQ(view().stepCheck(kTowel2), -1);
  EXPECT_FALSE(view().toolHeld(kTowel2));
  advance(0.6);
  EXPECT_EQ(played("Complete_chocolatemaking.mp3"), 1);
}

TEST_F(LaterToolTest, TheSecondTowelClearsALayerAlreadyFadedToFour) {
  startReady(5);
  view().dirtLayer3(5)->setOpacity(5);
  pickUp(kTowel2);
  const engine::Vec2 onLayer = boxCentre(view().dirtLayer3Area(5));
  probeTo(kTowel2, onLayer);
  EXPECT_EQ(view().dirtLayer3(5)->opacity(), 4);
  EXPECT_EQ(view().stepDone(kTowel2), 0);
  probeTo(kTowel2, onLayer);
  EXPECT_EQ(view().dirtLayer3(5)->opacity(), 0);
  EXPECT_EQ(view().progressBar()->percentage(), 100.0f);
  EXPECT_EQ(view().stepDone(kTowel2), 1);
}

TEST_F(LaterToolTest, TheSecondTowelsLoopKeepsPlayingOffTheCar) {
  startReady(1);
  pickUp(kTowel2);
  probeTo(kTowel2, overCar());
  probeTo(kTowel2, sky());
  EXPECT_EQ(loopsStarted("towel_rub.mp3"), 1);
  EXPECT_EQ(view().toolLoops(kTowel2).loopPlaying, 1);
}

// Polish has no latch: finished once, it starts again from an empty (hidden) bar and can
// finish a second time, with its burst, sound and return.
TEST_F(LaterToolTest, ThePolishCompletesAgainAfterItsFirstTime) {
  startReady(2);
  pickUp(kPolish);
  int moves = 0;
  while (view().stepDone(kPolish) == 0 && moves < 300) {
    probeTo(kPolish, overCar());
    ++moves;
  }
  ASSERT_EQ(view().stepDone(kPolish), 1);
  EXPECT_NEAR(moves, 250, 1);
  EXPECT_EQ(view().stepProgress(kPolish), -1);
  EXPECT_EQ(loopsStarted("Dress.mp3"), 1);
  EXPECT_EQ(view().toolLoops(kPolish).loopPlaying, 0);
  touchUp(fingerFor(kPolish, overCar()));
  advance(0.9);
  EXPECT_EQ(played("Complete_chocolatemaking.mp3"), 1);

  pickUp(kPolish);
  EXPECT_EQ(view().progressBar()->percentage(), 0.0f);
  EXPECT_FALSE(view().progressBar()->isVisible());
  moves = 0;
  while (view().toolHeld(kPolish) && moves < 300) {
    probeTo(kPolish, overCar());
    ++moves;
  }
  EXPECT_NEAR(moves, 250, 1);
  advance(0.9);
  EXPECT_EQ(played("Complete_chocolatemaking.mp3"), 2);
  EXPECT_TRUE(view().toolIcons(kPolish)->isVisible());
}

TEST_F(LaterToolTest, ThePolishLoopStopsOffTheCar) {
  startReady(4);
  pickUp(kPolish);
  probeTo(kPolish, overCar());
  const float bar = view().progressBar()->percentage();
  probeTo(kPolish, sky());
  EXPECT_EQ(view().toolLoops(kPolish).loopPlaying, 0);
  EXPECT_EQ(view().progressBar()->percentage(), bar) << "off the car the bar stands";
  probeTo(kPolish, overCar());
  EXPECT_EQ(loopsStarted("Dress.mp3"), 2);
}

TEST_F(LaterToolTest, TheDryerFillsTheBarInAbout257MovesOverTheCar) {
  startReady(1);
  pickUp(kDryer);
  int moves = 0;
  while (view().stepDone(kDryer) == 0 && moves < 300) {
    probeTo(kDryer, overCar());
    ++moves;
  }
  ASSERT_EQ(view().stepDone(kDryer), 1);
  EXPECT_NEAR(moves, 257, 1) << "0.39 a move";
  EXPECT_EQ(view().stepCheck(kDryer), -1);
  EXPECT_EQ(view().toolLoops(kDryer).loopPlaying, 0);
}

// The dryer blows wherever it is while sound is on; with sound off it stays silent.
TEST_F(LaterToolTest, TheDryerIsHeardAnywhereWithSoundOnAndNowhereWithSoundOff) {
  startReady(3);
  pickUp(kDryer);
  probeTo(kDryer, sky());
  EXPECT_EQ(loopsStarted("hair_dryer.mp3"), 1);
  EXPECT_EQ(view().progressBar()->percentage(), 0.0f) << "off the car the bar stands";
  releaseAndWait(fingerFor(kDryer, sky()));
  EXPECT_EQ(view().toolLoops(kDryer).loopPlaying, 0);

  // Sound off through the settings panel, then the dryer again.
  tapAt(designOf(view().settingButton()));
  advance(0.5);
  tapAt(designOf(view().soundButton()));
  ASSERT_EQ(MUSIC, 0);
  tapAt(designOf(view().settingButton()));
  advance(0.5);
  pickUp(kDryer);
  probeTo(kDryer, sky());
  probeTo(kDryer, overCar());
  EXPECT_EQ(loopsStarted("hair_dryer.mp3"), 1);
  EXPECT_EQ(view().toolLoops(kDryer).loopPlaying, 0);
}

// The wand shows each of sparkles 1..24 it passes over, 4.16 of the bar each; the 24th ends
// the step with the bar just short of 100.
TEST_F(LaterToolTest, TheWandEndsOnTheTwentyFourthSparkle) {
  startReady(1);
  pickUp(kWand);
  for (int k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    if (view().shineStars(k)->isVisible()) continue;  // shown already by a neighbour's pass
    const int shown = sparklesShown();
    const float bar = view().progressBar()->percentage();
    probeTo(kWand, boxCentre(view().shineStars(k)));
    ASSERT_TRUE(view().shineStars(k)->isVisible());
    if (k < 24 || view().stepDone(kWand) == 0) {
      const int revealed = sparklesShown() - shown;
      EXPECT_GE(revealed, 1);
      EXPECT_NEAR(view().progressBar()->percentage(), bar + revealed * 4.16, 1e-3);
    }
    // Over a sparkle already shown nothing changes.
    if (view().stepDone(kWand) == 0) {
      const float before = view().progressBar()->percentage();
      probeTo(kWand, boxCentre(view().shineStars(k)));
      EXPECT_EQ(view().progressBar()->percentage(), before);
    }
  }
  EXPECT_EQ(view().stepDone(kWand), 1);
  EXPECT_NEAR(view().progressBar()->percentage(), 99.84, 1e-3);
  EXPECT_FALSE(view().shineStars(25)->isVisible());
  EXPECT_FALSE(view().toolHeld(kWand));

  // Used again with every sparkle showing, the wand does not finish its step a second time.
  touchUp(fingerFor(kWand, boxCentre(view().shineStars(24))));
  advance(1.0);
  const int bursts = played("Complete_chocolatemaking.mp3");
  pickUp(kWand);
  probeTo(kWand, boxCentre(view().shineStars(1)));
  EXPECT_TRUE(view().toolHeld(kWand));
  advance(1.0);
  EXPECT_EQ(played("Complete_chocolatemaking.mp3"), bursts);
}

}  // namespace
