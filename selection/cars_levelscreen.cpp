/*
 * Builds the street scene and turns touches into browsing, choosing a car or leaving. init places
 * the sprites and starts the endless cloud and cat actions; from then on onTouchBegan does the
 * work, starting move actions and scheduling callbacks that finish the job later. browseIndex says
 * which car is on show, and selectionBusy locks the arrows and the cars while a move or a choice
 * is under way. A car's picture and its tap area are separate sprites, so browsing has to move
 * both. A choice reaches the following scenes through the globals CARNO and LEVELNO.
 */
#include "selection/cars_levelscreen.h"

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/particle_emitter.h"
#include "menu/hello_world.h"
#include "shell/back_key.h"
#include "shell/car_table.h"
#include "shell/globals.h"
#include "shell/host_bridge.h"
#include "shell/loading_screen.h"
#include "shell/run_record.h"
#include "shell/scene_change.h"
#include "shell/scene_factory.h"
#include "shell/sound.h"

namespace {

struct Point {
  float x;
  float y;
};

// The car on show is car browseIndex + 1: browsing goes from the first car to the last.
constexpr int kLastBrowseIndex = shell::kCarCount - 1;
// Where car k stands while it is on show (its row of the car table).
constexpr shell::DesignOffset streetPoint(int car) { return shell::kCars[car].street; }
constexpr Point kWaiting{1500, 220};  // cars not yet shown wait off the right edge
constexpr float kOffLeftX = -1500;
constexpr float kOffRightX = 1500;
constexpr float kDriveOffY = 242;  // a chosen car drives off the right edge at this height
constexpr double kBrowseSeconds = 1.0;
// As long as kBrowseSeconds, so the arrows come back when the cars have arrived. A shorter lock
// would let a second move start on a car that is still travelling.
constexpr float kArrowLockSeconds = 1.0f;
constexpr float kCatQuietSeconds = 1.0f;
// Leaves room for the chosen car's farewell: 0.2 + 0.2 s of bounce and 1.0 s of driving off take
// 1.4 s, so the change begins 0.6 s after the car has gone.
constexpr float kChosenToWashSeconds = 2.0f;
constexpr float kToLoadingFadeSeconds = 1.0f;
constexpr double kHomeDelaySeconds = 0.5;
constexpr float kHomeFadeSeconds = 0.5f;
// Applied to width and height alike, so a tap area covers about half of the picture's box (0.7 x
// 0.7 = 0.49).
constexpr float kHitAreaScale = 0.7f;
// The rosette of a car washed in this run or an earlier one (the sticker book): on the car's
// upper rear corner (fractions of the car's picture), turned a little as if stuck on by hand.
constexpr const char* kWashedSticker = "Washed_sticker.png";
constexpr Point kStickerAt{0.8f, 0.78f};
constexpr float kStickerTurn = 12.0f;

// The clouds' path across the sky, 1.5 s a leg; each cloud waits its own delay per cycle.
constexpr Point kCloudStart{1100, 524};
constexpr std::array<Point, 9> kCloudPath = {
    {{965, 640}, {820, 638}, {737, 630}, {623, 635}, {540, 632}, {408, 637}, {325, 629}, {214, 635}, {103, 640}}};
constexpr std::array<double, 3> kCloudDelays = {0.0, 1.0, 3.0};
constexpr double kCloudLegSeconds = 1.5;

// The cat walks in ten steps of 1.4 s (0.9 s moving, 0.5 s standing), then starts again left.
constexpr std::array<float, 10> kCatStepsX = {180, 280, 380, 480, 580, 680, 780, 880, 980, 1100};
constexpr float kCatY = 421;
constexpr float kCatRestartX = -80;
constexpr double kCatStepSeconds = 1.4;
constexpr double kCatMoveSeconds = 0.9;
constexpr double kCatFrameSeconds = 0.2;

}  // namespace

std::unique_ptr<CarsLevelscreen> CarsLevelscreen::create() { return shell::createLayer<CarsLevelscreen>(); }

std::unique_ptr<engine::Scene> CarsLevelscreen::createScene() { return shell::createSceneOf<CarsLevelscreen>(); }

