/*
 * Checks when a node's timers and actions run, by scheduling callbacks, stepping whole frames and
 * comparing how often or in what order the callbacks ran. The fixture runs a scene with two
 * sibling nodes and keeps bare pointers to them; the scene owns the nodes, so the pointers hold
 * only until a removed node is destroyed. Callbacks write to counters or to the shared order list,
 * which the test reads between frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/scene.h"
#include "support/director_fixture.h"

namespace {

using engine::Node;

class SchedulerTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    auto scene = std::make_unique<engine::Scene>();
    first = scene->addChild(std::make_unique<Node>());
    second = scene->addChild(std::make_unique<Node>());
    director().runWithScene(std::move(scene));
  }
  Node* first = nullptr;
  Node* second = nullptr;
  std::vector<std::string> order;
};

TEST_F(SchedulerTest, TimersRunInTheOrderTheyWereScheduledThenActions) {
  // The later sibling is scheduled first, so the expected order can come only from scheduling
  // order, not from child order.
  second->schedule("b", [this](float) { order.push_back("second timer"); });
  first->schedule("a", [this](float) { order.push_back("first timer"); });
  first->runAction(engine::repeatForever(engine::callFunc([this] { order.push_back("action"); })));
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"second timer", "first timer", "action"}));
}

TEST_F(SchedulerTest, OnceWithDelayZeroRunsOnTheNextFrameOnly) {
  int calls = 0;
  first->scheduleOnce("once", [&calls](float) { ++calls; }, 0.0f);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(first->isScheduled("once"));
}

TEST_F(SchedulerTest, OnceAfterADelayRunsWhenTheDelayHasPassed) {
  int calls = 0;
  // One second is 60 frames here: 59 must fall short, and rounding in the summed frame times must
  // not push the call to frame 61.
  first->scheduleOnce("once", [&calls](float) { ++calls; }, 1.0f);
  frames(59);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, AnIntervalTimerTicksOnItsBeatWithoutDrifting) {
  int ticks = 0;
  first->schedule("tick", [&ticks](float) { ++ticks; }, 0.1f);
  advance(10.0);
  EXPECT_EQ(ticks, 100);
}

TEST_F(SchedulerTest, SchedulingAgainUpdatesTheIntervalOnly) {
  int ticksA = 0;
  int ticksB = 0;
  first->schedule("tick", [&ticksA](float) { ++ticksA; }, 0.5f);
  // The second call replaces the interval but its callback is dropped: one second at 0.25 gives
  // the first callback 4 ticks, where 0.5 would give 2.
  first->schedule("tick", [&ticksB](float) { ++ticksB; }, 0.25f);
  advance(1.0);
  EXPECT_EQ(ticksA, 4);
  EXPECT_EQ(ticksB, 0);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItself) {
  int calls = 0;
  first->schedule("tick", [&](float) {
    ++calls;
    // The entry disappears while its own callback is running; the other seven of the ten frames
    // add nothing.
    if (calls == 3) first->unschedule("tick");
  });
  frames(10);
  EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, ACallbackScheduledFromACallbackWaitsForTheNextFrame) {
  int inner = 0;
  first->scheduleOnce("outer", [&](float) { second->scheduleOnce("inner", [&inner](float) { ++inner; }, 0.0f); },
                      0.0f);
  frames(1);
  EXPECT_EQ(inner, 0);
  frames(1);
  EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, RemovingANodeInsideItsOwnCallbackIsSafe) {
  int calls = 0;
  first->schedule("tick", [&](float) {
    ++calls;
    first->removeFromParent();
  });
  // This endless action gives the action manager something to drop, so the final size of 0 shows
  // that removal clears actions too.
  first->runAction(engine::repeatForever(engine::delayTime(0.1)));
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(director().actionManager().size(), 0u);
}

TEST_F(SchedulerTest, ANodeThatDiesTakesItsActionsAndTimersWithIt) {
  int timerCalls = 0;
  int actionCalls = 0;
  {
    auto loose = std::make_unique<Node>();
    loose->schedule("tick", [&timerCalls](float) { ++timerCalls; });
    loose->runAction(engine::repeatForever(engine::callFunc([&actionCalls] { ++actionCalls; })));
    loose->scheduleOnce("later", [&timerCalls](float) { ++timerCalls; }, 1.0f);
    // Only the two timers count here; the action is held by the action manager.
    EXPECT_EQ(director().scheduler().size(), 2u);
  }
  EXPECT_EQ(director().scheduler().size(), 0u);
  frames(3);
  EXPECT_EQ(timerCalls, 0);
  EXPECT_EQ(actionCalls, 0);
  EXPECT_EQ(director().actionManager().size(), 0u);
}

TEST_F(SchedulerTest, ANodeRemovedByAnActionCallbackStopsAtOnceAndGoesAtTheEndOfTheFrame) {
  int later = 0;
  second->schedule("tick", [&later](float) { ++later; });
  first->runAction(engine::sequence(engine::callFunc([this] { second->removeFromParent(); }),
                                    engine::callFunc([this] { EXPECT_TRUE(second->isRemoved()); })));
  frames(1);
  // Timers run before actions, so the tick may already have run in the frame that removes its
  // node; the count is therefore taken after that frame.
  const int afterRemoval = later;
  frames(3);
  EXPECT_EQ(later, afterRemoval);
}

}  // namespace
