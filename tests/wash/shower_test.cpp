// The shower: it rinses the towel's marks while the water film follows its bar, then fills the
// film over the car until step 2 completes.
#include <gtest/gtest.h>

#include "tool_play.h"

namespace {

using testing_support::ToolTest;

class ShowerTest : public ToolTest {
 protected:
  // Towels every dot (completing step 1) and waits until the marks are covered and the panel free.
  void towelEverything() {
    pickUp(1);
    for (int d = 1; d <= wash::kCoverageDots; ++d) probeTo(1, dotPoint(d));
    ASSERT_EQ(view().stepDone(1), 1);
    touchUp(dotPoint(wash::kCoverageDots));
    advance(1.0);
    ASSERT_EQ(wash->countDots(255), wash::kCoverageDots);
  }
  engine::ProgressBar& film() { return *view().waterMask(CARNO); }
};

TEST_F(ShowerTest, RinsingTheMarksThenFillingTheFilmCompletesTheStep) {
  startReady(1);
  towelEverything();
  pickUp(2);
  EXPECT_EQ(view().progressBar()->percentage(), 0.0f);

  for (int d = 1; d <= wash::kCoverageDots; ++d) {
    SCOPED_TRACE(d);
    probeTo(2, dotPoint(d));
    EXPECT_NE(view().maskDots(d)->opacity(), 255) << "the shower rinses the mark under it";
    ASSERT_EQ(view().stepDone(2), 0) << "marks are left or were just rinsed";
  }
  EXPECT_EQ(wash->countDots(255), 0);
  const float afterRinse = view().progressBar()->percentage();
  EXPECT_GT(afterRinse, 90.0f);
  EXPECT_LT(afterRinse, 100.0f);
  EXPECT_EQ(film().percentage(), afterRinse) << "the film followed the bar while marks remained";

  // No marks left: each move over the car fills the film by 0.2 and the bar follows it.
  int moves = 0;
  while (view().stepDone(2) == 0 && moves < 100) {
    const float before = film().percentage();
    probeTo(2, overCar());
    ++moves;
    if (view().stepDone(2) == 0) {
      ASSERT_NEAR(film().percentage(), before + 0.2f, 1e-3);
      ASSERT_EQ(view().progressBar()->percentage(), film().percentage());
    }
  }
  EXPECT_EQ(view().stepDone(2), 1);
  EXPECT_NEAR(moves, (100.0f - afterRinse) / 0.2f, 2.0f);
  EXPECT_EQ(film().percentage(), 100.0f);
  EXPECT_EQ(view().progressBar()->percentage(), 100.0f);
  EXPECT_EQ(view().stepCheck(2), -1);
  EXPECT_FALSE(view().toolHeld(2));
  advance(0.6);
  EXPECT_EQ(wash->countDots(0), wash::kCoverageDots) << "every mark faded out";
}

TEST_F(ShowerTest, ACarNeverTowelledFillsItsFilmFromTheStart) {
  startReady(4);
  pickUp(2);
  int moves = 0;
  while (view().stepDone(2) == 0 && moves < 600) {
    probeTo(2, overCar());
    ++moves;
    if (moves == 1) {
      EXPECT_NEAR(film().percentage(), 0.2f, 1e-4);
      EXPECT_EQ(view().progressBar()->percentage(), film().percentage());
    }
  }
  EXPECT_EQ(view().stepDone(2), 1);
  EXPECT_NEAR(moves, 500, 2) << "0.2 a move from an empty film";
  EXPECT_EQ(film().percentage(), 100.0f);
}

TEST_F(ShowerTest, AMarkFadesOutUnderTheShowerAndTheFilmFillsOnlyOverTheCar) {
  startReady(2);
  pickUp(1);
  probeTo(1, dotPoint(1));
  releaseAndWait(dotPoint(1));
  advance(1.0);
  ASSERT_EQ(view().maskDots(1)->opacity(), 255);
  pickUp(2);
  // The probe takes the mark from beside it; over the car or not, the mark goes.
  probeTo(2, dotPoint(1));
  EXPECT_EQ(view().maskDots(1)->opacity(), 254);
  advance(0.5);
  EXPECT_EQ(view().maskDots(1)->opacity(), 0);
  probeTo(2, sky());
  EXPECT_FALSE(wash->probeOverCar());
  const float filmBefore = film().percentage();
  probeTo(2, sky());
  EXPECT_EQ(film().percentage(), filmBefore) << "off the car the film does not fill";
}

}  // namespace
