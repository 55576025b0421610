// The soap bubbles the foam lets out can be popped once while they rise.
#include <gtest/gtest.h>

#include <string>

#include "tool_play.h"
#include "wash/octopus_tables.h"

namespace {

using testing_support::ToolTest;

constexpr int kFoam = 4;

class BubbleTapTest : public ToolTest {
 protected:
  // Lets bubble b out with the foam and puts the gun back.
  void letOut(int b) {
    pickUp(kFoam);
    probeTo(kFoam, boxCentre(view().bubbles(b)));
    ASSERT_EQ(view().bubbles(b)->opacity(), 255);
    releaseAndWait(fingerFor(kFoam, boxCentre(view().bubbles(b))));
  }
  // Tap bursts of the scene now (the shower's parked emitter shares their z).
  std::vector<const engine::Node*> tapBursts() const {
    std::vector<const engine::Node*> found;
    for (const auto& child : wash->children()) {
      if (child.get() == wash->toolEmitter(2)) continue;
      if (child->localZOrder() == wash::kZTapBurst && std::string(child->className()) == "ParticleEmitter") {
        found.push_back(child.get());
      }
    }
    return found;
  }
  int played(const std::string& file) const { return countOf(effectsPlayed(), file); }
};

TEST_F(BubbleTapTest, ARisingBubblePopsOnceWhereItIsAndGoesOnRising) {
  startReady(1);
  const int b = 11;
  letOut(b);
  const int taps = played("tapbutton.mp3");
  const engine::Vec2 where = designOf(view().bubbles(b));
  const float y = view().bubbles(b)->position().y;
  touchDown(where);
  EXPECT_EQ(played("tapbutton.mp3"), taps + 1);
  EXPECT_EQ(played("octopus_click.mp3"), 1);
  const auto bursts = tapBursts();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_NEAR(bursts[0]->position().y, y, 2.0f) << "the burst is where the bubble was";
  touchUp(where);

  // A second tap right after finds it popped.
  tapAt(designOf(view().bubbles(b)));
  EXPECT_EQ(played("octopus_click.mp3"), 1);

  // It fades out in 0.5 s while it keeps rising.
  advance(0.5);
  EXPECT_EQ(view().bubbles(b)->opacity(), 0);
  EXPECT_GT(view().bubbles(b)->position().y, y);
}

TEST_F(BubbleTapTest, ABubbleStillAtHomeCannotBePopped) {
  startReady(2);
  tapAt(designOf(view().bubbles(11)));
  EXPECT_EQ(played("octopus_click.mp3"), 0);
  EXPECT_TRUE(tapBursts().empty());
}

}  // namespace
