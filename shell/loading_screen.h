#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "shell/design_layer.h"

// The screen between scenes: a bar that fills in ten seconds while a small car rides the end of
// its fill, then a fade into the scene that LEVELNO names.
class LoadingScreen : public shell::DesignLayer {
 public:
  static std::unique_ptr<LoadingScreen> create();
  static std::unique_ptr<engine::Scene> createScene();
  // Every image the screen shows, for decoding ahead of a visit (see TextureCache::prefetch):
  // a scene may leave for it in the frame of a tap.
  static std::vector<std::string> imageFiles();
  const char* className() const override { return "LoadingScreen"; }
  bool init() override;

  // The tick, every 0.1 s: one percent more, and the car on its way to the fill's new end.
  void loadingProcess(float dt);
  // The x of the fill's right end in the layer's points (the bar's left end while it is empty).
  float fillEnd() const;
  // The router, once the bar is full: on to the scene whose route has LEVELNO's code (1 car
  // selection, 2 car wash, 3 photo); else stay. Builds nothing while another scene change is
  // pending or fading. Every scene may come back here, so this screen's own images are kept
  // (or decoded ahead) for the next visit.
  void replaceScreen(float dt);

  engine::Sprite* background = nullptr;
  engine::Sprite* loadingLabel = nullptr;
  std::array<engine::Sprite*, 3> loadingDots{};
  engine::Sprite* barFrame = nullptr;
  engine::ProgressBar* progressBar = nullptr;
  engine::Sprite* loadingCar = nullptr;
};
