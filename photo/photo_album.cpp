// The photo booth's album: the player pages through the photos of this run and the runs before
// (the numbered snapshots in the writable directory) with the big page buttons beside the photo
// on show or a swipe across it, shares any of them, and closes the album back to the camera.
#include <cmath>
#include <string>

#include "engine/action/actions.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "photo/camera_view.h"
#include "photo/camera_view_tables.h"
#include "photo/snapshot_files.h"
#include "shell/sound.h"

namespace {

using photo::kAlbumPoint;
using photo::kPageButtonOut;
using photo::kPageButtonUp;
using photo::kPagePopFrom;
using photo::kPagePopSeconds;
using photo::kSwipeDistance;

constexpr int kPageButtonZ = 1;

}  // namespace

void CameraView::buildAlbum() {
  albumButton = place("Photo_album.png", kAlbumPoint.x, kAlbumPoint.y, shell::ScaleKind::Mean);
  pages.refresh(engine::Director::instance().fileUtils().writablePath());
  // Nothing to page through yet: the album shows once there is a photo.
  albumButton->setOpacity(pages.empty() ? 0 : 255);
}

void CameraView::onAlbumTapped() {
  pages.refresh(engine::Director::instance().fileUtils().writablePath());
  if (pages.empty()) return;
  runPressPulse(albumButton);
  shell::playSoundEffect("tapbutton.mp3");
  // As while a snapshot is on show: the scene's buttons wait until the album is closed.
  setButtonsOpacity(254);
  showPhoto(snapshots::snapshotPath(pages.shown()));
}

void CameraView::pagePhoto(int towardsNewer) {
  const int before = pages.shown();
  if (towardsNewer > 0) {
    pages.newer();
  } else {
    pages.older();
  }
  if (pages.shown() == before) return;
  shell::playSoundEffect("tapbutton.mp3");
  const std::string earlier = shownPhotoPath;
  showPhoto(snapshots::snapshotPath(pages.shown()), kPagePopFrom);
  // The page left is not on show any more: its pixels need not stay in the cache.
  if (!earlier.empty() && earlier != shownPhotoPath) engine::Director::instance().textureCache().remove(earlier);
}

void CameraView::layOutPageButtons() {
  const engine::Size size = photo->contentSize();
  if (olderButton == nullptr) {
    auto older = engine::Sprite::create("Photo_page.png");
    older->setFlippedX(true);
    olderButton = photo->addChild(std::move(older), kPageButtonZ);
    newerButton = photo->addChild(engine::Sprite::create("Photo_page.png"), kPageButtonZ);
  }
  // Beside the photo, in the margin its pop leaves, as large as the scene's other buttons.
  olderButton->setPosition(-kPageButtonOut * size.width, kPageButtonUp * size.height);
  newerButton->setPosition((1.0f + kPageButtonOut) * size.width, kPageButtonUp * size.height);
  for (engine::Sprite* button : {olderButton, newerButton}) button->setScale(photoButtonScale());
  olderButton->setVisible(pages.hasOlder());
  newerButton->setVisible(pages.hasNewer());
}

bool CameraView::pageButtonTouch(engine::Vec2 onPhoto) {
  if (!photoOnShow || olderButton == nullptr) return false;
  if (olderButton->isVisible() && olderButton->boundingBox().containsPoint(onPhoto)) {
    pagePhoto(-1);
    return true;
  }
  if (newerButton->isVisible() && newerButton->boundingBox().containsPoint(onPhoto)) {
    pagePhoto(+1);
    return true;
  }
  return false;
}

void CameraView::beginSwipe(const engine::Touch& touch) {
  swipeArmed = photoOnShow && photo != nullptr && photo->boundingBox().containsPoint(convertToNodeSpace(touch.location));
  swipeStart = touch.location;
}

void CameraView::endSwipe(const engine::Touch& touch) {
  if (!swipeArmed || !photoOnShow) return;
  swipeArmed = false;
  const engine::Vec2 way = touch.location - swipeStart;
  // A sideways stroke of some length: the finger pulls the next page in from the side it
  // leaves, so a stroke to the right brings the older photo, to the left the newer one.
  if (std::abs(way.x) < kSwipeDistance * SCALE_RATIO_X || std::abs(way.x) < 2.0f * std::abs(way.y)) return;
  pagePhoto(way.x > 0 ? -1 : +1);
}
