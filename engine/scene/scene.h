#pragma once

#include "engine/scene/node.h"

namespace engine {

// The root of what the director shows; covers the visible size.
class Scene : public Node {
 public:
  Scene();
  const char* className() const override { return "Scene"; }
  // Name of the class of the first child, the scene's root layer ("Scene" when empty).
  const char* rootLayerClassName();
};

// A full-screen container: covers the visible size, positioned by its bottom-left corner.
class Layer : public Node {
 public:
  Layer();
  const char* className() const override { return "Layer"; }
  // The layer's own set-up, run first by every game scene; false when it cannot be made.
  virtual bool init();
};

}  // namespace engine
