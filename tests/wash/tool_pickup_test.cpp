// Picking a tool up from its icon: the tap, the bar each tool shows, the 0.8 s after a tool
// went back, and a finished tool taken again.
#include <gtest/gtest.h>

#include "tool_play.h"

namespace {

using testing_support::ToolTest;

class ToolPickupTest : public ToolTest {};

TEST_F(ToolPickupTest, TouchingAnIconTapsShowsTheBarAndPutsTheToolUnderTheFinger) {
  startReady(1);
  ASSERT_FALSE(view().progressBar()->isVisible());
  const engine::Vec2 icon = designOf(view().toolIcons(3));
  pickUp(3);
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 1);
  EXPECT_TRUE(view().progressBar()->isVisible());
  EXPECT_TRUE(view().progressFrame()->isVisible());
  EXPECT_TRUE(view().anyToolHeld());
  EXPECT_TRUE(view().toolHeld(3));
  EXPECT_FALSE(view().toolIcons(3)->isVisible());
  EXPECT_EQ(view().heldTools(3)->position(), at(icon));
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(view().toolHeld(k), k == 3) << k;
  }
}

TEST_F(ToolPickupTest, AnIconTouchedInTheSecondsAfterAReleaseDoesNothing) {
  startReady(2);
  pickUp(1);
  touchUp(designOf(view().toolIcons(1)));
  advance(0.5);
  tapAt(designOf(view().toolIcons(2)));
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 1) << "no tap while the towel flies home";
  EXPECT_FALSE(view().toolHeld(2));
  advance(0.35);
  EXPECT_FALSE(view().anyToolHeld());
  pickUp(2);
  EXPECT_TRUE(view().toolHeld(2));
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 2);
}

TEST_F(ToolPickupTest, AFinishedToolIsTakenAgainWithItsBarHidden) {
  startReady(3);
  view().dirtLayer1(3)->setOpacity(2);
  pickUp(3);
  probeTo(3, overCar());
  ASSERT_TRUE(view().stepDone(3));
  touchUp(fingerFor(3, overCar()));
  advance(0.9);
  pickUp(3);
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 2);
  EXPECT_TRUE(view().toolHeld(3));
  EXPECT_FALSE(view().progressBar()->isVisible());
  EXPECT_FALSE(view().progressFrame()->isVisible());
}

TEST_F(ToolPickupTest, TheBarResumesEachLaterStepsProgress) {
  startReady(4);
  // Each later tool works a while over the car and is put back; picked up again, the bar shows
  // where its own step stands, not what the bar showed last.
  for (int k = 6; k <= 10; ++k) {
    SCOPED_TRACE(k);
    pickUp(k);
    for (int move = 0; move < 40; ++move) probeTo(k, overCar());
    releaseAndWait(fingerFor(k, overCar()));
    if (k == 8 || k == 9) {
      EXPECT_GT(view().stepProgress(k), 0) << "it worked over the car";
    }
    pickUp(k);
    ASSERT_TRUE(view().toolHeld(k));
    EXPECT_EQ(view().progressBar()->percentage(), static_cast<float>(view().stepProgress(k)));
    if (k == 9) {
      EXPECT_EQ(view().stepCheck(9), -1) << "it must pass over the car again to finish";
    }
    releaseAndWait(designOf(view().toolIcons(k)));
  }
  // The squeeze toy shows its own progress even when that is nothing yet: the next octopus
  // tap raises the bar, and must raise step 5's progress, not another step's.
  pageTo(9);
  pickUp(9);
  ASSERT_GT(view().progressBar()->percentage(), 0.0f);
  releaseAndWait(designOf(view().toolIcons(9)));
  pickUp(5);
  EXPECT_EQ(view().progressBar()->percentage(), 0.0f);
}

TEST_F(ToolPickupTest, TheShowerShowsTheRinsedMarksOnceItsStepIsDone) {
  startReady(1);
  pickUp(1);
  for (int d = 1; d <= 6; ++d) probeTo(1, dotPoint(d));
  releaseAndWait(dotPoint(6));
  finishSteps({2});  // the shower has finished its step earlier
  advance(0.9);
  const int clear = wash->countDots(0);
  pickUp(2);
  EXPECT_EQ(view().clearedDotsAtPickup(), clear);
  EXPECT_NEAR(view().progressBar()->percentage(), clear * 1.08, 1e-3);
  releaseAndWait(designOf(view().toolIcons(2)));
  EXPECT_EQ(view().clearedDotsAtPickup(), 0) << "forgotten once the shower is home";
}

}  // namespace
