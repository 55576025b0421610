// The next tool shows itself: once the hint hand has shown the way, a glow pulses behind the
// icon of the first unfinished tool the panel shows, or, with all of those finished, behind the
// arrow towards the unfinished ones. It rests while a tool is held and the panel pages, ends
// with the wash, and never changes what a touch does.
#include "wash/next_tool_hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/texture.h"
#include "tool_play.h"

namespace {

using testing_support::kFrame;
using testing_support::ToolTest;
using wash::NextToolHint;

class NextToolHintTest : public ToolTest {
 protected:
  // Starts car 1 and waits until the hint hand is done.
  void startAfterTheHint() {
    startWash(1);
    while (view().hintHand()->numberOfRunningActions() > 0) director().step(kFrame);
  }
  // The glow behind `node`, or null when it has none.
  static const engine::Sprite* glowOf(engine::Node* node) {
    for (const auto& child : node->children()) {
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
      if (sprite != nullptr && sprite->texture() != nullptr &&
          sprite->texture()->path().find(NextToolHint::kGlowImage) != std::string::npos) {
        return sprite;
      }
    }
    return nullptr;
  }
  static bool glows(engine::Node* node) {
    const engine::Sprite* glow = glowOf(node);
    return glow != nullptr && glow->isVisible() && glow->opacity() > 0;
  }
  // The names of the panel's nodes that glow now: "icon k", "next arrow", "previous arrow".
  std::vector<std::string> glowing() const {
    std::vector<std::string> names;
    for (int k = 1; k <= wash::kToolCount; ++k) {
      if (glows(view().toolIcons(k))) names.push_back("icon " + std::to_string(k));
    }
    if (glows(view().panelNextArrow())) names.push_back("next arrow");
    if (glows(view().panelPrevArrow())) names.push_back("previous arrow");
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(NextToolHintTest, TheFirstToolPulsesGentlyAfterTheHandAndNothingBefore) {
  startWash(1);
  // While the hand shows the way, nothing else calls.
  for (double t = 0; view().hintHand()->numberOfRunningActions() > 0; t += kFrame) {
    director().step(kFrame);
    ASSERT_EQ(glowing(), Names{}) << "at " << t << " s";
  }
  director().step(kFrame);
  ASSERT_EQ(glowing(), Names{"icon 1"});
  // One pulse: it swells from its least to its most and back, brighter as it grows, over the
  // icon's own size and a bit more.
  const engine::Sprite& glow = *glowOf(view().toolIcons(1));
  const float iconWidth = view().toolIcons(1)->contentSize().width;
  float least = 1e9f, most = 0.0f;
  int dimmest = 255, brightest = 0;
  for (double t = 0; t < NextToolHint::kPulseSeconds; t += kFrame) {
    director().step(kFrame);
    const float width = glow.contentSize().width * glow.scaleX();
    least = std::min(least, width);
    most = std::max(most, width);
    dimmest = std::min<int>(dimmest, glow.opacity());
    brightest = std::max<int>(brightest, glow.opacity());
  }
  EXPECT_NEAR(least / iconWidth, NextToolHint::kLeastScale, 0.01f);
  EXPECT_NEAR(most / iconWidth, NextToolHint::kMostScale, 0.01f);
  EXPECT_NEAR(dimmest, NextToolHint::kLeastOpacity, 3);
  EXPECT_GE(brightest, 252);
  EXPECT_LT(glow.localZOrder(), 0) << "drawn behind its icon";
}

TEST_F(NextToolHintTest, ThePulseMovesOnInToolOrderAndRestsWhileAToolIsHeld) {
  startAfterTheHint();
  director().step(kFrame);
  ASSERT_EQ(glowing(), Names{"icon 1"});
  // Taken: nothing pulses while it is in the hand, or until the panel is free after it.
  pickUp(1);
  EXPECT_EQ(glowing(), Names{});
  probeTo(1, overCar());
  EXPECT_EQ(glowing(), Names{});
  releaseAndWait(fingerFor(1, overCar()));
  EXPECT_EQ(glowing(), Names{"icon 1"}) << "step 1 is not finished yet";
  // Steps 1 and 3 done: the shower is next; then the foam gun.
  finishSteps({1, 3});
  advance(0.9);
  EXPECT_EQ(glowing(), Names{"icon 2"});
  finishSteps({2});
  advance(0.9);
  EXPECT_EQ(glowing(), Names{"icon 4"});
}

TEST_F(NextToolHintTest, WithTheShownToolsDoneTheArrowTowardsTheOthersPulses) {
  startAfterTheHint();
  finishSteps({1, 2, 3, 4, 5});
  advance(0.9);
  EXPECT_EQ(glowing(), Names{"next arrow"});
  // Paging: nothing pulses while the slots slide; then the sixth tool's icon does.
  tapAt(designOf(view().panelNextArrow()));
  EXPECT_EQ(glowing(), Names{});
  advance(1.0);
  EXPECT_EQ(view().panelPage(), 1);
  EXPECT_EQ(glowing(), Names{"icon 6"});
  // Tools 2 to 6 on show, all done, and 7 still to do beyond them: the arrow again; paged on
  // to it, the seventh tool's icon.
  finishSteps({6, 8, 9, 10});
  advance(0.9);
  EXPECT_EQ(glowing(), Names{"next arrow"});
  pageTo(10);
  EXPECT_EQ(glowing(), Names{"icon 7"});
  finishSteps({7});
  advance(0.9);
  EXPECT_TRUE(view().washComplete());
  EXPECT_EQ(glowing(), Names{}) << "the whole wash is done: nothing more to take";
}

TEST_F(NextToolHintTest, TheArrowBackPulsesWhenTheUnfinishedToolsAreToTheLeft) {
  startAfterTheHint();
  pageTo(10);
  finishSteps({6, 7, 8, 9, 10});
  advance(0.9);
  EXPECT_EQ(glowing(), Names{"previous arrow"});
}

TEST_F(NextToolHintTest, ThePulseChangesNoHitBoxAndNoTouch) {
  startAfterTheHint();
  const engine::Rect icon = view().toolIcons(1)->boundingBox();
  for (double t = 0; t < NextToolHint::kPulseSeconds; t += kFrame) {
    director().step(kFrame);
    const engine::Rect now = view().toolIcons(1)->boundingBox();
    ASSERT_EQ(now.origin, icon.origin);
    ASSERT_EQ(now.size, icon.size);
  }
  // A touch just outside icon 1, inside where its glow shines at its largest, takes no tool.
  const engine::Sprite& glow = *glowOf(view().toolIcons(1));
  ASSERT_GT(glow.contentSize().width * glow.scaleX(), view().toolIcons(1)->contentSize().width);
  const float outside = (icon.minX() - 4.0f) / wash->SCALE_RATIO_X;
  ASSERT_LT(outside * wash->SCALE_RATIO_X, icon.minX());
  ASSERT_GT(outside * wash->SCALE_RATIO_X, icon.minX() - icon.size.width * 0.3f);
  touchDown({outside, icon.midY() / wash->SCALE_RATIO_Y});
  EXPECT_FALSE(view().anyToolHeld());
  touchUp({outside, icon.midY() / wash->SCALE_RATIO_Y});
}

}  // namespace
