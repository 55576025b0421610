#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Every position is authored for a 1024 x 768 screen and scaled to the visible size.
namespace shell {

inline constexpr float kDesignWidth = 1024.0f;
inline constexpr float kDesignHeight = 768.0f;

// The two scale factors a scene reads from the visible size at the start of its set-up.
struct ScaleRatios {
  float x = 1.0f;  // visible width / 1024
  float y = 1.0f;  // visible height / 768

  // The uniform scale of buttons.
  float mean() const { return (x + y) / 2.0f; }
  // A design point multiplied into visible points.
  engine::Vec2 point(float designX, float designY) const { return {designX * x, designY * y}; }
};

// Reads the director's visible size now.
ScaleRatios currentScaleRatios();

// Adds the image `file` to `parent` at design point (x, y), drawn at the screen scale.
engine::Sprite* addScreenScaled(engine::Node& parent, const std::string& file, float x, float y,
                                const ScaleRatios& ratios, int z = 0);
// Adds the image `file` to `parent` at design point (x, y), drawn at the mean scale (buttons).
engine::Sprite* addButton(engine::Node& parent, const std::string& file, float x, float y, const ScaleRatios& ratios,
                          int z = 0);

}  // namespace shell
