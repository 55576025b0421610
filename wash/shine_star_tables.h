#pragma once

#include <array>

#include "wash/tools.h"

// The sparkles' twinkle timings, the same for every car (seconds). Where each car's sparkles
// are placed and the points of their twinkle are in its row of kCars (shell/car_table.h);
// stars 1..25, index 0 unused.
namespace wash {

// The wait of star k between fading out and reappearing, the same for every car (seconds).
inline constexpr auto kTwinkleDelays =
    std::to_array<double>({0,   0.5, 0.8, 1.5, 2,   1.8, 1.3, 1.8, 0.9, 0.9, 1.3, 0.5, 0.8,
                           0.5, 0.7, 0.5, 0.2, 0.4, 0.6, 0.1, 0.3, 0.7, 0.7, 0.7, 0.7, 0.7});
static_assert(kTwinkleDelays.size() == kSparkleCount + 1, "kTwinkleDelays needs one wait per star 1..kSparkleCount");

inline constexpr double kTwinkleFadeSeconds = 1.5;

}  // namespace wash
