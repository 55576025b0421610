// The wash as it stands after its creation: what is on screen for each car, what waits parked,
// and how it all stretches on a screen that is not 1024 x 768.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "wash/construction_tables.h"
#include "wash/dirt_tables.h"
#include "wash_fixture.h"

namespace {

using testing_support::kFrame;
using testing_support::WashTest;

// The parameter is the number of the car being washed, counted from 1. It goes to startWash and
// also indexes wash::kCars and the view's per-car accessors, so row 0 of the table is not read by
// these tests.
class WashCarTest : public WashTest, public ::testing::WithParamInterface<int> {};

// Covers all five cars after one start: the washed one is compared with its own row of
// wash::kCars, the other four with one shared parking place off screen.
TEST_P(WashCarTest, AfterOneSecondTheSelectedCarStandsDirtyOnTheStreet) {
  const int car = GetParam();
  startWash(car);
  EXPECT_EQ(view().dotsTouched(), 92);
  EXPECT_FALSE(view().panelScrolling());
  // The extra frame carries the clock past the end of the one-second slide, so the exact positions
  // below are compared with a car at rest.
  advance(1.0 + kFrame);
  const shell::CarRow& points = wash::kCars[car];
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("car layer " + std::to_string(k));
    if (k == car) {
      EXPECT_EQ(view().carLayers(k)->position(), at(512, 384));
      // Bare table values, without at(): these sprites sit inside the car's layer, which carries
      // the screen scale for them.
      EXPECT_EQ(view().carSprites(k)->position(), engine::Vec2(points.body.x, points.body.y));
      EXPECT_EQ(view().dirtLayer1(k)->position(), engine::Vec2(points.dirt1.x, points.dirt1.y));
      EXPECT_EQ(view().dirtLayer2(k)->position(), engine::Vec2(points.dirt2.x, points.dirt2.y));
      EXPECT_EQ(view().dirtLayer3(k)->position(), engine::Vec2(points.dirt3.x, points.dirt3.y));
      for (engine::Sprite* layer : {view().dirtLayer1(k), view().dirtLayer2(k), view().dirtLayer3(k)}) {
        EXPECT_EQ(layer->opacity(), 255);
        EXPECT_TRUE(layer->isVisible());
        EXPECT_EQ(layer->parent(), view().carLayers(k));
      }
      // Only the washed car has a water film. The assertion ends the test on null, before the next
      // lines dereference it.
      ASSERT_NE(view().waterMask(k), nullptr);
      // Unlike the layer's sprites, the film is expected at a point passed through at(), as the
      // layer itself is.
      EXPECT_EQ(view().waterMask(k)->position(), at(points.body.x, points.body.y));
      EXPECT_EQ(view().waterMask(k)->percentage(), 0.0f);
    } else {
      // The other cars exist, dirt and all, off the left edge.
      EXPECT_EQ(view().carLayers(k)->position(), at(-512, 384));
      EXPECT_EQ(view().carSprites(k)->position(), engine::Vec2(-512, 384));
      EXPECT_EQ(view().dirtLayer1(k)->position(), engine::Vec2(-512, 220));
      EXPECT_EQ(view().carArea(k)->position(), at(-512, 220));
      // The bound lets zero through: a box 1024 wide centred on -512 ends exactly at the screen's
      // left edge.
      EXPECT_LE(view().carLayers(k)->boundingBox().maxX(), 0.0f);
      EXPECT_EQ(view().waterMask(k), nullptr);
    }
  }
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("patch " + std::to_string(k));
    // There is one set of five patches, not one per car. It hangs in the selected car's layer and
    // takes its points from that car's row, so it slides in with the car.
    EXPECT_EQ(view().colourDirt(k)->parent(), view().carLayers(car));
    EXPECT_EQ(view().colourDirt(k)->position(),
              engine::Vec2(wash::kCars[car].patches[k].x, wash::kCars[car].patches[k].y));
    EXPECT_EQ(view().colourDirt(k)->opacity(), 255);
    EXPECT_EQ(view().colourDirtAreas(k)->opacity(), 0);
  }
}

TEST_P(WashCarTest, TheCarSlidesInFromTheLeftDuringTheFirstSecond) {
  startWash(GetParam());
  const engine::Layer* layer = view().carLayers(GetParam());
  advance(0.5);
  // Halfway only the two ends of the path are excluded, so the test does not depend on how the
  // slide is eased.
  EXPECT_GT(layer->position().x, -512.0f);
  EXPECT_LT(layer->position().x, 512.0f);
  advance(0.5 + kFrame);
  EXPECT_EQ(layer->position(), at(512, 384));
}

