// The wash as it stands after its creation: what is on screen for each car, what waits parked.
#include <gtest/gtest.h>

#include "wash/construction_tables.h"
#include "wash/dirt_tables.h"
#include "wash_fixture.h"

namespace {

using testing_support::WashTest;

class WashCarTest : public WashTest, public ::testing::WithParamInterface<int> {};

TEST_P(WashCarTest, OnlyTheSelectedCarSlidesInAndOnlyItsWaterFilmExists) {
  const int car = GetParam();
  startWash(car);
  advance(1.0 + testing_support::kFrame);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    if (k == car) {
      EXPECT_EQ(wash->carLayers[k]->position(), at(512, 384));
      ASSERT_NE(wash->waterMask[k], nullptr);
    } else {
      EXPECT_EQ(wash->carLayers[k]->position(), at(-512, 384));
      EXPECT_EQ(wash->carSprites[k]->position(), engine::Vec2(-512, 384));
      EXPECT_EQ(wash->waterMask[k], nullptr);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCar, WashCarTest, ::testing::Range(1, 6));

}  // namespace
