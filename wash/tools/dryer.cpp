// Tool 9, the dryer: every move over the car raises the bar; it blows (and is heard) wherever
// it is while sound is on.
#include "engine/action/actions.h"
#include "wash/step_bar.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

constexpr double kDryerRaise = 0.39;
// The drops still on the car fade off this fast once the dryer's step is done.
constexpr double kDropsOffSeconds = 0.4;

class Dryer : public WashTool {
 public:
  Dryer() : WashTool(kDryer) {}

  void pickUp(ToolContext wash) override {
    ToolState& s = wash.state();
    // Completion needs a move over the car after every pick-up.
    s.stepCheck[kDryer] = -1;
    WashTool::pickUp(wash);
  }

  void rub(ToolContext wash, const RubMove& move) override {
    ToolState& s = wash.state();
    if (wash.probeOverCar() && s.stepProgress[kDryer] != 100) {
      raiseBar(*s.progressBar, kDryerRaise);
      s.stepProgress[kDryer] = barTruncated(*s.progressBar);
      s.stepCheck[kDryer] = s.stepProgress[kDryer];
    }
    // The blast blows the drops off wherever the nozzle passes.
    if (s.carDrops != nullptr) wash.brushAway(*s.carDrops, kDryer, move.probeStroke);
    // Its table row plays the loop while sound is on, over the car or not.
    followLoop(s, false);
    if (s.stepCheck[kDryer] == 100) wash.completeStep(kDryer, move.finger);
  }

  void complete(ToolContext wash) override {
    ToolState& s = wash.state();
    s.stepCheck[kDryer] = -1;
    // A dry car: the drops the nozzle never reached go too, in a quick fade.
    if (s.carDrops != nullptr) s.carDrops->runAction(engine::fadeOut(kDropsOffSeconds));
  }
};

}  // namespace

std::unique_ptr<WashTool> makeDryer() { return std::make_unique<Dryer>(); }

}  // namespace wash
