// The tool panel as the wash opens: the first five slots pop in one after the other, the left
// arrow is dimmed, the tools and their emitters wait parked, and the hint hand shows once how a
// tool is taken to the car.
#include "wash/tool_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/texture.h"
#include "wash/tools.h"
#include "wash_fixture.h"

namespace {

using testing_support::kFrame;
using testing_support::WashTest;

std::string imageOf(const engine::Sprite* sprite) {
  const std::string& path = sprite->texture()->path();
  return path.substr(path.find_last_of('/') + 1);
}

TEST_F(WashTest, TheFirstFiveSlotsPopInOnTheirDelaysAndTheRestWaitRight) {
  startWash(1);
  const float mean = wash->meanScale();
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(imageOf(view().toolIcons(k)), "Panel_ToolNo_" + std::to_string(k) + ".png");
    EXPECT_EQ(view().toolIcons(k)->position(), view().toolSlots(k)->position()) << k;
  }
  // One sample just before slot k starts to grow, one while it grows, one while it fades in,
  // one after: slot and icon always together.
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    director().reset();
    startWash(1);
    const double delay = wash::kSlotPopDelays[k];
    advance(delay - 0.1);
    for (const engine::Sprite* s : {view().toolSlots(k), view().toolIcons(k)}) {
      EXPECT_EQ(s->position(), at(wash::kPanelColumns[k], 89));
      EXPECT_EQ(s->scaleX(), 0.0f);
      EXPECT_EQ(s->opacity(), 0);
    }
    advance(0.2);
    for (const engine::Sprite* s : {view().toolSlots(k), view().toolIcons(k)}) {
      EXPECT_GT(s->scaleX(), 0.0f);
      EXPECT_LT(s->scaleX(), mean);
      EXPECT_EQ(s->opacity(), 0);
    }
    advance(0.25);
    for (const engine::Sprite* s : {view().toolSlots(k), view().toolIcons(k)}) {
      EXPECT_EQ(s->scaleX(), mean);
      EXPECT_GT(s->opacity(), 0);
      EXPECT_LT(s->opacity(), 255);
    }
    advance(0.2);
    EXPECT_EQ(view().toolSlots(k)->opacity(), 255);
    EXPECT_EQ(view().toolIcons(k)->opacity(), 255);
  }
  advance(2.0);
  for (int k = 6; k <= 10; ++k) {
    for (const engine::Sprite* s : {view().toolSlots(k), view().toolIcons(k)}) {
      EXPECT_EQ(s->position(), at(1100, 89)) << k;
      EXPECT_EQ(s->opacity(), 0) << k;
    }
  }
  EXPECT_EQ(view().panelPage(), 0);
  EXPECT_FALSE(view().panelScrolling());
}

TEST_F(WashTest, TheLeftArrowStartsDimmedAndMirrored) {
  startWash(2);
  advance(1.0);
  EXPECT_EQ(view().panelNextArrow()->opacity(), 255);
  EXPECT_EQ(view().panelNextArrow()->position(), at(896, 89));
  EXPECT_FALSE(view().panelNextArrow()->isFlippedX());
  EXPECT_EQ(view().panelPrevArrow()->opacity(), 150);
  EXPECT_EQ(view().panelPrevArrow()->position(), at(140, 89));
  EXPECT_TRUE(view().panelPrevArrow()->isFlippedX());
  EXPECT_EQ(view().bottomPanel()->position(), at(507, 94));
}

