// Rubbing: the touch-moved frame and the blocks of the towel, shower, scrubber and foam.
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "shell/globals.h"
#include "wash/car_wash_view.h"
#include "wash/step_bar.h"
#include "wash/tools.h"
#include "wash/construction_tables.h"

using namespace wash;

namespace {


// Each newly towelled dot raises the bar by this; the 92nd forces it to 100.
constexpr double kTowelRaise = 1.08;
// Each rinsed dot raises the shower's bar by this while towel marks remain.
constexpr double kRinseRaise = 1.08;
// Once the marks are gone, each move over the car fills the film by this.
constexpr double kFilmRaise = 0.2;
// Scrubber and foam: each move over their layer takes one step of opacity and raises the bar.
constexpr double kLayerRaise = 0.4;
// A dirt layer at this opacity or less clears at once.
constexpr int kLayerClearAt = 4;
// The foam lowers the film's opacity step by step down to this, then clears it.
constexpr int kFilmClearAt = 5;

// The foam gun's spin, a frame every 0.2 s while it sprays.
constexpr double kFoamFrameSeconds = 0.2;
// A released bubble waits, rises to the top of the screen and goes home unseen.
constexpr double kBubbleWait = 0.6;
constexpr double kBubbleRiseSeconds = 5.0;
constexpr float kBubbleTopY = 800;


}  // namespace

void CarWashView::onTouchMoved(const engine::Touch& touch) {
  const engine::Vec2 P = convertToNodeSpace(touch.location);
  // At most one tool is held, and a completion inside a block clears its toolHeld.
  for (int k = 1; k <= kToolCount; ++k) {
    if (!toolHeld[k]) continue;
    if (k <= kFoam) {
      rubEarlyTool(k, P);
    } else {
      rubLaterTool(k, P);
    }
  }
}

void CarWashView::placeHeldTool(int k, engine::Vec2 P) {
  const ToolSpec& tool = kTools[k];
  heldTools[k]->setPosition(P);
  toolProbe->setPosition(P + design(tool.probe.x, tool.probe.y));
  if (engine::ParticleEmitter* emitter = toolEmitter(k)) emitter->setPosition(P + design(tool.emitter.x, tool.emitter.y));
}

bool CarWashView::probeOverCar() const { return CARNO >= 1 && CARNO <= kCarCount && probeTouches(carArea[CARNO]); }

void CarWashView::rubEarlyTool(int k, engine::Vec2 P) {
  if (CARNO < 1 || CARNO > kCarCount) return;
  placeHeldTool(k, P);
  toolLoops[k].follow(kTools[k].soundRule, kTools[k].loopFile, probeOverCar());
  switch (k) {
    case kTowel:
      rubTowel(P);
      break;
    case kShower:
      rubShower(P);
      break;
    case kScrubber:
      rubScrubber(P);
      break;
    case kFoam:
      rubFoam(P);
      break;
    default:
      break;
  }
}

void CarWashView::rubTowel(engine::Vec2 P) {
  engine::ProgressBar& bar = *progressBar;
  for (int d = 1; d <= kCoverageDots; ++d) {
    if (!lightDot(d)) continue;
    ++dotsTouched;
    if (dotsTouched > kCoverageDots - 1) {
      // 92 raises of 1.08 fall short of 100: the last dot fills the bar.
      dotsTouchedCapped = kCoverageDots;
      bar.setPercentage(100);
    } else {
      dotsTouchedCapped = dotsTouched;
      raiseBar(bar, kTowelRaise);
    }
    stepProgress[1] = barTruncated(bar);
    if (stepProgress[1] == 100 && !towelLatch) {
      towelLatch = true;
      completeStep(kTowel, P);
    }
  }
}

