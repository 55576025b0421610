// Tool 8, the polish: every move over the car raises the bar and leaves a trail of stars. It
// has no latch: after it finished, the next pick-up starts an empty bar and it can finish again.
#include <algorithm>
#include <cstdint>

#include "wash/step_bar.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

constexpr double kPolishRaise = 0.4;

class Polish : public WashTool {
 public:
  Polish() : WashTool(kPolish) {}

  void rub(ToolContext wash, const RubMove& move) override {
    ToolState& s = wash.state();
    const bool overCar = wash.probeOverCar();
    if (overCar) {
      raiseBar(*s.progressBar, kPolishRaise);
      s.stepProgress[kPolish] = barTruncated(*s.progressBar);
      bringUpGloss(s);
    }
    followLoop(s, overCar);
    if (s.stepProgress[kPolish] == 100) wash.completeStep(kPolish, move.finger);
  }

  // The next pick-up reads -1: an empty bar. The gloss stays fully up.
  void complete(ToolContext wash) override {
    ToolState& s = wash.state();
    s.stepProgress[kPolish] = -1;
    if (s.carGloss == nullptr) return;
    s.carGloss->setOpacity(255);
    s.carGloss->setVisible(true);
  }

 private:
  // The gloss grows with the step and never fades back (a second round starts at an empty bar).
  static void bringUpGloss(ToolState& s) {
    if (s.carGloss == nullptr) return;
    const int progress = std::clamp(s.stepProgress[kPolish], 0, 100);
    const auto gloss = static_cast<std::uint8_t>(progress * 255 / 100);
    if (gloss <= s.carGloss->opacity()) return;
    s.carGloss->setOpacity(gloss);
    s.carGloss->setVisible(true);
  }
};

}  // namespace

std::unique_ptr<WashTool> makePolish() { return std::make_unique<Polish>(); }

}  // namespace wash
