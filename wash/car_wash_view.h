#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene/node_handle.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "shell/design_layer.h"
#include "wash/loop_sound.h"

// The car wash: the car chosen in car selection (CARNO) slides in dirty, and the player washes
// it with ten tools, one step each, before going on to the photo. Everything the wash shows is
// made once here and afterwards only moved, faded, shown or hidden.
//
// Members are listed in the order the scene declares them. Per-car arrays are indexed by car
// 1..5, per-tool and per-step arrays by tool 1..10 (tool k serves step k); index 0 is unused.
// Node pointers are non-owning: the scene graph owns the nodes. SCALE_RATIO_X / SCALE_RATIO_Y
// are the design layer's.
class CarWashView : public shell::DesignLayer {
 public:
  // --- creation (construction.cpp) ---
  // A wash for car CARNO, fully built; null when the base layer cannot be made.
  static std::unique_ptr<CarWashView> create();
  // An empty scene holding one wash as its only child.
  static std::unique_ptr<engine::Scene> createScene();
  const char* className() const override { return "CarWashView"; }
  // Every image a wash for car CARNO shows from its start, for decoding ahead (wash_images.cpp).
  static std::vector<std::string> imageFiles();
  // Leaving the wash (any scene change): every tool loop still playing stops with it (release.cpp).
  ~CarWashView() override;
  // Builds the whole scene in its order; false only when the base layer fails.
  bool init() override;

  // --- touch and key handlers ---
  // Runs every touch-began test in order (tool_pickup.cpp); always claims the touch.
  bool onTouchBegan(const engine::Touch& touch);
  // Drags the held tool and applies its step (rubbing.cpp).
  void onTouchMoved(const engine::Touch& touch);
  // Puts the held tool back (release.cpp).
  void onTouchEnded(const engine::Touch& touch);
  // A touch the platform took away: handled as one that ended at its last point (release.cpp).
  void onTouchCancelled(const engine::Touch& touch);
  // The device back key leaves for car selection (settings_panel.cpp).
  void onKeyReleased(engine::KeyCode key);

  // --- dirt layers (dirt_layers.cpp) ---
  // Gives every car's dirt layers, hit areas and the paint patches their images.
  void setCarDirt();
  // --- coverage dots (mask_dots.cpp) ---
  // Places dots 1..92 on the car; 93..150 stay parked.
  void setMask_dots();
  // True when the probe's box meets `node`'s box (false for a null node).
  bool probeTouches(const engine::Node* node) const;
  // Towel on dot k: a touched clear dot (opacity 0) shows 5 and fades in to 255 over 1.0 s.
  // Returns whether it was lit now.
  bool lightDot(int k);
  // Shower on dot k: a touched covered dot (255) shows 254 and fades out to 0 over 0.5 s.
  // Returns whether it was rinsed now.
  bool rinseDot(int k);
  // Number of dots 1..92 whose opacity is exactly `opacity` (255 covered, 0 clear).
  int countDots(std::uint8_t opacity) const;
  // --- octopus mascot (octopus.cpp) ---
  // Makes the six spots and their wriggling octopuses for car CARNO.
  void setOctopus();
  // True while an octopus is out waiting for its tap (opacity 255). EnableUsetoolTouch leaves
  // octopusPhase at 2 while one is, so a second octopus called out by the same move is not lost.
  bool octopusOut() const;
  // --- tool panel (tool_panel.cpp) ---
  // Unlocks the panel after a scroll (and once at creation). The argument is not used.
  void nextprevEnabled(float dt);
  // --- shine stars (shine_stars.cpp) ---
  // Starts the twinkle loops of car CARNO's sparkles; any other CARNO does nothing.
  void Shine_star();
  // --- settings panel (settings_panel.cpp) ---
  // Makes the more-games, next, refresh, level, sound and setting buttons.
  void setsettingPanel();
  // Settings buttons accept taps as settingsOpen says. The argument is not used.
  void isSettingButtonEnabled(float dt);
  // The setting button may be tapped again. The argument is not used.
  void settingTouchEnabled(float dt);
  // The next button's entry and its rocking, once the whole wash is complete (check_complete
  // calls it once). The entry ends where the panel's state at its end puts the button.
  void bringInNextButton();
  // --- completion (completion.cpp) ---
  // Every frame: once all ten steps are done, brings in the next button and the finish burst.
  void check_complete(float dt);
  // The burst and sound of a finished step, 0.6 s after it.
  void ToolCompleteParticle(float dt);
  // Takes the finish burst away, 2 s after the whole wash completed.
  void Out_completeParticle(float dt);
  // --- tool selection call-backs (tool_pickup.cpp) ---
  // 0.8 s after a tool was put back: the panel takes touches again, icon lastTool shows, its tool is parked.
  void allToolTouchEnabled(float dt);
  // After an octopus tap: tool 5 may be grabbed again from the car.
  void EnableUsetoolTouch(float dt);
  // The panel arrows' tap sound ("Tap_correct.mp3") while sound is on.
  void tapnextPrev();
  // The tool icons' tap sound ("tapbutton.mp3") while sound is on.
  void ToolTap();

