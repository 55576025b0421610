// The coverage dots: placed on the car for every car, transparent, and switched by the probe
// only from the exact opacities 0 (towel) and 255 (shower).
#include <gtest/gtest.h>

#include "wash/construction_tables.h"
#include "wash/mask_dot_points.h"
#include "wash_fixture.h"

namespace {

using testing_support::kFrame;
using testing_support::WashTest;

TEST_F(WashTest, TheNinetyTwoDotsLieOnEveryCarUnseenAndTheRestStayParked) {
  for (int car = 1; car <= 5; ++car) {
    director().reset();
    startWash(car);
    advance(1.0);
    for (int k = 1; k <= wash::kMaskDotCount; ++k) {
      const engine::Sprite* dot = view().maskDots(k);
      EXPECT_EQ(dot->opacity(), 0) << k;
      EXPECT_EQ(dot->localZOrder(), 2) << k;
      // Only the first kCoverageDots sprites sample the car. The others sit far outside the
      // screen, where the probe does not come near them.
      if (k <= wash::kCoverageDots) {
        EXPECT_EQ(dot->position(), at(wash::kMaskDotPoints[k].x, wash::kMaskDotPoints[k].y)) << car << " " << k;
      } else {
        EXPECT_EQ(dot->position(), at(15000, 122200)) << k;
      }
    }
    // The parked dots are at opacity 0 as well, so a count of 92 also shows that countDots leaves
    // them out.
    EXPECT_EQ(wash->countDots(0), 92);
    EXPECT_EQ(wash->countDots(255), 0);
  }
}

// Follows one dot through its cycle: 0, lit to 5, faded up to 255, rinsed to 254, faded back to 0.
// The small first step takes the dot off the exact value at once, so a second call during the fade
// is refused.
TEST_F(WashTest, ADotSwitchesOnlyFromExactlyClearOrExactlyCovered) {
  startWash(1);
  advance(1.0);
  engine::Sprite* dot = view().maskDots(60);
  auto probeOn = [&](const engine::Sprite* target) { view().toolProbe()->setPosition(target->position()); };

  // Away from the dot nothing happens.
  view().toolProbe()->setPosition(view().maskDots(1)->position());
  // The probe is on dot 1, so dot 60 is refused although its opacity is 0.
  EXPECT_FALSE(wash->lightDot(60));

  probeOn(dot);
  EXPECT_TRUE(wash->lightDot(60));
  EXPECT_EQ(dot->opacity(), 5);
  EXPECT_FALSE(wash->lightDot(60)) << "a dot fading in is not lit again";
  EXPECT_FALSE(wash->rinseDot(60)) << "nor rinsed before it is covered";
  advance(0.5);
  EXPECT_EQ(wash->countDots(255), 0) << "not covered while it fades in";
  // Fading in takes a full second, plus a frame to finish. The fade-out below needs only half a
  // second.
  advance(0.5 + kFrame);
  EXPECT_EQ(dot->opacity(), 255);
  EXPECT_EQ(wash->countDots(255), 1);

  EXPECT_TRUE(wash->rinseDot(60));
  EXPECT_EQ(dot->opacity(), 254);
  EXPECT_FALSE(wash->rinseDot(60));
  EXPECT_FALSE(wash->lightDot(60)) << "a dot fading out is not lit again";
  advance(0.5 + kFrame);
  EXPECT_EQ(dot->opacity(), 0);
  // The rinsed dot counts as clear again, so the total is back at 92.
  EXPECT_EQ(wash->countDots(0), 92);
}

}  // namespace
