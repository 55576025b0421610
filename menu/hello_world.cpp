/*
 * Builds the main menu and answers its touches and the back key. `init` asks for the images ahead,
 * places the sprites in design coordinates, starts their actions and then adds the listeners.
 * Buttons act as soon as a touch begins; its end is only logged. A tap on play marks the button as
 * used and schedules the scene change, and the delay until then serves to decode the loading
 * screen's images.
 */
#include "menu/hello_world.h"

#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "shell/back_key.h"
#include "shell/globals.h"
#include "shell/host_bridge.h"
#include "shell/loading_screen.h"
#include "shell/scene_change.h"
#include "shell/scene_factory.h"
#include "shell/sound.h"

namespace {

struct LocalPoint {
  float x;
  float y;
};
// Wheels and ornaments, in the unscaled space of their car.
constexpr std::array<LocalPoint, 2> kCar1Wheels = {{{507, 77}, {105, 77}}};
constexpr std::array<LocalPoint, 2> kCar1Ornaments = {{{581, 182}, {171, 170}}};
constexpr std::array<LocalPoint, 2> kCar2Wheels = {{{123, 83}, {498, 84}}};
constexpr std::array<LocalPoint, 3> kCar2Ornaments = {{{73, 186}, {400, 93}, {483, 328}}};

// Shared by each car's drive and its wheels' turn, so the wheels stop just as the car does.
constexpr double kDriveInSeconds = 5.0;
// The time each way, so a whole pulse takes 0.4 s and ends well within the play delay.
constexpr double kPressSeconds = 0.2;
constexpr float kPlayDelaySeconds = 1.0f;

// `points` and `out` must both have room for `count` elements. The car takes ownership of each
// sprite; `out` gets plain pointers that are good only while the car keeps its children. As
// children, they move and scale with the car, which is why their points are in its unscaled space.
engine::Sprite* addChildSprites(engine::Sprite* car, const char* file, const LocalPoint* points, std::size_t count,
                                engine::Sprite** out) {
  for (std::size_t i = 0; i < count; ++i) {
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(points[i].x, points[i].y);
    out[i] = car->addChild(std::move(sprite));
  }
  return car;
}

}  // namespace

std::unique_ptr<HelloWorld> HelloWorld::create() { return shell::createLayer<HelloWorld>(); }

std::unique_ptr<engine::Scene> HelloWorld::createScene() { return shell::createSceneOf<HelloWorld>(); }

// Keep this in step with what `init` places: an image left out is still loaded, but decoded on the
// spot. "big.png" serves both cars and is listed once, and the sound picture follows MUSIC just as
// `init` picks it.
std::vector<std::string> HelloWorld::imageFiles() {
  return {"mainbg.png",
          "car1.png",
          "car1_tier.png",
          "big.png",
          "car2.png",
          "car2_tier.png",
          "mainscreen_moregames.png",
          MUSIC == 1 ? "mainscreen_sound.png" : "mainscreen_mute.png",
          "mainscreen_play.png",
          "tittle.png"};
}

