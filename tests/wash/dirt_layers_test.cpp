// The dirt of each car: its images, the patches' tints, and the hidden hit areas that must
// cover exactly what the player sees of the dirt once the car stands still.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/texture.h"
#include "wash/dirt_tables.h"
#include "wash_fixture.h"

namespace {

using testing_support::kFrame;
using testing_support::WashTest;

// One case of the hit-area test: a car number from 1 to 5 and the visible size the director gets
// before the wash starts.
struct CarOnScreen {
  int car;
  engine::Size visible;
};

// Only the hit-area test takes parameters. The other tests here use WashTest directly and loop
// over the cars themselves.
class DirtTest : public WashTest, public ::testing::WithParamInterface<CarOnScreen> {};

// Cuts the path after its last slash, so "a/b/Car1_dirt_1.png" gives "Car1_dirt_1.png". A sprite
// without a texture gives an empty string, which fails the comparison instead of crashing the
// test.
std::string imageOf(const engine::Sprite* sprite) {
  const std::string& path = sprite->texture() ? sprite->texture()->path() : std::string();
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where `child` of a car layer shows on screen, in the scene's space.
engine::Rect footprint(const engine::Layer* layer, const engine::Sprite* child) {
  // The child's box is in the layer's own coordinates, and one transform lifts it to the layer's
  // parent. The hit areas' boxes are compared with the result as they are, so they must lie in
  // that same space.
  return layer->nodeToParentTransform().applyToRect(child->boundingBox());
}

// Compares the four edges rather than origin and size. The 0.01 allows for float rounding in the
// transform.
void expectSameRect(const engine::Rect& a, const engine::Rect& b) {
  EXPECT_NEAR(a.minX(), b.minX(), 0.01f);
  EXPECT_NEAR(a.minY(), b.minY(), 0.01f);
  EXPECT_NEAR(a.maxX(), b.maxX(), 0.01f);
  EXPECT_NEAR(a.maxY(), b.maxY(), 0.01f);
}

TEST_P(DirtTest, HitAreasCoverTheirDirtOnceTheCarStandsStill) {
  const auto [car, visible] = GetParam();
  // The size has to be set before startWash, so that the wash is built for this screen.
  director().setVisibleSize(visible);
  startWash(car);
  const engine::Layer* layer = view().carLayers(car);
  // While the car is still sliding in, the areas already wait where it will stop.
  advance(0.5);
  // Halfway through the slide the dirt's right edge is still left of its area's, so the car comes
  // in from the left and the area does not travel with it.
  EXPECT_LT(footprint(layer, view().dirtLayer1(car)).maxX(), view().carArea(car)->boundingBox().maxX());
  // One frame more than a full second in total, so the slide has surely ended.
  advance(0.5 + kFrame);
  expectSameRect(footprint(layer, view().dirtLayer1(car)), view().carArea(car)->boundingBox());
  expectSameRect(footprint(layer, view().dirtLayer2(car)), view().dirtLayer2Area(car)->boundingBox());
  expectSameRect(footprint(layer, view().dirtLayer3(car)), view().dirtLayer3Area(car)->boundingBox());
  // Two empty boxes would also match, so the area must have a real width.
  EXPECT_GT(view().carArea(car)->boundingBox().size.width, 0.0f);
}

// Every car runs at 1024x768 and on a second screen. 1280x600 has a different aspect ratio, while
// 800x600 keeps the 4:3 shape at a smaller size.
INSTANTIATE_TEST_SUITE_P(EveryCarOnTwoScreens, DirtTest,
                         ::testing::Values(CarOnScreen{1, {1024, 768}}, CarOnScreen{2, {1024, 768}},
                                           CarOnScreen{3, {1024, 768}}, CarOnScreen{4, {1024, 768}},
                                           CarOnScreen{5, {1024, 768}}, CarOnScreen{1, {1280, 600}},
                                           CarOnScreen{2, {1280, 600}}, CarOnScreen{3, {800, 600}},
                                           CarOnScreen{4, {1280, 600}}, CarOnScreen{5, {800, 600}}));

TEST_F(WashTest, EveryCarsDirtGetsItsOwnImagesAndThePatchesTheirTints) {
  // All five cars' dirt is checked for each selected car, 25 pairs, because the images must not
  // depend on the selection.
  for (int selected = 1; selected <= 5; ++selected) {
    director().reset();
    startWash(selected);
    for (int k = 1; k <= 5; ++k) {
      SCOPED_TRACE("car " + std::to_string(k) + " with car " + std::to_string(selected) + " selected");
      const std::string car = "Car" + std::to_string(k);
      EXPECT_EQ(imageOf(view().dirtLayer1(k)), car + "_dirt_1.png");
      EXPECT_EQ(imageOf(view().carArea(k)), car + "_dirt_1.png");
      EXPECT_EQ(imageOf(view().dirtLayer2(k)), car + "_dirt_2.png");
      EXPECT_EQ(imageOf(view().dirtLayer2Area(k)), car + "_dirt_2.png");
      EXPECT_EQ(imageOf(view().dirtLayer3(k)), car + "_dirt_3.png");
      EXPECT_EQ(imageOf(view().dirtLayer3Area(k)), car + "_dirt_3.png");
      EXPECT_EQ(imageOf(view().carSprites(k)), "Level_scrn_Car_" + std::to_string(k) + ".png");
      EXPECT_EQ(view().dirtLayer1(k)->contentSize(), view().dirtLayer1(k)->texture()->size());
    }
    const engine::Color3B pink{228, 35, 137};
    const engine::Color3B green{0, 255, 0};
    // Patches count from 1, so entry 0 is only filler. The tint and the image change at different
    // patches: patch 4 is still green but already uses the second image.
    const std::array<engine::Color3B, 6> tints{{{}, pink, green, green, green, pink}};
    for (int k = 1; k <= 5; ++k) {
      SCOPED_TRACE("patch " + std::to_string(k));
      EXPECT_EQ(imageOf(view().colourDirt(k)), k <= 3 ? "Color_Dirt1.png" : "Color_Dirt2.png");
      EXPECT_EQ(view().colourDirt(k)->color(), tints[k]);
      EXPECT_EQ(imageOf(view().colourDirtAreas(k)), "CloseNormal.png");
    }
  }
}

TEST_F(WashTest, EachPaintPatchHasTheNearestHitArea) {
  // Rubbing a patch must fade that patch, not one across the car: its own area is the closest.
  for (int car = 1; car <= 5; ++car) {
    director().reset();
    startWash(car);
    // The areas stay put while the layer slides, so distances mean something only after the car
    // has stopped.
    advance(1.0 + kFrame);
    for (int k = 1; k <= 5; ++k) {
      // The patch's position is relative to the car layer, so it is converted to world space
      // before it is measured against the areas.
      const engine::Vec2 patch = view().carLayers(car)->convertToWorldSpace(view().colourDirt(k)->position());
      int nearest = 0;
      float best = 1e9f;
      for (int a = 1; a <= 5; ++a) {
        const float d = (view().colourDirtAreas(a)->position() - patch).length();
        // Strictly less, so on a tie the lower-numbered area wins.
        if (d < best) {
          best = d;
          nearest = a;
        }
      }
      EXPECT_EQ(nearest, k) << "car " << car << " patch " << k;
    }
  }
}

}  // namespace
