#pragma once

#include <array>

#include "engine/core/color.h"
#include "wash/tools.h"

// Where each car's body, dirt layers and paint patches lie (design units, in the car layer;
// the hit areas lie at the same points in the scene). Index 0 unused; cars and patches 1..5.
namespace wash {

struct CarDirtPoints {
  DesignOffset body;   // car body and water film
  DesignOffset dirt1;  // dirtLayer1 and carArea
  DesignOffset dirt2;  // dirtLayer2 and dirtLayer2Area
  DesignOffset dirt3;  // dirtLayer3 and dirtLayer3Area
};

inline constexpr std::array<CarDirtPoints, 6> kCarDirtPoints{{
    {},
    {{452, 389}, {457, 389}, {433, 363}, {455, 392}},
    {{466, 348}, {466, 346}, {492, 342}, {457, 349}},
    {{508, 374}, {511, 375}, {487, 350}, {503, 381}},
    {{484, 386}, {486, 385}, {535, 346}, {481, 390}},
    {{491, 387}, {497, 390}, {498, 386}, {499, 384}},
}};

using PatchPoints = std::array<DesignOffset, 6>;

// The paint patches colourDirt[1..5] of each car.
inline constexpr std::array<PatchPoints, 6> kPatchPoints{{
    {},
    {{{}, {332, 340}, {696, 295}, {489, 447}, {549, 319}, {361, 451}}},
    {{{}, {244, 310}, {708, 301}, {477, 431}, {324, 457}, {551, 305}}},
    {{{}, {300, 296}, {695, 301}, {535, 382}, {341, 452}, {451, 310}}},
    {{{}, {280, 303}, {389, 445}, {729, 312}, {567, 450}, {517, 317}}},
    {{{}, {290, 359}, {471, 476}, {614, 350}, {754, 417}, {446, 340}}},
}};

// Their hit areas colourDirtAreas[1..5], close to but not on the patch points. Car 4's areas 3
// and 4 are a mend: in the table this game was drawn from, area 3 was (561, 459) and area 4
// (726, 352), each over the other's patch (patch 3 at (729, 312), patch 4 at (567, 450)), so the
// mist cleared a patch the player was not touching and left the touched one. Swapped, each lies
// over its own patch, as on the other four cars.
inline constexpr std::array<PatchPoints, 6> kPatchAreaPoints{{
    {},
    {{{}, {327, 362}, {696, 314}, {513, 479}, {552, 321}, {362, 460}}},
    {{{}, {248, 348}, {713, 325}, {491, 467}, {323, 473}, {559, 309}}},
    {{{}, {316, 326}, {711, 319}, {537, 415}, {336, 453}, {442, 312}}},
    {{{}, {271, 333}, {386, 473}, {726, 352}, {561, 459}, {508, 326}}},
    {{{}, {299, 392}, {470, 498}, {609, 374}, {757, 414}, {443, 345}}},
}};

// Patch images and tints, by patch 1..5.
inline constexpr std::array<const char*, 6> kPatchImages{
    {nullptr, "Color_Dirt1.png", "Color_Dirt1.png", "Color_Dirt1.png", "Color_Dirt2.png", "Color_Dirt2.png"}};
inline constexpr engine::Color3B kPatchPink{228, 35, 137};
inline constexpr engine::Color3B kPatchGreen{0, 255, 0};
inline constexpr std::array<engine::Color3B, 6> kPatchTints{
    {engine::Color3B{}, kPatchPink, kPatchGreen, kPatchGreen, kPatchGreen, kPatchPink}};

}  // namespace wash
