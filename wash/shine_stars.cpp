// The sparkles' twinkle: each star of the selected car sinks a little while fading out, waits,
// and pops back up at full opacity, for the life of the scene, shown or not.
#include "engine/action/actions.h"
#include "shell/globals.h"
#include "wash/car_wash_view.h"
#include "wash/construction_tables.h"
#include "wash/shine_star_tables.h"

using namespace wash;

void CarWashView::Shine_star() {
  if (!shell::isCar(car_)) return;
  for (int k = 1; k <= kCars[car_].twinklingStars; ++k) {
    const Twinkle& t = kCars[car_].twinkles[k];
    shineStars[k]->runAction(engine::repeatForever(
        engine::sequence(engine::spawn(engine::moveTo(kTwinkleFadeSeconds, design(t.low.x, t.low.y)),
                                       engine::fadeOut(kTwinkleFadeSeconds)),
                         engine::delayTime(kTwinkleDelays[k]),
                         engine::spawn(engine::moveTo(0, design(t.high.x, t.high.y)), engine::fadeIn(0)))));
  }
}
