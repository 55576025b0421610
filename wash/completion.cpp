// Step completion (the common part; the tool's own part is in its file), the per-frame check
// of the whole wash and its finish.
#include "shell/globals.h"
#include "shell/run_record.h"
#include "shell/sound.h"
#include "wash/car_wash_view.h"
#include "wash/construction_tables.h"
#include "wash/finish_celebration.h"
#include "wash/tools.h"

using shell::ScaleKind;
using namespace wash;

namespace {

// The burst of a finished step comes once the tool is on its way home.
constexpr float kStepBurstDelay = 0.6f;
constexpr int kZStepBurst = 25;
// The whole-wash burst is taken away after this.
constexpr float kFinishBurstSeconds = 2.0f;
constexpr DesignOffset kScreenCentre{512, 384};
constexpr DesignOffset kFinishBurstParking{15000, 2000};

}  // namespace

void CarWashView::completeStep(int k, engine::Vec2 P) {
  stepDone[k] = true;
  tools_[k]->complete(toolContext());
  scheduleOnce(
      "ToolCompleteParticle", [this](float dt) { ToolCompleteParticle(dt); }, kStepBurstDelay);
  // The rest of this move and the coming touch end leave the tool alone.
  sendToolHome(k);
  tools_[k]->silence(toolContext());
  parkToolEmitter(k, P);
}

void CarWashView::ToolCompleteParticle(float) {
  auto burst = engine::ParticleEmitter::create("Tool_Complit.plist");
  applyScale(*burst, ScaleKind::Screen);
  burst->setPosition(design(kScreenCentre.x, kScreenCentre.y));
  // Not kept: a spent burst takes itself out of the scene.
  burst->setAutoRemoveOnFinish(true);
  addChild(std::move(burst), kZStepBurst);
  shell::playSoundEffect("Complete_chocolatemaking.mp3");
}

void CarWashView::check_complete(float) {
  // Once per scene: the polish may finish again after the wash is complete.
  if (washComplete) return;
  for (int k = 1; k <= kToolCount; ++k) {
    if (!stepDone[k]) return;
  }
  washComplete = true;
  shell::runRecord().markWashed(car_);
  bringInNextButton();
  auto burst = engine::ParticleEmitter::create("Full_scrn_particle.plist");
  burst->setColourChoices({kConfettiHues.begin(), kConfettiHues.end()});
  applyScale(*burst, ScaleKind::Screen);
  burst->setPosition(design(kScreenCentre.x, kScreenCentre.y));
  finishEmitter = addChild(std::move(burst));
  scheduleOnce(
      "Out_completeParticle", [this](float dt) { Out_completeParticle(dt); }, kFinishBurstSeconds);
  if (shell::isCar(car_)) {
    wash::celebrateFinish(*this, *carLayers[car_], kCarLayerOnScreen.x, kCarLayerOnScreen.y);
  }
}

void CarWashView::showToolTicks(float) {
  // The icons fade and hide as the panel pages: a tick is exactly as opaque as its icon (and
  // left out of the drawing while it is clear).
  for (int k = 1; k <= kToolCount; ++k) {
    if (toolTicks[k] == nullptr) continue;
    toolTicks[k]->setOpacity(stepDone[k] ? toolIcons[k]->opacity() : 0);
    toolTicks[k]->setVisible(toolTicks[k]->opacity() != 0);
  }
}

void CarWashView::Out_completeParticle(float) {
  engine::ParticleEmitter* burst = finishEmitter.get();
  if (burst == nullptr) return;
  park(*burst, kFinishBurstParking.x, kFinishBurstParking.y);
  burst->removeFromParent();
}