  // --- touch-began tests, in the order the handler runs them; none ends the handler ---
  // Refresh, setting, more games, sound, level, next; `location` is the touch as reported,
  // which sound and level test unconverted (settings_panel.cpp).
  void settingsPanelTouch(engine::Vec2 P, engine::Vec2 location);
  // Right arrow, then left arrow: pages the panel by one slot (tool_pickup.cpp).
  void panelArrowTouch(engine::Vec2 P);
  // Tap sound and the bar shown for a touched icon of a free panel (tool_pickup.cpp).
  void iconFeedback(engine::Vec2 P);
  // Picks tool k up from its icon when the panel is free: the common part and the tool's own (tool_pickup.cpp).
  void pickUpTool(int k, engine::Vec2 P);
  // Grabs tool 5 again from the car after its octopus was tapped (tool_pickup.cpp).
  void regrabTool5(engine::Vec2 P);
  // Taps on the octopuses that are out: progress and completion of step 5 (octopus.cpp).
  void octopusTaps(engine::Vec2 P);
  // Taps on rising bubbles: they pop (octopus.cpp).
  void bubbleTaps(engine::Vec2 P);

  // --- touch-moved blocks ---
  // Places tool k, its probe and its emitter at the finger P (rubbing.cpp).
  void placeHeldTool(int k, engine::Vec2 P);
  // True when the probe's box meets the car's hit area, carArea[CARNO] (rubbing.cpp).
  bool probeOverCar() const;
  // Block of tool k = 1..4 (towel, shower, scrubber, foam) while it is held (rubbing.cpp).
  void rubEarlyTool(int k, engine::Vec2 P);
  // Block of tool k = 5..10 while it is held (rubbing_later.cpp).
  void rubLaterTool(int k, engine::Vec2 P);

  // --- touch-ended ---
  // Puts held tool k back to its icon; P is where the finger left (release.cpp).
  void releaseTool(int k, engine::Vec2 P);
  // Clears toolHeld[k], sets lastTool and flies tool k back to its icon in 0.8 s;
  // allToolTouchEnabled unlocks the panel then (release.cpp).
  void sendToolHome(int k);
  // Parks the emitter tool k carries; tool 4's waits below the touch's y `P.y` (release.cpp).
  void parkToolEmitter(int k, engine::Vec2 P);
  // Stops step k's loop if it plays; the step-6 loop gives the effects volume back to 1.0
  // when it actually stopped (release.cpp).
  void stopToolLoop(int k);
  // --- step completion ---
  // Completes step k (not 5) during a move whose touch point is P (completion.cpp).
  void completeStep(int k, engine::Vec2 P);

