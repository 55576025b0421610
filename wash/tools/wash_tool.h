#pragma once

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "wash/dirt_brush.h"
#include "wash/tools.h"
#include "wash/tools/tool_context.h"
#include "wash/wash_state.h"

namespace wash {

// One move of the held tool, as the scene hands it to the tool: the finger and the contact
// probe, both in the wash layer's points, after the tool, its probe and its emitter were placed.
struct RubMove {
  engine::Vec2 finger;
  engine::Vec2 probe;
  // The probe's way since the tool's last move (a point on its first move after a pick-up).
  ProbePath::Stroke probeStroke;
};

// One wash tool's own behaviour in each phase of its use. The scene does the part every tool
// shares (locking the panel, placing the tool, flying it home, the step's burst) and calls the
// tool in between, handing it a ToolContext: the washed car, the state the tools work on
// (`ToolState`) and the scene's few operations, and nothing else of the scene.
class WashTool {
 public:
  explicit WashTool(int number) : number_(number) {}
  virtual ~WashTool() = default;
  WashTool(const WashTool&) = delete;
  WashTool& operator=(const WashTool&) = delete;

  // Tool k serves step k.
  int number() const { return number_; }
  // This tool's row of the tool table.
  const ToolSpec& row() const { return kTools[number_]; }

  // Picked up from its icon: the tool is in the hand; sets the bar to where its step stands.
  // The default resumes the step's progress.
  virtual void pickUp(ToolContext wash);
  // One move while held: the tool works on what its probe meets.
  virtual void rub(ToolContext wash, const RubMove& move) = 0;
  // The finger let go while the tool was held, before it flies home.
  virtual void release(ToolContext) {}
  // The tool's own part of finishing its step, before it flies home.
  virtual void complete(ToolContext) {}
  // The tool is put back or finished: its sounds end. The default stops the step's loop.
  virtual void silence(ToolContext wash) { stopLoop(wash); }
  // Stops the step's loop if it plays (also when the wash is left with the tool in the hand).
  virtual void stopLoop(ToolContext wash);
  // The tool has flown back and its icon shows again.
  virtual void landed(ToolContext) {}

 protected:
  // The step's looping sound for this move, as the tool's row of the table says.
  LoopSound::Change followLoop(ToolState& s, bool overCar) const {
    return s.toolLoops[number_].follow(row().soundRule, row().loopFile, overCar);
  }

 private:
  int number_;
};

// Every tool, in tool order (index 0 is empty), each made by its row of kTools.
using WashTools = PerTool<std::unique_ptr<WashTool>>;
WashTools makeWashTools();

}  // namespace wash
