#include "shell/loading_screen.h"

#include "engine/action/actions.h"
#include "engine/director.h"
#include "shell/globals.h"
#include "shell/scene_change.h"
#include "shell/scene_factory.h"
#include "shell/scene_routes.h"
#include "shell/sound.h"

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
constexpr float kCarY = 416;
constexpr float kFadeSeconds = 1.0f;

}  // namespace

std::unique_ptr<LoadingScreen> LoadingScreen::create() { return shell::createLayer<LoadingScreen>(); }

std::unique_ptr<engine::Scene> LoadingScreen::createScene() { return shell::createSceneOf<LoadingScreen>(); }

std::vector<std::string> LoadingScreen::imageFiles() {
  return {"Loading_BG.png", "loading.png", "Loadinddot.png", "Loadindbar_1.png", "Loadindbar_2.png", "car.png"};
}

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

  loadingCar = place("car.png", 0, kCarY, ScaleKind::Screen);
  loadingCar->setPosition(fillEnd(), loadingCar->position().y);

  // The next scene's images decode while the bar fills, rather than all in its first frame.
  if (const shell::SceneRoute* next = shell::routeForLevel(LEVELNO)) {
    engine::Director::instance().textureCache().prefetch(next->imageFiles());
  }

  shell::playBackgroundMusic();
  schedule(
      "loadingProcess", [this](float dt) { loadingProcess(dt); }, kTickSeconds);

  // Taps on the loading screen are claimed and go nowhere.
  addTouchListener(
      {[](const engine::Touch&) { return true; }, [](const engine::Touch&) {}, [](const engine::Touch&) {}, true});
  return true;
}

void LoadingScreen::loadingProcess(float) {
  if (progressBar->percentage() == 100.0f) {
    unschedule("loadingProcess");
    scheduleOnce(
        "replaceScreen", [this](float dt) { replaceScreen(dt); }, 0.0f);
    return;
  }
  progressBar->setPercentage(progressBar->percentage() + 1.0f);
  // The car drives up to the fill's new end by the next tick. Nudges that each aimed a little
  // beyond where the car stood added up to more than the bar and ran it off its end; aimed at
  // the fill, the car stays on it and stops where the full bar does.
  loadingCar->stopAllActions();
  loadingCar->runAction(engine::moveTo(kTickSeconds, {fillEnd(), loadingCar->position().y}));
}

float LoadingScreen::fillEnd() const {
  const engine::Rect bar = progressBar->boundingBox();
  return bar.minX() + bar.size.width * progressBar->percentage() / 100.0f;
}

void LoadingScreen::replaceScreen(float) {
  const shell::SceneRoute* next = shell::routeForLevel(LEVELNO);
  if (next == nullptr) return;  // no scene has this code: stay
  if (shell::changeScene(next->createScene, kFadeSeconds))
    engine::Director::instance().textureCache().prefetch(imageFiles());
}