  // --- tool panel ---
  // The emitter tool k carries, or null for tools 1, 5, 7 and 10 (tool_panel.cpp).
  engine::ParticleEmitter* toolEmitter(int k) const;

  // ---------------------------------------------------------------- members, in order
  engine::Sprite* backgroundSprite = nullptr;
  engine::Sprite* streetLightSprite = nullptr;
  // The invisible contact probe that follows the held tool; its box is what rubs.
  engine::Sprite* toolProbe = nullptr;
  // Coverage dots; 1..92 lie on the car, 93..150 stay parked.
  std::array<engine::Sprite*, 151> maskDots{};
  // One container per car, 1024 x 768 at the screen scale; only carLayers[CARNO] comes on screen.
  std::array<engine::Layer*, 6> carLayers{};
  std::array<engine::Sprite*, 6> carSprites{};
  std::array<engine::Sprite*, 6> dirtLayer1{};
  std::array<engine::Sprite*, 6> dirtLayer2{};
  std::array<engine::Sprite*, 6> dirtLayer3{};
  // The five paint patches of the selected car (indexed by patch 1..5).
  std::array<engine::Sprite*, 6> colourDirt{};
  // Invisible hit areas over the patches (indexed by patch 1..5).
  std::array<engine::Sprite*, 6> colourDirtAreas{};
  // Hidden copies of the dirt layers under the background: their boxes are the tools' hit areas.
  std::array<engine::Sprite*, 6> carArea{};
  std::array<engine::Sprite*, 6> dirtLayer2Area{};
  std::array<engine::Sprite*, 6> dirtLayer3Area{};
  std::array<engine::Sprite*, 7> octopusSpots{};
  std::array<engine::Sprite*, 7> octopuses{};
  // 0 at creation, 2 while an octopus is out, 1 when tool 5 may be grabbed again from the car.
  int octopusPhase = 0;
  // Tool 5 rests on the car after a spot hit: set by the hit, cleared by the re-grab, the
  // release and the step's completion. The re-grab fires only while it is set, never while the
  // tool flies home.
  bool tool5OnCar = false;
  std::array<engine::Sprite*, 26> shineStars{};
  // The water film over the car; only waterMask[CARNO] is made, the others stay null.
  std::array<engine::ProgressBar*, 6> waterMask{};
  // Running count of dots switched by the towel and the shower; 92 until the first towel pick-up.
  int dotsTouched = 0;
  // Dots at opacity 255, recounted by the shower.
  int wetDots = 0;
  engine::Sprite* progressFrame = nullptr;
  // The held tool's step progress, 0..100 %, filling upwards.
  engine::ProgressBar* progressBar = nullptr;
  engine::Sprite* bottomPanel = nullptr;
  engine::Sprite* panelNextArrow = nullptr;
  engine::Sprite* panelPrevArrow = nullptr;
  std::array<engine::Sprite*, 11> toolSlots{};
  std::array<engine::Sprite*, 11> toolIcons{};
  engine::Sprite* hintHand = nullptr;
  // The ten tools as they follow the finger.
  std::array<engine::Sprite*, 11> heldTools{};
  // Invisible home positions of the bubbles, under the background.
  std::array<engine::Sprite*, 15> bubbleHomes{};
  std::array<engine::Sprite*, 15> bubbles{};
  // Step k's progress: an integer copy of the bar.
  std::array<int, 11> stepProgress{};
  // Step k's check copy of the progress (steps 2, 3, 4, 7, 9); -1 once the step completed.
  std::array<int, 11> stepCheck{};
  // 1 after the first pick-up of the towel.
  int towelPickedOnce = 0;
  // 1 once step 6 completed.
  int colourLatch = 0;
  // Sparkles revealed by tool 10; -1000 once step 10 completed.
  int starsShown = 0;
  // dotsTouched capped at 92; non-zero once the towel lit a dot.
  int dotsTouchedCapped = 0;
  bool scrubStarted = false;
  bool waterMaskCleared = false;
  bool foamAnimating = false;
  // The panel is scrolling: arrows and pick-ups are locked.
  bool panelScrolling = false;
  // Slots scrolled out to the left, 0..5.
  int panelPage = 0;
  int opaqueDotsAtPickup = 0;
  int clearedDotsAtPickup = 0;
  // A tool is picked up (until 0.8 s after it was put back).
  bool anyToolHeld = false;
  // The tool last put back or finished.
  int lastTool = 0;
  std::array<bool, 11> toolHeld{};
  std::array<bool, 11> toolFinished{};
  // Step 1 has completed.
  bool towelLatch = false;
  // 1 when step k is finished.
  std::array<int, 11> stepDone{};
  // 1 once the next button was brought in.
  int finishShown = 0;
  // All ten steps are finished.
  bool washComplete = false;
  // Emitters carried by tools 8, 2, 3, 4, 6 and 9; they live as long as the scene.
  engine::ParticleEmitter* starEmitter = nullptr;
  engine::ParticleEmitter* showerEmitter = nullptr;
  engine::ParticleEmitter* scrubEmitter = nullptr;
  engine::ParticleEmitter* fanEmitter = nullptr;
  engine::ParticleEmitter* colourEmitter = nullptr;
  engine::ParticleEmitter* dryerEmitter = nullptr;
  // The whole-wash burst; removed 2 s after it starts.
  engine::NodeHandle<engine::ParticleEmitter> finishEmitter;
  // The looping sound of step k (steps 1, 2, 3, 4, 6, 7, 8, 9, 10 use theirs).
  std::array<LoopSound, 11> toolLoops{};
  // The settings panel is open (or opening).
  bool settingsOpen = false;
  // The setting button is turning.
  bool settingsBusy = false;
  engine::Sprite* moreGamesButton = nullptr;
  engine::Sprite* nextButton = nullptr;
  engine::Sprite* settingButton = nullptr;
  engine::Sprite* soundButton = nullptr;
  engine::Sprite* levelButton = nullptr;
  engine::Sprite* refreshButton = nullptr;
  // Refresh, sound and level take taps.
  bool settingsButtonsActive = false;