bool HelloWorld::init() {
  if (!DesignLayer::init()) return false;
  // Side by side on the worker threads while the sprites below wait each for its own.
  engine::Director::instance().textureCache().prefetch(imageFiles());
  const float sx = SCALE_RATIO_X;
  const float sy = SCALE_RATIO_Y;
  const float mean = meanScale();
  using shell::ScaleKind;

  background = place("mainbg.png", 512, 384, ScaleKind::Screen);
  background->setBackdrop(true);

  // Starts left of the design's edge and drives 295 points right in 5 s, from x = -100 to 195.
  car1Sprite = place("car1.png", -100, 270, ScaleKind::Screen);
  car1Sprite->runAction(engine::moveTo(kDriveInSeconds, design(195, 270)));
  addChildSprites(car1Sprite, "car1_tier.png", kCar1Wheels.data(), kCar1Wheels.size(), car1Wheels.data());
  for (engine::Sprite* wheel : car1Wheels) wheel->runAction(engine::rotateBy(kDriveInSeconds, 360));
  addChildSprites(car1Sprite, "big.png", kCar1Ornaments.data(), kCar1Ornaments.size(), car1Ornaments.data());

  // Comes from the right, 704 points in the same 5 s, from x = 1500 to 796.
  car2Sprite = place("car2.png", 1500, 163, ScaleKind::Screen);
  car2Sprite->runAction(engine::moveTo(kDriveInSeconds, design(796, 163)));
  addChildSprites(car2Sprite, "car2_tier.png", kCar2Wheels.data(), kCar2Wheels.size(), car2Wheels.data());
  // The turn is negative because this car drives left, against the first one's direction.
  for (engine::Sprite* wheel : car2Wheels) wheel->runAction(engine::rotateBy(kDriveInSeconds, -360));
  addChildSprites(car2Sprite, "big.png", kCar2Ornaments.data(), kCar2Ornaments.size(), car2Ornaments.data());

  // One round of the wobble lasts 1.7 s: the pause of 1 s and seven steps of 0.1 s. The fifth step
  // repeats the fourth's scale, so the button rests there for a moment.
  moreGamesButton = place("mainscreen_moregames.png", 58, 60, ScaleKind::Mean);
  // The wobble: a squash left and right, then back to the mean scale.
  moreGamesButton->runAction(engine::repeatForever(engine::sequence(
      engine::delayTime(1.0), engine::scaleTo(0.1, 0.7f * sx, 0.9f * sy), engine::scaleTo(0.1, 0.9f * sx, 0.7f * sy),
      engine::scaleTo(0.1, 0.7f * sx, 0.9f * sy), engine::scaleTo(0.1, 0.9f * sx, 0.7f * sy),
      engine::scaleTo(0.1, 0.9f * sx, 0.7f * sy), engine::scaleTo(0.1, sx, sy), engine::scaleTo(0.1, mean))));

  soundButton = place(MUSIC == 1 ? "mainscreen_sound.png" : "mainscreen_mute.png", 397, 60, ScaleKind::Mean);
  playButton = place("mainscreen_play.png", 178, 541, ScaleKind::Mean);
  titleSprite = place("tittle.png", 693, 522, ScaleKind::Screen);

  // A breath takes 2 s, shrinking to 0.95 of the screen scale and growing back to it.
  titleSprite->runAction(engine::repeatForever(
      engine::sequence(engine::scaleTo(1.0, 0.95f * sx, 0.95f * sy), engine::scaleTo(1.0, sx, sy))));
  // The two turns of 5 degrees cancel out, so the button does not drift however often the 3 s
  // round repeats.
  playButton->runAction(engine::repeatForever(
      engine::sequence(engine::delayTime(2.0), engine::rotateBy(0.5, -5), engine::rotateBy(0.5, 5))));

  // The callbacks hold a bare `this`, so the listeners must not outlive the layer.
  addTouchListener({[this](const engine::Touch& t) { return onTouchBegan(t); },
                    [this](const engine::Touch& t) { onTouchMoved(t); },
                    [this](const engine::Touch& t) { onTouchEnded(t); }, true});
  addKeyListener({[this](engine::KeyCode key) { onKeyReleased(key); }});

  shell::playBackgroundMusic();
  return true;
}

// Both targets are absolute scales, so taps in quick succession do not shrink the button further:
// each pulse goes to 0.9 of the mean scale and ends at the mean.
void HelloWorld::runPressPulse(engine::Sprite* button) {
  const float mean = meanScale();
  button->runAction(
      engine::sequence(engine::scaleTo(kPressSeconds, 0.9f * mean), engine::scaleTo(kPressSeconds, mean)));
}

// The touch is brought into the layer's space, where the buttons lie. The tests are separate, not
// a chain, so buttons that overlapped would each act on the same touch. It returns true even when
// no button was hit.
bool HelloWorld::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 p = convertToNodeSpace(touch.location);

  if (isTapped(moreGamesButton, p)) {
    runPressPulse(moreGamesButton);
    TapSound();
    // A full turn, so the button ends at the angle it had.
    moreGamesButton->runAction(engine::rotateBy(1.0, 360));
    shell::hideBanner();
  }

  if (isTapped(soundButton, p)) {
    runPressPulse(soundButton);
    TapSound();  // heard only when sound was on
    // The tap sound comes before this switch, so it still goes by the old setting. The new picture
    // shows the state just entered: turning sound off shows the mute picture.
    if (MUSIC == 1) {
      shell::turnSoundOff();
      soundButton->setTexture("mainscreen_mute.png");
    } else {
      shell::turnSoundOn(1.0f);
      soundButton->setTexture("mainscreen_sound.png");
    }
  }

  if (isTapped(playButton, p)) {
    playButton->setOpacity(254);  // later taps are ignored
    TapSound();
    runPressPulse(playButton);
    // The wait lets the 0.4 s pulse finish on screen and gives the decodes below their time.
    scheduleOnce(
        "GotoLevelScreen", [this](float dt) { GotoLevelScreen(dt); }, kPlayDelaySeconds);
    // The loading screen's images decode in the second before it comes, not in its first frame.
    engine::Director::instance().textureCache().prefetch(LoadingScreen::imageFiles());
  }
  return true;
}

void HelloWorld::onTouchMoved(const engine::Touch&) {}

void HelloWorld::onTouchEnded(const engine::Touch& touch) {
  const engine::Vec2 p = convertToNodeSpace(touch.location);
  engine::logDebug(shell::kLogTag, "Point(SCALE_RATIO_X *%3.0f,SCALE_RATIO_Y *%3.0f)", static_cast<double>(p.x),
                   static_cast<double>(p.y));
}

void HelloWorld::onKeyReleased(engine::KeyCode key) {
  if (key != engine::KeyCode::Back) return;
  shell::logBackKey();
  call_java_func();
}

void HelloWorld::TapSound() { shell::playSoundEffect("tapbutton.mp3"); }

// The parameter is there to fit the scheduled callback; the elapsed time is not used.
void HelloWorld::GotoLevelScreen(float) { shell::changeScene(&LoadingScreen::createScene, 0.0f); }

void HelloWorld::call_java_func() { shell::exitApplication(); }
