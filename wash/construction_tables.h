#pragma once

#include <array>

#include "wash/tools.h"

// Where the wash keeps what it does not show yet, and the bubbles' home points (design units).
namespace wash {

inline constexpr int kMaskDotCount = 150;  // dots made
inline constexpr int kCoverageDots = 92;   // dots placed on the car and counted
inline constexpr int kBubbleCount = 14;

inline constexpr DesignOffset kDotParking{15000, 122200};
inline constexpr DesignOffset kProbeParking{150000, 200000};
inline constexpr DesignOffset kStarEmitterParking{150000, 120000};
inline constexpr DesignOffset kSparkleHidden{639, -1200};
inline constexpr DesignOffset kBubbleHomeParking{150000, 12000};
// Where every car layer, dirt sprite, hit area and patch starts.
inline constexpr DesignOffset kCarLayerStart{-512, 384};
inline constexpr DesignOffset kDirtStart{-512, 220};
// The selected car's layer slides here in 1 s.
inline constexpr DesignOffset kCarLayerOnScreen{512, 384};
inline constexpr double kCarSlideSeconds = 1.0;
// The step bar and its frame.
inline constexpr DesignOffset kProgressBarPoint{52, 391};
inline constexpr double kBarGrowDelay = 0.9;
inline constexpr double kBarGrowSeconds = 0.1;

// z-orders under the scene's root layer.
inline constexpr int kZBubbleHomes = -15;
inline constexpr int kZDirtLayer2Area = -3;
inline constexpr int kZCarArea = -2;
inline constexpr int kZDirtLayer3Area = -1;
inline constexpr int kZMaskDots = 2;
inline constexpr int kZColourDirtAreas = 3;
inline constexpr int kZShineTrail = 9;
inline constexpr int kZSparkles = 10;
inline constexpr int kZBubbles = 15;
inline constexpr int kZProbe = 20;

// Home points of the fourteen bubbles the foam releases (index 0 unused).
inline constexpr std::array<DesignOffset, kBubbleCount + 1> kBubblePoints{{
    {0, 0},
    {135, 314},
    {437, 317},
    {887, 321},
    {672, 344},
    {423, 576},
    {640, 521},
    {290, 470},
    {725, 251},
    {175, 288},
    {154, 570},
    {529, 449},
    {763, 480},
    {484, 230},
    {313, 353},
}};

}  // namespace wash
