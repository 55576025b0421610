#pragma once

#include "engine/scene/sprite.h"

// The step progress bar as the tools move it: every raise reads the bar, adds in double
// precision and sets the clamped result, and a step keeps the bar's whole-number part.
namespace wash {

// Raises `bar` by `x` percent (clamped to 0..100).
inline void raiseBar(engine::ProgressBar& bar, double x) {
  bar.setPercentage(static_cast<float>(static_cast<double>(bar.percentage()) + x));
}

// The bar's percentage without its fraction, as a step's progress keeps it.
inline int barTruncated(const engine::ProgressBar& bar) { return static_cast<int>(bar.percentage()); }

}  // namespace wash
