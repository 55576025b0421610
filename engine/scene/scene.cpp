/*
 * Sizes scenes and layers to the director's visible size, with a centred anchor that their
 * position ignores.
 */
#include "engine/scene/scene.h"

#include "engine/director.h"

namespace engine {

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().visibleSize());
}

const char* Scene::rootLayerClassName() {
  const auto& list = children();
  return list.empty() ? className() : list.front()->className();
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().visibleSize());
}

bool Layer::init() {
  // Read again, so a layer built before the visible size changed takes the current one.
  setContentSize(Director::instance().visibleSize());
  return true;
}

}  // namespace engine
