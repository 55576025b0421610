/*
 * Builds a still screen from the background and the chosen car's picture, claims touches without
 * acting on them, and lets the back key lead to car selection.
 */
#include "wash/car_wash_view.h"

#include "selection/cars_levelscreen.h"
#include "shell/back_key.h"
#include "shell/design_space.h"
#include "shell/globals.h"
#include "shell/scene_factory.h"

std::unique_ptr<CarWashView> CarWashView::create() { return shell::createLayer<CarWashView>(); }

std::unique_ptr<engine::Scene> CarWashView::createScene() { return shell::createSceneOf<CarWashView>(); }

bool CarWashView::init() {
  if (!Layer::init()) return false;
  const shell::ScaleRatios ratios = shell::currentScaleRatios();
  shell::addScreenScaled(*this, "LevelBG.png", 512, 384, ratios);
  // Any other CARNO leaves the background alone, with no picture asked for; car 3 loads
  // Level_scrn_Car_3.png.
  if (CARNO >= 1 && CARNO <= 5) {
    shell::addScreenScaled(*this, "Level_scrn_Car_" + std::to_string(CARNO) + ".png", 512, 300, ratios, 1);
  }
  addTouchListener({[](const engine::Touch&) { return true; }, nullptr, nullptr, true});
  addKeyListener({[](engine::KeyCode key) { shell::leaveOnBackKey(key, &CarsLevelscreen::createScene); }});
  return true;
}
