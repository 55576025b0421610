// Tool 7, the second towel: each move over the third dirt layer takes it one step fainter and
// raises the bar; a faint layer clears at once and fills the bar.
#include "shell/globals.h"
#include "wash/tools/layer_rub.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

constexpr double kSecondTowelRaise = 0.4;

class SecondTowel : public WashTool {
 public:
  SecondTowel() : WashTool(kSecondTowel) {}

  void rub(ToolContext wash, const RubMove& move) override {
    ToolState& s = wash.state();
    if (wash.probeTouches(s.dirtLayer3Area[wash.car()])) {
      wash.brushAway(*s.dirtLayer3[wash.car()], kSecondTowel, move.probeStroke);
      fadeLayerStep(s, kSecondTowel, *s.dirtLayer3[wash.car()], kSecondTowelRaise, LayerCheck::EveryMove);
    }
    // The cloth leaves a shine where it wipes the body.
    if (wash.probeOverCar()) {
      wash.followShineTrail(move.probe);
    } else {
      s.shineTrail.breakTrail();
    }
    followLoop(s, wash.probeOverCar());
    if (s.stepCheck[kSecondTowel] == 100) wash.completeStep(kSecondTowel, move.finger);
  }

  void complete(ToolContext wash) override { wash.state().stepCheck[kSecondTowel] = -1; }
  void release(ToolContext wash) override { wash.state().shineTrail.breakTrail(); }
};

}  // namespace

std::unique_ptr<WashTool> makeSecondTowel() { return std::make_unique<SecondTowel>(); }

}  // namespace wash
