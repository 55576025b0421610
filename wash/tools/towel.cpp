// Tool 1, the towel: every dot its probe passes lights up (a towel mark), and each new mark
// raises the bar until all 92 are lit.
#include "wash/construction_tables.h"
#include "wash/step_bar.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

// The bar at a pick-up: per towelled dot still covered.
constexpr double kTowelBarPerDot = 1.085;
// Each newly towelled dot raises the bar by this; the 92nd forces it to 100.
constexpr double kTowelRaise = 1.08;

class Towel : public WashTool {
 public:
  Towel() : WashTool(kTowel) {}

  void pickUp(ToolContext wash) override {
    ToolState& s = wash.state();
    s.toolProbe->setScale(wash.meanScale() / 2.0f);
    s.opaqueDotsAtPickup = 0;
    if (!pickedOnce_) {
      // The construction's count stands for "no towel yet"; the towel counts from here.
      pickedOnce_ = true;
      s.dotsTouched = 0;
    }
    if (s.stepDone[kTowel]) return;
    if (s.dotsTouchedCapped != 0) {
      s.opaqueDotsAtPickup = wash.countDots(kDotCovered);
      s.progressBar->setPercentage(static_cast<float>(s.opaqueDotsAtPickup * kTowelBarPerDot));
    } else {
      s.progressBar->setPercentage(0);
    }
  }

  void rub(ToolContext wash, const RubMove& move) override {
    ToolState& s = wash.state();
    followLoop(s, wash.probeOverCar());
    engine::ProgressBar& bar = *s.progressBar;
    const engine::Rect probe = s.toolProbe->boundingBox();
    for (int d = 1; d <= kCoverageDots; ++d) {
      if (!wash.lightDot(d, probe)) continue;
      ++s.dotsTouched;
      if (s.dotsTouched > kCoverageDots - 1) {
        // 92 raises of 1.08 fall short of 100: the last dot fills the bar.
        s.dotsTouchedCapped = kCoverageDots;
        bar.setPercentage(100);
      } else {
        s.dotsTouchedCapped = s.dotsTouched;
        raiseBar(bar, kTowelRaise);
      }
      s.stepProgress[kTowel] = barTruncated(bar);
      if (s.stepProgress[kTowel] == 100 && !finished_) {
        finished_ = true;
        wash.completeStep(kTowel, move.finger);
      }
    }
  }

 private:
  bool pickedOnce_ = false;
  // Step 1 completes once; later passes light dots without finishing it again.
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<WashTool> makeTowel() { return std::make_unique<Towel>(); }

}  // namespace wash