TEST_F(WashTest, TheTenToolsAndTheirEmittersWaitParked) {
  startWash(4);
  advance(2.0);
  for (int k = 1; k <= wash::kToolCount; ++k) {
    SCOPED_TRACE("tool " + std::to_string(k));
    const wash::ToolSpec& tool = wash::kTools[k];
    const engine::Sprite* held = view().heldTools(k);
    EXPECT_EQ(imageOf(held), "Use_tool" + std::to_string(k) + ".png");
    EXPECT_EQ(held->position(), at(150000, 200000));
    EXPECT_EQ(held->anchorPoint(), engine::Vec2(tool.anchorX, tool.anchorY));
    EXPECT_EQ(held->localZOrder(), 20);
    const engine::ParticleEmitter* emitter = wash->toolEmitter(k);
    EXPECT_EQ(emitter != nullptr, tool.emitterFile != nullptr);
    if (emitter == nullptr) continue;
    EXPECT_TRUE(emitter->isValid());
    EXPECT_EQ(emitter->localZOrder(), tool.emitterZ);
    EXPECT_EQ(emitter->position(), k == 8 ? at(150000, 120000) : at(11711, 211));
    EXPECT_EQ(emitter->scaleX(), wash->SCALE_RATIO_X);
  }
  // Tool 4's anchor puts the finger at the bottom centre of its picture.
  EXPECT_EQ(view().heldTools(4)->anchorPoint(), engine::Vec2(0.5f, 0.0f));
  EXPECT_EQ(view().heldTools(1)->anchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(WashTest, TheHintHandShowsOnceAfterTheFadeHowAToolIsTakenToTheCarAndRubbed) {
  startWash(5);
  const engine::Sprite* hand = view().hintHand();
  EXPECT_EQ(hand->opacity(), 0);
  EXPECT_EQ(hand->anchorPoint(), engine::Vec2(0.5f, 0.0f)) << "its position is the fingertip";
  const engine::Vec2 icon = view().toolIcons(1)->position();
  const engine::Vec2 rub = at(wash::kHintRubPoint.x, wash::kHintRubPoint.y);
  double firstSeen = -1.0;
  engine::Vec2 firstSeenAt;
  float leftmost = 1e9f, rightmost = -1e9f;
  for (double t = kFrame; t < 6.0; t += kFrame) {
    director().step(kFrame);
    if (hand->opacity() == 0) continue;
    if (firstSeen < 0) {
      firstSeen = t;
      firstSeenAt = hand->position();
    }
    if (hand->position().y == rub.y) {
      leftmost = std::min(leftmost, hand->position().x);
      rightmost = std::max(rightmost, hand->position().x);
    }
  }
  // Unseen through the scene's one-second fade; then on the first tool's icon.
  EXPECT_GE(firstSeen, 1.0);
  EXPECT_LT(firstSeen, 1.5);
  EXPECT_EQ(firstSeenAt, icon);
  // Rubs to and fro over the car, on either side of the rub point.
  const float reach = wash::kHintRubReach * wash->SCALE_RATIO_X;
  EXPECT_NEAR(leftmost, rub.x - reach, 0.5f);
  EXPECT_NEAR(rightmost, rub.x + reach, 0.5f);
  // Then away, for good.
  EXPECT_EQ(hand->opacity(), 0);
  EXPECT_EQ(hand->numberOfRunningActions(), 0);
  EXPECT_EQ(hand->position(), at(wash::kHintHandParked.x, wash::kHintHandParked.y));
  advance(3.0);
  EXPECT_EQ(hand->opacity(), 0) << "it shows once";
}

TEST_F(WashTest, AToolTakenWhileTheHandShowsTheWayEndsTheHint) {
  startWash(2);
  advance(2.0);
  const engine::Sprite* hand = view().hintHand();
  ASSERT_GT(hand->opacity(), 0);
  touchDown({wash::kPanelColumns[1], wash::kSlotY});
  ASSERT_TRUE(view().toolHeld(1));
  EXPECT_EQ(hand->opacity(), 0);
  EXPECT_EQ(hand->numberOfRunningActions(), 0);
}

}  // namespace

namespace {

// What the player sees of the panel, from the nodes alone: the visible slots stand in a row on
// the panel between its arrows, left to right, each clear of the next; the panel's last page
// shows the last tool, in the last column.
TEST_F(WashTest, TheVisibleSlotsStandInARowOnThePanelBetweenItsArrows) {
  startWash(1);
  advance(2.0);
  const engine::Rect panel = view().bottomPanel()->boundingBox();
  const engine::Rect left = view().panelPrevArrow()->boundingBox();
  const engine::Rect right = view().panelNextArrow()->boundingBox();
  for (int k = 1; k <= wash::kVisibleSlots; ++k) {
    SCOPED_TRACE(k);
    const engine::Rect slot = view().toolSlots(k)->boundingBox();
    EXPECT_TRUE(panel.containsPoint({slot.midX(), slot.midY()})) << "on the panel";
    EXPECT_GT(slot.minX(), left.maxX()) << "right of the left arrow";
    EXPECT_LT(slot.maxX(), right.minX()) << "left of the right arrow";
    if (k > 1) {
      const engine::Rect before = view().toolSlots(k - 1)->boundingBox();
      EXPECT_GT(slot.minX(), before.maxX()) << "clear of the slot before it";
      EXPECT_NEAR(slot.midY(), before.midY(), 0.5f) << "in one row";
    }
  }
  // Paging to the end shows the last tool where the fifth column was.
  const engine::Vec2 lastColumn = view().toolSlots(wash::kVisibleSlots)->position();
  int pages = 0;
  while (view().panelNextArrow()->opacity() == 255 && pages < wash::kToolCount) {
    const engine::Rect arrow = view().panelNextArrow()->boundingBox();
    tap({arrow.midX(), arrow.midY()});
    advance(1.1);
    ++pages;
  }
  EXPECT_EQ(pages, wash::kToolCount - wash::kVisibleSlots) << "one page a slot, until the last tool shows";
  EXPECT_EQ(view().toolSlots(wash::kToolCount)->position(), lastColumn);
  EXPECT_EQ(view().toolSlots(wash::kToolCount)->opacity(), 255);
}

}  // namespace
