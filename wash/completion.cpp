// Step completion, the per-frame check of the whole wash and its finish.
#include "wash/car_wash_view.h"

void CarWashView::completeStep(int, engine::Vec2) {}

void CarWashView::ToolCompleteParticle(float) {}

void CarWashView::check_complete(float) {}

void CarWashView::Out_completeParticle(float) {}
