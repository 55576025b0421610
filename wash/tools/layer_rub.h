#pragma once

#include <cstdint>

#include "wash/step_bar.h"
#include "wash/wash_state.h"

// What the scrubber, the foam gun and the second towel share: each move over their dirt layer
// takes one step of opacity off it and raises the bar, until a faint layer clears at once.
namespace wash {

// Scrubber and foam: each move over their layer raises the bar by this.
inline constexpr double kLayerRaise = 0.4;
// A dirt layer at this opacity or less clears at once.
inline constexpr int kLayerClearAt = 4;

// Whether a fading move also keeps the step's check copy (the foam's completes only on the move
// after its layer cleared).
enum class LayerCheck { EveryMove, OnlyWhenCleared };

// One move of tool k over `layer`: fainter by one and the bar raised by `raise`, or cleared
// with a full bar once it is faint (unless the step completed already).
inline void fadeLayerStep(ToolState& s, int k, engine::Sprite& layer, double raise, LayerCheck check) {
  engine::ProgressBar& bar = *s.progressBar;
  if (layer.opacity() > kLayerClearAt && s.stepProgress[k] != 100) {
    layer.setOpacity(static_cast<std::uint8_t>(layer.opacity() - 1));
    raiseBar(bar, raise);
    s.stepProgress[k] = barTruncated(bar);
    if (check == LayerCheck::EveryMove) s.stepCheck[k] = s.stepProgress[k];
  } else if (s.stepCheck[k] != -1) {
    layer.setOpacity(0);
    bar.setPercentage(100);
    s.stepProgress[k] = barTruncated(bar);
    s.stepCheck[k] = s.stepProgress[k];
  }
}

}  // namespace wash
