// Creation of the car wash: every object the wash will ever show, in the order it is built.
#include <string>

#include "engine/action/actions.h"
#include "engine/director.h"
#include "shell/design_space.h"
#include "shell/globals.h"
#include "shell/scene_factory.h"
#include "wash/car_wash_view.h"
#include "wash/construction_tables.h"

using shell::ScaleKind;
using namespace wash;

std::unique_ptr<CarWashView> CarWashView::create() { return shell::createLayer<CarWashView>(); }

std::unique_ptr<engine::Scene> CarWashView::createScene() { return shell::createSceneOf<CarWashView>(); }

bool CarWashView::init() {
  // The base layer's set-up also reads the scale ratios from the visible size.
  if (!DesignLayer::init()) return false;
  // The car chosen in car selection: the wash washes it to the end, whatever CARNO says later.
  car_ = CARNO;
  tools_ = makeWashTools();
  dotsTouched = kCoverageDots;
  dotsTouchedCapped = 0;
  panelScrolling = false;

  addTouchListener({[this](const engine::Touch& t) { return onTouchBegan(t); },
                    [this](const engine::Touch& t) { onTouchMoved(t); },
                    [this](const engine::Touch& t) { onTouchEnded(t); }, true,
                    [this](const engine::Touch& t) { onTouchCancelled(t); }});
  addKeyListener({[this](engine::KeyCode key) { onKeyReleased(key); }});

  // Centred on half the visible size; the visible origin is not added.
  const engine::Size visible = engine::Director::instance().visibleSize();
  const engine::Vec2 centre{visible.width / 2.0f, visible.height / 2.0f};
  backgroundSprite = place("LevelBG.png", 0, 0, ScaleKind::Screen, 0);
  backgroundSprite->setPosition(centre);
  backgroundSprite->setBackdrop(true);
  streetLightSprite = place("Street_light.png", 0, 0, ScaleKind::Screen, 0);
  streetLightSprite->setPosition(centre);

  buildMaskDots();
  buildProgressBar();
  buildCarLayers();
  buildDirtSprites();
  buildStarsAndBubbles();
  placeSelectedCar();
  placeColourDirtAndStars();
  buildToolPanel();

  toolProbe = place("CloseNormal.png", kProbeParking.x, kProbeParking.y, ScaleKind::Mean, kZProbe, 0);
  // The polish's stars are made after the probe, unlike the other carried emitters.
  auto stars = engine::ParticleEmitter::create(kTools[kPolish].emitterFile);
  applyScale(*stars, ScaleKind::Screen);
  park(*stars, kStarEmitterParking.x, kStarEmitterParking.y);
  toolEmitters[kPolish] = addChild(std::move(stars), kTools[kPolish].emitterZ);

  startHintHand();

  // The bar grows in at 0.9 s but stays hidden until a tool is picked up.
  for (engine::Node* bar : {static_cast<engine::Node*>(progressFrame), static_cast<engine::Node*>(progressBar)}) {
    bar->runAction(engine::sequence(engine::delayTime(kBarGrowDelay),
                                    engine::scaleTo(kBarGrowSeconds, SCALE_RATIO_X, SCALE_RATIO_Y)));
  }
  if (shell::isCar(car_)) {
    carLayers[car_]->runAction(engine::moveTo(kCarSlideSeconds, design(kCarLayerOnScreen.x, kCarLayerOnScreen.y)));
  }

  setCarDirt();
  setMask_dots();
  setOctopus();
  nextprevEnabled(1.0f);
  Shine_star();
  setsettingPanel();
  schedule(
      "check_complete", [this](float dt) { check_complete(dt); }, 0.0f);
  schedule(
      "showToolTicks", [this](float dt) { showToolTicks(dt); }, 0.0f);
  // The second towel's glints lie on the body, under the sparkles.
  shineTrail.build(*this, kZShineTrail);
  return true;
}

void CarWashView::buildMaskDots() {
  for (int k = 1; k <= kMaskDotCount; ++k) {
    maskDots[k] = place("mask_dot.png", kDotParking.x, kDotParking.y, ScaleKind::TwiceScreen, kZMaskDots, 0);
  }
}

void CarWashView::buildProgressBar() {
  progressFrame = place("Loadindbar_1_progress.png", kProgressBarPoint.x, kProgressBarPoint.y, ScaleKind::Zero, 0);
  auto bar = engine::ProgressBar::create(engine::Sprite::create("Loadindbar_2_progress.png"));
  applyScale(*bar, ScaleKind::Zero);
  bar->setMidpoint({0.0f, 0.0f});
  bar->setBarChangeRate({0.0f, 1.0f});  // fills upwards from the bottom
  bar->setPercentage(0.0f);
  bar->setPosition(design(kProgressBarPoint.x, kProgressBarPoint.y));
  progressBar = addChild(std::move(bar), 0);
  progressFrame->setVisible(false);
  progressBar->setVisible(false);
}

void CarWashView::buildCarLayers() {
  for (int k = 1; k <= kCarCount; ++k) {
    auto layer = std::make_unique<engine::Layer>();
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setContentSize({shell::kDesignWidth, shell::kDesignHeight});
    applyScale(*layer, ScaleKind::Screen);
    layer->setAnchorPoint({0.5f, 0.5f});
    park(*layer, kCarLayerStart.x, kCarLayerStart.y);
    carLayers[k] = addChild(std::move(layer), 0);
    // The cars not in the wash keep their objects, off screen, but not their pictures.
    const std::string body = "Level_scrn_Car_" + std::to_string(k) + ".png";
    carSprites[k] =
        k == car_ ? place(*carLayers[k], body, kCarLayerStart.x, kCarLayerStart.y, ScaleKind::InContainer, 1)
                  : placeWhenShown(*carLayers[k], body, kCarLayerStart.x, kCarLayerStart.y, ScaleKind::InContainer, 1);
  }
}

void CarWashView::buildStarsAndBubbles() {
  for (int k = 1; k <= kSparkleCount; ++k) {
    shineStars[k] = place("star2.png", kSparkleHidden.x, kSparkleHidden.y, ScaleKind::Screen, kZSparkles);
    shineStars[k]->setVisible(false);
  }
  for (int k = 1; k <= kBubbleCount; ++k) {
    bubbleHomes[k] =
        place("CloseNormal.png", kBubbleHomeParking.x, kBubbleHomeParking.y, ScaleKind::Screen, kZBubbleHomes);
  }
  for (int k = 1; k <= kBubbleCount; ++k) bubbleHomes[k]->setPosition(design(kBubblePoints[k].x, kBubblePoints[k].y));
  for (int k = 1; k <= kBubbleCount; ++k) {
    bubbles[k] = place("bubble.png", 0, 0, ScaleKind::Mean, kZBubbles, 0);
    bubbles[k]->setPosition(bubbleHomes[k]->position());
  }
}
