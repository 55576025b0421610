#pragma once

#include <array>

#include "wash/tools.h"

// The octopus mascot of step 5: its spots' boxes and the timings of its tap (design units,
// seconds). Where the six spots lie on each car, and where tool 5 rests after calling one out,
// are in the car's row of kCars (shell/car_table.h).
namespace wash {

// A spot's box: the "CloseNormal.png" image squeezed to 0.8 x 0.7 of the screen scale.
inline constexpr float kSpotScaleX = 0.8f;
inline constexpr float kSpotScaleY = 0.7f;
// Spot opacity: 255 while free, 254 once its octopus has come out (for the rest of the wash).
inline constexpr unsigned char kSpotFree = 255;
inline constexpr unsigned char kSpotUsed = 254;

inline constexpr double kWriggleFrameSeconds = 0.2;
inline constexpr double kOctopusFadeInSeconds = 0.5;
// The tap: swell, shrink, fade, 0.3 s each; tool 5 may be grabbed again once it is over.
inline constexpr double kOctopusTapStepSeconds = 0.3;
inline constexpr float kOctopusSwell = 1.2f;
inline constexpr float kEnableToolAfterTap = 0.9f;
// Each tapped octopus adds a sixth of the bar; above 94 the step is complete.
inline constexpr double kProgressPerOctopus = 16.67;
inline constexpr int kStep5Done = 94;
// A popped bubble fades out while it goes on rising.
inline constexpr double kBubblePopFadeSeconds = 0.5;
// Tap bursts sit above the held tools.
inline constexpr int kZTapBurst = 21;
inline constexpr int kZOctopusSpots = 0;
// Above the tools (z 20): the octopus the player must tap is never hidden by the held duck.
inline constexpr int kZOctopuses = 21;

}  // namespace wash
