/*
 * Steps a director frame by frame and checks which scene runs, when scene changes are reported,
 * and which listeners hear touches and keys. The scene tests log each change with the frame count
 * at which the observer heard it, so a log entry fixes both the order and the moment. The touch
 * tests put listeners on two stacked layers that write to one shared log. In both groups a test
 * sets up scenes or listeners first, asks for changes or injects input, steps frames, and then
 * compares the log with the exact sequence expected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/scene.h"
#include "support/director_fixture.h"

namespace {

using engine::Node;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;

// A layer whose class name is chosen by the test, so that a scene can be told apart by its root
// layer's name. The pointer is kept without copying the text, so the name must outlive the layer;
// the tests pass string literals.
class NamedLayer : public engine::Layer {
 public:
  explicit NamedLayer(const char* name) : name_(name) {}
  const char* className() const override { return name_; }

 private:
  const char* name_;
};

// The caller owns the scene, and the scene owns the layer. The pointer handed out through layerOut
// is therefore good only while that scene lives.
std::unique_ptr<engine::Scene> sceneNamed(const char* name, NamedLayer** layerOut = nullptr) {
  auto scene = std::make_unique<engine::Scene>();
  auto* layer = scene->addChild(std::make_unique<NamedLayer>(name));
  if (layerOut != nullptr) *layerOut = layer;
  return scene;
}

class DirectorSceneTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    // An entry such as "New@60" means that the observer heard of New when the frame count was 60.
    director().setSceneObserver([this](const std::string& name) {
      changes.push_back(name + "@" + std::to_string(director().frameCount()));
    });
  }
  void TearDown() override {
    // The observer captures this fixture, so it is removed before the base class tears down.
    director().setSceneObserver(nullptr);
    DirectorTest::TearDown();
  }
  std::vector<std::string> changes;
};

TEST_F(DirectorSceneTest, APlainReplaceSwapsAtTheEndOfTheFrame) {
  director().runWithScene(sceneNamed("First"));
  NamedLayer* first = nullptr;
  // A delay of 0 makes the callback run within the first frame, so the replacement is requested
  // while the old scene is being stepped.
  director().runningScene()->children().front()->scheduleOnce(
      "go", [this](float) { director().replaceScene(sceneNamed("Second")); }, 0.0f);
  (void)first;
  frames(1);
  // First is reported before any frame has run, Second once one frame has.
  EXPECT_EQ(changes, (std::vector<std::string>{"First@0", "Second@1"}));
  EXPECT_STREQ(director().runningScene()->rootLayerClassName(), "Second");
}

TEST_F(DirectorSceneTest, AFadeKeepsTheOldSceneRunningAndIgnoresTouchesAndFurtherChanges) {
  NamedLayer* old = nullptr;
  director().runWithScene(sceneNamed("Old", &old));
  int touches = 0;
  // It claims and swallows whatever it hears, so a count that stays at 0 shows that the touch
  // never reached it.
  old->addTouchListener({[&touches](const Touch&) {
                           ++touches;
                           return true;
                         },
                         nullptr, nullptr, true});
  old->setPosition(0, 0);
  // 600 units in one second: after 30 frames of a sixtieth each, the layer should be at 300.
  old->runAction(engine::moveTo(1.0, {600, 0}));

  NamedLayer* incoming = nullptr;
  director().replaceScene(sceneNamed("New", &incoming), 1.0f);
  int incomingTicks = 0;
  incoming->schedule("tick", [&incomingTicks](float) { ++incomingTicks; });
  EXPECT_TRUE(director().isInTransition());

  frames(30);
  EXPECT_NEAR(old->position().x, 300.0f, 1.0f) << "the old scene keeps running its actions";
  EXPECT_EQ(incomingTicks, 30) << "the incoming scene has started";
  director().injectTouchBegan({10, 10});
  // Both kinds of change, faded and plain, are asked for in mid-fade, and neither may show up in
  // the log.
  director().replaceScene(sceneNamed("Ignored"), 0.5f);
  director().replaceScene(sceneNamed("AlsoIgnored"));
  frames(1);
  EXPECT_EQ(touches, 0);

  // 30 + 1 + 29 frames make up the one-second fade. New is reported at its end, frame 60, although
  // its layer has been ticking from the start.
  frames(29);
  EXPECT_EQ(changes, (std::vector<std::string>{"Old@0", "New@60"}));
  EXPECT_FALSE(director().isInTransition());
  // Extra frames would reveal an ignored change that had merely been put off until the fade was
  // over.
  frames(10);
  EXPECT_STREQ(director().runningScene()->rootLayerClassName(), "New");
}

TEST_F(DirectorSceneTest, OnlyTheFirstOfTwoChangesInOneFrameTakesEffect) {
  director().runWithScene(sceneNamed("Start"));
  director().replaceScene(sceneNamed("Fade"), 1.0f);
  director().replaceScene(sceneNamed("Plain"));
  // Twice the length of the fade, which leaves time for the plain change to appear if it had been
  // queued.
  advance(2.0);
  EXPECT_EQ(changes, (std::vector<std::string>{"Start@0", "Fade@60"}));
}

TEST_F(DirectorSceneTest, AStoppedLoopStepsNothingUntilStartedAgain) {
  director().runWithScene(sceneNamed("Only"));
  int ticks = 0;
  director().runningScene()->schedule("tick", [&ticks](float) { ++ticks; });
  director().stopAnimation();
  frames(10);
  EXPECT_EQ(ticks, 0);
  director().startAnimation();
  frames(10);
  // Exactly 10: the frames that passed while stopped are not made up afterwards.
  EXPECT_EQ(ticks, 10);
}

// Holds the two layers and the log their listeners share. The scene owns the layers and is handed
// to the director, so back and front are plain pointers that last as long as it does.
class TouchTest : public testing_support::DirectorTest {
 protected:
  // Two full-screen layers; `front` is added last, so it draws on top and hears first.
  void SetUp() override {
    DirectorTest::SetUp();
    auto scene = std::make_unique<engine::Scene>();
    back = scene->addChild(std::make_unique<engine::Layer>());
    front = scene->addChild(std::make_unique<engine::Layer>());
    director().runWithScene(std::move(scene));
  }
  // claim is what the began callback returns, and swallow says whether a claim hides the touch
  // from lower listeners. The callbacks copy name and claim, so they outlive this call.
  // onCancelled is left unset; the tests that need it add it themselves.
  TouchListener listener(const std::string& name, bool claim, bool swallow) {
    return {[=, this](const Touch&) {
              events.push_back(name + " began");
              return claim;
            },
            [=, this](const Touch& touch) { events.push_back(name + " moved " + std::to_string(int(touch.location.x))); },
            [=, this](const Touch&) { events.push_back(name + " ended"); }, swallow};
  }
  // All three reports arrive before a single frame is stepped, so that one frame has to deliver
  // them in order.
  void drag() {
    director().injectTouchBegan({1, 1});
    director().injectTouchMoved({5, 1});
    director().injectTouchEnded({5, 1});
    frames(1);
  }
  Node* back = nullptr;
  Node* front = nullptr;
  std::vector<std::string> events;
};

TEST_F(TouchTest, ASwallowingClaimStopsTheTouchFromReachingLowerListeners) {
  // The back listener would claim too, so its silence can only come from the front one swallowing
  // the touch.
  back->addTouchListener(listener("back", true, true));
  front->addTouchListener(listener("front", true, true));
  drag();
  EXPECT_EQ(events, (std::vector<std::string>{"front began", "front moved 5", "front ended"}));
}

TEST_F(TouchTest, AnUnclaimedTouchFallsThroughAndMovesReachOnlyClaimers) {
  back->addTouchListener(listener("back", true, true));
  // Swallowing is on but the touch is not claimed, which shows that swallow has no effect without
  // a claim.
  front->addTouchListener(listener("front", false, true));
  drag();
  EXPECT_EQ(events, (std::vector<std::string>{"front began", "back began", "back moved 5", "back ended"}));
}

TEST_F(TouchTest, AClaimThatDoesNotSwallowSharesTheTouch) {
  back->addTouchListener(listener("back", true, true));
  front->addTouchListener(listener("front", true, false));
  drag();
  // Each phase goes to both claimers, front first, before the next phase begins.
  EXPECT_EQ(events, (std::vector<std::string>{"front began", "back began", "front moved 5", "back moved 5",
                                              "front ended", "back ended"}));
}

TEST_F(TouchTest, ZOrderDecidesWhoHearsFirst) {
  back->setLocalZOrder(5);
  back->addTouchListener(listener("back", true, true));
  front->addTouchListener(listener("front", true, true));
  drag();
  // Guards the next line, since front() on an empty vector is undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "back began");
}

TEST_F(TouchTest, ACancelledTouchEndsOnceInEachClaimer) {
  // The front listener knows cancels; the back one hears the cancel as its touch's end.
  TouchListener knowing = listener("front", true, false);
  knowing.onCancelled = [this](const Touch& touch) {
    events.push_back("front cancelled " + std::to_string(int(touch.location.x)));
  };
  front->addTouchListener(knowing);
  TouchListener plain = listener("back", true, true);
  // Logs the position as well, to show that the end carries the cancel's own x of 7, not the 5 of
  // the last move.
  plain.onEnded = [this](const Touch& touch) {
    events.push_back("back ended " + std::to_string(int(touch.location.x)));
  };
  back->addTouchListener(plain);
  director().injectTouchBegan({1, 1});
  director().injectTouchMoved({5, 1});
  director().injectTouchCancelled({7, 1});
  // The release the system sends later belongs to no touch.
  director().injectTouchMoved({9, 1});
  director().injectTouchEnded({9, 1});
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"front began", "back began", "front moved 5", "back moved 5",
                                              "front cancelled 7", "back ended 7"}));
}

TEST_F(TouchTest, ACancelWithoutATouchReachesNobody) {
  front->addTouchListener(listener("front", true, true));
  director().injectTouchCancelled({3, 3});
  frames(1);
  EXPECT_TRUE(events.empty());
  // A full drag afterwards shows that the stray cancel left nothing behind to disturb the next
  // touch.
  drag();
  EXPECT_EQ(events, (std::vector<std::string>{"front began", "front moved 5", "front ended"}));
}

TEST_F(TouchTest, MovesThatArriveInOneFrameReachTheSceneAsItsLastWithTheFramesStartBeforeIt) {
  std::vector<std::pair<Vec2, Vec2>> moves;  // location, previous location
  TouchListener recording = listener("front", true, true);
  recording.onMoved = [&moves](const Touch& touch) { moves.emplace_back(touch.location, touch.previousLocation); };
  front->addTouchListener(recording);
  director().injectTouchBegan({1, 1});
  // The touch begins in a frame of its own, so the next frame starts with it at x = 1.
  frames(1);
  // A fast device: four reports in one frame, then one in the next.
  for (float x : {2.0f, 3.0f, 4.0f, 5.0f}) director().injectTouchMoved({x, 1});
  frames(1);
  director().injectTouchMoved({9, 1});
  frames(1);
  // A move on each side of the touch's end stays apart from it.
  director().injectTouchMoved({10, 1});
  director().injectTouchEnded({10, 1});
  director().injectTouchBegan({20, 1});
  director().injectTouchMoved({21, 1});
  director().injectTouchMoved({22, 1});
  frames(1);
  // Moves to 2, 3, 4 and 5 become one move from 1 to 5. In the last frame the move to 10 belongs
  // to the first touch, while 21 and 22 merge into one move from the second touch's start at 20.
  const std::vector<std::pair<Vec2, Vec2>> expected{
      {{5, 1}, {1, 1}}, {{9, 1}, {5, 1}}, {{10, 1}, {9, 1}}, {{22, 1}, {20, 1}}};
  // Stops the test on a wrong count, so the loop below cannot index past the end of moves.
  ASSERT_EQ(moves.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(moves[i].first.x, expected[i].first.x) << "move " << i;
    EXPECT_EQ(moves[i].second.x, expected[i].second.x) << "move " << i;
  }
}

TEST_F(TouchTest, KeyReleasesReachTheKeyListeners) {
  std::vector<engine::KeyCode> keys;
  front->addKeyListener({[&keys](engine::KeyCode key) { keys.push_back(key); }});
  director().injectKeyReleased(engine::KeyCode::Back);
  frames(1);
  EXPECT_EQ(keys, (std::vector<engine::KeyCode>{engine::KeyCode::Back}));
}

}  // namespace
