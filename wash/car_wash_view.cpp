#include "wash/car_wash_view.h"

#include "engine/director.h"
#include "engine/scene/sprite.h"
#include "selection/cars_levelscreen.h"
#include "shell/back_key.h"
#include "shell/globals.h"
#include "shell/scene_factory.h"

std::unique_ptr<CarWashView> CarWashView::create() { return shell::createLayer<CarWashView>(); }

std::unique_ptr<engine::Scene> CarWashView::createScene() { return shell::createSceneOf<CarWashView>(); }

bool CarWashView::init() {
  if (!Layer::init()) return false;
  const engine::Size visible = engine::Director::instance().visibleSize();
  const float sx = visible.width / 1024.0f;
  const float sy = visible.height / 768.0f;
  auto background = engine::Sprite::create("LevelBG.png");
  background->setScale(sx, sy);
  background->setPosition(visible.width / 2, visible.height / 2);
  addChild(std::move(background));
  if (CARNO >= 1 && CARNO <= 5) {
    auto car = engine::Sprite::create("Level_scrn_Car_" + std::to_string(CARNO) + ".png");
    car->setScale(sx, sy);
    car->setPosition(512 * sx, 300 * sy);
    addChild(std::move(car), 1);
  }
  addTouchListener({[](const engine::Touch&) { return true; }, nullptr, nullptr, true});
  addKeyListener({[](engine::KeyCode key) { shell::leaveOnBackKey(key, &CarsLevelscreen::createScene); }});
  return true;
}
