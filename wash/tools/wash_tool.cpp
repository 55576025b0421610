#include "wash/tools/wash_tool.h"

#include "wash/step_bar.h"

namespace wash {

void WashTool::pickUp(ToolContext wash) {
  ToolState& s = wash.state();
  s.progressBar->setPercentage(static_cast<float>(s.stepProgress[number_]));
}

void WashTool::stopLoop(ToolContext wash) { wash.state().toolLoops[number_].stop(); }

WashTools makeWashTools() {
  return {nullptr,       makeTowel(),      makeShower(),        makeScrubber(),
          makeFoamGun(), makeSqueezeToy(), makeColourRemover(), makeSecondTowel(),
          makePolish(),  makeDryer(),      makeWand()};
}

}  // namespace wash