void CarWashView::rubShower(engine::Vec2 P) {
  engine::ProgressBar& bar = *progressBar;
  engine::ProgressBar& film = *waterMask[CARNO];
  if (probeOverCar()) {
    wetDots = countDots(kDotCovered);
    if (wetDots != 0 && stepCheck[2] != 100) {
      // While towel marks remain, the film follows the bar.
      if (stepCheck[2] != -1) {
        film.setPercentage(bar.percentage());
        stepProgress[2] = barTruncated(film);
        stepCheck[2] = stepProgress[2];
      }
    } else if (stepCheck[2] != -1) {
      raiseBar(film, kFilmRaise);
      bar.setPercentage(film.percentage());
      stepProgress[2] = barTruncated(film);
      stepCheck[2] = stepProgress[2];
    }
    if (stepCheck[2] == 100 && wetDots == 0) completeStep(kShower, P);
  }
  // Marks the shower passes over fade out, over the car or not.
  for (int d = 1; d <= kCoverageDots; ++d) {
    if (!rinseDot(d)) continue;
    --dotsTouched;
    engine::logDebug("CarWashView", "Count_Remove : %d", dotsTouched);
    if (dotsTouched > 0) {
      raiseBar(bar, kRinseRaise);
      dotsTouchedCapped = dotsTouched;
      if (film.percentage() == 0.0f) film.setPercentage(bar.percentage());
    }
  }
  if (waterMaskCleared) raiseBar(film, kFilmRaise);
}

void CarWashView::rubScrubber(engine::Vec2 P) {
  if (!probeOverCar()) return;
  engine::ProgressBar& bar = *progressBar;
  scrubStarted = true;
  engine::Sprite& layer = *dirtLayer1[CARNO];
  if (layer.opacity() > kLayerClearAt && stepProgress[3] != 100) {
    layer.setOpacity(static_cast<std::uint8_t>(layer.opacity() - 1));
    raiseBar(bar, kLayerRaise);
    stepProgress[3] = barTruncated(bar);
    stepCheck[3] = stepProgress[3];
  } else if (stepCheck[3] != -1) {
    layer.setOpacity(0);
    bar.setPercentage(100);
    stepProgress[3] = barTruncated(bar);
    stepCheck[3] = stepProgress[3];
  }
  if (stepCheck[3] == 100) completeStep(kScrubber, P);
}

void CarWashView::rubFoam(engine::Vec2 P) {
  engine::ProgressBar& bar = *progressBar;
  if (probeTouches(dirtLayer2Area[CARNO])) {
    engine::Sprite& layer = *dirtLayer2[CARNO];
    if (layer.opacity() > kLayerClearAt && stepProgress[4] != 100) {
      // No check copy here: the step completes on the next move over the layer.
      layer.setOpacity(static_cast<std::uint8_t>(layer.opacity() - 1));
      raiseBar(bar, kLayerRaise);
      stepProgress[4] = barTruncated(bar);
    } else if (stepCheck[4] != -1) {
      layer.setOpacity(0);
      bar.setPercentage(100);
      stepProgress[4] = barTruncated(bar);
      stepCheck[4] = stepProgress[4];
    }
  }
  if (!foamAnimating) {
    foamAnimating = true;
    heldTools[kFoam]->runAction(engine::repeatForever(engine::animate(
        std::vector<std::string>{"Use_tool41.png", "Use_tool42.png", "Use_tool43.png"}, kFoamFrameSeconds)));
  }
  if (stepCheck[4] == 100) completeStep(kFoam, P);
  releaseBubbles();
  engine::ProgressBar* film = waterMask[CARNO];
  if (probeTouches(film)) {
    if (film->opacity() > kFilmClearAt) {
      film->setOpacity(static_cast<std::uint8_t>(film->opacity() - 1));
    } else {
      film->setOpacity(0);
      waterMaskCleared = true;
    }
  }
}

void CarWashView::releaseBubbles() {
  for (int b = 1; b <= kBubbleCount; ++b) {
    engine::Sprite* bubble = bubbles[b];
    // A bubble still on its way (rising, or popped and fading while it rises) runs its
    // sequence; releasing it again would run two on one sprite.
    if (!probeTouches(bubble) || bubble->opacity() != 0 || bubble->numberOfRunningActions() != 0) continue;
    bubble->setOpacity(255);
    bubble->setVisible(true);
    const engine::Vec2 from = bubble->position();
    bubble->runAction(engine::sequence(engine::moveTo(0, from), engine::delayTime(kBubbleWait),
                                       engine::moveTo(kBubbleRiseSeconds, {from.x, kBubbleTopY * SCALE_RATIO_Y}),
                                       engine::fadeOut(0), engine::moveTo(0, bubbleHomes[b]->position())));
  }
}
