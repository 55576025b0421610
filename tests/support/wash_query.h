#pragma once

#include "wash/car_wash_view.h"

namespace wash {

// What a test (or a benchmark) reads of a running wash: the nodes the player sees, where they
// stand and how opaque they are, the bar, the steps' progress and the loops, by the names the
// tests use. Read only: a test changes the wash by touching it, as a player does. The nodes
// belong to the scene graph.
class WashQuery {
 public:
  explicit WashQuery(const CarWashView& wash) : w_(wash.washState()) {}

  // --- The car, its dirt and its hit areas (per car 1..kCarCount, patches 1..kPatchCount) ---
  engine::Sprite* backgroundSprite() const { return w_.backgroundSprite; }
  engine::Layer* carLayers(int i) const { return w_.carLayers[i]; }
  engine::Sprite* carSprites(int i) const { return w_.carSprites[i]; }
  engine::MaskedSprite* dirtLayer1(int i) const { return w_.dirtLayer1[i]; }
  engine::MaskedSprite* dirtLayer2(int i) const { return w_.dirtLayer2[i]; }
  engine::MaskedSprite* dirtLayer3(int i) const { return w_.dirtLayer3[i]; }
  engine::MaskedSprite* colourDirt(int i) const { return w_.colourDirt[i]; }
  engine::Sprite* colourDirtAreas(int i) const { return w_.colourDirtAreas[i]; }
  engine::Sprite* carArea(int i) const { return w_.carArea[i]; }
  engine::Sprite* dirtLayer2Area(int i) const { return w_.dirtLayer2Area[i]; }
  engine::Sprite* dirtLayer3Area(int i) const { return w_.dirtLayer3Area[i]; }
  engine::ProgressBar* waterMask(int i) const { return w_.waterMask[i]; }
  engine::Sprite* shineStars(int i) const { return w_.shineStars[i]; }
  engine::Sprite* bubbleHomes(int i) const { return w_.bubbleHomes[i]; }
  engine::Sprite* bubbles(int i) const { return w_.bubbles[i]; }
  engine::Sprite* octopusSpots(int i) const { return w_.octopusSpots[i]; }
  engine::Sprite* octopuses(int i) const { return w_.octopuses[i]; }
  // --- The probe and the coverage dots ---
  engine::Sprite* toolProbe() const { return w_.toolProbe; }
  engine::Sprite* maskDots(int i) const { return w_.maskDots[i]; }
  int dotsTouched() const { return w_.dotsTouched; }
  int dotsTouchedCapped() const { return w_.dotsTouchedCapped; }
  // --- The panel, the tools and the bar (per tool 1..kToolCount) ---
  engine::Sprite* bottomPanel() const { return w_.bottomPanel; }
  engine::Sprite* panelNextArrow() const { return w_.panelNextArrow; }
  engine::Sprite* panelPrevArrow() const { return w_.panelPrevArrow; }
  engine::Sprite* toolSlots(int i) const { return w_.toolSlots[i]; }
  engine::Sprite* toolIcons(int i) const { return w_.toolIcons[i]; }
  engine::Sprite* hintHand() const { return w_.hintHand; }
  engine::Sprite* heldTools(int i) const { return w_.heldTools[i]; }
  engine::Sprite* progressFrame() const { return w_.progressFrame; }
  engine::ProgressBar* progressBar() const { return w_.progressBar; }
  bool panelScrolling() const { return w_.panelScrolling; }
  int panelPage() const { return w_.panelPage; }
  bool anyToolHeld() const { return w_.anyToolHeld; }
  int lastTool() const { return w_.lastTool; }
  bool toolHeld(int i) const { return w_.toolHeld[i]; }
  const LoopSound& toolLoops(int k) const { return w_.toolLoops[k]; }
  // --- The steps (per step 1..kToolCount) and the finish ---
  int stepProgress(int i) const { return w_.stepProgress[i]; }
  int stepCheck(int i) const { return w_.stepCheck[i]; }
  bool stepDone(int i) const { return w_.stepDone[i]; }
  bool washComplete() const { return w_.washComplete; }
  engine::ParticleEmitter* finishEmitter() const { return w_.finishEmitter.get(); }
  int octopusPhase() const { return w_.octopusPhase; }
  int colourLatch() const { return w_.colourLatch; }
  int clearedDotsAtPickup() const { return w_.clearedDotsAtPickup; }
  // --- What the player sees of the work ---
  engine::MaskedSprite* carDrops() const { return w_.carDrops; }
  engine::Sprite* carGloss() const { return w_.carGloss; }
  engine::Sprite* toolTicks(int k) const { return w_.toolTicks[k]; }
  const ShineTrail& shineTrail() const { return w_.shineTrail; }
  // --- The settings panel and the buttons ---
  bool settingsOpen() const { return w_.settingsOpen; }
  bool settingsBusy() const { return w_.settingsBusy; }
  bool settingsButtonsActive() const { return w_.settingsButtonsActive; }
  engine::Sprite* moreGamesButton() const { return w_.moreGamesButton; }
  engine::Sprite* nextButton() const { return w_.nextButton; }
  engine::Sprite* settingButton() const { return w_.settingButton; }
  engine::Sprite* soundButton() const { return w_.soundButton; }
  engine::Sprite* levelButton() const { return w_.levelButton; }
  engine::Sprite* refreshButton() const { return w_.refreshButton; }

 private:
  const WashState& w_;
};

}  // namespace wash
