// The towel: every dot it touches lights once, the bar follows the lit dots, and the 92nd dot
// finishes step 1 with a full bar.
#include <gtest/gtest.h>

#include "tool_play.h"

namespace {

using testing_support::ToolTest;

class TowelTest : public ToolTest {
 protected:
  int litDots() const {
    int lit = 0;
    for (int d = 1; d <= wash::kCoverageDots; ++d) lit += view().maskDots(d)->opacity() != 0 ? 1 : 0;
    return lit;
  }
};

TEST_F(TowelTest, LightingAllNinetyTwoDotsCompletesTheStepOnTheLast) {
  startReady(1);
  pickUp(1);
  ASSERT_TRUE(view().toolHeld(1));
  EXPECT_EQ(view().dotsTouched(), 0) << "the first pick-up counts from 0, not the construction's 92";
  EXPECT_TRUE(view().progressBar()->isVisible());
  EXPECT_EQ(view().progressBar()->percentage(), 0.0f);

  for (int d = 1; d <= wash::kCoverageDots; ++d) {
    SCOPED_TRACE(d);
    probeTo(1, dotPoint(d));
    const int lit = litDots();
    ASSERT_EQ(view().dotsTouched(), lit) << "each lit dot counts once";
    if (lit < wash::kCoverageDots) {
      ASSERT_EQ(view().stepDone(1), 0);
      ASSERT_TRUE(view().toolHeld(1));
      ASSERT_LT(view().progressBar()->percentage(), 100.0f);
      ASSERT_NEAR(view().progressBar()->percentage(), lit * 1.08, 0.01);
    } else {
      // 92 x 1.08 would read 99.36: the last dot fills the bar.
      EXPECT_EQ(view().progressBar()->percentage(), 100.0f);
      EXPECT_EQ(view().stepProgress(1), 100);
      EXPECT_TRUE(view().stepDone(1));
      EXPECT_FALSE(view().toolHeld(1)) << "the finished towel leaves the hand";
      break;
    }
  }
  EXPECT_EQ(view().dotsTouchedCapped(), 92);
  // The lit dots finish fading in; the finger's end does nothing more for the towel.
  touchUp(dotPoint(wash::kCoverageDots));
  advance(1.0);
  EXPECT_EQ(wash->countDots(255), 92);
  EXPECT_EQ(view().heldTools(1)->position(), at(wash::kToolParkedAfterUse.x, wash::kToolParkedAfterUse.y));
  EXPECT_TRUE(view().toolIcons(1)->isVisible());
}

TEST_F(TowelTest, ADotFadingInIsNeitherLitAgainNorCounted) {
  startReady(2);
  pickUp(1);
  probeTo(1, dotPoint(40));
  const int counted = view().dotsTouched();
  ASSERT_GE(counted, 1);
  EXPECT_EQ(view().maskDots(40)->opacity(), 5);
  const float bar = view().progressBar()->percentage();
  advance(0.5);
  probeTo(1, dotPoint(40));
  EXPECT_EQ(view().dotsTouched(), counted);
  EXPECT_EQ(view().progressBar()->percentage(), bar);
  EXPECT_GT(view().maskDots(40)->opacity(), 5);
  EXPECT_LT(view().maskDots(40)->opacity(), 255);
  advance(0.6);
  EXPECT_EQ(view().maskDots(40)->opacity(), 255);
}

TEST_F(TowelTest, TheNextPickUpShowsTheCoveredDotsAndKeepsTheRunningCount) {
  startReady(3);
  pickUp(1);
  for (int d = 1; d <= 10; ++d) probeTo(1, dotPoint(d));
  const int counted = view().dotsTouched();
  releaseAndWait(dotPoint(10));
  advance(1.0);  // every lit dot is covered now
  const int covered = wash->countDots(255);
  ASSERT_EQ(covered, counted);
  pickUp(1);
  EXPECT_EQ(view().dotsTouched(), counted) << "only the first pick-up starts the count again";
  EXPECT_NEAR(view().progressBar()->percentage(), covered * 1.085, 1e-4);
}

TEST_F(TowelTest, ADragFromTheIconAcrossTheCarLightsTheDotsOnItsWay) {
  startReady(4);
  // From the towel's icon straight up over the car, a frame per move, then the finger lifts.
  const engine::Vec2 icon = designOf(view().toolIcons(1));
  drag(icon, {icon.x, 560}, 60);
  EXPECT_FALSE(view().toolHeld(1));
  EXPECT_EQ(view().lastTool(), 1);
  EXPECT_EQ(loopsStarted("towel_rub.mp3"), 1);
  EXPECT_EQ(view().dotsTouched(), litDots());
  EXPECT_GT(litDots(), 0);
  // Only dots near the path were reached.
  for (int d = 1; d <= wash::kCoverageDots; ++d) {
    if (view().maskDots(d)->opacity() == 0) continue;
    EXPECT_NEAR(dotPoint(d).x, icon.x, 40.0f) << d;
  }
}

}  // namespace
