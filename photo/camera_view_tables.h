#pragma once

// Where the photo booth puts things and how long they take (design units of 1024 x 768,
// seconds): the scene's buttons, the washed car's slide, and the snapshot on show with its
// share and close buttons.
namespace photo {

struct DesignPoint {
  float x;
  float y;
};

inline constexpr DesignPoint kCentre{512, 384};
inline constexpr DesignPoint kCarParked{-512, 384};  // the cars not washed wait off the left edge
inline constexpr double kCarSlideSeconds = 1.0;

inline constexpr DesignPoint kMoreGamesPoint{50, 500};
inline constexpr DesignPoint kLevelPoint{50, 620};
inline constexpr DesignPoint kCameraPoint{970, 620};

// The snapshot on show sits in the middle and pops down to 0.7 of its own size (a uniform scale,
// not one of the screen), overshooting on the way; a close sends it off the right edge.
inline constexpr DesignPoint kPhotoPoint{512, 384};
inline constexpr float kPhotoScale = 0.7f;
inline constexpr double kPhotoPopSeconds = 0.3;
inline constexpr float kPhotoParkedX = 1500;
inline constexpr double kPhotoParkSeconds = 0.5;

// The buttons on the photo, in its own unscaled space: close at the top-right corner, share at
// the bottom middle. They are as large on screen as the scene's other buttons (the mean scale),
// so in the photo's space they are drawn 1 / kPhotoScale larger than that.
inline constexpr float kCloseInset = 40;
inline constexpr float kShareY = 30;

// The album button, under the camera; the page buttons beside the photo on show, their middles
// this far out from its sides (in widths of the photo) and this far up it (in heights), below
// the scene's side buttons; a page pops in from a little smaller; a swipe must go this far
// sideways (design units) to turn a page.
inline constexpr DesignPoint kAlbumPoint{970, 500};
inline constexpr float kPageButtonOut = 0.11f;
inline constexpr float kPageButtonUp = 0.35f;
inline constexpr float kPagePopFrom = 0.9f;
inline constexpr double kPagePopSeconds = 0.2;
inline constexpr float kSwipeDistance = 80;

inline constexpr double kFlashFadeSeconds = 0.3;
// The snapshot comes on show (with the camera's sound) this long after it was drawn, once the
// flash has gone; later only if its file is not saved by then.
inline constexpr double kPhotoShowDelay = 0.5;

}  // namespace photo
