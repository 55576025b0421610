// Putting a tool back when the finger leaves the screen, and silencing the tools when the
// wash is left. The tool's own part of a release is in its file under wash/tools/.
#include "engine/action/actions.h"
#include "wash/car_wash_view.h"
#include "wash/tools.h"

using namespace wash;

namespace {

// A put-back tool flies home in this time; the panel unlocks when it lands.
constexpr double kHomeSeconds = 0.8;

}  // namespace

CarWashView::~CarWashView() {
  // A tool may still be held when a scene change takes the wash away (the back key, restart,
  // level): its loop must not play on in the scenes that follow.
  stopToolLoops();
}

void CarWashView::stopToolLoops() {
  for (int k = 1; k <= kToolCount; ++k) {
    if (tools_[k] != nullptr) tools_[k]->stopLoop(toolContext());
  }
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
  tools_[k]->release(toolContext());
  sendToolHome(k);
  tools_[k]->silence(toolContext());
}

void CarWashView::sendToolHome(int k) {
  toolHeld[k] = false;
  lastTool = k;
  heldTools[k]->runAction(engine::moveTo(kHomeSeconds, toolIcons[k]->position()));
  scheduleOnce(
      "allToolTouchEnabled", [this](float dt) { allToolTouchEnabled(dt); }, static_cast<float>(kHomeSeconds));
}

void CarWashView::parkToolEmitter(int k, engine::Vec2 P) {
  engine::ParticleEmitter* emitter = toolEmitter(k);
  if (emitter == nullptr) return;
  const ToolSpec& tool = kTools[k];
  engine::Vec2 parked = design(tool.emitterPark.x, tool.emitterPark.y);
  if (tool.emitterParksBelowFinger) parked.y += P.y;
  emitter->setPosition(parked);
}
