// Tool 4, the foam gun: spins while it sprays, fades the second dirt layer, lets out the
// bubbles under it and takes the water film off the car.
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "shell/globals.h"
#include "wash/construction_tables.h"
#include "wash/tools/layer_rub.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

// The foam lowers the film's opacity step by step down to this, then clears it.
constexpr int kFilmClearAt = 5;
// The foam gun's spin, a frame every 0.2 s while it sprays.
constexpr double kFoamFrameSeconds = 0.2;
// A released bubble waits, rises to the top of the screen and goes home unseen.
constexpr double kBubbleWait = 0.6;
constexpr double kBubbleRiseSeconds = 5.0;
constexpr float kBubbleTopY = 800;

class FoamGun : public WashTool {
 public:
  FoamGun() : WashTool(kFoam) {}

  void pickUp(ToolContext wash) override {
    ToolState& s = wash.state();
    s.progressBar->setPercentage(static_cast<float>(s.stepProgress[kFoam]));
    s.foamAnimating = false;
    for (int b = 1; b <= kBubbleCount; ++b) s.bubbles[b]->setOpacity(0);
  }

  void rub(ToolContext wash, const RubMove& move) override {
    ToolState& s = wash.state();
    followLoop(s, wash.probeOverCar());
    if (wash.probeTouches(s.dirtLayer2Area[wash.car()])) {
      wash.brushAway(*s.dirtLayer2[wash.car()], kFoam, move.probeStroke);
      fadeLayerStep(s, kFoam, *s.dirtLayer2[wash.car()], kLayerRaise, LayerCheck::OnlyWhenCleared);
    }
    if (!s.foamAnimating) {
      s.foamAnimating = true;
      s.heldTools[kFoam]->runAction(engine::repeatForever(engine::animate(
          std::vector<std::string>{"Use_tool41.png", "Use_tool42.png", "Use_tool43.png"}, kFoamFrameSeconds)));
    }
    if (s.stepCheck[kFoam] == 100) wash.completeStep(kFoam, move.finger);
    releaseBubbles(wash, s);
    takeFilmOff(wash, s);
  }

  void release(ToolContext wash) override { stopSpinning(wash.state()); }

  void complete(ToolContext wash) override {
    ToolState& s = wash.state();
    s.stepCheck[kFoam] = -1;
    stopSpinning(s);
  }

 private:
  // The spin ends with the spray.
  void stopSpinning(ToolState& s) const {
    s.heldTools[kFoam]->stopAllActions();
    s.heldTools[kFoam]->setTexture(row().image);
  }

  // The foam lets out the bubbles under the probe that are home and still.
  static void releaseBubbles(ToolContext& wash, ToolState& s) {
    for (int b = 1; b <= kBubbleCount; ++b) {
      engine::Sprite* bubble = s.bubbles[b];
      // A bubble still on its way (rising, or popped and fading while it rises) runs its
      // sequence; releasing it again would run two on one sprite.
      if (!wash.probeTouches(bubble) || bubble->opacity() != 0 || bubble->numberOfRunningActions() != 0) continue;
      bubble->setOpacity(255);
      bubble->setVisible(true);
      const engine::Vec2 from = bubble->position();
      bubble->runAction(engine::sequence(engine::moveTo(0, from), engine::delayTime(kBubbleWait),
                                         engine::moveTo(kBubbleRiseSeconds, {from.x, kBubbleTopY * wash.scaleRatioY()}),
                                         engine::fadeOut(0), engine::moveTo(0, s.bubbleHomes[b]->position())));
    }
  }

  static void takeFilmOff(ToolContext& wash, ToolState& s) {
    engine::ProgressBar* film = s.waterMask[wash.car()];
    if (!wash.probeTouches(film)) return;
    if (film->opacity() > kFilmClearAt) {
      film->setOpacity(static_cast<std::uint8_t>(film->opacity() - 1));
    } else {
      film->setOpacity(0);
      s.waterMaskCleared = true;
    }
  }
};

}  // namespace

std::unique_ptr<WashTool> makeFoamGun() { return std::make_unique<FoamGun>(); }

}  // namespace wash
