#include "photo/camera_view.h"

#include "engine/director.h"
#include "engine/scene/sprite.h"
#include "selection/cars_levelscreen.h"
#include "shell/back_key.h"
#include "shell/scene_factory.h"

std::unique_ptr<CameraView> CameraView::create() { return shell::createLayer<CameraView>(); }

std::unique_ptr<engine::Scene> CameraView::createScene() { return shell::createSceneOf<CameraView>(); }

bool CameraView::init() {
  if (!Layer::init()) return false;
  const engine::Size visible = engine::Director::instance().visibleSize();
  auto background = engine::Sprite::create("LevelBG.png");
  background->setScale(visible.width / 1024.0f, visible.height / 768.0f);
  background->setPosition(visible.width / 2, visible.height / 2);
  addChild(std::move(background));
  addTouchListener({[](const engine::Touch&) { return true; }, nullptr, nullptr, true});
  addKeyListener({[](engine::KeyCode key) { shell::leaveOnBackKey(key, &CarsLevelscreen::createScene); }});
  return true;
}
