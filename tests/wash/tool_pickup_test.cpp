// Picking a tool up from its icon: the tap, the bar each tool shows, the 0.8 s after a tool
// went back, and a finished tool taken again.
#include <gtest/gtest.h>

#include "tool_play.h"

namespace {

using testing_support::ToolTest;

class ToolPickupTest : public ToolTest {};

TEST_F(ToolPickupTest, TouchingAnIconTapsShowsTheBarAndPutsTheToolUnderTheFinger) {
  startReady(1);
  ASSERT_FALSE(wash->progressBar->isVisible());
  const engine::Vec2 icon = designOf(wash->toolIcons[3]);
  pickUp(3);
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 1);
  EXPECT_TRUE(wash->progressBar->isVisible());
  EXPECT_TRUE(wash->progressFrame->isVisible());
  EXPECT_TRUE(wash->anyToolHeld);
  EXPECT_TRUE(wash->toolHeld[3]);
  EXPECT_FALSE(wash->toolIcons[3]->isVisible());
  EXPECT_EQ(wash->heldTools[3]->position(), at(icon));
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(wash->toolHeld[k], k == 3) << k;
  }
}

TEST_F(ToolPickupTest, AnIconTouchedInTheSecondsAfterAReleaseDoesNothing) {
  startReady(2);
  pickUp(1);
  touchUp(designOf(wash->toolIcons[1]));
  advance(0.5);
  tapAt(designOf(wash->toolIcons[2]));
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 1) << "no tap while the towel flies home";
  EXPECT_FALSE(wash->toolHeld[2]);
  advance(0.35);
  EXPECT_FALSE(wash->anyToolHeld);
  pickUp(2);
  EXPECT_TRUE(wash->toolHeld[2]);
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 2);
}

TEST_F(ToolPickupTest, AFinishedToolIsTakenAgainWithItsBarHidden) {
  startReady(3);
  wash->dirtLayer1[3]->setOpacity(2);
  pickUp(3);
  probeTo(3, overCar());
  ASSERT_TRUE(wash->toolFinished[3]);
  touchUp(fingerFor(3, overCar()));
  advance(0.9);
  pickUp(3);
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 2);
  EXPECT_TRUE(wash->toolHeld[3]);
  EXPECT_FALSE(wash->progressBar->isVisible());
  EXPECT_FALSE(wash->progressFrame->isVisible());
}

TEST_F(ToolPickupTest, TheBarResumesEachLaterStepsProgress) {
  startReady(4);
  for (int k = 5; k <= 10; ++k) wash->stepProgress[k] = 10 * k;
  wash->stepProgress[8] = -1;  // the polish has just finished: an empty bar
  for (int k = 5; k <= 10; ++k) {
    SCOPED_TRACE(k);
    wash->progressBar->setPercentage(0);  // the step-5 row: shown even from an empty bar
    pickUp(k);
    ASSERT_TRUE(wash->toolHeld[k]);
    EXPECT_EQ(wash->progressBar->percentage(), k == 8 ? 0.0f : static_cast<float>(10 * k));
    if (k == 9) {
      EXPECT_EQ(wash->stepCheck[9], -1);
    }
    releaseAndWait(designOf(wash->toolIcons[k]));
  }
}

TEST_F(ToolPickupTest, TheShowerShowsTheRinsedMarksOnceItsStepIsDone) {
  startReady(1);
  pickUp(1);
  for (int d = 1; d <= 6; ++d) probeTo(1, dotPoint(d));
  releaseAndWait(dotPoint(6));
  wash->stepCheck[2] = -1;  // the shower has finished its step earlier
  const int clear = wash->countDots(0);
  pickUp(2);
  EXPECT_EQ(wash->clearedDotsAtPickup, clear);
  EXPECT_NEAR(wash->progressBar->percentage(), clear * 1.08, 1e-3);
  releaseAndWait(designOf(wash->toolIcons[2]));
  EXPECT_EQ(wash->clearedDotsAtPickup, 0) << "forgotten once the shower is home";
}

}  // namespace
