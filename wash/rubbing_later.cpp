// Rubbing with the later tools: octopus spots, paint patches, the third layer, polish, dryer
// and sparkles.
#include "wash/car_wash_view.h"

void CarWashView::rubLaterTool(int, engine::Vec2) {}
