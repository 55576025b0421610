// The scrubber and the foam gun: each move over its dirt layer takes one step of opacity and
// 0.4 of the bar, and the step ends on whichever limit comes first; the foam also spins,
// lets out bubbles and takes the water film off.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "shell/run_record.h"
#include "tool_play.h"

namespace {

using testing_support::ToolTest;

class ScrubFoamTest : public ToolTest {
 protected:
  engine::Sprite& layerOf(int tool) { return tool == 3 ? *view().dirtLayer1(CARNO) : *view().dirtLayer2(CARNO); }
  // Where tool 3 or 4 rubs its own layer: the middle of its hit area.
  engine::Vec2 onLayer(int tool) { return tool == 3 ? overCar() : boxCentre(view().dirtLayer2Area(CARNO)); }
};

// Tool 3 (scrubber) or 4 (foam).
class LayerToolTest : public ScrubFoamTest, public ::testing::WithParamInterface<int> {};

TEST_P(LayerToolTest, AFreshLayerEndsWhenTheBarIsFull) {
  // The scrubber completes on the move that fills the bar; the foam, which keeps no check
  // copy while it rubs, on the move after.
  const int tool = GetParam();
  startReady(2);
  pickUp(tool);
  int moves = 0;
  int fullAt = 0;  // the move on which the bar first read 100
  while (view().stepDone(tool) == 0 && moves < 300) {
    probeTo(tool, onLayer(tool));
    ++moves;
    if (fullAt == 0 && view().progressBar()->percentage() == 100.0f) fullAt = moves;
    if (view().stepDone(tool) == 0) {
      ASSERT_GT(layerOf(tool).opacity(), 4);
    }
  }
  ASSERT_EQ(view().stepDone(tool), 1);
  EXPECT_NEAR(fullAt, 250, 1) << "0.4 a move";
  EXPECT_EQ(moves, tool == 3 ? fullAt : fullAt + 1);
  EXPECT_EQ(layerOf(tool).opacity(), tool == 3 ? 255 - fullAt : 0);
  EXPECT_EQ(view().progressBar()->percentage(), 100.0f);
  EXPECT_EQ(view().stepCheck(tool), -1);
  EXPECT_FALSE(view().toolHeld(tool));
}

TEST_P(LayerToolTest, ALayerAlreadyFadedToFourEndsOnTheFirstMove) {
  const int tool = GetParam();
  startReady(5);
  layerOf(tool).setOpacity(4);
  pickUp(tool);
  probeTo(tool, onLayer(tool));
  EXPECT_EQ(layerOf(tool).opacity(), 0);
  EXPECT_EQ(view().progressBar()->percentage(), 100.0f);
  EXPECT_EQ(view().stepDone(tool), 1);
}

INSTANTIATE_TEST_SUITE_P(ScrubberAndFoam, LayerToolTest, ::testing::Values(3, 4));

TEST_F(ScrubFoamTest, TheScrubberResumesItsBarAtTheNextPickUp) {
  startReady(1);
  pickUp(3);
  EXPECT_EQ(view().progressBar()->percentage(), 0.0f) << "nothing scrubbed yet";
  for (int i = 0; i < 20; ++i) probeTo(3, overCar());
  const int progress = view().stepProgress(3);
  EXPECT_EQ(progress, 8);
  releaseAndWait(fingerFor(3, overCar()));
  pickUp(3);
  EXPECT_NEAR(view().progressBar()->percentage(), progress + 0.4, 1e-4);
}

TEST_F(ScrubFoamTest, TheFoamGunSpinsFromItsFirstMoveAndStopsWhenPutBack) {
  startReady(3);
  auto& cache = director().textureCache();
  pickUp(4);
  probeTo(4, sky());  // anywhere: the gun spins as soon as it moves
  advance(0.25);
  EXPECT_NE(view().heldTools(4)->texture(), cache.load("Use_tool4.png"));
  releaseAndWait(fingerFor(4, sky()));
  EXPECT_EQ(view().heldTools(4)->texture(), cache.load("Use_tool4.png"));
  pickUp(4);
  advance(0.25);
  EXPECT_EQ(view().heldTools(4)->texture(), cache.load("Use_tool4.png")) << "still until it moves";
  probeTo(4, sky());
  advance(0.25);
  EXPECT_NE(view().heldTools(4)->texture(), cache.load("Use_tool4.png"))
      << "the next pick-up spins again on its first move";
}

TEST_F(ScrubFoamTest, TheFoamTakesTheFilmOffOneStepAMove) {
  startReady(1);
  engine::ProgressBar& film = *view().waterMask(1);
  film.setOpacity(8);
  pickUp(4);
  const engine::Vec2 onFilm = boxCentre(&film);
  for (int expected : {7, 6, 5, 0}) {
    probeTo(4, onFilm);
    EXPECT_EQ(film.opacity(), expected);
  }
  // Once the foam took the film off, the shower wets the car again from the roof.
  releaseAndWait(fingerFor(4, onFilm));
  film.setPercentage(60);
  pickUp(2);
  EXPECT_EQ(film.opacity(), 255);
  EXPECT_EQ(film.percentage(), 0.0f);
}

TEST_F(ScrubFoamTest, ABubbleOnItsWayIsNotLetOutAgain) {
  startReady(1);
  pickUp(4);
  const int b = 11;  // (529, 449), on the car
  probeTo(4, boxCentre(view().bubbles(b)));
  ASSERT_EQ(view().bubbles(b)->opacity(), 255);
  const float home = view().bubbles(b)->position().y;
  releaseAndWait(fingerFor(4, boxCentre(view().bubbles(b))));
  EXPECT_GT(view().bubbles(b)->position().y, home) << "it rises";

  // The next pick-up hides every bubble, this one while it still rises.
  pickUp(4);
  ASSERT_EQ(view().bubbles(b)->opacity(), 0);
  probeTo(4, boxCentre(view().bubbles(b)));
  EXPECT_EQ(view().bubbles(b)->opacity(), 0) << "still on its way: not let out again";
  EXPECT_EQ(view().bubbles(b)->numberOfRunningActions(), 1);

  // Home again after its 5.6 s, it can go once more.
  advance(5.0);
  ASSERT_EQ(view().bubbles(b)->position(), view().bubbleHomes(b)->position());
  ASSERT_EQ(view().bubbles(b)->numberOfRunningActions(), 0);
  probeTo(4, boxCentre(view().bubbles(b)));
  EXPECT_EQ(view().bubbles(b)->opacity(), 255);
}

}  // namespace

namespace {

TEST_F(ScrubFoamTest, TheWashKeepsToTheCarItWasBuiltFor) {
  // The car is read once, when the wash is built: CARNO changing under a running wash (as a
  // scene that routes elsewhere might write it) changes nothing of the wash.
  startReady(4);
  const engine::Vec2 overTheCar = overCar();
  CARNO = 0;
  pickUp(3);
  for (int move = 0; move < 20; ++move) probeTo(3, overTheCar);
  EXPECT_EQ(view().dirtLayer1(4)->opacity(), 255 - 20) << "the scrubber still scrubs car 4";
  EXPECT_GT(view().progressBar()->percentage(), 0.0f);
  releaseAndWait(overTheCar);
  finishAllSteps();
  advance(1.0);
  EXPECT_TRUE(shell::runRecord().wasWashed(4)) << "the finished wash is car 4's";
}

}  // namespace
