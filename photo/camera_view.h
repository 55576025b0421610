#pragma once

#include <memory>

#include "engine/scene/scene.h"

// The photo booth. For now a plain stand-in scene that the loading screen can route to; the
// photo scene itself is built on top of this class.
class CameraView : public engine::Layer {
 public:
  static std::unique_ptr<CameraView> create();
  static std::unique_ptr<engine::Scene> createScene();
  const char* className() const override { return "CameraView"; }
  bool init() override;
};
