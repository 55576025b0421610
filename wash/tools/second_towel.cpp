// Tool 7, the second towel: each move over the third dirt layer takes it one step fainter and
// raises the bar; a faint layer clears at once and fills the bar.
#include "shell/globals.h"
#include "wash/car_wash_view.h"
#include "wash/tools/layer_rub.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

constexpr double kSecondTowelRaise = 0.4;

class SecondTowel : public WashTool {
 public:
  SecondTowel() : WashTool(kSecondTowel) {}

  void rub(CarWashView& wash, WashState& s, const RubMove& move) override {
    if (wash.probeTouches(s.dirtLayer3Area[CARNO])) {
      brushAway(wash, *s.dirtLayer3[CARNO], kSecondTowel, move.probeStroke);
      fadeLayerStep(s, kSecondTowel, *s.dirtLayer3[CARNO], kSecondTowelRaise, LayerCheck::EveryMove);
    }
    // The cloth leaves a shine where it wipes the body.
    if (wash.probeOverCar()) {
      s.shineTrail.follow(wash, move.probe);
    } else {
      s.shineTrail.breakTrail();
    }
    followLoop(s, wash.probeOverCar());
    if (s.stepCheck[kSecondTowel] == 100) wash.completeStep(kSecondTowel, move.finger);
  }

  void complete(CarWashView&, WashState& s) override { s.stepCheck[kSecondTowel] = -1; }
  void release(CarWashView&, WashState& s) override { s.shineTrail.breakTrail(); }
};

}  // namespace

std::unique_ptr<WashTool> makeSecondTowel() { return std::make_unique<SecondTowel>(); }

}  // namespace wash
