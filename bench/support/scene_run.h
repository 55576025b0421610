#pragma once

// The game's scenes as the scene benchmark runs them: one row a scene, built on the director's
// renderer and played to the moment timed, and the frames of that moment caught for the floor.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_routes.h"
#include "bench/support/frame_capture.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director.h"
#include "engine/scene/scene.h"
#include "shell/globals.h"

namespace bench_support {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kDt = 1.0 / 60.0;
// The frames timed: three seconds of the scene from its moment, over and over (the scene is
// built again, untimed, each time round), so that our frames and the floor's are the same.
constexpr int kLoopFrames = 180;

// A finger on the screen, in design points, at a moment of game time.
struct TimedTouch {
  double seconds;
  enum class Kind { Down, Move, Up } kind;
  float x;
  float y;
};

// One scene as the player sees it at a chosen moment.
struct SceneRow {
  const char* name;
  std::unique_ptr<engine::Scene> (*create)();
  // Game time played before the frames timed, with `touches` delivered on the way.
  double settleSeconds;
  std::vector<TimedTouch> touches;
  // The median a window frame should stay within.
  double windowGoalSeconds;
  // The visible size in points and the window's in pixels, as `glimmora --size WxH` opens it.
  int width = kWidth;
  int height = kHeight;
};

// The touches of `row` not yet delivered, by index; buildScene starts it over.
inline std::size_t& nextTouch() {
  static std::size_t next = 0;
  return next;
}

// Delivers the touches of `row` that fall in the frame about to be stepped (design points
// scaled to the visible size). Timed frames go on delivering them, so a row that plays a script
// goes on playing it while it is timed.
inline void deliverDueTouches(const SceneRow& row) {
  engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.visibleSize();
  std::size_t& next = nextTouch();
  while (next < row.touches.size() && row.touches[next].seconds <= director.gameTime() + kDt + 1e-9) {
    const TimedTouch& touch = row.touches[next++];
    const engine::Vec2 point{touch.x * visible.width / kWidth, touch.y * visible.height / kHeight};
    switch (touch.kind) {
      case TimedTouch::Kind::Down:
        director.injectTouchBegan(point);
        break;
      case TimedTouch::Kind::Move:
        director.injectTouchMoved(point);
        break;
      case TimedTouch::Kind::Up:
        director.injectTouchEnded(point);
        break;
    }
  }
}

// A fresh director showing the game's assets at `width` x `height`, the globals at their launch
// values.
inline void prepareDirector(int width = kWidth, int height = kHeight) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  director.setVisibleSize({static_cast<float>(width), static_cast<float>(height)});
  director.fileUtils().setSearchPaths({GLIMMORA_ASSET_DIR});
  app::installSceneRoutes();
  resetGlobals();
}

// Runs `row` on the director's current renderer up to its moment.
inline void buildScene(const SceneRow& row) {
  prepareDirector(row.width, row.height);
  engine::Director& director = engine::Director::instance();
  director.runWithScene(row.create());
  nextTouch() = 0;
  const int frames = static_cast<int>(row.settleSeconds / kDt + 0.5);
  for (int frame = 0; frame < frames; ++frame) {
    deliverDueTouches(row);
    director.step(kDt);
  }
}

// One timed frame of `row`: its touches due, then the step.
inline void stepRow(const SceneRow& row) {
  deliverDueTouches(row);
  engine::Director::instance().step(kDt);
}

// The renderer's shortcuts for our frame "drawn", or none for the plain path.
inline engine::SdlRenderer::Shortcuts shortcutsFor(bool drawn) {
  engine::SdlRenderer::Shortcuts shortcuts;
  if (!drawn) shortcuts = engine::SdlRenderer::Shortcuts::none();
  return shortcuts;
}

// The loop's frames of `row`, caught once.
inline const CapturedFrames& capturedFrames(const SceneRow& row) {
  static std::map<std::string, CapturedFrames> cache;
  auto it = cache.find(row.name);
  if (it == cache.end()) {
    it = cache
             .emplace(row.name, bench_support::captureFrames([&row] { buildScene(row); }, kLoopFrames, kDt,
                                                             [&row] { deliverDueTouches(row); }))
             .first;
  }
  return it->second;
}

}  // namespace bench_support
