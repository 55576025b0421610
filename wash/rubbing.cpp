// Rubbing: the touch-moved frame. The held tool, its probe and its emitter follow the finger,
// then the tool works on what its probe meets (its file under wash/tools/).
#include "shell/globals.h"
#include "wash/car_wash_view.h"
#include "wash/construction_tables.h"
#include "wash/tools.h"

using namespace wash;

void CarWashView::onTouchMoved(const engine::Touch& touch) {
  const engine::Vec2 P = convertToNodeSpace(touch.location);
  // At most one tool is held, and a completion inside a move clears its toolHeld.
  for (int k = 1; k <= kToolCount; ++k) {
    if (!toolHeld[k] || !shell::isCar(car_)) continue;
    placeHeldTool(k, P);
    const engine::Vec2 probe = toolProbe->position();
    tools_[k]->rub(toolContext(), RubMove{P, probe, probePath.step(probe)});
  }
}

void CarWashView::placeHeldTool(int k, engine::Vec2 P) {
  const ToolSpec& tool = kTools[k];
  heldTools[k]->setPosition(P);
  toolProbe->setPosition(P + design(tool.probe.x, tool.probe.y));
  if (engine::ParticleEmitter* emitter = toolEmitter(k))
    emitter->setPosition(P + design(tool.emitter.x, tool.emitter.y));
}

bool CarWashView::probeOverCar() const { return shell::isCar(car_) && probeTouches(carArea[car_]); }
