// Lifting the finger puts the held tool back: it flies to its icon, its emitter and loop stop,
// and 0.8 s later the icon shows again and the tool waits far off-screen.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "tool_play.h"
#include "wash/octopus_tables.h"

namespace {

using testing_support::ToolTest;

class ReleaseTest : public ToolTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReleaseTest, TheToolFliesHomeAndIsParkedWhenThePanelOpens) {
  const int k = GetParam();
  startReady(2);
  pickUp(k);
  const engine::Vec2 icon = designOf(view().toolIcons(k));
  // Off the car, so that only the dryer's loop (it plays wherever it is) runs.
  probeTo(k, sky());
  const engine::Vec2 finger = fingerFor(k, sky());
  touchUp(finger);
  EXPECT_FALSE(view().toolHeld(k));
  EXPECT_EQ(view().lastTool(), k);
  EXPECT_TRUE(view().anyToolHeld()) << "locked while it flies";
  EXPECT_EQ(view().toolLoops(k).loopPlaying, 0);
  if (engine::ParticleEmitter* emitter = wash->toolEmitter(k)) {
    const wash::DesignOffset park = wash::kTools[k].emitterPark;
    engine::Vec2 expected = at(park.x, park.y);
    if (k == 4) expected.y += at(finger).y;
    EXPECT_EQ(emitter->position(), expected);
  }
  advance(0.4);
  const engine::Vec2 halfway = designOf(view().heldTools(k));
  EXPECT_NEAR(halfway.x, (finger.x + icon.x) / 2, 3.0f);
  EXPECT_NEAR(halfway.y, (finger.y + icon.y) / 2, 3.0f);
  EXPECT_FALSE(view().toolIcons(k)->isVisible());

  advance(0.4);
  EXPECT_FALSE(view().anyToolHeld());
  EXPECT_TRUE(view().toolIcons(k)->isVisible());
  // The fly-back ends in the frame the panel opens: it must not land the tool on its icon.
  EXPECT_EQ(view().heldTools(k)->position(), at(wash::kToolParkedAfterUse.x, wash::kToolParkedAfterUse.y));
  advance(0.1);
  EXPECT_EQ(view().heldTools(k)->position(), at(wash::kToolParkedAfterUse.x, wash::kToolParkedAfterUse.y));
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ReleaseTest, ::testing::Range(1, 11));

class ReleaseDetailTest : public ToolTest {};

TEST_F(ReleaseDetailTest, TheSqueezeToyPutBackBeforeAnySpotHidesTheOctopusesAndLetsTheLastJinglePlayOn) {
  startReady(1);
  // The scrubber finishes in one move; its jingle comes 0.6 s later, the panel opens at 0.8 s.
  view().dirtLayer1(CARNO)->setOpacity(4);
  pickUp(3);
  probeTo(3, overCar());
  touchUp(fingerFor(3, overCar()));
  advance(0.85);
  const unsigned jingle = lastEffectId("Complete_chocolatemaking.mp3");
  ASSERT_NE(jingle, 0u);
  pickUp(5);
  probeTo(5, sky());
  touchUp(fingerFor(5, sky()));
  EXPECT_FALSE(stopped(jingle)) << "the scrubber's jingle is cut short";
  EXPECT_EQ(callsOf(engine::AudioCall::Kind::StopAllEffects, ""), 0);
  for (int o = 1; o <= 6; ++o) {
    EXPECT_EQ(view().octopuses(o)->opacity(), 0) << o;
    EXPECT_EQ(view().octopuses(o)->numberOfRunningActions(), 0) << o << ": the wriggle stops too";
  }
  EXPECT_EQ(view().toolProbe()->scaleX(), wash->meanScale());
}

TEST_F(ReleaseDetailTest, TheSqueezeToyPutBackFromTheCarStopsTheOctopusClickThatMayStillSound) {
  startReady(2);
  const wash::DesignOffset spot = wash::kCars[CARNO].octopusSpots[1];
  pickUp(5);
  probeTo(5, {spot.x, spot.y});
  touchUp(fingerFor(5, {spot.x, spot.y}));
  const unsigned squeak = lastEffectId("squeeze_toy.mp3");
  ASSERT_NE(squeak, 0u);
  advance(0.5);
  tapAt(designOf(view().octopuses(1)));
  const unsigned click = lastEffectId("octopus_click.mp3");
  ASSERT_NE(click, 0u);
  // Taken off the car again once it may be (0.9 s after the tap), and put back.
  advance(0.9);
  touchDown(boxCentre(view().heldTools(5)));
  touchUp(sky());
  EXPECT_TRUE(stopped(click));
  EXPECT_FALSE(stopped(squeak)) << "its squeak ended by itself a while ago";
  EXPECT_EQ(callsOf(engine::AudioCall::Kind::StopAllEffects, ""), 0);
}

TEST_F(ReleaseDetailTest, ThePaintRemoverGivesTheVolumeBackOnlyWhenItsLoopPlayed) {
  startReady(3);
  auto volumeCalls = [this] {
    int count = 0;
    for (const engine::AudioCall& call : audioCalls()) count += call.kind == engine::AudioCall::Kind::EffectsVolume;
    return count;
  };
  pickUp(6);
  probeTo(6, sky());
  releaseAndWait(fingerFor(6, sky()));
  EXPECT_EQ(volumeCalls(), 0) << "no loop, no volume change";

  pickUp(6);
  probeTo(6, overCar());
  ASSERT_EQ(view().toolLoops(6).loopPlaying, 1);
  const int before = volumeCalls();
  const bool softer = director().audio().effectsVolume() != 1.0f;
  touchUp(fingerFor(6, overCar()));
  // One call when the volume changes back, none when a rubbed patch gave it back already.
  EXPECT_EQ(volumeCalls(), before + (softer ? 1 : 0));
  EXPECT_EQ(director().audio().effectsVolume(), 1.0f);
  EXPECT_EQ(wash->toolEmitter(6)->position(), at(15000, 12000));
}

TEST_F(ReleaseDetailTest, AnEndWithNoToolHeldChangesNothing) {
  startReady(4);
  tapAt(sky());
  EXPECT_EQ(view().lastTool(), 0);
  EXPECT_FALSE(view().anyToolHeld());
  EXPECT_TRUE(audioCalls().empty());
}

}  // namespace
