#pragma once

#include "engine/core/geometry.h"

namespace app {

// The points the game draws in on an output of `output` pixels: the largest size of the
// design's 4:3 shape that fits, so nothing is ever stretched; where the output's shape differs
// the renderer's letterbox leaves room beside it, where only the scenes' backdrops go on. With
// `stretch`, the whole output, stretched to it.
engine::Size visibleSizeFor(engine::Size output, bool stretch);

}  // namespace app
