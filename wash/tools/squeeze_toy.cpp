// Tool 5, the squeeze toy: pressed on one of the car's six spots, it is put down there and an
// octopus comes out; the player taps the octopuses (octopus.cpp) to finish the step.
#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "shell/back_key.h"
#include "shell/globals.h"
#include "wash/octopus_tables.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

class SqueezeToy : public WashTool {
 public:
  SqueezeToy() : WashTool(kSqueezeToy) {}

  // The bar shows step 5's own progress, as for the other tools. This is a mend: the rule the
  // game was drawn from left a bar that read exactly 0 at 0. The bar is shared, so after a
  // put-back and a pick-up that emptied it, the taps counted from 0 again; with each of the six
  // spots good for one octopus only, the spots left could never fill the bar, and step 5 could
  // never finish.
  void pickUp(ToolContext wash) override { WashTool::pickUp(wash); }

  void rub(ToolContext wash, const RubMove&) override {
    ToolState& s = wash.state();
    // The squeeze toy works with a finer probe than the towel's.
    s.toolProbe->setScale(wash.meanScale() / 2.0f);
    for (int spot = 1; spot <= kOctopusCount; ++spot) {
      if (wash.probeTouches(s.octopusSpots[spot]) && s.octopusSpots[spot]->opacity() == kSpotFree) {
        putDownOn(wash, s, spot);
      } else {
        s.octopuses[spot]->runAction(engine::fadeOut(0.0));
      }
    }
  }

  void release(ToolContext wash) override { putAway(wash, wash.state()); }
  void complete(ToolContext wash) override { putAway(wash, wash.state()); }

  // Its squeaks and the octopuses' clicks end with it, and any tool's loop; a step's jingle
  // that still plays goes on to its end.
  void silence(ToolContext wash) override {
    ToolState& s = wash.state();
    wash.stopToolLoops();
    s.octopusSounds.stopAll();
  }

 private:
  // The tool is put down on the car; the panel stays locked (anyToolHeld).
  static void putDownOn(ToolContext& wash, ToolState& s, int spot) {
    s.toolHeld[kSqueezeToy] = false;
    s.tool5OnCar = true;
    s.octopusPhase = 2;
    s.octopusSpots[spot]->setOpacity(kSpotUsed);
    if (wash.car() >= 1 && wash.car() <= 4) engine::logDebug(shell::kLogTag, "No. %d", spot);
    const DesignOffset rest = kCars[wash.car()].octopusRests[spot];
    s.heldTools[kSqueezeToy]->setPosition(wash.design(rest.x, rest.y));
    s.octopuses[spot]->runAction(engine::fadeIn(kOctopusFadeInSeconds));
    s.octopusSounds.play("squeeze_toy.mp3");
  }

  // Back to the normal probe, every octopus gone, the tool no longer on the car.
  static void putAway(ToolContext& wash, ToolState& s) {
    s.toolProbe->setScale(wash.meanScale());
    for (int o = 1; o <= kOctopusCount; ++o) {
      if (s.octopuses[o] == nullptr) continue;
      s.octopuses[o]->stopAllActions();
      s.octopuses[o]->setOpacity(0);
    }
    s.tool5OnCar = false;
  }
};

}  // namespace

std::unique_ptr<WashTool> makeSqueezeToy() { return std::make_unique<SqueezeToy>(); }

}  // namespace wash
