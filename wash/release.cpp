// Putting a tool back when the finger leaves the screen.
#include "wash/car_wash_view.h"

void CarWashView::onTouchEnded(const engine::Touch&) {}

void CarWashView::onTouchCancelled(const engine::Touch&) {}

void CarWashView::releaseTool(int, engine::Vec2) {}
