#include "photo/camera_view.h"

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "photo/camera_view_tables.h"
#include "selection/cars_levelscreen.h"
#include "shell/back_key.h"
#include "shell/catalogue.h"
#include "shell/globals.h"
#include "shell/host_bridge.h"
#include "shell/loading_screen.h"
#include "shell/scene_change.h"
#include "shell/scene_factory.h"
#include "shell/sound.h"

namespace {

using photo::kCameraPoint;
using photo::kCarParked;
using photo::kCarSlideSeconds;
using photo::kCentre;
using photo::kLevelPoint;
using photo::kMoreGamesPoint;

constexpr int kCarZ = 1;
constexpr int kFrameZ = 101;
constexpr int kFlashZ = 150;
constexpr float kLevelFadeSeconds = 1.0f;

// The press of more games and level: down to 0.8 of the mean scale and back, 0.4 s each.
constexpr float kPressScale = 0.8f;
constexpr double kPressSeconds = 0.4;
// The camera's press squeezes the screen scale, 0.2 s each way.
constexpr float kCameraPressScale = 0.9f;
constexpr double kCameraPressSeconds = 0.2;

// More games wobbles once a second: a pause, then quick squeezes as fractions of the screen
// scale (x of SCALE_RATIO_X, y of SCALE_RATIO_Y), and back to the mean scale of a button.
constexpr double kWobblePauseSeconds = 1.0;
struct Squeeze {
  double seconds;
  float ofScaleX;
  float ofScaleY;
};
constexpr std::array<Squeeze, 6> kWobble = {{
    {0.1, 0.7f, 0.9f},
    {0.1, 0.9f, 0.7f},
    {0.1, 0.7f, 0.9f},
    {0.1, 0.9f, 0.7f},
    {0.1, 0.9f, 0.7f},
    {0.1, 1.0f, 1.0f},
}};
constexpr double kWobbleSettleSeconds = 0.1;

}  // namespace

std::unique_ptr<CameraView> CameraView::create() { return shell::createLayer<CameraView>(); }

std::unique_ptr<engine::Scene> CameraView::createScene() { return shell::createSceneOf<CameraView>(); }

std::vector<std::string> CameraView::imageFiles() {
  std::vector<std::string> files{"LevelBG.png", "LevelButton.png", "More_games.png", "CameraButton.png", "frame.png",
                                 "flash.jpg", "Photo_album.png"};
  for (int car = 1; car <= shell::kCarCount; ++car) files.push_back("Level_scrn_Car_" + std::to_string(car) + ".png");
  return files;
}

bool CameraView::init() {
  if (!DesignLayer::init()) return false;

  addTouchListener({[this](const engine::Touch& t) { return onTouchBegan(t); },
                    [this](const engine::Touch& t) { onTouchMoved(t); },
                    [this](const engine::Touch& t) { onTouchEnded(t); }, true});
  addKeyListener({[this](engine::KeyCode key) { onKeyReleased(key); }});

  using shell::ScaleKind;
  background = place("LevelBG.png", kCentre.x, kCentre.y, ScaleKind::Screen);
  background->setBackdrop(true);
  for (int car = 1; car <= shell::kCarCount; ++car) {
    const std::string file = "Level_scrn_Car_" + std::to_string(car) + ".png";
    carSprites[car] = place(file, kCarParked.x, kCarParked.y, ScaleKind::Screen, kCarZ);
  }
  levelButton = place("LevelButton.png", kLevelPoint.x, kLevelPoint.y, ScaleKind::Mean);
  moreGamesButton = place("More_games.png", kMoreGamesPoint.x, kMoreGamesPoint.y, ScaleKind::Mean);
  startMoreGamesWobble();
  cameraButton = place("CameraButton.png", kCameraPoint.x, kCameraPoint.y, ScaleKind::Mean);
  buildAlbum();
  photoFrame = place("frame.png", kCentre.x, kCentre.y, ScaleKind::Screen, kFrameZ);
  photoFrame->setVisible(false);
  flash = place("flash.jpg", kCentre.x, kCentre.y, ScaleKind::Screen, kFlashZ);
  flash->setOpacity(0);

  // Car selection only routes here with a car chosen; any other value leaves all cars parked.
  if (shell::isCar(CARNO)) {
    carSprites[CARNO]->runAction(engine::moveTo(kCarSlideSeconds, design(kCentre.x, kCentre.y)));
  }
  return true;
}

