// Tool 8, the polish: every move over the car raises the bar and leaves a trail of stars. It
// has no latch: after it finished, the next pick-up starts an empty bar and it can finish again.
#include "wash/car_wash_view.h"
#include "wash/step_bar.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

constexpr double kPolishRaise = 0.4;

class Polish : public WashTool {
 public:
  Polish() : WashTool(kPolish) {}

  void rub(CarWashView& wash, WashState& s, const RubMove& move) override {
    const bool overCar = wash.probeOverCar();
    if (overCar) {
      raiseBar(*s.progressBar, kPolishRaise);
      s.stepProgress[kPolish] = barTruncated(*s.progressBar);
    }
    followLoop(s, overCar);
    if (s.stepProgress[kPolish] == 100) wash.completeStep(kPolish, move.finger);
  }

  // The next pick-up reads -1: an empty bar.
  void complete(CarWashView&, WashState& s) override { s.stepProgress[kPolish] = -1; }
};

}  // namespace

std::unique_ptr<WashTool> makePolish() { return std::make_unique<Polish>(); }

}  // namespace wash
