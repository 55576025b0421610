#pragma once

#include <array>

// The game's content counts: how many cars, tools and paint patches there are. Every per-car,
// per-tool and per-patch array, loop and limit is sized by them. The arrays are 1-based, as the
// game numbers its cars, tools and patches: index 0 is unused.
//
// Adding a sixth car: raise kCarCount, add the car's row to kCars (shell/car_table.h; the art
// generator reads the same rows), give the car its drawing in assets/glimmora_assets/cars.py and
// its dirt in dirt.py; the selection screen and the photo booth browse to it by the count.
// Adding an eleventh tool: raise kToolCount, add its row to kTools (wash/tools.h), write its file
// under wash/tools/ with its make function (wash/tools/wash_tool.h, wash/tools/wash_tool.cpp)
// and list the file in the build, and draw its art in assets/glimmora_assets/tools.py. wash/README.md
// spells both out. A table with a row too many or too few stops the build (static_assert).
namespace shell {

inline constexpr int kCarCount = 5;
inline constexpr int kToolCount = 10;
inline constexpr int kPatchCount = 5;

// One T per car 1..kCarCount, per tool 1..kToolCount, per paint patch 1..kPatchCount; [0] unused.
template <class T>
using PerCar = std::array<T, kCarCount + 1>;
template <class T>
using PerTool = std::array<T, kToolCount + 1>;
template <class T>
using PerPatch = std::array<T, kPatchCount + 1>;

// True for the number of a car that exists (CARNO may hold 0, "no car chosen").
constexpr bool isCar(int car) { return car >= 1 && car <= kCarCount; }
// True for the number of a tool that exists.
constexpr bool isTool(int tool) { return tool >= 1 && tool <= kToolCount; }

}  // namespace shell
