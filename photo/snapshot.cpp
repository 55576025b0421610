// The camera's snapshot: drawn, saved, shown, shared and closed.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/scene/node_handle.h"
#include "engine/texture.h"
#include "photo/camera_view.h"
#include "photo/camera_view_tables.h"
#include "photo/snapshot_files.h"
#include "photo/snapshot_pixels.h"
#include "shell/back_key.h"
#include "shell/design_space.h"
#include "shell/globals.h"
#include "shell/host_bridge.h"
#include "shell/settings.h"
#include "shell/sound.h"

namespace {

constexpr const char* kShareTitle = "Glimmora";

using photo::kCloseInset;
using photo::kFlashFadeSeconds;
using photo::kPhotoParkedX;
using photo::kPhotoParkSeconds;
using photo::kPhotoPoint;
using photo::kPhotoPopSeconds;
using photo::kPhotoScale;
using photo::kShareY;

constexpr std::uint8_t kFlashOpacity = 250;
constexpr int kPhotoZ = 100;
constexpr int kPhotoButtonZ = 1;
// Share breathes: two half-second scale-tos to 1.0 and a one-second rest.
constexpr float kShareScale = 1.0f;  // of the photo buttons' scale
constexpr double kShareBreathSeconds = 0.5;
constexpr double kShareRestSeconds = 1.0;
// A share tap presses it to 0.9, then leaves it at 0.8 (of the photo buttons' scale).
constexpr float kSharePressScale = 0.9f;
constexpr float kSharePressedScale = 0.8f;
constexpr double kSharePressSeconds = 0.1;
constexpr double kShareHideSeconds = 0.1;

// The photo in points: the design's area on this screen, as the camera frames it.
engine::Size photoPoints(float ratioX, float ratioY) {
  return {std::floor(shell::kDesignWidth * ratioX), std::floor(shell::kDesignHeight * ratioY)};
}

}  // namespace

CameraView::~CameraView() {
  // No scene shows a snapshot again once its visit is over, and each visit's names are new:
  // kept, the cache would hold a screen's worth of pixels for every visit of the run.
  if (photo != nullptr && photo->texture())
    engine::Director::instance().textureCache().remove(photo->texture()->path());
}

float CameraView::photoButtonScale() const { return meanScale() / kPhotoScale; }

void CameraView::createScreenshot(float) {
  // Laid out in points as on screen, drawn at the screen's own pixels with the art it shows.
  engine::Director& director = engine::Director::instance();
  const engine::Size points = photoPoints(SCALE_RATIO_X, SCALE_RATIO_Y);
  const photo::SnapshotPixels pixels =
      photo::snapshotPixels(points, director.pixelsPerPoint(), director.textureCache().density());
  std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(points, pixels.width, pixels.height);
  if (target) {
    const engine::Size visible = director.visibleSize();
    target->setPosition(visible.width / 2.0f, visible.height / 2.0f);
  }

  // The picture is the backdrop, the car wherever it is, and the frame on top: no buttons, no
  // flash, and no earlier photo, which may still be sliding out after a close.
  photoFrame->setVisible(true);
  for (engine::Sprite* hidden : {flash, cameraButton, moreGamesButton, levelButton, albumButton})
    hidden->setVisible(false);
  if (photo != nullptr) photo->setVisible(false);

  // The number is taken when the file is written, not now: another game saving into the same
  // folder may take the next one first, and then this photo takes the one after.
  const int after = SNAP;
  if (target) {
    target->begin();
    visit();
    target->end();
  }

  photoFrame->setVisible(false);
  flash->setVisible(true);
  flash->setOpacity(kFlashOpacity);
  flash->runAction(engine::sequence(engine::fadeTo(kFlashFadeSeconds, 0)));
  // Back in sight, but still disabled (254) until the snapshot is closed.
  for (engine::Sprite* shown : {cameraButton, moreGamesButton, levelButton, albumButton}) shown->setVisible(true);
  if (photo != nullptr) photo->setVisible(true);

  if (!target) {
    snapshotSaved(false, snapshots::snapshotPath(after + 1));
    return;
  }
  // On show half a second after the capture, as the flash has faded; a save still running then
  // delays it to its report, since only a saved file can be shown and shared.
  snapshotSavedOk = false;
  snapshotDue = false;
  scheduleOnce(
      "setFrame",
      [this](float dt) {
        snapshotDue = true;
        if (snapshotSavedOk) setFrame(dt);
      },
      static_cast<float>(photo::kPhotoShowDelay));
  // The target stays until its save reports; the report may come after this scene has gone.
  // The photo on show is these very pixels, kept for it: the file is not decoded again.
  snapshotTarget = std::move(target);
  const engine::NodeHandle<CameraView> self(this);
  snapshotTarget->saveToNewFile([after](int attempt) { return snapshots::snapshotFileNameAfter(after, attempt); },
                                [self](bool ok, const std::string& path) {
                                  // The number stays the latest snapshot's even when the scene has gone.
                                  if (ok) SNAP = snapshots::snapshotNumberOf(path);
                                  if (CameraView* view = self.get()) {
                                    view->snapshotSaved(ok, path);
                                  } else if (ok) {
                                    // No booth to show the pixels kept for it.
                                    engine::Director::instance().textureCache().remove(path);
                                  }
                                },
                                true);
}

