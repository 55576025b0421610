// Paging the tool panel: each arrow press moves the row by one slot and locks the panel for
// a second; the arrow at an end of the row is dimmed and dead.
#include <gtest/gtest.h>

#include "tool_play.h"

namespace {

using testing_support::ToolTest;

// Fixture for a row of ten slots seen five at a time, so the page runs from 0 to 5 and counts the
// slots gone off to the left. The presses tap wherever the arrows stand, as a player would.
class PanelPagingTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    startReady(1);
  }
  void pressNext() { tapAt(designOf(view().panelNextArrow())); }
  void pressPrev() { tapAt(designOf(view().panelPrevArrow())); }
  // Slot i and its icon stand at design x `x`, both at opacity `opacity`.
  void expectSlot(int i, float x, int opacity) {
    // Names the slot in a failure, since the callers check slots in loops.
    SCOPED_TRACE(i);
    for (const engine::Sprite* sprite : {view().toolSlots(i), view().toolIcons(i)}) {
      EXPECT_EQ(sprite->position(), at(x, wash::kSlotY));
      EXPECT_EQ(sprite->opacity(), opacity);
    }
  }
};

TEST_F(PanelPagingTest, TheRightArrowBringsInTheNextSlot) {
  EXPECT_EQ(view().panelPrevArrow()->opacity(), 150);
  pressNext();
  EXPECT_EQ(view().panelPage(), 1);
  EXPECT_TRUE(view().panelScrolling());
  EXPECT_EQ(countOf(effectsPlayed(), "Tap_correct.mp3"), 1);
  EXPECT_EQ(view().panelPrevArrow()->opacity(), 255);
  EXPECT_EQ(view().toolSlots(1)->opacity(), 0) << "the slot leaving hides at once";
  advance(0.25);
  EXPECT_EQ(view().toolSlots(6)->opacity(), 0) << "the slot coming in shows after 0.3 s";
  advance(0.2);
  expectSlot(1, wash::kSlotOutLeftX, 0);
  // On page p, slot i stands in column i - p: after one press slot 2 is in column 1 and slot 6 in
  // column 5.
  for (int i = 2; i <= 6; ++i) expectSlot(i, wash::kPanelColumns[i - 1], 255);
  expectSlot(7, wash::kSlotOutRightX, 0);
  advance(0.6);
  EXPECT_FALSE(view().panelScrolling());
}

TEST_F(PanelPagingTest, APressWithinTheSecondOfTheLastDoesNothing) {
  pressNext();
  advance(0.8);
  pressNext();
  pressPrev();
  EXPECT_EQ(view().panelPage(), 1);
  EXPECT_EQ(countOf(effectsPlayed(), "Tap_correct.mp3"), 1);
  // The dead presses at 0.8 s must not restart the lock: the next press works a second after the
  // first one, not after them.
  advance(0.2);
  pressNext();
  EXPECT_EQ(view().panelPage(), 2);
}

TEST_F(PanelPagingTest, TheArrowAtAnEndOfTheRowIsDimmedAndDead) {
  for (int page = 1; page <= 5; ++page) {
    pressNext();
    advance(1.0);
    // Stops at the first missed press, as everything below counts on the page.
    ASSERT_EQ(view().panelPage(), page);
  }
  EXPECT_EQ(view().panelNextArrow()->opacity(), 150);
  for (int i = 6; i <= 10; ++i) expectSlot(i, wash::kPanelColumns[i - 5], 255);
  pressNext();
  EXPECT_EQ(view().panelPage(), 5);
  EXPECT_FALSE(view().panelScrolling());

  for (int page = 4; page >= 0; --page) {
    pressPrev();
    advance(1.0);
    ASSERT_EQ(view().panelPage(), page);
  }
  EXPECT_EQ(view().panelPrevArrow()->opacity(), 150);
  EXPECT_EQ(view().panelNextArrow()->opacity(), 255);
  for (int i = 1; i <= 5; ++i) expectSlot(i, wash::kPanelColumns[i], 255);
  for (int i = 6; i <= 10; ++i) expectSlot(i, wash::kSlotOutRightX, 0);
  pressPrev();
  EXPECT_EQ(view().panelPage(), 0);
  // Five presses each way sound; the two dead ones at the ends are silent.
  EXPECT_EQ(countOf(effectsPlayed(), "Tap_correct.mp3"), 10);
}

TEST_F(PanelPagingTest, ThePanelStaysWhileAToolIsHeldAndNoToolIsTakenWhileItScrolls) {
  pickUp(1);
  pressNext();
  EXPECT_EQ(view().panelPage(), 0);
  touchUp(designOf(view().toolIcons(1)));
  // Outlasts the 0.8 s flight home, during which the tool still counts as held and would block the
  // arrow.
  advance(0.9);

  pressNext();
  advance(0.45);  // the slots are in place; the panel is still locked
  // Icon 2 already stands in column 1, so only the lock can refuse this tap.
  tapAt(designOf(view().toolIcons(2)));
  EXPECT_FALSE(view().anyToolHeld());
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 1) << "only the first pick-up's tap";
  advance(0.6);
  // Tool 6 is in reach only because the page turned.
  pickUp(6);
  EXPECT_TRUE(view().toolHeld(6));
}

}  // namespace
