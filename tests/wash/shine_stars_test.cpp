// The sparkles' twinkle: each star of the selected car sinks to its low point while fading out,
// waits its delay, pops up at its high point and sinks again, forever, shown or hidden.
#include <gtest/gtest.h>

#include <string>

#include "wash/shine_star_tables.h"
#include "wash_fixture.h"

namespace {

using testing_support::WashTest;

struct StarCase {
  int car;
  int star;
  engine::Vec2 low;   // where it sinks to, fading out
  engine::Vec2 high;  // where it reappears
  double delay;
  const char* what;
};

// A few stars per car, the odd ones among them.
const StarCase kStarCases[] = {
    {1, 1, {195, 269}, {195, 289}, 0.5, "an ordinary star rises 20"},
    {1, 16, {697, 325}, {697, 345}, 0.2, "an ordinary star, short wait"},
    {2, 19, {222, 314}, {222, 314}, 0.1, "never moves, only fades"},
    {2, 12, {598, 479}, {598, 499}, 0.8, "an ordinary star"},
    {3, 2, {384, 283}, {384, 283}, 0.8, "never moves, only fades"},
    {3, 6, {660, 312}, {660, 342}, 1.3, "falls 30"},
    {3, 15, {629, 390}, {629, 420}, 0.5, "falls 30"},
    {3, 17, {724, 252}, {726, 272}, 0.4, "reappears a little aside"},
    {4, 8, {777, 312}, {777, 342}, 0.9, "falls 30"},
    {4, 22, {335, 498}, {338, 528}, 0.7, "falls 30, a little aside"},
    {4, 25, {601, 347}, {605, 367}, 0.7, "reappears a little aside"},
    {5, 1, {241, 475}, {241, 495}, 0.5, "glides from where it was placed on its first pass"},
    {5, 11, {446, 422}, {446, 442}, 0.5, "placed at its low point"},
    {5, 21, {699, 339}, {699, 359}, 0.7, "the last star of car 5 that twinkles"},
};

class ShineStarTest : public WashTest, public ::testing::WithParamInterface<StarCase> {};

void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_P(ShineStarTest, OneCycleOfTheTwinkle) {
  const StarCase& c = GetParam();
  SCOPED_TRACE("car " + std::to_string(c.car) + " star " + std::to_string(c.star) + ": " + c.what);
  startWash(c.car);
  const engine::Sprite* star = view().shineStars(c.star);
  const wash::DesignOffset placedAt = wash::kCars[c.car].sparkles[c.star];
  const engine::Vec2 placed = at(placedAt.x, placedAt.y);
  const engine::Vec2 low = at(c.low);
  const engine::Vec2 high = at(c.high);
  EXPECT_EQ(star->position(), placed);
  EXPECT_EQ(star->opacity(), 255);

  // Half way through the first fade: half way from where it was placed to its low point.
  advance(0.75);
  expectNear(star->position(), (placed + low) * 0.5f, 4.0f);
  EXPECT_NEAR(star->opacity(), 127, 8);
  // Faded out at the low point, waiting.
  advance(0.75 + c.delay / 2);
  expectNear(star->position(), low, 0.01f);
  EXPECT_EQ(star->opacity(), 0);
  // Back up at full opacity, then half way down again.
  advance(c.delay / 2 + 0.75);
  expectNear(star->position(), (high + low) * 0.5f, 0.5f);
  EXPECT_NEAR(star->opacity(), 127, 8);
  advance(0.75 + c.delay / 2);
  expectNear(star->position(), low, 0.01f);
  EXPECT_EQ(star->opacity(), 0);
  EXPECT_FALSE(star->isVisible()) << "the twinkle never shows a star";
}

INSTANTIATE_TEST_SUITE_P(AFewStarsPerCar, ShineStarTest, ::testing::ValuesIn(kStarCases));

TEST_F(WashTest, CarFivesLastFourStarsStandStillAtFullOpacity) {
  startWash(5);
  for (int step = 0; step < 4; ++step) {
    for (int k = 22; k <= 25; ++k) {
      const wash::DesignOffset placed = wash::kCars[5].sparkles[k];
      EXPECT_EQ(view().shineStars(k)->position(), at(placed.x, placed.y)) << k;
      EXPECT_EQ(view().shineStars(k)->opacity(), 255) << k;
      EXPECT_EQ(view().shineStars(k)->numberOfRunningActions(), 0) << k;
    }
    advance(1.3);
  }
}

TEST_F(WashTest, EveryOtherStarOfTheSelectedCarTwinkles) {
  for (int car = 1; car <= 5; ++car) {
    director().reset();
    startWash(car);
    for (int k = 1; k <= 25; ++k) {
      EXPECT_EQ(view().shineStars(k)->numberOfRunningActions(), car == 5 && k > 21 ? 0 : 1) << car << " " << k;
    }
  }
}

}  // namespace
