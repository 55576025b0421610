#pragma once

// The photo booth at the end of the play-test: the camera, the snapshot on show, share and
// close, each tapped where the photo scene's own tables put it.

#include <string>

#include "engine/core/geometry.h"
#include "photo/camera_view_tables.h"
#include "play_timeline.h"
#include "shell/design_space.h"

namespace wash_play {

// The visible size the scripts are played at (`glimmora --size 512x384`). The share and close
// buttons ride on the snapshot, whose pop-down scale is its own and not the screen's, so their
// design points hold for this size only.
inline constexpr engine::Size kScriptSize{512, 384};

// The snapshot's size in points at the visible size `visible`: the design size times the scale
// ratios, each side truncated.
inline engine::Size snapshotSize(engine::Size visible) {
  const float sx = visible.width / shell::kDesignWidth;
  const float sy = visible.height / shell::kDesignHeight;
  return {static_cast<float>(static_cast<int>(shell::kDesignWidth * sx)),
          static_cast<float>(static_cast<int>(shell::kDesignHeight * sy))};
}

// Where the point `local` of the snapshot on show (in its own unscaled space, origin at its
// bottom-left corner) lies in design units at the visible size `visible`, once the snapshot has
// popped down to its scale.
inline engine::Vec2 onShownPhoto(engine::Size visible, engine::Vec2 local) {
  const float sx = visible.width / shell::kDesignWidth;
  const float sy = visible.height / shell::kDesignHeight;
  const engine::Size size = snapshotSize(visible);
  const float worldX = photo::kPhotoPoint.x * sx + (local.x - size.width / 2.0f) * photo::kPhotoScale;
  const float worldY = photo::kPhotoPoint.y * sy + (local.y - size.height / 2.0f) * photo::kPhotoScale;
  return {worldX / sx, worldY / sy};
}

// The middles of the share button (bottom middle) and the close button (top-right corner).
inline engine::Vec2 sharePoint(engine::Size visible) {
  return onShownPhoto(visible, {snapshotSize(visible).width / 2.0f, photo::kShareY});
}
inline engine::Vec2 closePoint(engine::Size visible) {
  const engine::Size size = snapshotSize(visible);
  return onShownPhoto(visible, {size.width - photo::kCloseInset, size.height - photo::kCloseInset});
}

// Once the washed car has slid in: the camera button; the snapshot is drawn the next frame,
// saved after that frame's drawing and pops in half a second after; then share, then close, which sends the photo
// off to the right. `shots` prefixes the screenshot files ("" for none).
inline void planPhoto(Timeline& t, engine::Size visible, const std::string& shots) {
  auto shot = [&](const std::string& name) {
    if (!shots.empty()) t.shot(shots + name + ".png");
  };
  t.tap({photo::kCameraPoint.x, photo::kCameraPoint.y});
  // The flash has faded, the snapshot has come on show and its pop has settled.
  t.wait(photo::kPhotoShowDelay + photo::kPhotoPopSeconds + 0.2);
  shot("15_snapshot");
  t.tap(sharePoint(visible));
  t.wait(0.5);
  shot("16_shared");
  t.tap(closePoint(visible));
  t.wait(photo::kPhotoParkSeconds + 0.5);
  shot("17_closed");
}

}  // namespace wash_play
