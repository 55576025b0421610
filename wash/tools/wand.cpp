// Tool 10, the accessory wand: reveals the car's sparkles under its probe; the step ends when
// all 24 show.
#include "wash/step_bar.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

// Sparkles 1..24 can be revealed; the 25th never shows.
constexpr int kRevealableSparkles = 24;
constexpr double kSparkleRaise = 4.16;
// Once done the count can never match again.
constexpr int kStarsDone = -1000;

class Wand : public WashTool {
 public:
  Wand() : WashTool(kWand) {}

  void rub(ToolContext wash, const RubMove& move) override {
    ToolState& s = wash.state();
    for (int star = 1; star <= kRevealableSparkles; ++star) {
      if (!wash.probeTouches(s.shineStars[star]) || s.shineStars[star]->isVisible()) continue;
      s.shineStars[star]->setVisible(true);
      raiseBar(*s.progressBar, kSparkleRaise);
      s.stepProgress[kWand] = barTruncated(*s.progressBar);
      ++s.starsShown;
    }
    followLoop(s, wash.probeOverCar());
    // 24 sparkles leave the bar at 99.84: the count ends the step, not the bar.
    if (s.starsShown == kRevealableSparkles) wash.completeStep(kWand, move.finger);
  }

  void complete(ToolContext wash) override { wash.state().starsShown = kStarsDone; }
};

}  // namespace

std::unique_ptr<WashTool> makeWand() { return std::make_unique<Wand>(); }

}  // namespace wash