std::vector<std::string> CarsLevelscreen::imageFiles() {
  std::vector<std::string> files{"LevelBG.png",    "Clouds.png",     "Street_light.png", "Next_Arrow.png",
                                 "More_games.png", "home.png"};
  for (int car = 1; car <= shell::kCarCount; ++car) files.push_back("Level_scrn_Car_" + std::to_string(car) + ".png");
  for (int frame = 1; frame <= 7; ++frame) files.push_back("Cat_animation_" + std::to_string(frame) + ".png");
  // All rosettes share one picture, so the first washed car found is enough to list it, once; with
  // no washed car it is left out.
  for (int car = 1; car <= shell::kCarCount; ++car) {
    if (!shell::runRecord().wasWashed(car)) continue;
    files.push_back(kWashedSticker);
    break;
  }
  return files;
}

bool CarsLevelscreen::init() {
  if (!DesignLayer::init()) return false;
  shell::showFullScreenAd();
  using shell::ScaleKind;

  addTouchListener({[this](const engine::Touch& t) { return onTouchBegan(t); },
                    [this](const engine::Touch& t) { onTouchMoved(t); },
                    [this](const engine::Touch& t) { onTouchEnded(t); }, true});
  addKeyListener({[this](engine::KeyCode key) { onKeyReleased(key); }});

  background = place("LevelBG.png", 512, 384, ScaleKind::Screen);
  background->setBackdrop(true);
  for (engine::Sprite*& cloud : clouds) cloud = place("Clouds.png", 1500, 500, ScaleKind::Screen);
  startCloudDrift();

  for (int car = 1; car <= shell::kCarCount; ++car) {
    const std::string file = "Level_scrn_Car_" + std::to_string(car) + ".png";
    carSprites[car] = place(file, kWaiting.x, kWaiting.y, ScaleKind::Screen, 1);
    // The tap area uses the car's own picture so that its box has the same proportions. It stays
    // visible but hidden behind the background, and only its bounding box is used.
    carHitAreas[car] = place(file, kWaiting.x, kWaiting.y, ScaleKind::Screen, -15);
    // Replaces the scale that place gave the sprite, so the screen ratios have to be multiplied in
    // again here.
    carHitAreas[car]->setScale(kHitAreaScale * SCALE_RATIO_X, kHitAreaScale * SCALE_RATIO_Y);
    // Has to follow the creation of carSprites[car], which the sticker measures and becomes a
    // child of.
    if (shell::runRecord().wasWashed(car)) addWashedSticker(car);
  }

  // The first walking step brings the cat from here to x = 180; later rounds enter from
  // kCatRestartX instead.
  cat = place("Cat_animation_7.png", -827, kCatY, ScaleKind::Screen);
  streetLight = place("Street_light.png", 512, 384, ScaleKind::Screen);
  nextArrow = place("Next_Arrow.png", 965, 245, ScaleKind::Screen);
  prevArrow = place("Next_Arrow.png", 60, 244, ScaleKind::Screen);
  prevArrow->setFlippedX(true);
  // browseIndex starts at 0, so there is no earlier car to go back to; nextprevEnabled shows this
  // arrow after the first move.
  prevArrow->setVisible(false);

  moreGamesButton = place("More_games.png", 50, 600, ScaleKind::Mean);
  homeButton = place("home.png", 974, 600, ScaleKind::Mean);

  startCatWalk();

  // Car 1 drives in from the left while its tap area slides in from the right.
  const shell::DesignOffset first = streetPoint(1);
  carSprites[1]->setPosition(design(kOffLeftX, first.y));
  moveCar(1, first.x, first.y);
  return true;
}

// As a child of the car the sticker moves and scales with it, so no other method has to place it
// again. Its position is in the car's unscaled picture units: on a picture of 400 x 200 it lands
// at (320, 156). Call it at most once per car, since each call adds another child.
void CarsLevelscreen::addWashedSticker(int car) {
  auto sticker = engine::Sprite::create(kWashedSticker);
  const engine::Size size = carSprites[car]->contentSize();
  sticker->setPosition(size.width * kStickerAt.x, size.height * kStickerAt.y);
  sticker->setRotation(kStickerTurn);
  washedStickers[car] = carSprites[car]->addChild(std::move(sticker), 1);
}

