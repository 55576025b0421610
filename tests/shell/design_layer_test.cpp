/*
 * Checks how design coordinates, laid out for 1024 by 768, become positions and scales at other
 * visible sizes, and when a button counts as tapped. Ratios are taken from the director's visible
 * size, so a test that needs a certain size sets it before it makes a layer. The layer then places
 * sprites, parks them far away or tests a point against them, and the results are compared with
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "menu/hello_world.h"
#include "selection/cars_levelscreen.h"
#include "shell/design_layer.h"
#include "shell/loading_screen.h"
#include "shell/scene_factory.h"
#include "support/game_fixture.h"

namespace {

using engine::Vec2;
using shell::ScaleKind;

// The one form of the design-space helpers: every scene's root layer is a DesignLayer.
static_assert(std::is_base_of_v<shell::DesignLayer, HelloWorld>);
static_assert(std::is_base_of_v<shell::DesignLayer, LoadingScreen>);
static_assert(std::is_base_of_v<shell::DesignLayer, CarsLevelscreen>);

class DesignLayerTest : public testing_support::GameTest {
 protected:
  // A bare design layer, set up at the visible size of the test.
  std::unique_ptr<shell::DesignLayer> layer() {
    auto made = std::make_unique<shell::DesignLayer>();
    // The ratios are ready only after init(), so call setVisibleSize() before this helper, not
    // after.
    EXPECT_TRUE(made->init());
    return made;
  }
};

TEST_F(DesignLayerTest, TheRatiosComeFromTheVisibleSize) {
  director().setVisibleSize({1280, 720});
  const auto design = layer();
  // 1280 / 1024 is 1.25 and 720 / 768 is 0.9375. The middle of the design, (512, 384), thus lands
  // on (640, 360), the middle of the screen.
  EXPECT_FLOAT_EQ(design->SCALE_RATIO_X, 1.25f);
  EXPECT_FLOAT_EQ(design->SCALE_RATIO_Y, 0.9375f);
  EXPECT_FLOAT_EQ(design->meanScale(), (1.25f + 0.9375f) / 2.0f);
  EXPECT_EQ(design->design(512, 384), Vec2(640, 360));
  // A scene reads the same ratios through the same layer.
  director().runWithScene(CarsLevelscreen::createScene());
  EXPECT_FLOAT_EQ(runningLayer<CarsLevelscreen>()->SCALE_RATIO_X, 1.25f);
  EXPECT_EQ(runningLayer<CarsLevelscreen>()->homeButton->scaleX(), design->meanScale());
}

TEST_F(DesignLayerTest, PlaceScalesPositionsAndStacksAnImage) {
  director().setVisibleSize({1280, 720});
  auto design = layer();
  struct Row {
    const char* name;
    ScaleKind kind;
    float scaleX;
    float scaleY;
    Vec2 position;  // of design point (100, 200)
  };
  const float mean = design->meanScale();
  // The point (100, 200) becomes (100 * 1.25, 200 * 0.9375), which is (125, 187.5). The kind
  // changes the scale and leaves that position alone, except in a container, where both stay in
  // design units.
  const Row rows[] = {
      {"screen", ScaleKind::Screen, 1.25f, 0.9375f, {125, 187.5f}},
      {"mean", ScaleKind::Mean, mean, mean, {125, 187.5f}},
      {"twice screen", ScaleKind::TwiceScreen, 2.5f, 1.875f, {125, 187.5f}},
      {"zero", ScaleKind::Zero, 0.0f, 0.0f, {125, 187.5f}},
      {"in a container at screen scale", ScaleKind::InContainer, 1.0f, 1.0f, {100, 200}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::Sprite* sprite = design->place("home.png", 100, 200, row.kind, 3, 150);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->parent(), design.get());
    EXPECT_FLOAT_EQ(sprite->scaleX(), row.scaleX);
    EXPECT_FLOAT_EQ(sprite->scaleY(), row.scaleY);
    EXPECT_EQ(sprite->position(), row.position);
    EXPECT_EQ(sprite->localZOrder(), 3);
    EXPECT_EQ(sprite->opacity(), 150);
  }
  // Into another parent, at the defaults: z 0, fully opaque.
  engine::Sprite* container = design->place("LevelBG.png", 512, 384, ScaleKind::Screen);
  // The container already carries the screen scale, so its child keeps scale 1; scaling it again
  // would apply the ratios twice.
  engine::Sprite* child = design->place(*container, "car.png", 10, 20, ScaleKind::InContainer);
  EXPECT_EQ(child->parent(), container);
  EXPECT_EQ(child->localZOrder(), 0);
  EXPECT_EQ(child->opacity(), 255);
}

TEST_F(DesignLayerTest, ParkMovesANodeToAFarDesignPoint) {
  director().setVisibleSize({2048, 1536});
  auto design = layer();
  engine::Sprite* sprite = design->place("car.png", 512, 384, ScaleKind::Screen);
  design->park(*sprite, 3000, 3000);
  // Both ratios are 2 here, so 3000 becomes 6000, well outside the 2048 by 1536 screen.
  EXPECT_EQ(sprite->position(), Vec2(6000, 6000));
  EXPECT_TRUE(sprite->isVisible()) << "parked, not hidden";
}

TEST_F(DesignLayerTest, AButtonIsTappedOnlyInsideItsBoxAndAtFullOpacity) {
  auto design = layer();
  engine::Sprite* button = design->place("home.png", 500, 400, ScaleKind::Screen);
  const engine::Rect box = button->boundingBox();
  struct Row {
    const char* name;
    std::uint8_t opacity;
    Vec2 point;
    bool tapped;
  };
  // The box includes its edges: the corner counts, half a unit beyond does not. Opacity doubles as
  // the enabled flag, and even 254 is enough to refuse a tap.
  const Row rows[] = {
      {"centre, enabled", 255, {box.midX(), box.midY()}, true},
      {"on the corner", 255, {box.minX(), box.maxY()}, true},
      {"just outside", 255, {box.maxX() + 0.5f, box.midY()}, false},
      {"254 marks a tapped button", 254, {box.midX(), box.midY()}, false},
      {"150 marks a disabled button", 150, {box.midX(), box.midY()}, false},
      {"transparent", 0, {box.midX(), box.midY()}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    button->setOpacity(row.opacity);
    EXPECT_EQ(shell::DesignLayer::isTapped(button, row.point), row.tapped);
  }
  // A button that was not created is simply not tapped, so callers may pass null.
  EXPECT_FALSE(shell::DesignLayer::isTapped(nullptr, {500, 400}));
}

}  // namespace