 private:
  // Construction steps (construction.cpp, dirt_layers.cpp, tool_panel.cpp).
  void buildMaskDots();
  void buildProgressBar();
  void buildCarLayers();
  void buildDirtSprites();
  void buildStarsAndBubbles();
  // Places car CARNO's body, dirt layers and hit areas, and makes its water film.
  void placeSelectedCar();
  // Tints and places the paint patches and their hit areas, and places car CARNO's sparkles.
  void placeColourDirtAndStars();
  // The panel, its arrows, slots, icons, the ten tools and the emitters they carry.
  void buildToolPanel();
  // The hint hand and its single sweep.
  void startHintHand();

  // One move of the towel, shower, scrubber and foam gun, after placing the tool (rubbing.cpp).
  void rubTowel(engine::Vec2 P);
  void rubShower(engine::Vec2 P);
  void rubScrubber(engine::Vec2 P);
  void rubFoam(engine::Vec2 P);
  // The foam lets out the bubbles under the probe that are home and still.
  void releaseBubbles();

  // The next button's entry while it runs (settings_panel.cpp): the settings panel retargets it
  // instead of moving the button itself, so the entry always ends beside the panel's state.
  void runNextButtonEntry(double delaySeconds, double moveSeconds);
  // Aims a running entry at the lane the panel's state gives now, in the time it has left.
  void retargetNextButtonEntry();
  // Refresh, sound and level take taps: the panel is open and has finished opening.
  bool panelButtonsLive() const;
  // The next button's send-off: car CARNO drives off to the right, its sparkles and film with it.
  void driveCarOff();
  bool nextButtonEntering = false;
  engine::Action* nextButtonEntry = nullptr;  // valid while nextButtonEntering
  double nextButtonEntryEndsAt = 0.0;         // game time
};
