#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>
#include <string>

#include "engine/input.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "shell/catalogue.h"
#include "shell/design_layer.h"

// The photo booth, the last stop of a wash: the washed car slides in, the camera button saves
// a framed snapshot as a numbered PNG and shows it with share and close buttons, the level
// button goes back to car selection through the loading screen, and more games wobbles.
class CameraView : public shell::DesignLayer {
 public:
  static std::unique_ptr<CameraView> create();
  static std::unique_ptr<engine::Scene> createScene();
  // Every image the scene shows from its start, for decoding ahead (see TextureCache::prefetch).
  static std::vector<std::string> imageFiles();
  const char* className() const override { return "CameraView"; }
  // Leaving the photo booth: the texture cache lets go of the snapshot on show (snapshot.cpp).
  ~CameraView() override;
  bool init() override;

  // Claims every touch and runs the button tests in order: more games, level, camera, then,
  // once a snapshot exists, share and close.
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  // The back key goes straight to car selection, fade 0.5 s.
  void onKeyReleased(engine::KeyCode key);

  // The next frame after a camera tap: draws the scene with the frame overlay (no buttons, no
  // flash, no photo) into an off-screen image and saves it as snapshot SNAP + 1. With SNAP at
  // the last number there is none left: one error line, nothing saved, the buttons enabled.
  void createScreenshot(float dt);
  // 0.5 s after the capture (or at its save's report, if that comes later): shows snapshot SNAP
  // as `photo` with its share and close buttons, and plays the camera's sound.
  void setFrame(float dt);

  engine::Sprite* background = nullptr;
  // Indexed by car number 1..kCarCount; index 0 is unused.
  shell::PerCar<engine::Sprite*> carSprites{};
  // Opacity 255 = enabled, 254 = disabled while a snapshot is taken or shown (all three buttons).
  engine::Sprite* moreGamesButton = nullptr;
  engine::Sprite* levelButton = nullptr;
  engine::Sprite* cameraButton = nullptr;
  // Shown only while a snapshot is drawn, so never on screen.
  engine::Sprite* photoFrame = nullptr;
  engine::Sprite* flash = nullptr;
  // The snapshot on display; null until the first one of the visit.
  engine::Sprite* photo = nullptr;
  // Children of `photo`.
  engine::Sprite* shareButton = nullptr;
  engine::Sprite* closeButton = nullptr;

 private:
  void startMoreGamesWobble();
  // The 0.4 s + 0.4 s press of the more-games and level buttons.
  void runPressPulse(engine::Sprite* button);
  void setButtonsOpacity(std::uint8_t opacity);
  // The scale of share and close in the photo's space that shows them at the mean scale of a
  // button once the photo has settled at its own scale.
  float photoButtonScale() const;
  // The render target's report: shows the snapshot, or says it failed and enables the buttons.
  void snapshotSaved(bool ok, const std::string& path);
  void onShareTapped();
  void onCloseTapped();

  // The image being saved; it lives until its save has finished.
  std::unique_ptr<engine::RenderTarget> snapshotTarget;
  // The latest capture's file is saved; its half second since the capture has passed.
  bool snapshotSavedOk = false;
  bool snapshotDue = false;
};
