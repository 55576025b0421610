/*
 * Default bar and loop handling for the tools, and the building of the full set from kTools.
 */
#include "wash/tools/wash_tool.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "wash/step_bar.h"

namespace wash {

void WashTool::pickUp(ToolContext wash) {
  ToolState& s = wash.state();
  s.progressBar->setPercentage(static_cast<float>(s.stepProgress[number_]));
}

void WashTool::stopLoop(ToolContext wash) { wash.state().toolLoops[number_].stop(); }

WashTools makeWashTools() {
  WashTools tools;
  for (int k = 1; k <= kToolCount; ++k) {
    if (kTools[k].make == nullptr) {
      std::fprintf(stderr, "glimmora: tool %d's row in kTools has no make function\n", k);
      std::abort();
    }
    tools[k] = kTools[k].make();
    // Tools index the shared per-step arrays by number(), so a mismatched row would work on
    // another step; NDEBUG builds skip this check.
    assert(tools[k]->number() == k && "a tool's row makes that tool");
  }
  return tools;
}

}  // namespace wash
