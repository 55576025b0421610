#include "app/drawing_area.h"

#include <algorithm>
#include <cmath>

#include "shell/design_space.h"

namespace app {

engine::Size visibleSizeFor(engine::Size output, bool stretch) {
  if (stretch || output.width <= 0.0f || output.height <= 0.0f) return output;
  const float scale = std::min(output.width / shell::kDesignWidth, output.height / shell::kDesignHeight);
  // Whole points, so the picture's edges fall on whole pixels.
  return {std::round(shell::kDesignWidth * scale), std::round(shell::kDesignHeight * scale)};
}

}  // namespace app
