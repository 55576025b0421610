// Tool 6, the paint-stain remover: fades the five paint patches its probe rubs; the bar moves
// by the patches still left. Its loop is heard softer than the other effects.
#include <cstdint>

#include "engine/director.h"
#include "wash/step_bar.h"
#include "wash/tools/wash_tool.h"

namespace wash {
namespace {

constexpr int kPatchCount = 5;
constexpr double kColourRaisePerPatch = 0.114;
constexpr int kPatchFadeStep = 7;
constexpr int kPatchClearAt = 9;  // a patch at this opacity or less clears in one move
// The remover's loop plays over softer effects; they get their full volume back when it stops.
// The effects are softer only while that loop plays.
constexpr float kColourLoopVolume = 0.7f;
constexpr float kFullEffectsVolume = 1.0f;

// The remover's rules run on every move: the volume is set only when it changes.
void setEffectsVolume(float volume) {
  engine::Audio& audio = engine::Director::instance().audio();
  if (audio.effectsVolume() != volume) audio.setEffectsVolume(volume);
}

class ColourRemover : public WashTool {
 public:
  ColourRemover() : WashTool(kColourRemover) {}

  void rub(ToolContext wash, const RubMove& move) override {
    ToolState& s = wash.state();
    switch (followLoop(s, wash.probeOverCar())) {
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
      if (wash.probeTouches(s.colourDirtAreas[patch]) && s.colourDirt[patch]->opacity() != 0) {
        wash.brushAway(*s.colourDirt[patch], kColourRemover, move.probeStroke);
        fadePatch(s, patch);
      }
      if (allClear(s) && s.colourLatch == 0) wash.completeStep(kColourRemover, move.finger);
    }
  }

  void complete(ToolContext wash) override {
    ToolState& s = wash.state();
    s.colourLatch = 1;
    s.progressBar->setPercentage(100);
    // No softer effects here: the loop stops as the tool goes home (silence), and with it the
    // effects get their full volume; had sound been off, no loop played to give it back.
    s.stepProgress[kColourRemover] = 100;
  }

  void stopLoop(ToolContext wash) override {
    ToolState& s = wash.state();
    if (s.toolLoops[kColourRemover].stop()) setEffectsVolume(kFullEffectsVolume);
  }

 private:
  static void fadePatch(ToolState& s, int patch) {
    engine::Sprite* dirt = s.colourDirt[patch];
    setEffectsVolume(kFullEffectsVolume);
    dirt->setOpacity(dirt->opacity() > kPatchClearAt ? static_cast<std::uint8_t>(dirt->opacity() - kPatchFadeStep)
                                                     : std::uint8_t{0});
    // The bar moves by the patches still left, the one just rubbed included.
    for (int other = 1; other <= kPatchCount; ++other) {
      if (s.colourDirt[other]->opacity() == 0) continue;
      raiseBar(*s.progressBar, kColourRaisePerPatch);
      s.stepProgress[kColourRemover] = barTruncated(*s.progressBar);
    }
  }

  static bool allClear(const ToolState& s) {
    for (int patch = 1; patch <= kPatchCount; ++patch) {
      if (s.colourDirt[patch]->opacity() != 0) return false;
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<WashTool> makeColourRemover() { return std::make_unique<ColourRemover>(); }

}  // namespace wash
