/*
 * Runs actions on a plain node inside a running scene and reads the node back after a known number
 * of frames. A frame is a sixtieth of a second here, so a one-second action is checked at 59 and
 * at 60 frames. The first test goes through a table of end states; the later ones pin down timing
 * across repeats, moves that overlap, exact landing, stopping and texture animation. The order in
 * each is the same: set the node's state, start the action, then advance time, because an action
 * takes its starting values from the node.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/director_fixture.h"

namespace {

using engine::ActionPtr;
using engine::Node;
using engine::Vec2;
using testing_support::kFrame;

// Puts one empty node into a scene and makes that scene the running one. The base SetUp comes
// first because director() is used right after it.
class ActionTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    auto scene = std::make_unique<engine::Scene>();
    // The pointer stays good after the scene is handed over below: moving the unique_ptr changes
    // the owner, not the address of the scene or its child.
    node = scene->addChild(std::make_unique<Node>());
    director().runWithScene(std::move(scene));
  }
  // Borrowed from the scene, which owns the node; tests must not delete it.
  Node* node = nullptr;
};

// One row: how to prepare the node, the action, and what the node shows after some frames.
struct EndStateCase {
  std::string name;
  std::function<void(Node&)> prepare;
  // A factory rather than a ready action, so that each action is built only when its row runs,
  // after the node has been prepared.
  std::function<ActionPtr()> make;
  int framesBefore;  // frames after which the action must not have finished yet (-1: skip)
  int framesToEnd;   // frames after which the end state must hold
  std::function<void(const Node&)> expectEnd;
};

TEST_F(ActionTest, EachActionReachesItsEndStateOnTime) {
  // Frame counts are seconds times 60: 0.3 s is 18 frames, so the row expects the action to be
  // running at 17 and done at 18. Rotation is not wrapped to 0..360: from 350 to 10 the short way
  // is +20, which gives 370. Rows of zero length use 0 and 1, since even an instant action waits
  // for the first step.
  const std::vector<EndStateCase> cases = {
      {"move-to", [](Node& n) { n.setPosition(0, 0); }, [] { return engine::moveTo(1.0, {100, 50}); }, 59, 60,
       [](const Node& n) { EXPECT_EQ(n.position(), Vec2(100, 50)); }},
      {"scale-to uniform", [](Node& n) { n.setScale(1.0f); }, [] { return engine::scaleTo(0.5, 2.0f); }, 29, 30,
       [](const Node& n) {
         EXPECT_FLOAT_EQ(n.scaleX(), 2.0f);
         EXPECT_FLOAT_EQ(n.scaleY(), 2.0f);
       }},
      {"scale-to per axis", [](Node& n) { n.setScale(1.0f); }, [] { return engine::scaleTo(0.5, 0.7f, 0.9f); }, 29,
       30,
       [](const Node& n) {
         EXPECT_FLOAT_EQ(n.scaleX(), 0.7f);
         EXPECT_FLOAT_EQ(n.scaleY(), 0.9f);
       }},
      {"rotate-by adds", [](Node& n) { n.setRotation(10); }, [] { return engine::rotateBy(1.0, -360); }, 59, 60,
       [](const Node& n) { EXPECT_FLOAT_EQ(n.rotation(), -350.0f); }},
      {"rotate-to goes the short way", [](Node& n) { n.setRotation(350); }, [] { return engine::rotateTo(0.5, 10); },
       29, 30, [](const Node& n) { EXPECT_FLOAT_EQ(n.rotation(), 370.0f); }},
      {"fade-in", [](Node& n) { n.setOpacity(0); }, [] { return engine::fadeIn(0.3); }, 17, 18,
       [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
      {"fade-out", [](Node& n) { n.setOpacity(255); }, [] { return engine::fadeOut(0.5); }, 29, 30,
       [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
      {"fade-to from a dot's mark", [](Node& n) { n.setOpacity(5); }, [] { return engine::fadeTo(1.0, 255); }, 59,
       60, [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
      {"zero-length move lands on the first step", [](Node& n) { n.setPosition(0, 0); },
       [] { return engine::moveTo(0.0, {7, 8}); }, 0, 1, [](const Node& n) { EXPECT_EQ(n.position(), Vec2(7, 8)); }},
      {"zero-length fade", [](Node& n) { n.setOpacity(0); }, [] { return engine::fadeTo(0.0, 255); }, 0, 1,
       [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
      {"hide", [](Node& n) { n.setVisible(true); }, [] { return engine::hide(); }, 0, 1,
       [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
      {"sequence of instant actions ends in one step", [](Node& n) { n.setVisible(true); },
       [] { return engine::sequence(engine::hide(), engine::show(), engine::moveTo(0, {3, 3}), engine::hide()); }, 0,
       1,
       [](const Node& n) {
         EXPECT_FALSE(n.isVisible());
         EXPECT_EQ(n.position(), Vec2(3, 3));
       }},
      {"sequence adds durations", [](Node& n) { n.setPosition(0, 0); },
       [] { return engine::sequence(engine::delayTime(0.5), engine::moveTo(0.5, {10, 0})); }, 59, 60,
       [](const Node& n) { EXPECT_EQ(n.position(), Vec2(10, 0)); }},
      {"spawn lasts as long as its longest part", [](Node& n) { n.setPosition(0, 0); },
       [] { return engine::spawn(engine::delayTime(1.0), engine::moveTo(0.5, {10, 0})); }, 59, 60,
       [](const Node& n) { EXPECT_EQ(n.position(), Vec2(10, 0)); }},
  };
  for (const EndStateCase& row : cases) {
    SCOPED_TRACE(row.name);
    // The rows share one node, and a failed expectation does not end the loop, so an action left
    // over from one row must not run on into the next.
    node->stopAllActions();
    row.prepare(*node);
    node->runAction(row.make());
    // Started in this frame: it first advances in the next one.
    if (row.framesBefore >= 0) {
      frames(row.framesBefore);
      // With zero frames before the end there is no earlier moment to check, so only the end state
      // counts.
      if (row.framesBefore > 0) {
        EXPECT_EQ(node->numberOfRunningActions(), 1) << "finished early";
      }
    }
    // framesToEnd counts from the start of the action, so the frames already run are taken off: 60
    // - 59 leaves one frame, the one in which the action has to finish.
    frames(row.framesToEnd - std::max(row.framesBefore, 0));
    row.expectEnd(*node);
    // A finished action must also have left the node by the end of that same frame.
    EXPECT_EQ(node->numberOfRunningActions(), 0) << "still running";
  }
}

TEST_F(ActionTest, AnIntervalActionStartedInAFrameFirstMovesInTheNext) {
  node->setPosition(0, 0);
  node->runAction(engine::moveTo(1.0, {60, 0}));
  EXPECT_EQ(node->position(), Vec2(0, 0));
  frames(1);
  EXPECT_NEAR(node->position().x, 1.0f, 1e-3f);
}

TEST_F(ActionTest, RepeatForeverCarriesSurplusTimeIntoTheNextCycle) {
  // A 0.25 s cycle stepped in frames of 0.1 s: after 0.3 s the second cycle is 0.05 s in.
  node->setPosition(0, 0);
  // The zero-length move puts the node back at 0 at the start of each cycle. 0.05 s into a 0.25 s
  // move over 100 is 20; if the surplus were dropped at the end of a cycle, the second one would
  // still be at its start.
  node->runAction(engine::repeatForever(
      engine::sequence(engine::moveTo(0.0, {0, 0}), engine::moveTo(0.25, {100, 0}))));
  director().step(0.1);
  director().step(0.1);
  director().step(0.1);
  EXPECT_NEAR(node->position().x, 20.0f, 1e-3f);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionTest, RepeatForeverOfInstantActionsRunsOnceAFrame) {
  int calls = 0;
  // The repeated action takes no time, so a repeat that went on until the frame's time was used up
  // would not return. One call a frame is the rule that prevents this.
  node->runAction(engine::repeatForever(engine::callFunc([&calls] { ++calls; })));
  frames(3);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, ConcurrentMovesOnOneNodeAddUp) {
  node->setPosition(0, 0);
  node->runAction(engine::moveTo(1.0, {100, 0}));
  node->runAction(engine::moveTo(1.0, {0, 100}));
  frames(30);
  // Each move adds its own half way; neither overrides the other.
  EXPECT_NEAR(node->position().x, 50.0f, 1e-2f);
  EXPECT_NEAR(node->position().y, 50.0f, 1e-2f);
  frames(30);
  EXPECT_NEAR(node->position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(node->position().y, 100.0f, 1e-3f);
}

TEST_F(ActionTest, AMoveStartedDuringAnotherAddsItsOwnChange) {
  // The second move aims 40 beyond where the node stands when it starts (x = 30).
  node->setPosition(0, 0);
  node->runAction(engine::moveTo(1.0, {60, 0}));
  frames(30);
  // Here x is 30, so the target is 70 and the change this move adds is 40. Half a second later the
  // first move has brought 60 and this one 20, hence 80; at the end x is 100, beyond the second
  // move's own target, because the changes are summed.
  node->runAction(engine::moveTo(1.0, {node->position().x + 40.0f, 0}));
  frames(30);
  EXPECT_NEAR(node->position().x, 60.0f + 20.0f, 1e-2f) << "first move done, second half way";
  frames(30);
  EXPECT_NEAR(node->position().x, 100.0f, 1e-2f) << "both changes, 60 + 40";
}

TEST_F(ActionTest, AMoveRunningAloneLandsExactlyOnItsTarget) {
  struct Row {
    const char* name;
    std::function<engine::ActionPtr()> make;
  };
  // Coordinates with no exact float form: adding up a change per frame would leave a rounding
  // error, which the exact comparison below would show.
  const Vec2 target{123.456f, -7.89f};
  const std::vector<Row> rows = {
      {"plain", [&] { return engine::moveTo(0.7, target); }},
      {"eased, with overshoot", [&] { return engine::easeBackOut(engine::moveTo(0.7, target)); }},
      {"inside a sequence", [&] { return engine::sequence(engine::delayTime(0.1), engine::moveTo(0.6, target)); }},
      {"zero length", [&] { return engine::moveTo(0.0, target); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    node->setPosition(0.1f, 0.3f);
    node->runAction(row.make());
    // 45 frames are 0.75 s, a little more than the 0.7 s that the longest rows take.
    frames(45);
    EXPECT_EQ(node->position(), target);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
  }
}

TEST_F(ActionTest, APositionSetDuringAMoveIsKeptAndTheMoveGoesOnFromThere) {
  node->setPosition(0, 0);
  node->runAction(engine::moveTo(1.0, {60, 0}));
  frames(30);
  node->setPosition(node->position().x, 500);  // the game lifts the node mid-move
  // The move has no change in y, so the 500 set from outside stays, while x still gets its
  // remaining 30.
  frames(30);
  EXPECT_NEAR(node->position().x, 60.0f, 1e-3f);
  EXPECT_FLOAT_EQ(node->position().y, 500.0f);
}

TEST_F(ActionTest, EaseBackOutOvershootsThenSettles) {
  node->setScale(1.0f);
  node->runAction(engine::easeBackOut(engine::scaleTo(0.3, 0.7f)));
  // Tracks the lowest scale over the 18 frames of the action. The limit of 0.69 lies clearly under
  // the target of 0.7, so rounding cannot pass for an overshoot.
  float smallest = 1.0f;
  for (int i = 0; i < 18; ++i) {
    frames(1);
    smallest = std::min(smallest, node->scaleX());
  }
  EXPECT_LT(smallest, 0.69f) << "no overshoot below the target";
  EXPECT_FLOAT_EQ(node->scaleX(), 0.7f);
}

TEST_F(ActionTest, StopAllActionsFreezesTheNodeWhereItIs) {
  node->setPosition(0, 0);
  node->runAction(engine::moveTo(1.0, {60, 0}));
  frames(30);
  // Stopping drops the action without jumping to its end, so the node stays about half way, near x
  // = 30.
  node->stopAllActions();
  const Vec2 frozen = node->position();
  frames(30);
  EXPECT_EQ(node->position(), frozen);
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameInTurn) {
  auto* sprite = node->addChild(engine::Sprite::create());
  // Four bytes a pixel: 4 x 2 needs 32 bytes and 8 x 6 needs 192. The sizes differ so that the
  // test can see the sprite's content size follow its texture.
  const auto a = director().textureCache().add("frame-a", engine::Image{4, 2, std::vector<std::uint8_t>(32, 255)});
  const auto b = director().textureCache().add("frame-b", engine::Image{8, 6, std::vector<std::uint8_t>(192, 255)});
  sprite->runAction(engine::repeatForever(engine::animate({a, b}, 0.2)));
  // Each picture lasts 0.2 s, or 12 frames. This single frame moves the checks off the switching
  // moments: they fall at frames 1, 13 and 25, just inside the first picture, the second, and the
  // first again.
  frames(1);
  EXPECT_EQ(sprite->texture(), a);
  frames(12);
  EXPECT_EQ(sprite->texture(), b);
  EXPECT_EQ(sprite->contentSize(), engine::Size(8, 6));
  frames(12);
  EXPECT_EQ(sprite->texture(), a);
}

}  // namespace
