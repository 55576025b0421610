// Step completion, the per-frame check of the whole wash and its finish.
#include "engine/director.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "wash/car_wash_view.h"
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
// While the paint remover finishes, the other effects are heard softer.
constexpr float kColourDoneVolume = 0.7f;
// Tool 10 reveals 24 sparkles; once done its count can never match again.
constexpr int kStarsDone = -1000;

}  // namespace

void CarWashView::completeStep(int k, engine::Vec2 P) {
  toolFinished[k] = true;
  stepDone[k] = 1;
  switch (k) {
    case 2:
      if (waterMask[CARNO] != nullptr) waterMask[CARNO]->setPercentage(100);
      progressBar->setPercentage(100);
      stepCheck[2] = -1;
      break;
    case 3:
    case 7:
    case 9:
      stepCheck[k] = -1;
      break;
    case kFoam:
      stepCheck[4] = -1;
      heldTools[kFoam]->stopAllActions();
      heldTools[kFoam]->setTexture(kTools[kFoam].image);
      break;
    case 6:
      colourLatch = 1;
      progressBar->setPercentage(100);
      engine::Director::instance().audio().setEffectsVolume(kColourDoneVolume);
      stepProgress[6] = 100;
      break;
    case 8:
      // No latch: the next pick-up starts an empty bar and the polish can finish again.
      stepProgress[8] = -1;
      break;
    case 10:
      starsShown = kStarsDone;
      break;
    default:
      break;  // step 1 set its latch before completing
  }
  scheduleOnce("ToolCompleteParticle", [this](float dt) { ToolCompleteParticle(dt); }, kStepBurstDelay);
  // The rest of this move and the coming touch end leave the tool alone.
  sendToolHome(k);
  stopToolLoop(k);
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
  for (int k = 1; k <= kToolCount; ++k) {
    if (stepDone[k] != 1) return;
  }
  // Once per scene: step 8 may complete again, but stepDone[10] now reads 0.
  stepDone[10] = 0;
  washComplete = true;
  if (finishShown == 0) {
    finishShown = 1;
    bringInNextButton();
  }
  auto burst = engine::ParticleEmitter::create("Full_scrn_particle.plist");
  applyScale(*burst, ScaleKind::Screen);
  burst->setPosition(design(kScreenCentre.x, kScreenCentre.y));
  finishEmitter = addChild(std::move(burst));
  scheduleOnce("Out_completeParticle", [this](float dt) { Out_completeParticle(dt); }, kFinishBurstSeconds);
}

void CarWashView::Out_completeParticle(float) {
  engine::ParticleEmitter* burst = finishEmitter.get();
  if (burst == nullptr) return;
  park(*burst, kFinishBurstParking.x, kFinishBurstParking.y);
  burst->removeFromParent();
}
