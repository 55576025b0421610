#pragma once

#include <array>

#include "engine/core/color.h"
#include "wash/tools.h"

// What the paint patches look like; where each car's body, dirt layers and patches lie is its
// row of kCars (shell/car_table.h).
namespace wash {

// Patch images and tints, by patch 1..5.
inline constexpr auto kPatchImages = std::to_array<const char*>(
    {nullptr, "Color_Dirt1.png", "Color_Dirt1.png", "Color_Dirt1.png", "Color_Dirt2.png", "Color_Dirt2.png"});
static_assert(kPatchImages.size() == kPatchCount + 1, "kPatchImages needs one image per patch 1..kPatchCount");
inline constexpr engine::Color3B kPatchPink{228, 35, 137};
inline constexpr engine::Color3B kPatchGreen{0, 255, 0};
inline constexpr auto kPatchTints =
    std::to_array<engine::Color3B>({engine::Color3B{}, kPatchPink, kPatchGreen, kPatchGreen, kPatchGreen, kPatchPink});
static_assert(kPatchTints.size() == kPatchCount + 1, "kPatchTints needs one tint per patch 1..kPatchCount");

}  // namespace wash
