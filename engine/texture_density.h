#pragma once

#include <string>

namespace engine {

// The game's images come at two densities: the design's own (1 pixel a design point) and
// twice that each way, as "name@2x.png" beside "name.png", the same size in points. A screen
// where a design point covers more than this many pixels gets the 2x set: below it, 1x art
// scaled up looks as sharp as the 2x set scaled down, for a quarter of the memory.
inline constexpr float kSharpArtFrom = 1.25f;

// The art density, 1 or 2, for a screen where one design point covers `pixelsPerPoint` pixels.
int artDensityFor(float pixelsPerPoint);

// The file of the 2x rendering of image `name`: "car1@2x.png" for "car1.png", "dir/a@2x.png"
// for "dir/a.png"; "" for a name with no extension or one that names a 2x file already.
std::string sharpFileName(const std::string& name);

}  // namespace engine
