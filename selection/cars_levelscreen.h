#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "shell/catalogue.h"
#include "shell/design_layer.h"

// Car selection: a street with drifting clouds and a walking cat, where the player browses the
// five cars with two arrows and taps the one to wash.
class CarsLevelscreen : public shell::DesignLayer {
 public:
  static std::unique_ptr<CarsLevelscreen> create();
  static std::unique_ptr<engine::Scene> createScene();
  // Every image the scene shows from its start, for decoding ahead (see TextureCache::prefetch).
  static std::vector<std::string> imageFiles();
  const char* className() const override { return "CarsLevelscreen"; }
  bool init() override;

  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  void onKeyReleased(engine::KeyCode key);

  // Plays "Tap_correct.mp3".
  void nextPrevTapSound();
  // Plays the engine sound and bursts confetti on the chosen car (car CARNO).
  void CarTapSound();
  // Ends an arrow move: arrows may be tapped again and show as browseIndex allows.
  void nextprevEnabled(float dt);
  // The cat may sound again.
  void cat_Tap(float dt);
  // LEVELNO 2 and on to the loading screen, which builds the car wash. While another scene
  // change is pending or fading (home or back won the race) it does nothing at all.
  void replaceScreen(float dt);

  engine::Sprite* background = nullptr;
  std::array<engine::Sprite*, 3> clouds{};
  // Indexed by car number 1..kCarCount; index 0 is unused.
  shell::PerCar<engine::Sprite*> carSprites{};
  // Copies of the cars at 0.7 scale under the background: their boxes are the tap areas.
  shell::PerCar<engine::Sprite*> carHitAreas{};
  // The rosette on each car washed in this run or an earlier one (children of the cars); null
  // for the others.
  shell::PerCar<engine::Sprite*> washedStickers{};
  engine::Sprite* cat = nullptr;
  engine::Sprite* streetLight = nullptr;
  engine::Sprite* nextArrow = nullptr;
  engine::Sprite* prevArrow = nullptr;
  engine::Sprite* moreGamesButton = nullptr;
  engine::Sprite* homeButton = nullptr;
  // 0 = the cat reacts to a tap, 1 = not yet.
  int catBusy = 0;
  // The car on show is car browseIndex + 1.
  int browseIndex = 0;
  // An arrow move or a chosen car is under way.
  bool selectionBusy = false;

 private:
  // Moves car k and its tap area to a design point in 1 s.
  void moveCar(int car, float x, float y);
  // Sticks the washed-car sticker on car k's roof corner.
  void addWashedSticker(int car);
  void runPressPulse(engine::Sprite* button);
  void startCloudDrift();
  void startCatWalk();
};
