// Rubbing: the touch-moved frame and the blocks of the towel, shower, scrubber and foam.
#include "wash/car_wash_view.h"

void CarWashView::onTouchMoved(const engine::Touch&) {}

void CarWashView::placeHeldTool(int, engine::Vec2) {}

bool CarWashView::probeOverCar() const { return false; }

void CarWashView::rubEarlyTool(int, engine::Vec2) {}
