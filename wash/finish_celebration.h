#pragma once

#include <array>

#include "engine/core/color.h"
#include "shell/design_layer.h"

namespace engine {
class Node;
}

// What a finished wash shows while the next button comes in: the car bounces on its wheels, a
// band of light sweeps across it and a little crowd cheers as it lands (the big confetti is the
// wash's own full-screen burst). About 2.1 s in all; it changes nothing the wash keeps.
namespace wash {

// The car's hop heights in design units and their times, largest first.
inline constexpr float kBounceHeights[] = {46, 22, 8};
inline constexpr double kBounceUpSeconds[] = {0.16, 0.12, 0.08};
// The shine starts after the first hop, crosses the car and fades out.
inline constexpr double kSweepDelay = 0.3;
inline constexpr double kSweepSeconds = 1.4;
inline constexpr double kSweepFadeSeconds = 0.4;
// Half the sweep's path, design units either side of the car's centre.
inline constexpr float kSweepHalfPath = 470;
inline constexpr float kSweepTurn = 18;
inline constexpr std::uint8_t kSweepOpacity = 210;
inline constexpr int kZSweep = 9;  // over the car, under the sparkles and the tools
inline constexpr const char* kSweepImage = "Shine_sweep.png";
inline constexpr const char* kCheer = "Finish_cheer.mp3";

// The big confetti's colours: the hues of the game's palette (its red, orange, yellow, green,
// aqua, blue, purple and pink) at full saturation and brightness, each piece one of them.
inline constexpr std::array<engine::Color3B, 8> kConfettiHues{{
    {255, 7, 0}, {255, 122, 0}, {255, 193, 0}, {0, 255, 54}, {0, 255, 231}, {0, 115, 255}, {113, 0, 255}, {255, 0, 112}}};
// The confetti stays this opaque at least while it falls (its description fades it no lower).
inline constexpr float kConfettiLeastAlpha = 0.6f;

// Starts the celebration in `wash` (the scene's design layer): `car` is the finished car's
// layer, resting at design point `carAt`. The sweep takes itself out when it is done.
void celebrateFinish(shell::DesignLayer& wash, engine::Node& car, float carAtX, float carAtY);

}  // namespace wash
