#pragma once

#include "engine/core/geometry.h"

// Every position is authored for a 1024 x 768 screen and scaled to the visible size by the
// scene's ratios (shell::DesignLayer).
namespace shell {

inline constexpr float kDesignWidth = 1024.0f;
inline constexpr float kDesignHeight = 768.0f;

// Where a design point lies in points of the `visible` size: scaled by the scene's ratios, as a
// touch the player makes there arrives.
inline engine::Vec2 designToPoints(engine::Vec2 design, engine::Size visible) {
  return {design.x * (visible.width / kDesignWidth), design.y * (visible.height / kDesignHeight)};
}

// The design point of a point of the `visible` size: the other way.
inline engine::Vec2 pointsToDesign(engine::Vec2 points, engine::Size visible) {
  return {points.x / (visible.width / kDesignWidth), points.y / (visible.height / kDesignHeight)};
}

}  // namespace shell
