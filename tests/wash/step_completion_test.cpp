// A finished step: the tool leaves the hand at once, a burst and a sound follow 0.6 s later,
// and the tenth finished step brings in the whole-wash finish exactly once.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "tool_play.h"

namespace {

using testing_support::ToolTest;

class StepCompletionTest : public ToolTest {
 protected:
  // The wash's particle bursts at z `z` that are still in the scene.
  int burstsAt(int z) {
    int count = 0;
    for (const auto& child : wash->children()) {
      count += child->localZOrder() == z && dynamic_cast<engine::ParticleEmitter*>(child.get()) != nullptr ? 1 : 0;
    }
    return count;
  }
  // Finishes the scrubber's step with one move, the finger staying down.
  void finishScrubbing() {
    view().dirtLayer1(CARNO)->setOpacity(4);
    pickUp(3);
    probeTo(3, overCar());
    ASSERT_EQ(view().stepDone(3), 1);
  }
};

TEST_F(StepCompletionTest, TheToolFliesHomeWhileTheFingerIsStillDownAndTheBurstFollows) {
  startReady(1);
  finishScrubbing();
  EXPECT_TRUE(view().stepDone(3));
  EXPECT_FALSE(view().toolHeld(3));
  EXPECT_EQ(view().lastTool(), 3);
  EXPECT_EQ(wash->toolEmitter(3)->position(), at(150000, 12000));
  const int bursts = burstsAt(25);
  advance(0.55);
  EXPECT_EQ(burstsAt(25), bursts);
  EXPECT_EQ(countOf(effectsPlayed(), "Complete_chocolatemaking.mp3"), 0);
  advance(0.1);
  EXPECT_EQ(burstsAt(25), bursts + 1);
  EXPECT_EQ(countOf(effectsPlayed(), "Complete_chocolatemaking.mp3"), 1);

  // The finger's end does nothing for the finished tool; it is already on its way.
  const engine::Vec2 onTheWay = view().heldTools(3)->position();
  touchUp(fingerFor(3, overCar()));
  EXPECT_NE(view().heldTools(3)->position(), onTheWay) << "still flying";
  advance(0.3);
  EXPECT_EQ(view().heldTools(3)->position(), at(wash::kToolParkedAfterUse.x, wash::kToolParkedAfterUse.y));
  EXPECT_FALSE(view().anyToolHeld());
}

TEST_F(StepCompletionTest, WithSoundOffAStepFinishesSilently) {
  MUSIC = 0;
  startReady(2);
  finishScrubbing();
  advance(0.65);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(burstsAt(25), 1) << "the burst still shows";
}

TEST_F(StepCompletionTest, TheWholeWashFinishesOnceOnTheFrameOfItsLastStep) {
  startReady(3);
  // Every other step is done already; the scrubber is the last.
  finishSteps({1, 2, 4, 5, 6, 7, 8, 9, 10});
  advance(1.0);
  EXPECT_FALSE(view().washComplete());
  EXPECT_EQ(view().finishEmitter(), nullptr);

  const int stepSounds = countOf(effectsPlayed(), "Complete_chocolatemaking.mp3");
  finishScrubbing();  // the next frame's check sees ten steps done
  EXPECT_TRUE(view().washComplete());
  ASSERT_NE(view().finishEmitter(), nullptr);
  EXPECT_EQ(view().finishEmitter()->position(), at(512, 384));
  advance(1.2);
  EXPECT_EQ(view().nextButton()->position(), at(970, 520)) << "the next button came in beside the closed panel";

  advance(0.8);  // 2 s after the finish
  EXPECT_EQ(view().finishEmitter(), nullptr) << "the finish burst is taken away";
  ASSERT_EQ(countOf(effectsPlayed(), "Complete_chocolatemaking.mp3"), stepSounds + 1);

  // The polish can finish again (from an empty bar, 0.4 a move); the wash does not.
  pickUp(8);
  for (int move = 0; move < 260 && view().toolHeld(8); ++move) probeTo(8, overCar());
  ASSERT_EQ(view().stepProgress(8), -1) << "the polish finished again";
  advance(1.0);
  EXPECT_EQ(countOf(effectsPlayed(), "Complete_chocolatemaking.mp3"), stepSounds + 2) << "its own burst and sound";
  EXPECT_EQ(view().finishEmitter(), nullptr) << "no second finish";
}

}  // namespace
