// The settings panel, the more-games and next buttons, and the back key.
#include "wash/car_wash_view.h"

void CarWashView::setsettingPanel() {}

void CarWashView::settingsPanelTouch(engine::Vec2, engine::Vec2) {}

void CarWashView::isSettingButtonEnabled(float) {}

void CarWashView::settingTouchEnabled(float) {}

void CarWashView::onKeyReleased(engine::KeyCode) {}
