#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene/scene.h"
#include "shell/design_layer.h"
#include "wash/next_tool_hint.h"
#include "wash/tools/wash_tool.h"
#include "wash/wash_state.h"

// The car wash: the car chosen in car selection (CARNO) slides in dirty, and the player washes
// it with ten tools, one step each, before going on to the photo. Everything the wash shows is
// made once here and afterwards only moved, faded, shown or hidden.
//
// The scene holds what the tools work on (ToolState, within its WashState) and the few
// operations they call, and hands each call of a tool a ToolContext of just those; each tool's
// own behaviour is in its file under wash/tools/.
class CarWashView : public shell::DesignLayer, private wash::WashState {
 public:
  // --- creation (construction.cpp) ---
  // A wash for car CARNO (the car it washes to its end), fully built; null when the base layer
  // cannot be made.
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
  // Drags the held tool and lets it work (rubbing.cpp).
  void onTouchMoved(const engine::Touch& touch);
  // Puts the held tool back (release.cpp).
  void onTouchEnded(const engine::Touch& touch);
  // A touch the platform took away: handled as one that ended at its last point (release.cpp).
  void onTouchCancelled(const engine::Touch& touch);
  // The device back key leaves for car selection (settings_panel.cpp).
  void onKeyReleased(engine::KeyCode key);

  // --- the operations the tools call ---
  // True when the probe's box meets `node`'s box (false for a null node) (mask_dots.cpp).
  bool probeTouches(const engine::Node* node) const;
  // True when the probe's box meets the washed car's hit area (rubbing.cpp).
  bool probeOverCar() const;
  // Towel on dot k: a touched clear dot (opacity 0) shows 5 and fades in to 255 over 1.0 s.
  // Returns whether it was lit now.
  bool lightDot(int k);
  // Shower on dot k: a touched covered dot (255) shows 254 and fades out to 0 over 0.5 s.
  // Returns whether it was rinsed now.
  bool rinseDot(int k);
  // The same for a probe box read once for a whole move (the probe does not move between dots).
  bool lightDot(int k, const engine::Rect& probeBox);
  bool rinseDot(int k, const engine::Rect& probeBox);
  // Number of dots 1..92 whose opacity is exactly `opacity` (255 covered, 0 clear).
  int countDots(std::uint8_t opacity) const;
  // Finishes step k during a move (or tap) whose touch point is P: the tool's own part, the
  // burst 0.6 s later, the tool home, its sounds off, its emitter parked (completion.cpp).
  void completeStep(int k, engine::Vec2 P);
  // Stops every tool's loop that plays, each as its tool does (release.cpp).
  void stopToolLoops();
  // The emitter tool k carries, or null for tools 1, 5, 7 and 10.
  engine::ParticleEmitter* toolEmitter(int k) const { return toolEmitters[k]; }

  // --- set-up (the files named) ---
  // Gives every car's dirt layers, hit areas and the paint patches their images (dirt_layers.cpp).
  void setCarDirt();
  // Places dots 1..92 on the car; 93..150 stay parked (mask_dots.cpp).
  void setMask_dots();
  // Makes the six spots and their wriggling octopuses for the washed car (octopus.cpp).
  void setOctopus();
  // True while an octopus is out waiting for its tap (opacity 255). EnableUsetoolTouch leaves
  // octopusPhase at 2 while one is, so a second octopus called out by the same move is not lost.
  bool octopusOut() const;
  // Starts the twinkle loops of the washed car's sparkles; a wash begun with no car chosen does
  // nothing (shine_stars.cpp).
  void Shine_star();
  // Makes the more-games, next, refresh, level, sound and setting buttons (settings_panel.cpp).
  void setsettingPanel();

  // --- timed call-backs ---
  // Unlocks the panel after a scroll (and once at creation). The argument is not used.
  void nextprevEnabled(float dt);
  // Settings buttons accept taps as settingsOpen says. The argument is not used.
  void isSettingButtonEnabled(float dt);
  // The setting button may be tapped again. The argument is not used.
  void settingTouchEnabled(float dt);
  // Every frame: once all ten steps are done, brings in the next button and the finish burst.
  void check_complete(float dt);
  // The burst and sound of a finished step, 0.6 s after it.
  void ToolCompleteParticle(float dt);
  // Every frame: a finished tool's icon carries its tick, as opaque as the icon (completion.cpp).
  void showToolTicks(float dt);
  // Takes the finish burst away, 2 s after the whole wash completed.
  void Out_completeParticle(float dt);
  // 0.8 s after a tool was put back: the panel takes touches again, icon lastTool shows, its tool is parked.
  void allToolTouchEnabled(float dt);
  // After an octopus tap: tool 5 may be grabbed again from the car.
  void EnableUsetoolTouch(float dt);
  // The panel arrows' tap sound ("Tap_correct.mp3") while sound is on.
  void tapnextPrev();
  // The tool icons' tap sound ("tapbutton.mp3") while sound is on.
  void ToolTap();

