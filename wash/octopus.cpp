// The octopus mascot of step 5 and the bubble taps: each octopus tool 5 calls out is tapped
// for a sixth of the step; rising soap bubbles pop when tapped.
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "wash/car_wash_view.h"
#include "wash/construction_tables.h"
#include "wash/octopus_tables.h"
#include "wash/step_bar.h"

using shell::ScaleKind;
using namespace wash;

namespace {
// Makes a one-off tap burst at `where` (visible points); it takes itself away once spent.
void addTapBurst(CarWashView& wash, const char* file, engine::Vec2 where) {
  auto burst = engine::ParticleEmitter::create(file);
  wash.applyScale(*burst, ScaleKind::Screen);
  burst->setPosition(where);
  burst->setAutoRemoveOnFinish(true);
  wash.addChild(std::move(burst), kZTapBurst);
}
}  // namespace

void CarWashView::setOctopus() {
  if (!shell::isCar(car_)) return;
  for (int k = 1; k <= kOctopusCount; ++k) {
    auto spot = engine::Sprite::create("CloseNormal.png");
    spot->setScale(kSpotScaleX * SCALE_RATIO_X, kSpotScaleY * SCALE_RATIO_Y);
    octopusSpots[k] = addChild(std::move(spot), kZOctopusSpots);
    octopusSpots[k]->setVisible(false);
  }
  for (int k = 1; k <= kOctopusCount; ++k) {
    const DesignOffset spot = kCars[car_].octopusSpots[k];
    octopusSpots[k]->setPosition(design(spot.x, spot.y));
  }
  for (int k = 1; k <= kOctopusCount; ++k) {
    octopuses[k] = place("octopus.png", 0, 0, ScaleKind::Screen, kZOctopuses, 0);
    octopuses[k]->setPosition(octopusSpots[k]->position());
    // They wriggle from the start, unseen until a spot calls one out.
    octopuses[k]->runAction(engine::repeatForever(
        engine::animate(std::vector<std::string>{"octopus1.png", "octopus.png"}, kWriggleFrameSeconds)));
  }
}

bool CarWashView::octopusOut() const {
  for (int k = 1; k <= kOctopusCount; ++k) {
    if (octopuses[k] != nullptr && octopuses[k]->opacity() == 255) return true;
  }
  return false;
}

void CarWashView::octopusTaps(engine::Vec2 P) {
  for (int k = 1; k <= kOctopusCount; ++k) {
    engine::Sprite* octopus = octopuses[k];
    // Only an octopus whose fade-in has ended, while one is out.
    if (octopus == nullptr || !octopus->boundingBox().containsPoint(P) || octopus->opacity() != 255 ||
        octopusPhase != 2) {
      continue;
    }
    scheduleOnce(
        "EnableUsetoolTouch", [this](float dt) { EnableUsetoolTouch(dt); }, kEnableToolAfterTap);

    wash::raiseBar(*progressBar, kProgressPerOctopus);
    stepProgress[5] = wash::barTruncated(*progressBar);
    if (stepProgress[5] > kStep5Done) {
      // The completing tap is the best moment of the step: its click is not one of the sounds
      // the step's end silences, and its octopus swells like the others, after the end took
      // every octopus away. Home to the panel like every finished tool; the panel opens when
      // it lands.
      shell::playSoundEffect("octopus_click.mp3");
      completeStep(kSqueezeToy, P);
    } else {
      octopusSounds.play("octopus_click.mp3");
    }
    octopus->setOpacity(254);  // it cannot be tapped twice
    octopus->runAction(engine::sequence(
        engine::scaleTo(kOctopusTapStepSeconds, kOctopusSwell * SCALE_RATIO_X, kOctopusSwell * SCALE_RATIO_Y),
        engine::scaleTo(kOctopusTapStepSeconds, SCALE_RATIO_X, SCALE_RATIO_Y),
        engine::fadeTo(kOctopusTapStepSeconds, 0)));
    addTapBurst(*this, "octo_click.plist", P);
  }
}

void CarWashView::bubbleTaps(engine::Vec2 P) {
  for (int k = 1; k <= kBubbleCount; ++k) {
    engine::Sprite* bubble = bubbles[k];
    if (bubble == nullptr || !bubble->boundingBox().containsPoint(P) || bubble->opacity() != 255) continue;
    // Below 255 at once, so a second tap before the fade has begun cannot pop it again.
    bubble->setOpacity(254);
    ToolTap();
    bubble->runAction(engine::fadeOut(kBubblePopFadeSeconds));  // its rise goes on
    addTapBurst(*this, "PimpleParticle.plist", bubble->position());
    shell::playSoundEffect("octopus_click.mp3");
  }
}
