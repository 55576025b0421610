// Putting a tool back when the finger leaves the screen, and silencing the tools when the
// wash is left.
#include "engine/action/actions.h"
#include "engine/director.h"
#include "wash/car_wash_view.h"
#include "wash/tools.h"

using namespace wash;

namespace {

constexpr int kOctopusCount = 6;
// A put-back tool flies home in this time; the panel unlocks when it lands.
constexpr double kHomeSeconds = 0.8;
// The paint remover's loop plays over softer effects; they are given back their full volume.
constexpr float kFullEffectsVolume = 1.0f;

engine::Audio& audio() { return engine::Director::instance().audio(); }

}  // namespace

CarWashView::~CarWashView() {
  // A tool may still be held when a scene change takes the wash away (the back key, restart,
  // level): its loop must not play on in the scenes that follow.
  for (int k = 1; k <= kToolCount; ++k) stopToolLoop(k);
}

void CarWashView::onTouchEnded(const engine::Touch& touch) {
  const engine::Vec2 P = convertToNodeSpace(touch.location);
  for (int k = 1; k <= kToolCount; ++k) {
    if (toolHeld[k]) releaseTool(k, P);
  }
}

void CarWashView::onTouchCancelled(const engine::Touch& touch) {
  // The platform took the touch away (focus lost, mouse out of the window): the finger is
  // treated as lifted where it last was, so the tool goes home and its loop stops.
  onTouchEnded(touch);
}

void CarWashView::releaseTool(int k, engine::Vec2 P) {
  parkToolEmitter(k, P);
  if (k == kFoam) {
    // The spin ends with the spray.
    heldTools[kFoam]->stopAllActions();
    heldTools[kFoam]->setTexture(kTools[kFoam].image);
  }
  if (k == kSqueezeToy) {
    toolProbe->setScale(meanScale());
    for (int o = 1; o <= kOctopusCount; ++o) {
      if (octopuses[o] == nullptr) continue;
      octopuses[o]->stopAllActions();
      octopuses[o]->setOpacity(0);
    }
    tool5OnCar = false;
  }
  sendToolHome(k);
  if (k == kSqueezeToy) {
    // The squeeze toy's sounds are one-shots; whatever still plays ends with it.
    audio().stopAllEffects();
  } else {
    stopToolLoop(k);
  }
}

void CarWashView::sendToolHome(int k) {
  toolHeld[k] = false;
  lastTool = k;
  heldTools[k]->runAction(engine::moveTo(kHomeSeconds, toolIcons[k]->position()));
  scheduleOnce("allToolTouchEnabled", [this](float dt) { allToolTouchEnabled(dt); }, static_cast<float>(kHomeSeconds));
}

void CarWashView::parkToolEmitter(int k, engine::Vec2 P) {
  engine::ParticleEmitter* emitter = toolEmitter(k);
  if (emitter == nullptr) return;
  const DesignOffset at = kTools[k].emitterPark;
  engine::Vec2 parked = design(at.x, at.y);
  // The fan waits straight below where the finger left, far down.
  if (k == kFoam) parked.y += P.y;
  emitter->setPosition(parked);
}

void CarWashView::stopToolLoop(int k) {
  if (toolLoops[k].stop() && k == kColourRemover) audio().setEffectsVolume(kFullEffectsVolume);
}
