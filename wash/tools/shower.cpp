// Tool 2, the shower: fills the water film over the car from the roof and rinses the towel
// marks it passes; the step ends once the film is full and no mark is left.
#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "shell/globals.h"
#include "wash/construction_tables.h"
#include "wash/step_bar.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

// The bar at a pick-up once step 2 is done: per rinsed dot.
constexpr double kShowerBarPerDot = 1.08;
// Each rinsed dot raises the shower's bar by this while towel marks remain.
constexpr double kRinseRaise = 1.08;
// Once the marks are gone, each move over the car fills the film by this.
constexpr double kFilmRaise = 0.2;

class Shower : public WashTool {
 public:
  Shower() : WashTool(kShower) {}

  void pickUp(ToolContext wash) override {
    ToolState& s = wash.state();
    engine::ProgressBar* film = s.waterMask[wash.car()];
    if (film == nullptr) return;
    engine::ProgressBar& bar = *s.progressBar;
    if (s.dotsTouchedCapped == 0) {
      bar.setPercentage(0);
    } else {
      s.clearedDotsAtPickup = wash.countDots(kDotClear);
      if (s.clearedDotsAtPickup != 0) film->setOpacity(255);
      if (s.stepProgress[kShower] == 0 || s.dotsTouched == 0) {
        film->setPercentage(static_cast<float>(s.stepProgress[kShower]));
      }
      bar.setPercentage(static_cast<float>(s.stepCheck[kShower] == -1 ? s.clearedDotsAtPickup * kShowerBarPerDot
                                                                      : s.stepProgress[kShower]));
    }
    // After the foam took the film off, the shower wets the car again from the roof.
    if (s.waterMaskCleared) {
      film->setPercentage(0);
      film->setOpacity(255);
    }
  }

  void rub(ToolContext wash, const RubMove& move) override {
    ToolState& s = wash.state();
    followLoop(s, wash.probeOverCar());
    engine::ProgressBar& film = *s.waterMask[wash.car()];
    if (wash.probeOverCar()) fillFilm(wash, s, film, move.finger);
    rinseMarks(wash, s, film);
    if (s.waterMaskCleared) raiseBar(film, kFilmRaise);
    wetTheBody(s, film.percentage());
  }

  void complete(ToolContext wash) override {
    ToolState& s = wash.state();
    if (s.waterMask[wash.car()] != nullptr) s.waterMask[wash.car()]->setPercentage(100);
    s.progressBar->setPercentage(100);
    s.stepCheck[kShower] = -1;
    wetTheBody(s, 100);
  }

  void landed(ToolContext wash) override { wash.state().clearedDotsAtPickup = 0; }

 private:
  void fillFilm(ToolContext& wash, ToolState& s, engine::ProgressBar& film, engine::Vec2 finger) {
    engine::ProgressBar& bar = *s.progressBar;
    int& check = s.stepCheck[kShower];
    wetDots_ = wash.countDots(kDotCovered);
    if (wetDots_ != 0 && check != 100) {
      // While towel marks remain, the film follows the bar.
      if (check != -1) {
        film.setPercentage(bar.percentage());
        s.stepProgress[kShower] = barTruncated(film);
        check = s.stepProgress[kShower];
      }
    } else if (check != -1) {
      raiseBar(film, kFilmRaise);
      bar.setPercentage(film.percentage());
      s.stepProgress[kShower] = barTruncated(film);
      check = s.stepProgress[kShower];
    }
    if (check == 100 && wetDots_ == 0) wash.completeStep(kShower, finger);
  }

  // Marks the shower passes over fade out, over the car or not.
  static void rinseMarks(ToolContext& wash, ToolState& s, engine::ProgressBar& film) {
    engine::ProgressBar& bar = *s.progressBar;
    const engine::Rect probe = s.toolProbe->boundingBox();
    for (int d = 1; d <= kCoverageDots; ++d) {
      if (!wash.rinseDot(d, probe)) continue;
      --s.dotsTouched;
      engine::logDebug("CarWashView", "Count_Remove : %d", s.dotsTouched);
      if (s.dotsTouched > 0) {
        raiseBar(bar, kRinseRaise);
        s.dotsTouchedCapped = s.dotsTouched;
        if (film.percentage() == 0.0f) film.setPercentage(bar.percentage());
      }
    }
  }

  // Drops gather on the body as the film grows; they stay until the dryer blows them off.
  static void wetTheBody(ToolState& s, float filmPercentage) {
    if (s.carDrops == nullptr) return;
    const auto wet = static_cast<std::uint8_t>(std::clamp(filmPercentage, 0.0f, 100.0f) * 2.55f);
    if (wet <= s.carDrops->opacity()) return;
    // Wet again after a drying: the drops' fade-off ends where the water comes back.
    s.carDrops->stopAllActions();
    s.carDrops->setOpacity(wet);
    s.carDrops->setVisible(true);
  }

  // Dots still covered by towel marks, recounted on every move over the car.
  int wetDots_ = 0;
};

}  // namespace

std::unique_ptr<WashTool> makeShower() { return std::make_unique<Shower>(); }

}  // namespace wash
