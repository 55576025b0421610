#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "photo/photo_pages.h"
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
  // flash, no photo) into an off-screen image and saves it under the first free number after
  // SNAP (from 1 again past the last), never over a file; SNAP becomes the number taken. With
  // no free number within reach: one error line, nothing saved, the buttons enabled.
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
  // The album of earlier photos (photo_album.cpp): its button (opacity 0 while there is no photo,
  // else enabled and disabled with the other three), and the page buttons beside the photo on
  // show, children of `photo`, each shown while there is a photo on its side.
  engine::Sprite* albumButton = nullptr;
  engine::Sprite* olderButton = nullptr;
  engine::Sprite* newerButton = nullptr;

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
  // Puts the photo at `path` on show in `photo` (made on first use, sized in this screen's points
  // whatever its pixels) with its share, close and page buttons, popping in from `popFrom` times its resting scale
  // (photo_album.cpp lays out the page buttons).
  void showPhoto(const std::string& path, float popFrom = 0.0f);

  // --- the album (photo_album.cpp) ---
  void buildAlbum();
  void onAlbumTapped();
  // One page older (-1) or newer (+1), with its sound; nothing at either end.
  void pagePhoto(int towardsNewer);
  void layOutPageButtons();
  // A tap on a shown page button at `onPhoto` (in the photo's space) pages; true when it did.
  bool pageButtonTouch(engine::Vec2 onPhoto);
  // A touch that begins on the photo on show and ends well to one side pages that way.
  void beginSwipe(const engine::Touch& touch);
  void endSwipe(const engine::Touch& touch);

  // The image being saved; it lives until its save has finished.
  std::unique_ptr<engine::RenderTarget> snapshotTarget;
  // The latest capture's file is saved; its half second since the capture has passed.
  bool snapshotSavedOk = false;
  bool snapshotDue = false;
  // The photos in the writable directory and the one on show (its path, "" for none).
  photo::PhotoPages pages;
  std::string shownPhotoPath;
  // A photo is on show (from its pop until its close).
  bool photoOnShow = false;
  bool swipeArmed = false;
  engine::Vec2 swipeStart;
};