void CameraView::startMoreGamesWobble() {
  const float sx = SCALE_RATIO_X;
  const float sy = SCALE_RATIO_Y;
  std::vector<engine::ActionPtr> steps;
  steps.push_back(engine::delayTime(kWobblePauseSeconds));
  for (const Squeeze& squeeze : kWobble) {
    steps.push_back(engine::scaleTo(squeeze.seconds, squeeze.ofScaleX * sx, squeeze.ofScaleY * sy));
  }
  steps.push_back(engine::scaleTo(kWobbleSettleSeconds, meanScale()));
  moreGamesButton->runAction(engine::repeatForever(engine::sequence(std::move(steps))));
}

void CameraView::runPressPulse(engine::Sprite* button) {
  const float mean = meanScale();
  button->runAction(
      engine::sequence(engine::scaleTo(kPressSeconds, kPressScale * mean), engine::scaleTo(kPressSeconds, mean)));
}

void CameraView::setButtonsOpacity(std::uint8_t opacity) {
  for (engine::Sprite* button : {cameraButton, moreGamesButton, levelButton}) button->setOpacity(opacity);
  // The album is there once there is a photo to page through.
  if (albumButton != nullptr) albumButton->setOpacity(pages.empty() ? 0 : opacity);
}

bool CameraView::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 p = convertToNodeSpace(touch.location);

  if (isTapped(moreGamesButton, p)) {
    runPressPulse(moreGamesButton);
    shell::playSoundEffect("tapbutton.mp3");
    shell::hideBanner();
  }

  if (isTapped(levelButton, p)) {
    runPressPulse(levelButton);
    const bool leaving = shell::changeScene(
        [] {
          LEVELNO = 1;
          return LoadingScreen::createScene();
        },
        kLevelFadeSeconds);
    if (leaving) shell::playSoundEffect("tapbutton.mp3");
  }

  if (isTapped(cameraButton, p)) {
    const float sx = SCALE_RATIO_X;
    const float sy = SCALE_RATIO_Y;
    // The press squeezes by the screen's ratios and lets go to the button's own (round) scale.
    cameraButton->runAction(
        engine::sequence(engine::scaleTo(kCameraPressSeconds, kCameraPressScale * sx, kCameraPressScale * sy),
                         engine::scaleTo(kCameraPressSeconds, cameraButton->scaleX(), cameraButton->scaleY())));
    // Disabled until the snapshot is closed (or its save failed).
    setButtonsOpacity(254);
    shell::playSoundEffect("click.mp3");
    scheduleOnce(
        "createScreenshot", [this](float dt) { createScreenshot(dt); }, 0.0f);
  }

  if (isTapped(albumButton, p)) onAlbumTapped();

  if (photo != nullptr) {
    // The share and close buttons are children of the photo; their boxes are in its space,
    // and only the box counts, not the opacity.
    const engine::Vec2 onPhoto = photo->convertToNodeSpace(touch.location);
    if (shareButton->boundingBox().containsPoint(onPhoto)) onShareTapped();
    if (closeButton->boundingBox().containsPoint(onPhoto)) onCloseTapped();
    pageButtonTouch(onPhoto);
  }
  beginSwipe(touch);
  return true;
}

void CameraView::onTouchMoved(const engine::Touch& touch) { (void)convertToNodeSpace(touch.location); }

void CameraView::onTouchEnded(const engine::Touch& touch) { endSwipe(touch); }

void CameraView::onKeyReleased(engine::KeyCode key) {
  if (key != engine::KeyCode::Back) return;
  shell::logBackKey();
  shell::changeScene([] { return CarsLevelscreen::createScene(); }, shell::kBackKeyFade);
}