  // Everything the scene holds, read only: what tests and benchmarks look at (the test
  // support's WashQuery names it). A test changes the wash by touching it, as a player does.
  const wash::WashState& washState() const { return *this; }
  // The car being washed: CARNO when the wash was built (0 when none was chosen).
  int washedCar() const { return car_; }

 private:
  // What a tool is handed for one call: the washed car, the tools' state, the scene's operations.
  wash::ToolContext toolContext() { return {*this, *this, car_}; }

  // Construction steps (construction.cpp, dirt_layers.cpp, tool_panel.cpp).
  void buildMaskDots();
  void buildProgressBar();
  void buildCarLayers();
  void buildDirtSprites();
  void buildStarsAndBubbles();
  // Places the washed car's body, dirt layers and hit areas, and makes its water film.
  void placeSelectedCar();
  // Tints and places the paint patches and their hit areas, and places the washed car's sparkles.
  void placeColourDirtAndStars();
  // The panel, its arrows, slots, icons, the ten tools and the emitters they carry.
  void buildToolPanel();
  // The hint hand's one showing of a tool's use, and the pulse on the next tool to take after it
  // (next_tool_hint.cpp).
  void startHintHand();

  // --- touch-began tests, in the order the handler runs them; none ends the handler ---
  // Refresh, setting, more games, sound, level, next; `location` is the touch as reported,
  // which sound and level test unconverted (settings_panel.cpp).
  void settingsPanelTouch(engine::Vec2 P, engine::Vec2 location);
  // Right arrow, then left arrow: pages the panel by one slot (tool_pickup.cpp).
  void panelArrowTouch(engine::Vec2 P);
  // Tap sound and the bar shown for a touched icon of a free panel (tool_pickup.cpp).
  void iconFeedback(engine::Vec2 P);
  // Tries pickUpTool for every tool whose row takes its touch at `turn`, in tool order (tool_pickup.cpp).
  void pickUpToolsOfTurn(wash::TouchTurn turn, engine::Vec2 P);
  // Picks tool k up from its icon when the panel is free: the common part and the tool's own (tool_pickup.cpp).
  void pickUpTool(int k, engine::Vec2 P);
  // Grabs tool 5 again from the car after its octopus was tapped (tool_pickup.cpp).
  void regrabTool5(engine::Vec2 P);
  // Taps on the octopuses that are out: progress and completion of step 5 (octopus.cpp).
  void octopusTaps(engine::Vec2 P);
  // Taps on rising bubbles: they pop (octopus.cpp).
  void bubbleTaps(engine::Vec2 P);

  // Places tool k, its probe and its emitter at the finger P (rubbing.cpp).
  void placeHeldTool(int k, engine::Vec2 P);
  // Puts held tool k back to its icon; P is where the finger left (release.cpp).
  void releaseTool(int k, engine::Vec2 P);
  // Clears toolHeld[k], sets lastTool and flies tool k back to its icon in 0.8 s;
  // allToolTouchEnabled unlocks the panel then (release.cpp).
  void sendToolHome(int k);
  // Parks the emitter tool k carries where its table row says (release.cpp).
  void parkToolEmitter(int k, engine::Vec2 P);

  // The next button's entry and its rocking, once the whole wash is complete (check_complete
  // calls it once). The entry ends where the panel's state at its end puts the button.
  void bringInNextButton();
  // The next button's entry while it runs (settings_panel.cpp): the settings panel retargets it
  // instead of moving the button itself, so the entry always ends beside the panel's state.
  void runNextButtonEntry(double delaySeconds, double moveSeconds);
  // Aims a running entry at the lane the panel's state gives now, in the time it has left.
  void retargetNextButtonEntry();
  // Refresh, sound and level take taps: the panel is open and has finished opening.
  bool panelButtonsLive() const;
  // The next button's send-off: the washed car drives off to the right, its sparkles and film with it.
  void driveCarOff();
  // The setting button opens or closes the panel; its buttons fly out or back.
  void settingButtonTouch();
  // With the wash complete the next button follows the panel to `lane` (or its entry is aimed again).
  void moveNextButtonWithPanel(wash::DesignOffset lane);

  // The car chosen when the wash was built; the wash keeps to it whatever CARNO says later.
  int car_ = 0;
  wash::WashTools tools_;
  wash::NextToolHint nextToolHint_;
  bool nextButtonEntering = false;
  engine::Action* nextButtonEntry = nullptr;  // valid while nextButtonEntering
  double nextButtonEntryEndsAt = 0.0;         // game time
};
