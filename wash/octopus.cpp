// The octopus mascot of step 5 and the bubble taps.
#include "wash/car_wash_view.h"

void CarWashView::setOctopus() {}

void CarWashView::octopusTaps(engine::Vec2) {}

void CarWashView::bubbleTaps(engine::Vec2) {}
