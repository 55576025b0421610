#include "photo/camera_view.h"

#include "selection/cars_levelscreen.h"
#include "shell/back_key.h"
#include "shell/design_space.h"
#include "shell/scene_factory.h"

std::unique_ptr<CameraView> CameraView::create() { return shell::createLayer<CameraView>(); }

std::unique_ptr<engine::Scene> CameraView::createScene() { return shell::createSceneOf<CameraView>(); }

bool CameraView::init() {
  if (!Layer::init()) return false;
  shell::addScreenScaled(*this, "LevelBG.png", 512, 384, shell::currentScaleRatios());
  addTouchListener({[](const engine::Touch&) { return true; }, nullptr, nullptr, true});
  addKeyListener({[](engine::KeyCode key) { shell::leaveOnBackKey(key, &CarsLevelscreen::createScene); }});
  return true;
}
