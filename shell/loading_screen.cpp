#include "shell/loading_screen.h"

#include "engine/action/actions.h"
#include "engine/director.h"
#include "photo/camera_view.h"
#include "selection/cars_levelscreen.h"
#include "shell/globals.h"
#include "shell/scene_change.h"
#include "shell/scene_factory.h"
#include "shell/sound.h"
#include "wash/car_wash_view.h"

namespace {

// Each dot appears at its own moment of the 1.5 s cycle; all vanish together at its end.
struct DotBlink {
  float x;
  float y;
  double showAfter;
  double hideAfter;
};
constexpr std::array<DotBlink, 3> kDots = {{
    {658, 183, 0.5, 1.0},
    {695, 183, 0.8, 0.7},
    {729, 183, 1.0, 0.5},
}};

constexpr float kTickSeconds = 0.1f;
constexpr float kCarStep = 5.35f;  // design units the car creeps per tick
constexpr double kCarStepSeconds = 0.5;
constexpr float kFadeSeconds = 1.0f;

using ImageList = std::vector<std::string> (*)();

// The images of the scene LEVELNO leads to; null for a code no scene has.
ImageList nextSceneImages() {
  switch (LEVELNO) {
    case 1:
      return &CarsLevelscreen::imageFiles;
    case 2:
      return &CarWashView::imageFiles;
    case 3:
      return &CameraView::imageFiles;
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<LoadingScreen> LoadingScreen::create() { return shell::createLayer<LoadingScreen>(); }

std::unique_ptr<engine::Scene> LoadingScreen::createScene() { return shell::createSceneOf<LoadingScreen>(); }

bool LoadingScreen::init() {
  if (!DesignLayer::init()) return false;
  using shell::ScaleKind;
  background = place("Loading_BG.png", 512, 384, ScaleKind::Screen);
  background->setBackdrop(true);
  loadingLabel = place("loading.png", 464, 196, ScaleKind::Screen);

  for (std::size_t i = 0; i < kDots.size(); ++i) {
    const DotBlink& blink = kDots[i];
    loadingDots[i] = place("Loadinddot.png", blink.x, blink.y, ScaleKind::Screen);
    loadingDots[i]->setVisible(false);
    loadingDots[i]->runAction(engine::repeatForever(engine::sequence(
        engine::delayTime(blink.showAfter), engine::show(), engine::delayTime(blink.hideAfter), engine::hide())));
  }

  barFrame = place("Loadindbar_1.png", 511, 406, ScaleKind::Screen);
  auto bar = engine::ProgressBar::create(engine::Sprite::create("Loadindbar_2.png"));
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(0);
  applyScale(*bar, ScaleKind::Screen);
  bar->setPosition(design(511, 406));
  progressBar = addChild(std::move(bar));

  loadingCar = place("car.png", 332, 416, ScaleKind::Screen);

  // The next scene's images decode while the bar fills, rather than all in its first frame.
  if (const ImageList images = nextSceneImages()) engine::Director::instance().textureCache().prefetch(images());

  shell::playBackgroundMusic();
  schedule("loadingProcess", [this](float dt) { loadingProcess(dt); }, kTickSeconds);

  // Taps on the loading screen are claimed and go nowhere.
  addTouchListener({[](const engine::Touch&) { return true; }, [](const engine::Touch&) {},
                    [](const engine::Touch&) {}, true});
  return true;
}

void LoadingScreen::loadingProcess(float) {
  if (progressBar->percentage() == 100.0f) {
    unschedule("loadingProcess");
    scheduleOnce("replaceScreen", [this](float dt) { replaceScreen(dt); }, 0.0f);
    return;
  }
  progressBar->setPercentage(progressBar->percentage() + 1.0f);
  if (progressBar->percentage() >= 1.0f) {
    // Earlier nudges keep running; each aims a little beyond where the car stands now.
    const engine::Vec2 now = loadingCar->position();
    loadingCar->runAction(engine::sequence(engine::moveTo(kCarStepSeconds, {now.x + kCarStep * SCALE_RATIO_X, now.y})));
  }
}

void LoadingScreen::replaceScreen(float) {
  std::unique_ptr<engine::Scene> (*next)() = nullptr;
  switch (LEVELNO) {
    case 1:
      next = &CarsLevelscreen::createScene;
      break;
    case 2:
      next = &CarWashView::createScene;
      break;
    case 3:
      next = &CameraView::createScene;
      break;
    default:
      return;  // no scene has this code: stay
  }
  shell::changeScene(next, kFadeSeconds);
}