void CarsLevelscreen::startCloudDrift() {
  for (std::size_t i = 0; i < clouds.size(); ++i) {
    std::vector<engine::ActionPtr> cycle;
    // The delay is part of the repeated cycle, and the nine legs take 13.5 s, so the three clouds
    // come round every 13.5, 14.5 and 16.5 s and keep drifting out of step.
    cycle.push_back(engine::delayTime(kCloudDelays[i]));
    cycle.push_back(engine::moveTo(0, design(kCloudStart.x, kCloudStart.y)));
    for (const Point& leg : kCloudPath) cycle.push_back(engine::moveTo(kCloudLegSeconds, design(leg.x, leg.y)));
    // Returns the cloud before the cycle repeats; otherwise it would hang at the path's last point
    // during the next round's delay.
    cycle.push_back(engine::moveTo(0, design(kCloudStart.x, kCloudStart.y)));
    clouds[i]->runAction(engine::repeatForever(engine::sequence(std::move(cycle))));
  }
}

void CarsLevelscreen::startCatWalk() {
  std::vector<std::string> frames;
  for (int frame = 1; frame <= 7; ++frame) frames.push_back("Cat_animation_" + std::to_string(frame) + ".png");
  // Runs as an action of its own beside the walk, so the legs keep moving during the pauses
  // between steps.
  cat->runAction(engine::repeatForever(engine::animate(frames, kCatFrameSeconds)));

  std::vector<engine::ActionPtr> walk;
  for (float x : kCatStepsX) {
    // The two actions run together and the step lasts as long as the longer one: the move ends
    // after 0.9 s and the delay holds the cat for the remaining 0.5 s. Ten steps make a round of
    // 14 s.
    walk.push_back(engine::spawn(engine::delayTime(kCatStepSeconds), engine::moveTo(kCatMoveSeconds, design(x, kCatY))));
  }
  walk.push_back(engine::moveTo(0, design(kCatRestartX, kCatY)));
  cat->runAction(engine::repeatForever(engine::sequence(std::move(walk))));
}

// Both sprites get the same target and time, which keeps the tap area on its car once they have
// arrived. A car that has not been shown yet starts at the waiting height, so car 2 sinks from 220
// to 195 as it drives in.
void CarsLevelscreen::moveCar(int car, float x, float y) {
  carSprites[car]->runAction(engine::moveTo(kBrowseSeconds, design(x, y)));
  carHitAreas[car]->runAction(engine::moveTo(kBrowseSeconds, design(x, y)));
}

// scaleTo takes absolute scales, so the pulse ends at the mean scale the button was placed with;
// ending at 1 would resize it on screens where that scale differs.
void CarsLevelscreen::runPressPulse(engine::Sprite* button) {
  const float mean = meanScale();
  button->runAction(engine::sequence(engine::scaleTo(0.4, 0.8f * mean), engine::scaleTo(0.4, mean)));
}

