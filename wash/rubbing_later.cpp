// Rubbing with the later tools: octopus spots, paint patches, the third layer, polish, dryer
// and sparkles. Each block runs while its tool is held, after the tool has been placed.
#include <cstdint>

#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "shell/back_key.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "wash/car_wash_view.h"
#include "wash/step_bar.h"
#include "wash/construction_tables.h"
#include "wash/octopus_tables.h"
#include "wash/tools.h"

using namespace wash;

namespace {

constexpr int kPatchCount = 5;
// Sparkles 1..24 can be revealed; the 25th never shows.
constexpr int kRevealableSparkles = 24;

// Per-move raises of the bar and the limits of the steps.
constexpr double kColourRaisePerPatch = 0.114;
constexpr int kPatchFadeStep = 7;
constexpr int kPatchClearAt = 9;  // a patch at this opacity or less clears in one move
constexpr int kLayerClearAt = 4;  // the third layer clears once at this opacity or less
constexpr double kTowelRaise = 0.4;
constexpr double kPolishRaise = 0.4;
constexpr double kDryerRaise = 0.39;
constexpr double kSparkleRaise = 4.16;
// The paint remover's loop is heard softer than the other effects.
constexpr float kColourLoopVolume = 0.7f;
constexpr float kFullEffectsVolume = 1.0f;


void setEffectsVolume(float volume) { engine::Director::instance().audio().setEffectsVolume(volume); }

}  // namespace

void CarWashView::rubLaterTool(int k, engine::Vec2 P) {
  if (CARNO < 1 || CARNO > kCarCount) return;
  placeHeldTool(k, P);
  // The tool's looping sound for this move, as its row of the tool table says.
  auto followSoundRule = [this](int tool, bool overCar) {
    return toolLoops[tool].follow(kTools[tool].soundRule, kTools[tool].loopFile, overCar);
  };
  switch (k) {
    case 5: {
      // The squeeze toy works with a finer probe than the towel's.
      toolProbe->setScale(meanScale() / 2.0f);
      for (int spot = 1; spot <= kOctopusCount; ++spot) {
        if (probeTouches(octopusSpots[spot]) && octopusSpots[spot]->opacity() == kSpotFree) {
          // The tool is put down on the car; the panel stays locked (anyToolHeld).
          toolHeld[5] = false;
          tool5OnCar = true;
          octopusPhase = 2;
          octopusSpots[spot]->setOpacity(kSpotUsed);
          if (CARNO >= 1 && CARNO <= 4) engine::logDebug(shell::kLogTag, "No. %d", spot);
          const DesignOffset rest = kTool5Rest[CARNO][spot];
          heldTools[5]->setPosition(design(rest.x, rest.y));
          octopuses[spot]->runAction(engine::fadeIn(kOctopusFadeInSeconds));
          shell::playSoundEffect("squeeze_toy.mp3");
        } else {
          octopuses[spot]->runAction(engine::fadeOut(0.0));
        }
      }
      break;
    }
    case 6: {
      switch (followSoundRule(6, probeOverCar())) {
        case LoopSound::Change::Started:
          setEffectsVolume(kColourLoopVolume);
          break;
        case LoopSound::Change::Stopped:
          setEffectsVolume(kFullEffectsVolume);
          break;
        case LoopSound::Change::None:
          break;
      }
      for (int patch = 1; patch <= kPatchCount; ++patch) {
        engine::Sprite* dirt = colourDirt[patch];
        if (probeTouches(colourDirtAreas[patch]) && dirt->opacity() != 0) {
          setEffectsVolume(kFullEffectsVolume);
          dirt->setOpacity(dirt->opacity() > kPatchClearAt ? static_cast<std::uint8_t>(dirt->opacity() - kPatchFadeStep)
                                                           : std::uint8_t{0});
          // The bar moves by the patches still left, the one just rubbed included.
          for (int other = 1; other <= kPatchCount; ++other) {
            if (colourDirt[other]->opacity() == 0) continue;
            raiseBar(*progressBar, kColourRaisePerPatch);
            stepProgress[6] = barTruncated(*progressBar);
          }
        }
        bool allClear = true;
        for (int other = 1; other <= kPatchCount; ++other) allClear = allClear && colourDirt[other]->opacity() == 0;
        if (allClear && colourLatch == 0) completeStep(6, P);
      }
      break;
    }
    case 7: {
      if (probeTouches(dirtLayer3Area[CARNO])) {
        engine::Sprite* layer = dirtLayer3[CARNO];
        if (layer->opacity() > kLayerClearAt && stepProgress[7] != 100) {
          layer->setOpacity(static_cast<std::uint8_t>(layer->opacity() - 1));
          raiseBar(*progressBar, kTowelRaise);
          stepProgress[7] = barTruncated(*progressBar);
          stepCheck[7] = stepProgress[7];
        } else if (stepCheck[7] != -1) {
          layer->setOpacity(0);
          progressBar->setPercentage(100.0f);
          stepProgress[7] = barTruncated(*progressBar);
          stepCheck[7] = stepProgress[7];
        }
      }
      followSoundRule(7, probeOverCar());
      if (stepCheck[7] == 100) completeStep(7, P);
      break;
    }
    case 8: {
      const bool overCar = probeOverCar();
      if (overCar) {
        raiseBar(*progressBar, kPolishRaise);
        stepProgress[8] = barTruncated(*progressBar);
      }
      followSoundRule(8, overCar);
      // No latch: after a completion the next pick-up starts the bar again and it can complete again.
      if (stepProgress[8] == 100) completeStep(8, P);
      break;
    }
    case 9: {
      if (probeOverCar() && stepProgress[9] != 100) {
        raiseBar(*progressBar, kDryerRaise);
        stepProgress[9] = barTruncated(*progressBar);
        stepCheck[9] = stepProgress[9];
      }
      // The dryer blows wherever it is, as long as sound is on.
      followSoundRule(9, false);
      if (stepCheck[9] == 100) completeStep(9, P);
      break;
    }
    case 10: {
      for (int star = 1; star <= kRevealableSparkles; ++star) {
        if (!probeTouches(shineStars[star]) || shineStars[star]->isVisible()) continue;
        shineStars[star]->setVisible(true);
        raiseBar(*progressBar, kSparkleRaise);
        stepProgress[10] = barTruncated(*progressBar);
        ++starsShown;
      }
      followSoundRule(10, probeOverCar());
      // 24 sparkles leave the bar at 99.84: the count ends the step, not the bar.
      if (starsShown == kRevealableSparkles) completeStep(10, P);
      break;
    }
    default:
      break;
  }
}
