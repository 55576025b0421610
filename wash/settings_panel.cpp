// The settings panel (sound, restart, back to car selection), the more-games button, the next
// button that leads on to the photo once the wash is done, and the back key.
#include <algorithm>
#include <vector>

#include "engine/action/actions.h"
#include "engine/director.h"
#include "selection/cars_levelscreen.h"
#include "shell/back_key.h"
#include "shell/globals.h"
#include "shell/host_bridge.h"
#include "shell/loading_screen.h"
#include "shell/scene_change.h"
#include "shell/sound.h"
#include "wash/car_wash_view.h"
#include "wash/settings_panel_tables.h"

using shell::ScaleKind;
using namespace wash;

namespace {
// Routing codes of the loading screen.
constexpr int kToCarSelection = 1;
constexpr int kToPhoto = 3;

double now() { return engine::Director::instance().gameTime(); }
}  // namespace

void CarWashView::setsettingPanel() {
  const float sx = SCALE_RATIO_X;
  const float sy = SCALE_RATIO_Y;
  const float mean = meanScale();
  auto button = [&](const char* file, DesignOffset at) {
    return place(file, at.x, at.y, ScaleKind::Mean, kZSettingsButtons);
  };

  moreGamesButton = button("More_games.png", kMoreGamesPoint);
  // The wobble: a squash left and right, then back to the mean scale.
  moreGamesButton->runAction(engine::repeatForever(engine::sequence(
      engine::delayTime(1.0), engine::scaleTo(0.1, 0.7f * sx, 0.9f * sy), engine::scaleTo(0.1, 0.9f * sx, 0.7f * sy),
      engine::scaleTo(0.1, 0.7f * sx, 0.9f * sy), engine::scaleTo(0.1, 0.9f * sx, 0.7f * sy),
      engine::scaleTo(0.1, 0.9f * sx, 0.7f * sy), engine::scaleTo(0.1, sx, sy), engine::scaleTo(0.1, mean))));

  nextButton = button("next.png", kNextWaiting);
  refreshButton = button("refresh.png", kPanelStack);
  levelButton = button("LevelButton.png", kPanelStack);
  soundButton = button(MUSIC == 1 ? "sound.png" : "mute.png", kPanelStack);
  settingButton = button("setting.png", kPanelStack);
}

void CarWashView::isSettingButtonEnabled(float) { settingsButtonsActive = settingsOpen; }

void CarWashView::settingTouchEnabled(float) { settingsBusy = false; }

namespace {
// A button dips to 0.9 of the mean scale and comes back.
void pressPulse(engine::Sprite& button, float mean, double halfSeconds) {
  button.runAction(
      engine::sequence(engine::scaleTo(halfSeconds, kPulseScale * mean), engine::scaleTo(halfSeconds, mean)));
}
// A button flies to `target` while it turns once.
void flyTurning(engine::Sprite& button, engine::Vec2 target, float degrees) {
  button.runAction(
      engine::spawn(engine::moveTo(kPanelFlySeconds, target), engine::rotateBy(kPanelFlySeconds, degrees)));
}
}  // namespace

// Refresh, sound and level take taps once the panel has opened, and not from the moment it
// starts closing: settingsButtonsActive still reads true until the next frame then, and a tap
// that closes the panel must not also switch the sound or leave the wash where the boxes touch.
bool CarWashView::panelButtonsLive() const { return settingsButtonsActive && settingsOpen; }

void CarWashView::settingsPanelTouch(engine::Vec2 P, engine::Vec2 location) {
  // Refresh: the same car starts over with all its dirt.
  if (refreshButton->boundingBox().containsPoint(P) && panelButtonsLive()) {
    shell::changeScene([] { return CarWashView::createScene(); }, kSceneFadeSeconds);
  }

  if (settingButton->boundingBox().containsPoint(P) && !settingsBusy) settingButtonTouch();

  // More games works whether the panel is open or closed.
  if (moreGamesButton->boundingBox().containsPoint(P)) {
    pressPulse(*moreGamesButton, meanScale(), kButtonPulseSeconds);
    shell::playSoundEffect("Tap_correct.mp3");
    shell::hideBanner();
  }

  // Sound and level read the touch as reported; the layer sits at the origin, so they agree.
  if (soundButton->boundingBox().containsPoint(location) && panelButtonsLive()) {
    pressPulse(*soundButton, meanScale(), kButtonPulseSeconds);
    shell::playSoundEffect("Tap_correct.mp3");  // heard only when sound was on
    if (MUSIC == 1) {
      shell::turnSoundOff();
      soundButton->setTexture("mute.png");
    } else {
      shell::turnSoundOn(kWashMusicVolume);
      soundButton->setTexture("sound.png");
    }
  }

  if (levelButton->boundingBox().containsPoint(location) && panelButtonsLive()) {
    pressPulse(*levelButton, meanScale(), kButtonPulseSeconds);
    shell::playSoundEffect("Tap_correct.mp3");
    shell::changeScene(
        [] {
          LEVELNO = kToCarSelection;
          return LoadingScreen::createScene();
        },
        kSceneFadeSeconds);
  }

  if (shell::DesignLayer::isTapped(nextButton, P)) {
    shell::playSoundEffect("vehical_sound_2.mp3");
    pressPulse(*nextButton, meanScale(), kNextPulseSeconds);
    // The car drives off to the right while the screen fades.
    if (shell::isCar(car_)) driveCarOff();
    shell::changeScene(
        [] {
          shell::showFullScreenAd();
          LEVELNO = kToPhoto;
          return LoadingScreen::createScene();
        },
        kSceneFadeSeconds);
  }
}

