/*
 * Supplies the pick-up and loop-stop defaults that tools inherit unless they override them, and
 * builds the tool array.
 */
#include "wash/tools/wash_tool.h"

#include "wash/step_bar.h"

namespace wash {

void WashTool::pickUp(CarWashView&, WashState& s) {
  s.progressBar->setPercentage(static_cast<float>(s.stepProgress[number_]));
}

void WashTool::stopLoop(WashState& s) { s.toolLoops[number_].stop(); }

WashTools makeWashTools() {
  // Keep each tool at the index it passes to its constructor: that number also picks its progress,
  // loop and table row.
  return {nullptr,       makeTowel(),      makeShower(),        makeScrubber(),
          makeFoamGun(), makeSqueezeToy(), makeColourRemover(), makeSecondTowel(),
          makePolish(),  makeDryer(),      makeWand()};
}

}  // namespace wash
