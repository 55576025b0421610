#pragma once

#include "engine/scene/node.h"

namespace storm {

// The box of `node`'s content in world points, through all its parents.
inline engine::Rect worldBox(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  return node.nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

// The middle of `node`'s box in world points: where a finger taps it.
inline engine::Vec2 centreOf(const engine::Node& node) {
  const engine::Rect box = worldBox(node);
  return {box.midX(), box.midY()};
}

}  // namespace storm
