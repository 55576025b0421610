// Step 5: tool 5 calls out an octopus at each free spot of the car, the player taps it for a
// sixth of the bar, grabs the tool again and goes on; the sixth tap ends the step. Also the
// paths that used to leave the step unfinishable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/director.h"
#include "tool_play.h"
#include "wash/octopus_tables.h"

namespace {

using testing_support::ToolTest;
using wash::kOctopusCount;

constexpr int kSqueezeToy = 5;

class OctopusTest : public ToolTest {
 protected:
  engine::Vec2 spotPoint(int spot) const {
    const wash::DesignOffset p = wash::kCars[CARNO].octopusSpots[spot];
    return {p.x, p.y};
  }
  engine::Vec2 restPoint(int spot) const {
    const wash::DesignOffset p = wash::kCars[CARNO].octopusRests[spot];
    return {p.x, p.y};
  }
  // With tool 5 in the hand, puts its probe on `spot` and lifts the finger.
  void callOut(int spot) {
    probeTo(kSqueezeToy, spotPoint(spot));
    touchUp(fingerFor(kSqueezeToy, spotPoint(spot)));
  }
  // Waits out the octopus's fade-in and taps it.
  void tapOctopus(int spot) {
    advance(0.5);
    tapAt(designOf(view().octopuses(spot)));
  }
  // Waits out the tap's squash and takes tool 5 off the car again (the finger stays down).
  void regrab() {
    advance(0.9);
    touchDown(boxCentre(view().heldTools(kSqueezeToy)));
  }
  int played(const std::string& file) const { return countOf(effectsPlayed(), file); }
  bool stoppedAll() const {
    for (const engine::AudioCall& call : audioCalls()) {
      if (call.kind == engine::AudioCall::Kind::StopAllEffects) return true;
    }
    return false;
  }
  bool shows(const engine::Sprite* sprite, const std::string& file) {
    return sprite->texture() == director().textureCache().load(file);
  }
};

class OctopusCarTest : public OctopusTest, public ::testing::WithParamInterface<int> {};

TEST_P(OctopusCarTest, SixSpotsWithTheirOctopusesWaitUnseenAndWriggle) {
  startWash(GetParam());
  for (int k = 1; k <= kOctopusCount; ++k) {
    SCOPED_TRACE(k);
    const engine::Sprite* spot = view().octopusSpots(k);
    const engine::Sprite* octopus = view().octopuses(k);
    EXPECT_EQ(spot->position(), at(spotPoint(k)));
    EXPECT_FALSE(spot->isVisible());
    EXPECT_EQ(spot->opacity(), wash::kSpotFree);
    EXPECT_FLOAT_EQ(spot->scaleX(), 0.8f * wash->SCALE_RATIO_X);
    EXPECT_FLOAT_EQ(spot->scaleY(), 0.7f * wash->SCALE_RATIO_Y);
    EXPECT_EQ(octopus->position(), spot->position());
    EXPECT_EQ(octopus->opacity(), 0);
    // A tap target is never drawn under the duck in the hand.
    EXPECT_GT(octopus->localZOrder(), view().heldTools(wash::kSqueezeToy)->localZOrder());
  }
  advance(0.1);
  EXPECT_TRUE(shows(view().octopuses(1), "octopus1.png"));
  advance(0.2);
  EXPECT_TRUE(shows(view().octopuses(1), "octopus.png"));
}

// The whole step on every car: six spots, six taps, the tool home.
TEST_P(OctopusCarTest, SixTappedOctopusesFinishStepFive) {
  const int car = GetParam();
  startReady(car);
  pickUp(kSqueezeToy);
  for (int spot = 1; spot <= kOctopusCount; ++spot) {
    SCOPED_TRACE(spot);
    if (spot > 1) {
      regrab();
      EXPECT_TRUE(view().toolHeld(kSqueezeToy));
      // Over a spot already used: nothing, the tool stays in the hand.
      probeTo(kSqueezeToy, spotPoint(spot - 1));
      EXPECT_TRUE(view().toolHeld(kSqueezeToy));
      EXPECT_EQ(view().octopusSpots(spot - 1)->opacity(), wash::kSpotUsed);
    }
    const int squeezes = played("squeeze_toy.mp3");
    callOut(spot);
    EXPECT_FLOAT_EQ(view().toolProbe()->scaleX(), wash->meanScale() / 2.0f);
    EXPECT_FALSE(view().toolHeld(kSqueezeToy));
    EXPECT_TRUE(view().anyToolHeld()) << "the panel stays locked while the octopuses are out";
    EXPECT_EQ(view().octopusPhase(), 2);
    EXPECT_EQ(view().octopusSpots(spot)->opacity(), wash::kSpotUsed);
    EXPECT_EQ(view().heldTools(kSqueezeToy)->position(), at(restPoint(spot)));
    EXPECT_EQ(played("squeeze_toy.mp3"), squeezes + 1);
    EXPECT_EQ(logged("glimmora: No. " + std::to_string(spot)), car != 5);

    // A tap during the fade-in does nothing.
    advance(0.2);
    const float before = view().progressBar()->percentage();
    tapAt(designOf(view().octopuses(spot)));
    EXPECT_EQ(view().progressBar()->percentage(), before);

    tapOctopus(spot);
    EXPECT_NEAR(view().progressBar()->percentage(), std::min(100.0, spot * 16.67), 1e-3);
    EXPECT_EQ(view().stepProgress(kSqueezeToy), static_cast<int>(std::min(100.0, spot * 16.67 + 1e-4)));
    EXPECT_EQ(played("octopus_click.mp3"), spot);
    // Tapped again while it squashes: nothing more.
    tapAt(designOf(view().octopuses(spot)));
    EXPECT_EQ(played("octopus_click.mp3"), spot);
    if (spot < kOctopusCount) {
      EXPECT_EQ(view().stepDone(kSqueezeToy), 0);
    }
  }
  // The sixth tap: the step is done and tool 5 flies home.
  EXPECT_EQ(view().stepDone(kSqueezeToy), 1);
  EXPECT_TRUE(view().stepDone(kSqueezeToy));
  EXPECT_EQ(view().lastTool(), kSqueezeToy);
  // The last squeak ends with the step; the completing click plays out, and nothing else is
  // stopped.
  EXPECT_FALSE(stopped(lastEffectId("octopus_click.mp3")));
  EXPECT_TRUE(stopped(lastEffectId("squeeze_toy.mp3")));
  EXPECT_FALSE(stoppedAll());
  EXPECT_FLOAT_EQ(view().toolProbe()->scaleX(), wash->meanScale());
  // The sixth octopus swells like the five before it, then fades; the others are gone.
  const engine::Sprite* sixth = view().octopuses(kOctopusCount);
  for (int k = 1; k < kOctopusCount; ++k) EXPECT_EQ(view().octopuses(k)->opacity(), 0);
  EXPECT_EQ(sixth->opacity(), 254);
  float largest = 0.0f;
  for (double t = 0; t < 3 * wash::kOctopusTapStepSeconds + 0.05; t += testing_support::kFrame) {
    frames(1);
    largest = std::max(largest, sixth->scaleX());
    if (t < 2 * wash::kOctopusTapStepSeconds) {
      EXPECT_GT(sixth->opacity(), 0) << "at " << t << " s";
    }
  }
  EXPECT_NEAR(largest, wash::kOctopusSwell * wash->SCALE_RATIO_X, 1e-3);
  EXPECT_EQ(sixth->opacity(), 0);
  // 0.9 s on: the step's burst came at 0.6 s.
  EXPECT_EQ(played("Complete_chocolatemaking.mp3"), 1);
  advance(0.3);
  EXPECT_FALSE(view().anyToolHeld());
  EXPECT_TRUE(view().toolIcons(kSqueezeToy)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryCar, OctopusCarTest, ::testing::Range(1, 6));

TEST_F(OctopusTest, TheTapBurstAppearsWhereTheFingerTouched) {
  startReady(1);
  pickUp(kSqueezeToy);
  callOut(3);
  advance(0.5);
  // Off the octopus's centre, still on its box.
  const engine::Vec2 touch = designOf(view().octopuses(3)) + engine::Vec2{20, -15};
  touchDown(touch);
  int bursts = 0;
  for (const auto& child : wash->children()) {
    if (child.get() == wash->toolEmitter(2)) continue;  // the shower's, parked at the same z
    if (child->localZOrder() == wash::kZTapBurst && std::string(child->className()) == "ParticleEmitter") {
      ++bursts;
      EXPECT_EQ(child->position(), at(touch));
    }
  }
  EXPECT_EQ(bursts, 1);
}

// Three octopuses tapped, tool 5 put back, another tool used whose bar reads 0: picking up
// tool 5 again shows step 5's own progress, and three more octopuses finish the step.
TEST_F(OctopusTest, StepFiveKeepsItsProgressAcrossAnotherTool) {
  startReady(3);
  pickUp(kSqueezeToy);
  for (int spot = 1; spot <= 3; ++spot) {
    if (spot > 1) regrab();
    callOut(spot);
    tapOctopus(spot);
  }
  ASSERT_EQ(view().stepProgress(kSqueezeToy), 50);
  regrab();
  releaseAndWait(boxCentre(view().heldTools(kSqueezeToy)));

  pickUp(7);
  EXPECT_EQ(view().progressBar()->percentage(), 0.0f);
  releaseAndWait(designOf(view().toolIcons(7)));

  pickUp(kSqueezeToy);
  EXPECT_NEAR(view().progressBar()->percentage(), 50.0f, 1e-4);
  for (int spot = 4; spot <= kOctopusCount; ++spot) {
    if (spot > 4) regrab();
    callOut(spot);
    tapOctopus(spot);
  }
  EXPECT_EQ(view().stepDone(kSqueezeToy), 1);
  EXPECT_EQ(view().stepProgress(kSqueezeToy), 100);
}

// On a screen wide enough, one move of tool 5 touches spots 5 and 6 at once: both octopuses
// come out, the tool rests at spot 6, and both can be tapped before the tool is grabbed again.
TEST_F(OctopusTest, TwoOctopusesOutAtOnceCanBothBeTapped) {
  director().setVisibleSize({2560.0f, 768.0f});
  startReady(1);
  pickUp(kSqueezeToy);
  const engine::Vec2 between = (spotPoint(5) + spotPoint(6)) * 0.5f;
  probeTo(kSqueezeToy, between);
  touchUp(fingerFor(kSqueezeToy, between));
  ASSERT_EQ(view().octopusSpots(5)->opacity(), wash::kSpotUsed);
  ASSERT_EQ(view().octopusSpots(6)->opacity(), wash::kSpotUsed);
  EXPECT_EQ(view().heldTools(kSqueezeToy)->position(), at(restPoint(6)));

  tapOctopus(5);
  advance(0.9);
  EXPECT_EQ(view().octopusPhase(), 2) << "octopus 6 is still out";
  tapAt(designOf(view().octopuses(6)));
  EXPECT_EQ(view().stepProgress(kSqueezeToy), 33);
  EXPECT_EQ(countOf(effectsPlayed(), "octopus_click.mp3"), 2);
  regrab();
  EXPECT_EQ(view().octopusPhase(), 1);
  EXPECT_TRUE(view().toolHeld(kSqueezeToy));
}

// Put back after a tap, tool 5 flies home; touching it on the way does not take it into the
// hand, so no octopus can come out while the panel is unlocked.
TEST_F(OctopusTest, ToolFiveFlyingHomeCannotBeGrabbed) {
  startReady(2);
  pickUp(kSqueezeToy);
  callOut(1);
  tapOctopus(1);
  regrab();
  touchUp(boxCentre(view().heldTools(kSqueezeToy)));
  advance(0.4);
  touchDown(boxCentre(view().heldTools(kSqueezeToy)));
  EXPECT_FALSE(view().toolHeld(kSqueezeToy));
  probeTo(kSqueezeToy, spotPoint(2));
  EXPECT_EQ(view().octopusSpots(2)->opacity(), wash::kSpotFree);
  EXPECT_EQ(countOf(effectsPlayed(), "squeeze_toy.mp3"), 1);
  touchUp(fingerFor(kSqueezeToy, spotPoint(2)));
  advance(0.5);
  EXPECT_FALSE(view().anyToolHeld());
  EXPECT_TRUE(view().toolIcons(kSqueezeToy)->isVisible());
  EXPECT_EQ(view().heldTools(kSqueezeToy)->position(), at(wash::kToolParkedAfterUse.x, wash::kToolParkedAfterUse.y));

  // Taken from the panel again, it goes on where it left off.
  pickUp(kSqueezeToy);
  callOut(2);
  EXPECT_EQ(view().octopusSpots(2)->opacity(), wash::kSpotUsed);
  tapOctopus(2);
  // The pick-up resumed from the truncated 16; 16 + 16.67.
  EXPECT_EQ(view().stepProgress(kSqueezeToy), 32);
}

}  // namespace
