#pragma once

#include <array>

#include "engine/scene/masked_sprite.h"
#include "engine/scene/node_handle.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "wash/construction_tables.h"
#include "wash/dirt_brush.h"
#include "wash/loop_sound.h"
#include "wash/octopus_sounds.h"
#include "wash/shine_trail.h"

namespace wash {

// What the wash's tools work on, and the scene with them: the car's layers, the bar, the
// progress of every step and the pieces the tools move, fade or sound. The scene owns it; a tool
// reaches it only through its ToolContext, while the scene calls it.
//
// Per-car arrays are indexed by car 1..kCarCount, per-tool and per-step arrays by tool
// 1..kToolCount (tool k serves step k), per-patch arrays by patch 1..kPatchCount; index 0 is
// unused. Node pointers are non-owning: the scene graph owns the nodes.
struct ToolState {
  // The invisible contact probe that follows the held tool; its box is what rubs.
  engine::Sprite* toolProbe = nullptr;
  // The dirt layers; the selected car's are drawn through erase masks, cleared under the tools.
  PerCar<engine::MaskedSprite*> dirtLayer1{};
  PerCar<engine::MaskedSprite*> dirtLayer2{};
  PerCar<engine::MaskedSprite*> dirtLayer3{};
  // The five paint patches of the selected car (indexed by patch 1..5), cleared under the mist.
  PerPatch<engine::MaskedSprite*> colourDirt{};
  // Invisible hit areas over the patches (indexed by patch 1..5).
  PerPatch<engine::Sprite*> colourDirtAreas{};
  // Hidden copies of dirt layers 2 and 3 under the background: their boxes are where the foam
  // gun and the second towel work.
  PerCar<engine::Sprite*> dirtLayer2Area{};
  PerCar<engine::Sprite*> dirtLayer3Area{};
  std::array<engine::Sprite*, kOctopusCount + 1> octopusSpots{};
  std::array<engine::Sprite*, kOctopusCount + 1> octopuses{};
  // 0 at creation, 2 while an octopus is out, 1 when tool 5 may be grabbed again from the car.
  int octopusPhase = 0;
  // The squeeze toy's squeaks and the octopuses' clicks, stopped with tool 5.
  OctopusSounds octopusSounds;
  // Tool 5 rests on the car after a spot hit: set by the hit, cleared by the re-grab, the
  // release and the step's completion. The re-grab fires only while it is set, never while the
  // tool flies home.
  bool tool5OnCar = false;
  std::array<engine::Sprite*, kSparkleCount + 1> shineStars{};
  // The water film over the car; only the washed car's is made, the others stay null.
  PerCar<engine::ProgressBar*> waterMask{};
  // Running count of dots switched by the towel and the shower; 92 until the first towel pick-up.
  int dotsTouched = 0;
  // The held tool's step progress, 0..100 %, filling upwards.
  engine::ProgressBar* progressBar = nullptr;
  // The ten tools as they follow the finger.
  PerTool<engine::Sprite*> heldTools{};
  // Invisible home positions of the bubbles, under the background.
  std::array<engine::Sprite*, kBubbleCount + 1> bubbleHomes{};
  std::array<engine::Sprite*, kBubbleCount + 1> bubbles{};
  // Step k's progress: an integer copy of the bar.
  PerTool<int> stepProgress{};
  // Step k's check copy of the progress (steps 2, 3, 4, 7, 9); -1 once the step completed.
  PerTool<int> stepCheck{};
  // 1 once step 6 completed.
  int colourLatch = 0;
  // Sparkles revealed by tool 10; -1000 once step 10 completed.
  int starsShown = 0;
  // dotsTouched capped at 92; non-zero once the towel lit a dot.
  int dotsTouchedCapped = 0;
  // The foam took the water film off; the shower wets the car again from the roof.
  bool waterMaskCleared = false;
  bool foamAnimating = false;
  int opaqueDotsAtPickup = 0;
  int clearedDotsAtPickup = 0;
  PerTool<bool> toolHeld{};
  // Step k is finished; its tool can be used again, but its bar stays hidden.
  PerTool<bool> stepDone{};
  // The looping sound of step k (steps 1, 2, 3, 4, 6, 7, 8, 9, 10 use theirs).
  PerTool<LoopSound> toolLoops{};
  // --- What the player sees of the work: it never changes a step's progress ---
  // Drops the shower leaves on the washed car until the dryer blows them off (null for no car).
  engine::MaskedSprite* carDrops = nullptr;
  // The polish's gloss over the washed car: as opaque as the polish's step has come.
  engine::Sprite* carGloss = nullptr;
  // The second towel's glints on the clean body.
  ShineTrail shineTrail;
};

// The rest of what the wash's scene holds: what only the scene itself reads or changes (the
// background, the dots, the panel and its paging, the settings, the finish); no tool reaches it.
struct WashState : ToolState {
  engine::Sprite* backgroundSprite = nullptr;
  engine::Sprite* streetLightSprite = nullptr;
  // Coverage dots; 1..92 lie on the car, 93..150 stay parked.
  std::array<engine::Sprite*, kMaskDotCount + 1> maskDots{};
  // One container per car, 1024 x 768 at the screen scale; only the washed car's comes on screen.
  PerCar<engine::Layer*> carLayers{};
  PerCar<engine::Sprite*> carSprites{};
  // A hidden copy of dirt layer 1 under the background: its box is the car's hit area.
  PerCar<engine::Sprite*> carArea{};
  engine::Sprite* progressFrame = nullptr;
  engine::Sprite* bottomPanel = nullptr;
  engine::Sprite* panelNextArrow = nullptr;
  engine::Sprite* panelPrevArrow = nullptr;
  PerTool<engine::Sprite*> toolSlots{};
  PerTool<engine::Sprite*> toolIcons{};
  engine::Sprite* hintHand = nullptr;
  // The panel is scrolling: arrows and pick-ups are locked.
  bool panelScrolling = false;
  // Slots scrolled out to the left, 0..5.
  int panelPage = 0;
  // A tool is picked up (until 0.8 s after it was put back).
  bool anyToolHeld = false;
  // The tool last put back or finished.
  int lastTool = 0;
  // All ten steps are finished (the next button and the finish burst came once).
  bool washComplete = false;
  // The emitter tool k carries (tools 2, 3, 4, 6, 8 and 9; null for the others); they live as
  // long as the scene.
  PerTool<engine::ParticleEmitter*> toolEmitters{};
  // The whole-wash burst; removed 2 s after it starts.
  engine::NodeHandle<engine::ParticleEmitter> finishEmitter;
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
  // The held tool's probe since it was picked up: the brushes sweep its path.
  ProbePath probePath;
  // A tick on each finished tool's icon (a child of the icon), shown when its step is done.
  PerTool<engine::Sprite*> toolTicks{};
};

}  // namespace wash
