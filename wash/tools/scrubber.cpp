// Tool 3, the scrubber: each move over the car takes the first dirt layer one step fainter and
// raises the bar; a faint layer clears at once and fills the bar.
#include "shell/globals.h"
#include "wash/step_bar.h"
#include "wash/tools/layer_rub.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

// The scrubber's bar resumes a little above its truncated progress.
constexpr double kScrubResume = 0.4;

class Scrubber : public WashTool {
 public:
  Scrubber() : WashTool(kScrubber) {}

  void pickUp(ToolContext wash) override {
    ToolState& s = wash.state();
    s.progressBar->setPercentage(static_cast<float>(started_ ? s.stepProgress[kScrubber] + kScrubResume : 0));
  }

  void rub(ToolContext wash, const RubMove& move) override {
    ToolState& s = wash.state();
    followLoop(s, wash.probeOverCar());
    if (!wash.probeOverCar()) return;
    started_ = true;
    wash.brushAway(*s.dirtLayer1[wash.car()], kScrubber, move.probeStroke);
    fadeLayerStep(s, kScrubber, *s.dirtLayer1[wash.car()], kLayerRaise, LayerCheck::EveryMove);
    if (s.stepCheck[kScrubber] == 100) wash.completeStep(kScrubber, move.finger);
  }

  void complete(ToolContext wash) override { wash.state().stepCheck[kScrubber] = -1; }

 private:
  // The scrubber has worked on the car since the wash began.
  bool started_ = false;
};

}  // namespace

std::unique_ptr<WashTool> makeScrubber() { return std::make_unique<Scrubber>(); }

}  // namespace wash
