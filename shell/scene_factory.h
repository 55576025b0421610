#pragma once

#include <memory>

#include "engine/scene/scene.h"

// How every scene class of the game is made: `create` builds the root layer and runs its
// set-up, handing it back only when the set-up succeeded; `createScene` wraps it in a scene.
namespace shell {

// Builds a `T` with all members at their zero values and runs `T::init`; null when it fails.
template <class T>
std::unique_ptr<T> createLayer() {
  auto layer = std::make_unique<T>();
  if (!layer->init()) return nullptr;
  return layer;
}

// An empty scene holding the layer made by `T::create` as its only child, at z 0.
template <class T>
std::unique_ptr<engine::Scene> createSceneOf() {
  auto scene = std::make_unique<engine::Scene>();
  if (auto layer = T::create()) scene->addChild(std::move(layer), 0);
  return scene;
}

}  // namespace shell
