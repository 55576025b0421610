// The looping sounds of the tools: when they start, stop and start again, and that none
// outlives the wash or a touch the platform takes away.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/director.h"
#include "tool_play.h"

namespace {

using testing_support::ToolTest;
using Kind = engine::AudioCall::Kind;

// Plays tools through the panel and checks their looping sounds against the recorded audio calls.
// A loop is found by its file name, and its stop is then matched by the id that play was given, so
// two loops of the same file stay apart. The tests differ in how the hold ends: a release, a
// finished step, the back key or a cancelled touch.
class ToolLoopsTest : public ToolTest {
 protected:
  // The id of the latest looped play of `file`; 0 when none.
  unsigned lastLoopId(const std::string& file) const {
    // Later matches overwrite earlier ones, so the newest loop wins; one-shot plays of the same
    // file are skipped.
    unsigned id = 0;
    for (const engine::AudioCall& call : audioCalls()) {
      if (call.kind == Kind::PlayEffect && call.loop && call.file == file) id = call.id;
    }
    return id;
  }
};

struct LoopCase {
  int tool;
  const char* file;
  // True: leaving the car ends the loop and coming back starts a second one. False: the same loop
  // plays on, so the count stays at 1.
  bool stopsOffTheCar;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoopCase.
void PrintTo(const LoopCase& c, std::ostream* out) { *out << "tool " << c.tool << " " << c.file; }

class EarlyToolLoopTest : public ToolLoopsTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(EarlyToolLoopTest, StartsOverTheCarAndStopsAsItsRuleSays) {
  const LoopCase c = GetParam();
  startReady(3);
  pickUp(c.tool);
  probeTo(c.tool, sky());
  ASSERT_FALSE(wash->probeOverCar());
  EXPECT_EQ(loopsStarted(c.file), 0) << "no loop off the car";

  probeTo(c.tool, overCar());
  probeTo(c.tool, overCar());
  EXPECT_EQ(loopsStarted(c.file), 1) << "one loop however many moves";
  const unsigned first = lastLoopId(c.file);
  ASSERT_NE(first, 0u);
  for (const engine::AudioCall& call : audioCalls()) {
    if (call.kind == Kind::PlayEffect && call.file == c.file) {
      EXPECT_EQ(call.value, 1.0f);  // pitch
      EXPECT_EQ(call.pan, 0.0f);
      EXPECT_EQ(call.gain, 1.0f);
    }
  }

  probeTo(c.tool, sky());
  EXPECT_EQ(stopped(first), c.stopsOffTheCar);
  probeTo(c.tool, overCar());
  EXPECT_EQ(loopsStarted(c.file), c.stopsOffTheCar ? 2 : 1) << "back over the car";

  // Read the id again: a tool that stopped off the car now plays a new loop, and checking the
  // first id would pass on the earlier stop.
  const unsigned playing = lastLoopId(c.file);
  // The finger lifts over the car, so the stop comes from the release and not from leaving the
  // car.
  touchUp(fingerFor(c.tool, overCar()));
  EXPECT_TRUE(stopped(playing)) << "putting the tool back stops its loop";
  EXPECT_EQ(view().toolLoops(c.tool).loopPlaying, 0);
}

INSTANTIATE_TEST_SUITE_P(TowelShowerScrubberFoam, EarlyToolLoopTest,
                         ::testing::Values(LoopCase{1, "towel_rub.mp3", false}, LoopCase{2, "Shower.mp3", true},
                                           LoopCase{3, "spray.mp3", true}, LoopCase{4, "spray.mp3", true}),
                         [](const ::testing::TestParamInfo<LoopCase>& param) {
                           // The tool number keeps the names unique, since tools 3 and 4 share
                           // spray.mp3.
                           return "Tool" + std::to_string(param.param.tool);
                         });

TEST_F(ToolLoopsTest, WithSoundOffNoLoopStarts) {
  MUSIC = 0;
  startReady(1);
  pickUp(2);
  for (int i = 0; i < 3; ++i) probeTo(2, overCar());
  EXPECT_EQ(loopsStarted("Shower.mp3"), 0);
  EXPECT_EQ(view().toolLoops(2).loopPlaying, 0);
}

TEST_F(ToolLoopsTest, AFinishedStepStopsItsLoop) {
  startReady(2);
  // Almost no dirt is left, so a single move finishes the step; the finger stays down, leaving
  // completion as the cause of the stop.
  view().dirtLayer1(2)->setOpacity(3);
  pickUp(3);
  probeTo(3, overCar());
  ASSERT_EQ(view().stepDone(3), 1);
  EXPECT_EQ(loopsStarted("spray.mp3"), 1);
  EXPECT_TRUE(stopped(lastLoopId("spray.mp3")));
}

TEST_F(ToolLoopsTest, LeavingTheWashWithAToolHeldStopsItsLoop) {
  startReady(1);
  pickUp(2);
  probeTo(2, overCar());
  const unsigned shower = lastLoopId("Shower.mp3");
  ASSERT_NE(shower, 0u);
  // The back key, with the finger still down on the car.
  director().injectKeyReleased(engine::KeyCode::Back);
  advance(1.0);
  ASSERT_EQ(runningName(), "CarsLevelscreen");
  EXPECT_TRUE(stopped(shower));
}

TEST_F(ToolLoopsTest, LeavingTheWashWithThePaintRemoverPlayingGivesTheEffectsTheirVolumeBack) {
  startReady(4);
  pickUp(6);
  probeTo(6, overCar());
  const unsigned dryer = lastLoopId("hair_dryer.mp3");
  ASSERT_NE(dryer, 0u);
  // Without this check the final 1.0 would also pass if the volume had never been lowered.
  ASSERT_EQ(director().audio().effectsVolume(), 0.7f);
  director().injectKeyReleased(engine::KeyCode::Back);
  advance(1.0);
  ASSERT_EQ(runningName(), "CarsLevelscreen");
  EXPECT_TRUE(stopped(dryer));
  EXPECT_EQ(director().audio().effectsVolume(), 1.0f);
}

TEST_F(ToolLoopsTest, ACancelledTouchPutsTheToolBackAtItsLastPoint) {
  startReady(5);
  pickUp(2);
  probeTo(2, overCar());
  const unsigned shower = lastLoopId("Shower.mp3");
  ASSERT_NE(shower, 0u);
  // The window lost the mouse with the button down.
  director().injectTouchCancelled(at(fingerFor(2, overCar())));
  // One frame is enough to end the hold; the panel's own state is checked only after the flight
  // home, which the 0.9 s below outlasts.
  director().step(testing_support::kFrame);
  EXPECT_FALSE(view().toolHeld(2));
  EXPECT_TRUE(stopped(shower));
  EXPECT_EQ(wash->toolEmitter(2)->position(), at(150000, 1200000));
  advance(0.9);
  EXPECT_FALSE(view().anyToolHeld());
  EXPECT_TRUE(view().toolIcons(2)->isVisible());
}

}  // namespace