void CarWashView::settingButtonTouch() {
  settingsBusy = true;
  settingButton->setTexture("CancelButton.png");
  scheduleOnce(
      "settingTouchEnabled", [this](float dt) { settingTouchEnabled(dt); }, kSettingTurnSeconds);
  settingButton->runAction(engine::rotateBy(kSettingTurnSeconds, kFullTurn));
  if (!settingsOpen) {
    settingsOpen = true;
    shell::playSoundEffect("button_settingin.mp3");
    scheduleOnce(
        "isSettingButtonEnabled", [this](float dt) { isSettingButtonEnabled(dt); }, kSettingTurnSeconds);
    flyTurning(*refreshButton, design(kRefreshOpen.x, kRefreshOpen.y), kFullTurn);
    flyTurning(*levelButton, design(kLevelOpen.x, kLevelOpen.y), kFullTurn);
    flyTurning(*soundButton, design(kSoundOpen.x, kSoundOpen.y), kFullTurn);
    moveNextButtonWithPanel(kNextOpen);
  } else {
    settingsOpen = false;
    shell::playSoundEffect("button_settingout.mp3");
    settingButton->setTexture("setting.png");
    // The flag follows on the next frame; the buttons are dead already (panelButtonsLive).
    scheduleOnce(
        "isSettingButtonEnabled", [this](float dt) { isSettingButtonEnabled(dt); }, 0.0f);
    const engine::Vec2 stack = design(kPanelClosedStack.x, kPanelClosedStack.y);
    flyTurning(*refreshButton, stack, -kFullTurn);
    flyTurning(*levelButton, stack, -kFullTurn);
    flyTurning(*soundButton, stack, -kFullTurn);
    moveNextButtonWithPanel(kNextClosed);
  }
}

void CarWashView::moveNextButtonWithPanel(DesignOffset lane) {
  if (!washComplete) return;
  if (nextButtonEntering) {
    // Still coming in: its entry now ends in the panel's new lane.
    retargetNextButtonEntry();
    nextButton->runAction(engine::rotateBy(kPanelFlySeconds, kFullTurn));
  } else {
    flyTurning(*nextButton, design(lane.x, lane.y), kFullTurn);
  }
}

void CarWashView::driveCarOff() {
  engine::Layer& car = *carLayers[car_];
  const engine::Vec2 shift = design(kCarDriveOff.x, kCarDriveOff.y) - car.position();
  car.runAction(engine::moveTo(kCarDriveOffSeconds, design(kCarDriveOff.x, kCarDriveOff.y)));
  // The sparkles and the water film lie on the car but belong to the scene: they go with it
  // rather than hang in the air where it stood.
  for (engine::Sprite* star : shineStars) {
    if (star == nullptr) continue;
    star->stopAllActions();
    star->runAction(engine::moveTo(kCarDriveOffSeconds, star->position() + shift));
  }
  if (engine::ProgressBar* film = waterMask[car_]) {
    film->runAction(engine::moveTo(kCarDriveOffSeconds, film->position() + shift));
  }
}

void CarWashView::bringInNextButton() {
  runNextButtonEntry(kNextEntryDelay, kNextEntrySeconds);
  nextButton->runAction(engine::repeatForever(engine::sequence(engine::delayTime(kNextRockPause),
                                                               engine::rotateTo(kNextRockSeconds, kNextRockDegrees),
                                                               engine::rotateTo(kNextRockSeconds, -kNextRockDegrees))));
}

// The entry: a wait, a jump to the start of the lane the panel's state gives, a glide to the
// lane's end. The lane is read whenever the entry starts or is aimed again, so opening or closing
// the panel while the button comes in can never leave it over the panel's buttons.
void CarWashView::runNextButtonEntry(double delaySeconds, double moveSeconds) {
  const float startY = settingsOpen ? kNextEntryStartYOpen : kNextEntryStartYClosed;
  const float endY = settingsOpen ? kNextEntryEndYOpen : kNextEntryEndYClosed;
  std::vector<engine::ActionPtr> steps;
  if (delaySeconds > 0.0) {
    steps.push_back(engine::delayTime(delaySeconds));
    steps.push_back(engine::moveTo(0.0, {nextButton->position().x, startY * SCALE_RATIO_Y}));
  }
  steps.push_back(engine::moveTo(moveSeconds, design(kNextEntryX, endY)));
  steps.push_back(engine::callFunc([this] { nextButtonEntering = false; }));
  nextButtonEntering = true;
  nextButtonEntryEndsAt = now() + delaySeconds + moveSeconds;
  nextButtonEntry = nextButton->runAction(engine::sequence(std::move(steps)));
}

void CarWashView::retargetNextButtonEntry() {
  if (!nextButtonEntering) return;
  nextButton->stopAction(nextButtonEntry);
  const double left = std::max(0.0, nextButtonEntryEndsAt - now());
  const double moveSeconds = std::min(left, kNextEntrySeconds);
  // Still waiting: it jumps to the new lane's start when the wait is over.
  runNextButtonEntry(left - moveSeconds, moveSeconds);
}

void CarWashView::onKeyReleased(engine::KeyCode key) {
  if (key != engine::KeyCode::Back) return;
  shell::logBackKey();
  // Straight back to car selection, without the loading screen and leaving LEVELNO as it is.
  shell::changeScene([] { return CarsLevelscreen::createScene(); }, shell::kBackKeyFade);
}