// A node's box in world points (the nodes here are not turned).
engine::Rect worldBox(const engine::Node& node) {
  // Two opposite corners go through the transforms of all the parents. Taking the minimum and the
  // absolute difference keeps the size positive even if a scale mirrors the node; with a rotation,
  // two corners would no longer give the box.
  const engine::Vec2 a = node.convertToWorldSpace({0, 0});
  const engine::Vec2 b = node.convertToWorldSpace({node.contentSize().width, node.contentSize().height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
engine::Vec2 centreOf(const engine::Rect& box) { return {box.midX(), box.midY()}; }

// Boxes are compared in world points because the nodes have different parents and their own
// positions cannot be set side by side.
TEST_P(WashCarTest, TheDirtThePatchesTheFilmAndTheSparklesLieOnTheCarsOwnPicture) {
  // What the player sees, from the nodes alone: the washed car's dirt layers, its paint
  // patches and their hit areas, its water film and its sparkles all lie on its picture.
  const int car = GetParam();
  startWash(car);
  advance(1.0 + kFrame);
  const engine::Rect body = worldBox(*view().carSprites(car));
  for (int n = 1; n <= 3; ++n) {
    const engine::MaskedSprite* layer = n == 1   ? view().dirtLayer1(car)
                                        : n == 2 ? view().dirtLayer2(car)
                                                 : view().dirtLayer3(car);
    // Only the centre has to lie on the picture, so a layer may stick out at its edges.
    EXPECT_TRUE(body.containsPoint(centreOf(worldBox(*layer)))) << "dirt layer " << n;
  }
  const engine::Rect film = worldBox(*view().waterMask(car));
  EXPECT_NEAR(film.midX(), body.midX(), 1.0f) << "the film covers the car";
  EXPECT_NEAR(film.midY(), body.midY(), 1.0f);
  EXPECT_NEAR(film.size.height, body.size.height, 1.0f);
  // The tolerance is 50 design points, scaled with the screen. At scale 1, an area 30 across and
  // 30 up from its patch is about 42 away and passes; 30 and 40 makes exactly 50 and fails.
  const float nearPatch = 50.0f * wash->meanScale();
  for (int k = 1; k <= wash::kPatchCount; ++k) {
    SCOPED_TRACE("patch " + std::to_string(k));
    const engine::Vec2 patch = centreOf(worldBox(*view().colourDirt(k)));
    const engine::Vec2 area = centreOf(worldBox(*view().colourDirtAreas(k)));
    EXPECT_TRUE(body.containsPoint(patch));
    EXPECT_LT(std::hypot(area.x - patch.x, area.y - patch.y), nearPatch) << "its hit area lies over it";
  }
  for (int k = 1; k <= wash::kSparkleCount; ++k) {
    EXPECT_TRUE(body.containsPoint(centreOf(worldBox(*view().shineStars(k))))) << "sparkle " << k;
  }
}

// Range leaves out its end, hence the + 1: with five cars it yields 1 to 5.
INSTANTIATE_TEST_SUITE_P(EveryCar, WashCarTest, ::testing::Range(1, shell::kCarCount + 1));

TEST_F(WashTest, WhatIsNotNeededYetWaitsUnseen) {
  startWash(3);
  advance(2.0);
  // The bar grows to the screen scale at 1 s but stays hidden, empty.
  for (engine::Node* bar :
       {static_cast<engine::Node*>(view().progressFrame()), static_cast<engine::Node*>(view().progressBar())}) {
    // The casts give both pointers one type, which the braced list needs for the loop.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->scaleX(), 1.0f);
    EXPECT_EQ(bar->scaleY(), 1.0f);
    EXPECT_EQ(bar->position(), at(52, 391));
  }
  EXPECT_EQ(view().progressBar()->percentage(), 0.0f);
  EXPECT_EQ(view().toolProbe()->opacity(), 0);
  EXPECT_EQ(view().toolProbe()->position(), at(150000, 200000));
  EXPECT_EQ(wash->toolEmitter(8)->position(), at(150000, 120000));
  for (int k = 1; k <= wash::kBubbleCount; ++k) {
    // A bubble and its home start on the same table point, and the bubble is fully transparent
    // there.
    const wash::DesignOffset home = wash::kBubblePoints[k];
    EXPECT_EQ(view().bubbleHomes(k)->position(), at(home.x, home.y)) << k;
    EXPECT_LT(view().bubbleHomes(k)->localZOrder(), 0) << "under the background";
    EXPECT_EQ(view().bubbles(k)->position(), at(home.x, home.y)) << k;
    EXPECT_EQ(view().bubbles(k)->opacity(), 0) << k;
  }
  for (int k = 1; k <= wash::kSparkleCount; ++k) EXPECT_FALSE(view().shineStars(k)->isVisible()) << k;
  // The hit-area copies lie under the opaque background.
  EXPECT_LT(view().carArea(3)->localZOrder(), view().backgroundSprite()->localZOrder());
  EXPECT_LT(view().dirtLayer2Area(3)->localZOrder(), view().backgroundSprite()->localZOrder());
  EXPECT_LT(view().dirtLayer3Area(3)->localZOrder(), view().backgroundSprite()->localZOrder());
}

TEST_F(WashTest, TheCompletionCheckRunsEveryFrameFromTheStart) {
  startWash(1);
  // Checked before any time has passed, then again after 3 s, so the check neither waits for the
  // slide-in nor stops after it.
  EXPECT_TRUE(wash->isScheduled("check_complete"));
  advance(3.0);
  EXPECT_TRUE(wash->isScheduled("check_complete"));
}

TEST_F(WashTest, OnAWideShortScreenXAndYScaleApartAndButtonsKeepTheirAspect) {
  // Set before startWash, so the scene is built at this size. The scales come to 1.25 across and
  // 0.78125 up, with a mean of 1.015625.
  director().setVisibleSize({1280.0f, 600.0f});
  startWash(2);
  advance(2.0);
  const float sx = 1280.0f / 1024.0f;
  const float sy = 600.0f / 768.0f;
  const float mean = (sx + sy) / 2.0f;
  EXPECT_FLOAT_EQ(wash->SCALE_RATIO_X, sx);
  EXPECT_FLOAT_EQ(wash->SCALE_RATIO_Y, sy);

  // Centred on half the visible size, stretched to it: its middle fills the visible size, and the
  // street goes on beyond it on both sides alike.
  EXPECT_EQ(view().backgroundSprite()->position(), engine::Vec2(640, 300));
  EXPECT_FLOAT_EQ(view().backgroundSprite()->scaleX(), sx);
  EXPECT_FLOAT_EQ(view().backgroundSprite()->scaleY(), sy);
  EXPECT_TRUE(view().backgroundSprite()->isBackdrop());
  const engine::Rect screen = view().backgroundSprite()->boundingBox();
  EXPECT_NEAR(screen.origin.x + screen.size.width / 2, 640.0f, 0.5f);
  // More than 2176 points wide on a 1280 screen: the picture overhangs at the sides, while its
  // height matches the screen's.
  EXPECT_GT(screen.size.width, 1.7f * 1280.0f);
  EXPECT_NEAR(screen.size.height, 600.0f, 0.5f);

  const engine::Layer* layer = view().carLayers(2);
  EXPECT_FLOAT_EQ(layer->position().x, 512 * sx);
  EXPECT_FLOAT_EQ(layer->position().y, 384 * sy);
  EXPECT_FLOAT_EQ(layer->scaleX(), sx);
  EXPECT_FLOAT_EQ(layer->scaleY(), sy);
  // A dot has a scale of 2 of its own, multiplied by each axis: 2.5 across and 1.5625 up. Its
  // point moves likewise, from 138, 272 to 172.5, 212.5.
  EXPECT_FLOAT_EQ(view().maskDots(1)->scaleX(), 2 * sx);
  EXPECT_FLOAT_EQ(view().maskDots(1)->scaleY(), 2 * sy);
  EXPECT_FLOAT_EQ(view().maskDots(1)->position().x, 138 * sx);
  EXPECT_FLOAT_EQ(view().maskDots(1)->position().y, 272 * sy);

  // Mean-scale sprites stay round.
  for (const engine::Node* round :
       {static_cast<const engine::Node*>(view().toolProbe()), static_cast<const engine::Node*>(view().bubbles(1)),
        static_cast<const engine::Node*>(view().toolSlots(1)), static_cast<const engine::Node*>(view().toolIcons(1))}) {
    // Both axes share the mean, 1.015625, so width and height keep their ratio.
    EXPECT_FLOAT_EQ(round->scaleX(), mean);
    EXPECT_FLOAT_EQ(round->scaleY(), mean);
  }
  // The tool in the hand stretches with each axis, unlike its icon in the panel.
  EXPECT_FLOAT_EQ(view().heldTools(1)->scaleX(), sx);
  EXPECT_FLOAT_EQ(view().heldTools(1)->scaleY(), sy);
}

}  // namespace
