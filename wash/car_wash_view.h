#pragma once

#include <memory>

#include "engine/scene/scene.h"

// The car wash. For now a plain stand-in scene that the loading screen can route to; the wash
// itself is built on top of this class.
class CarWashView : public engine::Layer {
 public:
  static std::unique_ptr<CarWashView> create();
  static std::unique_ptr<engine::Scene> createScene();
  const char* className() const override { return "CarWashView"; }
  bool init() override;
};
