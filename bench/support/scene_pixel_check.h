#pragma once

// The scene benchmark's check that our frames show what the floor's show, before anything is
// timed: headless through the loop, and the first frame in a window where there is a display.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/display.h"
#include "bench/support/frame_check.h"
#include "bench/support/headless_sdl.h"
#include "bench/support/idiomatic_floor.h"
#include "bench/support/scene_run.h"
#include "bench/support/window_choice.h"
#include "bench/support/window_start.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/backend/sdl/sdl_renderer.h"

namespace bench_support {

// Every this many frames of the loop, our frame is checked against the floor's.
constexpr int kCheckEvery = 15;

// The floor's first frame of `row` in a window, read back before it is shown; nothing without
// a display.
inline std::optional<engine::Image> floorWindowFrame(const SceneRow& row) {
  if (!hasDisplay()) return std::nullopt;
  struct Opened {
    engine::sdl::Subsystem video{SDL_INIT_VIDEO};
    engine::sdl::WindowPtr window;
    engine::sdl::RendererPtr renderer;
    bool software = false;
  };
  const std::unique_ptr<Opened> opened = startWindow("the check's floor window", [](std::string& error) {
    auto made = std::make_unique<Opened>();
    if (made->video.ok()) {
      made->window.reset(
          SDL_CreateWindow("scene bench check", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0));
      made->renderer = createFloorRenderer(made->window.get(), made->software);
    }
    if (made->renderer) return made;
    error = SDL_GetError();
    return std::unique_ptr<Opened>();
  });
  SDL_Renderer* renderer = opened->renderer.get();
  const bool software = opened->software;
  const IdiomaticFloor floor(renderer, capturedFrames(row), {kWidth, kHeight}, kWidth, software);
  floor.draw(0);
  engine::Image image{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * 4)};
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), kWidth * 4) != 0) {
    return std::nullopt;
  }
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// Our first frame of `row` in a window (read back by drawing it again off-screen), both ways,
// against the floor's in a window: a GPU samples linearly. True when there is no display.
inline bool checkWindowPixels(const SceneRow& row, const std::string& pngDir) {
  const std::optional<engine::Image> floorFrame = floorWindowFrame(row);
  if (!floorFrame) return true;
  const engine::Image& theirs = *floorFrame;
  if (!pngDir.empty()) engine::encodePngFile(theirs, pngDir + "/" + row.name + "_window_floor.png", nullptr);
  bool allSame = true;
  for (const bool drawn : {false, true}) {
    std::unique_ptr<engine::SdlPlatform> platform = startWindow("the check's window", [](std::string& error) {
      return engine::SdlPlatform::create({kWidth, kHeight}, false, "scene bench check", &error, windowRenderer())
          .installIntoDirector();
    });
    engine::Director& director = engine::Director::instance();
    auto* renderer = dynamic_cast<engine::SdlRenderer*>(&director.renderer());
    if (renderer == nullptr) return true;
    renderer->setShortcuts(shortcutsFor(drawn));
    buildScene(row);
    stepRow(row);
    const engine::Image ours = renderer->readFrame().value_or(engine::Image{});
    const bench_support::PixelCheck check = bench_support::comparePixels(ours, theirs);
    std::printf("pixel check %-8s %-6s in a window (%s), first frame, against the floor: %s\n", row.name,
                drawn ? "drawn" : "plain", renderer->driverName().c_str(), check.text.c_str());
    if (!pngDir.empty()) {
      engine::encodePngFile(ours, pngDir + "/" + row.name + (drawn ? "_window_drawn.png" : "_window_plain.png"),
                            nullptr);
    }
    allSame = allSame && check.same;
    director.reset();
    platform.reset();
  }
  return allSame;
}

// Our frames of each scene, with the shortcuts off and on, against the floor's, every
// kCheckEvery frames of the loop, and the first frame in a window; false when one differs.
// The worst frames go to `pngDir` as PNGs, unless it is empty.
inline bool checkScenePixels(const std::vector<SceneRow>& scenes, const std::string& pngDir) {
  bool allSame = true;
  engine::Director& director = engine::Director::instance();
  for (const SceneRow& row : scenes) {
    HeadlessSdl sdl(kWidth, kHeight);
    const IdiomaticFloor floor(sdl.renderer.get(), capturedFrames(row), {kWidth, kHeight}, kWidth, true);
    for (const bool drawn : {false, true}) {
      std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight, nullptr);
      engine::SdlRenderer* raw = renderer.get();
      raw->setShortcuts(shortcutsFor(drawn));
      director.setRenderer(std::move(renderer));
      buildScene(row);
      bench_support::PixelCheck worst;
      worst.same = true;
      int worstFrame = 0;
      // Each scene's frames of the worst check go to --frame-png.
      for (int frame = 0; frame < kLoopFrames; ++frame) {
        stepRow(row);
        if (frame % kCheckEvery != 0) continue;
        const engine::Image ours = raw->readFrame().value_or(engine::Image{});
        floor.draw(static_cast<std::size_t>(frame));
        const engine::Image theirs = sdl.read();
        const bench_support::PixelCheck check = bench_support::comparePixels(ours, theirs);
        // Keep the first frame that differs, else the one nearest to differing.
        const bool worse = worst.same && (frame == 0 || !check.same || check.differing > worst.differing);
        if (!worse) continue;
        worst = check;
        worstFrame = frame;
        if (!pngDir.empty()) {
          const std::string stem = pngDir + "/" + row.name;
          engine::encodePngFile(ours, stem + (drawn ? "_drawn.png" : "_plain.png"), nullptr);
          engine::encodePngFile(theirs, stem + "_floor.png", nullptr);
        }
      }
      std::printf("pixel check %-8s %-6s against the floor, worst of frames 0, %d, ... %d: frame %d, %s\n", row.name,
                  drawn ? "drawn" : "plain", kCheckEvery, kLoopFrames - kCheckEvery, worstFrame, worst.text.c_str());
      allSame = allSame && worst.same;
      director.reset();
      director.setRenderer(nullptr);
    }
    for (const engine::WindowRenderer renderer : windowRenderers()) {
      windowRenderer() = renderer;
      allSame = checkWindowPixels(row, pngDir) && allSame;
    }
  }
  return allSame;
}

}  // namespace bench_support
