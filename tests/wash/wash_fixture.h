#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/director.h"
#include "shell/design_space.h"
#include "shell/globals.h"
#include "support/game_fixture.h"
#include "support/wash_query.h"
#include "wash/car_wash_view.h"

namespace testing_support {

// A running car wash for one car, driven as a player would: touches at design points (1024 x
// 768, scaled to the visible size), one frame of 1/60 s apart.
class WashTest : public GameTest {
 protected:
  // Sets CARNO to `car` and runs a fresh wash; returns it. Set the visible size before.
  CarWashView* startWash(int car) {
    CARNO = car;
    director().runWithScene(CarWashView::createScene());
    wash = runningLayer<CarWashView>();
    EXPECT_NE(wash, nullptr);
    return wash;
  }

  // A design point in visible points.
  engine::Vec2 at(float x, float y) const {
    const engine::Size visible = engine::Director::instance().visibleSize();
    return shell::designToPoints({x, y}, visible);
  }
  engine::Vec2 at(engine::Vec2 designPoint) const { return at(designPoint.x, designPoint.y); }

  // The finger goes down at a design point; delivered and stepped in one frame.
  void touchDown(engine::Vec2 designPoint) {
    director().injectTouchBegan(at(designPoint));
    director().step(kFrame);
  }
  // The finger moves to a design point; one frame.
  void touchMove(engine::Vec2 designPoint) {
    director().injectTouchMoved(at(designPoint));
    director().step(kFrame);
  }
  // The finger leaves at a design point; one frame.
  void touchUp(engine::Vec2 designPoint) {
    director().injectTouchEnded(at(designPoint));
    director().step(kFrame);
  }
  // A player's drag in design units: down at `from`, `steps` moves in even steps a frame apart
  // ending at `to`, then up at `to`.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      touchMove(from + (to - from) * t);
    }
    touchUp(to);
  }

  // Finishes each step of `steps` the way its tool does when its work is done: the tool's own
  // completion, its burst 0.6 s later, its flight home (one frame).
  void finishSteps(std::initializer_list<int> steps) {
    for (const int k : steps) wash->completeStep(k, at(512, 384));
    director().step(kFrame);
  }
  void finishAllSteps() { finishSteps({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }

  // What the player sees of the running wash.
  wash::WashQuery view() const { return wash::WashQuery(*wash); }

  CarWashView* wash = nullptr;
};

}  // namespace testing_support
