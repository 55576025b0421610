// The camera's snapshot: drawn, saved, shown, shared and closed.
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
  return {static_cast<float>(static_cast<int>(shell::kDesignWidth * ratioX)),
          static_cast<float>(static_cast<int>(shell::kDesignHeight * ratioY))};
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
  if (SNAP >= snapshots::kLastSnapshotNumber) {
    // Every number up to the last is taken (by this run or an earlier one): a new snapshot
    // would overwrite one, so none is saved and the booth plays on.
    engine::logError(shell::kLogTag, "no snapshot number is left after %d; the snapshot is not saved", SNAP);
    setButtonsOpacity(255);
    return;
  }
  // Laid out in points as on screen, drawn at the screen's own pixels with the art it shows.
  const engine::Size points = photoPoints(SCALE_RATIO_X, SCALE_RATIO_Y);
  const photo::SnapshotPixels pixels =
      photo::snapshotPixels(points, engine::Director::instance().pixelsPerPoint());
  std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(points, pixels.width, pixels.height);
  if (target) {
    const engine::Size visible = engine::Director::instance().visibleSize();
    target->setPosition(visible.width / 2.0f, visible.height / 2.0f);
  }

  // The picture is the backdrop, the car wherever it is, and the frame on top: no buttons, no
  // flash, and no earlier photo, which may still be sliding out after a close.
  photoFrame->setVisible(true);
  for (engine::Sprite* hidden : {flash, cameraButton, moreGamesButton, levelButton}) hidden->setVisible(false);
  if (photo != nullptr) photo->setVisible(false);

  ++SNAP;
  const std::string fileName = snapshots::snapshotFileName(SNAP);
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
  for (engine::Sprite* shown : {cameraButton, moreGamesButton, levelButton}) shown->setVisible(true);
  if (photo != nullptr) photo->setVisible(true);

  if (!target) {
    snapshotSaved(false, snapshots::snapshotPath(SNAP));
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
  snapshotTarget = std::move(target);
  const engine::NodeHandle<CameraView> self(this);
  snapshotTarget->saveToFile(fileName, [self](bool ok, const std::string& path) {
    if (CameraView* view = self.get()) view->snapshotSaved(ok, path);
  });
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
  const std::string path = snapshots::snapshotPath(SNAP);
  if (photo == nullptr) {
    photo = place(path, kPhotoPoint.x, kPhotoPoint.y, shell::ScaleKind::Screen, kPhotoZ);
    // The file may hold more pixels than points: it shows the size of the area it took.
    photo->setContentSize(photoPoints(SCALE_RATIO_X, SCALE_RATIO_Y));
    const engine::Size size = photo->contentSize();
    auto close = engine::Sprite::create("CameraClose.png");
    close->setPosition(size.width - kCloseInset, size.height - kCloseInset);
    close->setScale(photoButtonScale());
    closeButton = photo->addChild(std::move(close), kPhotoButtonZ);
    auto share = engine::Sprite::create("share.png");
    share->setPosition(size.width / 2.0f, kShareY);
    share->setScale(photoButtonScale());
    shareButton = photo->addChild(std::move(share), kPhotoButtonZ);
  } else {
    // The earlier snapshot is not shown again: let the cache drop its image (a screen's worth
    // of pixels for every photo of the run otherwise).
    const std::string earlier = photo->texture() ? photo->texture()->path() : std::string{};
    photo->setTexture(path);
    photo->setContentSize(photoPoints(SCALE_RATIO_X, SCALE_RATIO_Y));
    if (!earlier.empty() && earlier != path) engine::Director::instance().textureCache().remove(earlier);
    photo->setPosition(design(kPhotoPoint.x, kPhotoPoint.y));
  }
  photo->stopAllActions();
  photo->runAction(engine::sequence(engine::easeBackOut(engine::scaleTo(kPhotoPopSeconds, kPhotoScale))));
  // One breathing loop on the share button, however many snapshots a visit takes.
  shareButton->stopAllActions();
  const float breath = kShareScale * photoButtonScale();
  shareButton->runAction(engine::repeatForever(engine::sequence(engine::scaleTo(kShareBreathSeconds, breath),
                                                                engine::scaleTo(kShareBreathSeconds, breath),
                                                                engine::delayTime(kShareRestSeconds))));
}

void CameraView::onShareTapped() {
  shell::playSoundEffect("tapbutton.mp3");
  shell::shareOnFacebook(kShareTitle, shell::kStorePageLink, "", "", snapshots::snapshotPath(SNAP));
  const float scale = photoButtonScale();
  shareButton->runAction(engine::sequence(engine::scaleTo(kSharePressSeconds, kSharePressScale * scale),
                                          engine::scaleTo(kSharePressSeconds, kSharePressedScale * scale)));
}

void CameraView::onCloseTapped() {
  shell::playSoundEffect("closecamera.mp3");
  shareButton->runAction(engine::sequence(engine::scaleTo(0.0, 0.0f), engine::scaleTo(kShareHideSeconds, 0.0f)));
  setButtonsOpacity(255);
  photo->runAction(
      engine::easeBackOut(engine::moveTo(kPhotoParkSeconds, {kPhotoParkedX * SCALE_RATIO_X, photo->position().y})));
}