// The checks run one after another and do not exclude each other, so one touch can set off the cat
// and a car beneath it. The arrows come before the cars on purpose of the lock: a tap that moves
// an arrow sets selectionBusy, and the car loop then ignores the same touch.
bool CarsLevelscreen::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 p = convertToNodeSpace(touch.location);

  if (cat->boundingBox().containsPoint(p) && catBusy == 0) {
    catBusy = 1;
    shell::playSoundEffect("animal_sound_2.mp3");
    scheduleOnce("cat_Tap", [this](float dt) { cat_Tap(dt); }, kCatQuietSeconds);
  }

  if (isTapped(homeButton, p)) {
    runPressPulse(homeButton);
    // The wait lets the button's press show before the fade; the pulse itself takes 0.8 s, so it
    // is still growing back when the change is requested.
    runAction(engine::sequence(engine::delayTime(kHomeDelaySeconds), engine::callFunc([] {
                                 shell::changeScene(&HelloWorld::createScene, kHomeFadeSeconds);
                               })));
    shell::playSoundEffect("tapbutton.mp3");
  }

  if (isTapped(moreGamesButton, p)) {
    runPressPulse(moreGamesButton);
    shell::playSoundEffect("tapbutton.mp3");
    shell::hideBanner();
  }

  // A hidden arrow still has a bounding box, so visibility is tested as well; without that, the
  // first and last car could be browsed past.
  if (nextArrow->boundingBox().containsPoint(p) && !selectionBusy && nextArrow->isVisible()) {
    selectionBusy = true;
    scheduleOnce("nextprevEnabled", [this](float dt) { nextprevEnabled(dt); }, kArrowLockSeconds);
    ++browseIndex;
    nextPrevTapSound();
    if (browseIndex >= 1 && browseIndex <= kLastBrowseIndex) {
      nextArrow->setVisible(false);
      prevArrow->setVisible(false);
      nextPrevTapSound();
      // browseIndex has already been raised: going from 0 to 1 sends car 1 off to the left and
      // brings in car 2.
      const int leaving = browseIndex;
      const int coming = browseIndex + 1;
      moveCar(leaving, kOffLeftX, streetPoint(leaving).y);
      moveCar(coming, streetPoint(coming).x, streetPoint(coming).y);
    } else {
      browseIndex = kLastBrowseIndex;
    }
  }

  if (prevArrow->boundingBox().containsPoint(p) && !selectionBusy && prevArrow->isVisible()) {
    selectionBusy = true;
    scheduleOnce("nextprevEnabled", [this](float dt) { nextprevEnabled(dt); }, kArrowLockSeconds);
    --browseIndex;
    nextPrevTapSound();
    if (browseIndex >= 0 && browseIndex <= kLastBrowseIndex - 1) {
      nextArrow->setVisible(false);
      prevArrow->setVisible(false);
      nextPrevTapSound();
      // browseIndex has already been lowered: going from 1 to 0 sends car 2 back to the right and
      // brings in car 1 from the left.
      const int leaving = browseIndex + 2;
      const int coming = browseIndex + 1;
      moveCar(leaving, kOffRightX, streetPoint(leaving).y);
      moveCar(coming, streetPoint(coming).x, streetPoint(coming).y);
    } else {
      browseIndex = 0;
    }
  }

  for (int car = 1; car <= shell::kCarCount; ++car) {
    if (!carHitAreas[car]->boundingBox().containsPoint(p) || selectionBusy) continue;
    // Set before CarTapSound, which reads CARNO to find the car for its burst.
    CARNO = car;
    // Nothing clears this again after a choice, as no arrow callback can be pending here. It also
    // ends the search: later cars in this loop fail the test above, so a touch chooses one car at
    // most.
    selectionBusy = true;
    CarTapSound();
    cat->stopAllActions();
    for (engine::Sprite* cloud : clouds) cloud->stopAllActions();
    carSprites[car]->runAction(engine::sequence(engine::scaleTo(0.2, 1.1f * SCALE_RATIO_X, 1.1f * SCALE_RATIO_Y),
                                                engine::scaleTo(0.2, SCALE_RATIO_X, SCALE_RATIO_Y),
                                                engine::moveTo(1.0, design(kOffRightX, kDriveOffY))));
    nextArrow->setVisible(false);
    scheduleOnce("replaceScreen", [this](float dt) { replaceScreen(dt); }, kChosenToWashSeconds);
  }
  return true;
}

// Everything in this scene happens on touch-down; moving or lifting the finger changes nothing.
void CarsLevelscreen::onTouchMoved(const engine::Touch& touch) { (void)convertToNodeSpace(touch.location); }

void CarsLevelscreen::onTouchEnded(const engine::Touch& touch) { (void)convertToNodeSpace(touch.location); }

void CarsLevelscreen::onKeyReleased(engine::KeyCode key) { shell::leaveOnBackKey(key, &HelloWorld::createScene); }

void CarsLevelscreen::nextPrevTapSound() { shell::playSoundEffect("Tap_correct.mp3"); }

void CarsLevelscreen::CarTapSound() {
  shell::playSoundEffect("vehical_sound_2.mp3");
  auto burst = engine::ParticleEmitter::create("Dressup.plist");
  burst->setScale(SCALE_RATIO_X, SCALE_RATIO_Y);
  // The burst belongs to the layer and copies the car's position at the tap, so it stays behind
  // when the car drives off.
  burst->setPosition(carSprites[CARNO]->position());
  addChild(std::move(burst), 1);
}

// Runs one second after an arrow tap, when browseIndex is final: at 0 only the next arrow shows,
// at kLastBrowseIndex only the previous one, in between both.
void CarsLevelscreen::nextprevEnabled(float) {
  selectionBusy = false;
  nextArrow->setVisible(browseIndex < kLastBrowseIndex);
  prevArrow->setVisible(browseIndex > 0);
}

void CarsLevelscreen::cat_Tap(float) { catBusy = 0; }

void CarsLevelscreen::replaceScreen(float) {
  shell::changeScene(
      [] {
        // Set inside the scene maker, so LEVELNO changes only if this scene change goes ahead, and
        // before the loading screen is created.
        LEVELNO = 2;
        return LoadingScreen::createScene();
      },
      kToLoadingFadeSeconds);
}
