// Tool selection: the order of the touch-began tests, panel paging, the pick-up of each tool,
// the re-grab of tool 5 and the call-backs that unlock the panel.
#include "wash/car_wash_view.h"

bool CarWashView::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 P = convertToNodeSpace(touch.location);
  // Every test runs; a test that fires does not stop the later ones.
  settingsPanelTouch(P, touch.location);
  panelArrowTouch(P);
  iconFeedback(P);
  for (int k = 1; k <= 4; ++k) pickUpTool(k, P);
  pickUpTool(5, P);
  regrabTool5(P);
  octopusTaps(P);
  for (int k = 6; k <= 10; ++k) pickUpTool(k, P);
  bubbleTaps(P);
  return true;
}

void CarWashView::panelArrowTouch(engine::Vec2) {}

void CarWashView::iconFeedback(engine::Vec2) {}

void CarWashView::pickUpTool(int, engine::Vec2) {}

void CarWashView::regrabTool5(engine::Vec2) {}

void CarWashView::allToolTouchEnabled(float) {}

void CarWashView::EnableUsetoolTouch(float) {}

void CarWashView::tapnextPrev() {}

void CarWashView::ToolTap() {}
