#pragma once

#include <array>

// The game's content counts: how many cars, tools and paint patches there are. Every per-car,
// per-tool and per-patch array, loop and limit is sized by them. The arrays are 1-based, as the
// game numbers its cars, tools and patches: index 0 is unused.
//
// Adding a car or a tool is its count here, its row (kCars in shell/car_table.h, kTools in
// wash/tools.h), its drawing in assets/, and, for a tool, its file under wash/tools/: wash/README.md
// lists them. A table with a row too many or too few stops the build (static_assert).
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