void CameraView::snapshotSaved(bool ok, const std::string& path) {
  snapshotTarget.reset();
  if (!ok) {
    unschedule("setFrame");
    // Nothing to show or share: the camera is ready for another try.
    engine::logError(shell::kLogTag, "snapshot \"%s\" was not saved; no photo to show", path.c_str());
    setButtonsOpacity(255);
    return;
  }
  snapshotSavedOk = true;
  if (snapshotDue) setFrame(0.0f);
}

void CameraView::setFrame(float) {
  shell::playSoundEffect("camera_sound.mp3");
  // The new snapshot is the album's newest page.
  pages.refresh(engine::Director::instance().fileUtils().writablePath());
  pages.show(SNAP);
  showPhoto(snapshots::snapshotPath(SNAP));
}

void CameraView::showPhoto(const std::string& path, float popFrom) {
  if (photo == nullptr) {
    photo = place(path, kPhotoPoint.x, kPhotoPoint.y, shell::ScaleKind::Screen, kPhotoZ);
    closeButton = photo->addChild(engine::Sprite::create("CameraClose.png"), kPhotoButtonZ);
    shareButton = photo->addChild(engine::Sprite::create("share.png"), kPhotoButtonZ);
  } else {
    // The earlier snapshot is not shown again: let the cache drop its image (a screen's worth
    // of pixels for every photo of the run otherwise).
    const std::string earlier = photo->texture() ? photo->texture()->path() : std::string{};
    photo->setTexture(path);
    if (!earlier.empty() && earlier != path) engine::Director::instance().textureCache().remove(earlier);
    photo->setPosition(design(kPhotoPoint.x, kPhotoPoint.y));
  }
  // Its size in points, not pixels: a photo taken at twice the pixels (or on another screen, an
  // earlier run's in the album) shows as large as one of this screen's own.
  if (const std::shared_ptr<engine::Texture>& texture = photo->texture()) {
    photo->setContentSize(
        photo::photoShownSize({static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                              photoPoints(SCALE_RATIO_X, SCALE_RATIO_Y)));
  }
  shownPhotoPath = path;
  photoOnShow = true;
  // Close at the top-right corner, share at the bottom middle, in the photo's own space.
  const engine::Size size = photo->contentSize();
  closeButton->setPosition(size.width - kCloseInset, size.height - kCloseInset);
  closeButton->setScale(photoButtonScale());
  shareButton->setPosition(size.width / 2.0f, kShareY);
  shareButton->setScale(photoButtonScale());
  layOutPageButtons();

  photo->stopAllActions();
  if (popFrom > 0.0f) {
    // A page turned: the next photo pops in from a little smaller.
    photo->setScale(popFrom * kPhotoScale);
    photo->runAction(engine::easeBackOut(engine::scaleTo(photo::kPagePopSeconds, kPhotoScale)));
  } else {
    photo->runAction(engine::sequence(engine::easeBackOut(engine::scaleTo(kPhotoPopSeconds, kPhotoScale))));
  }
  // One breathing loop on the share button, however many snapshots a visit takes.
  shareButton->stopAllActions();
  const float breath = kShareScale * photoButtonScale();
  shareButton->runAction(engine::repeatForever(engine::sequence(engine::scaleTo(kShareBreathSeconds, breath),
                                                                engine::scaleTo(kShareBreathSeconds, breath),
                                                                engine::delayTime(kShareRestSeconds))));
}

void CameraView::onShareTapped() {
  shell::playSoundEffect("tapbutton.mp3");
  // The photo on show, whichever page of the album it is.
  const std::string path = shownPhotoPath.empty() ? snapshots::snapshotPath(SNAP) : shownPhotoPath;
  shell::shareOnFacebook(kShareTitle, shell::kStorePageLink, "", "", path);
  const float scale = photoButtonScale();
  shareButton->runAction(engine::sequence(engine::scaleTo(kSharePressSeconds, kSharePressScale * scale),
                                          engine::scaleTo(kSharePressSeconds, kSharePressedScale * scale)));
}

void CameraView::onCloseTapped() {
  shell::playSoundEffect("closecamera.mp3");
  shareButton->runAction(engine::sequence(engine::scaleTo(0.0, 0.0f), engine::scaleTo(kShareHideSeconds, 0.0f)));
  setButtonsOpacity(255);
  photoOnShow = false;
  photo->runAction(
      engine::easeBackOut(engine::moveTo(kPhotoParkSeconds, {kPhotoParkedX * SCALE_RATIO_X, photo->position().y})));
}
