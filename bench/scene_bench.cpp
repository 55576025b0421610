// Frames of the game's own scenes, timed one frame at a time: headless, and in a window where
// a display exists. Each scene is timed with the renderer's shortcuts off ("plain", the way the
// engine drew before it had them) and on ("drawn"), in the same run, and set against the
// idiomatic SDL floor of the same frames (bench/support/idiomatic_floor.h). Start-up, from
// nothing to the first drawn menu frame, is timed in the process too, and so is the frame that
// builds the wash as the loading screen ends.
//
//   scene_bench [--frame-png=DIR] [--list-quads=SCENE] [--window-renderer=WAY[,WAY...]]
//               [--repetitions=N] [benchmark flags]
//
// A scene is one row of scenes() (bench/support/scene_run.h says how a row runs). Window figures
// need a display (e.g. `Xvfb :99 &` and DISPLAY=:99); without one they are skipped. Windows draw
// as the desktop program's would (software on a machine with no graphics device);
// --window-renderer=gpu times OpenGL instead (under Xvfb, llvmpipe, which LP_NUM_THREADS=2
// makes a modest machine), and --window-renderer=auto,gpu both, side by side in one run. Before timing, each scene's
// frames are checked against the floor's (bench/support/scene_pixel_check.h): a frame that differs beyond the tolerance
// of bench/support/frame_check.h fails the run (exit code 1). --frame-png writes the frames of the worst check of each
// scene into DIR, to look at. --list-quads prints the quads of a scene's first timed frame with the pixels each covers,
// and times nothing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/display.h"
#include "bench/support/fire_row.h"
#include "bench/support/frame_capture.h"
#include "bench/support/frame_check.h"
#include "bench/support/headless_sdl.h"
#include "bench/support/idiomatic_floor.h"
#include "bench/support/quad_list.h"
#include "bench/support/road_row.h"
#include "bench/support/scene_pixel_check.h"
#include "bench/support/scene_run.h"
#include "bench/support/software_floor.h"
#include "bench/support/window_choice.h"
#include "bench/support/window_start.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/scene/scene.h"
#include "menu/hello_world.h"
#include "selection/cars_levelscreen.h"
#include "shell/app_delegate.h"
#include "shell/globals.h"
#include "support/bench_start.h"
#include "wash/car_wash_view.h"
#include "wash/dirt_tables.h"
#include "wash/mask_dot_points.h"
#include "wash/tool_panel.h"
#include "wash/tools.h"

namespace {

using bench_support::buildScene;
using bench_support::CapturedFrames;
using bench_support::capturedFrames;
using bench_support::HeadlessSdl;
using bench_support::IdiomaticFloor;
using bench_support::kDt;
using bench_support::kHeight;
using bench_support::kLoopFrames;
using bench_support::kWidth;
using bench_support::prepareDirector;
using bench_support::SceneRow;
using bench_support::shortcutsFor;
using engine::Director;
using engine::SdlRenderer;
using Clock = std::chrono::steady_clock;

// Repetitions of each row; --repetitions=N (2 at least, so every row's statistics still run)
// shortens a run that only has to show it finishes.
int gRepetitions = 3;
int gStartUpRepetitions = 9;
constexpr double kHeadlessGoal = 1.1;  // our frame over the floor's
constexpr double kStartUpGoalSeconds = 0.040;

// The menu once the cars have driven in (title breathing, buttons wobbling, the play button
// wagging in the loop's last second); the street with car 1 on show, clouds drifting and the
// cat walking; the wash mid-foam on the road of car 1 (bench/support/road_row.h).
const std::vector<SceneRow>& scenes() {
  static const std::vector<SceneRow> rows = {
      {"menu", &HelloWorld::createScene, 6.5, {}, 0.006},
      {"street", &CarsLevelscreen::createScene, 2.0, {}, 0.006},
      bench_support::roadWashRow("wash", 1, kWidth, kHeight, 0.008),
  };
  return rows;
}

// The fire fixture (bench/support/fire_row.h) once it burns in full, drawn with our own fill of
// turned quads and, as before it, with SDL turning each particle into a scratch image.
const SceneRow& fireRow() {
  static const SceneRow row{"fire", &bench_support::createFire, 2.0, {}, 0.033};
  return row;
}
SdlRenderer::Shortcuts sdlTurns() {
  SdlRenderer::Shortcuts shortcuts;
  shortcuts.fillTurned = false;
  return shortcuts;
}

// The street and the wash in windows of other sizes, as `glimmora --size WxH` opens them: timed
// drawn, in a window only, against the software floor of their size.
struct WindowSize {
  const char* name;
  int width;
  int height;
};
constexpr WindowSize kWindowSizes[] = {{"1024x768", 1024, 768}, {"1280x720", 1280, 720}, {"1920x1080", 1920, 1080}};
const std::vector<SceneRow>& sizedScenes() {
  static const std::vector<SceneRow> rows = [] {
    static std::vector<std::string> names;
    names.reserve(8);
    std::vector<SceneRow> made;
    for (const WindowSize& size : kWindowSizes) {
      if (size.width == kWidth && size.height == kHeight) continue;
      names.push_back(std::string("street@") + size.name);
      made.push_back({names.back().c_str(), &CarsLevelscreen::createScene, 2.0, {}, 0.006, size.width, size.height});
      names.push_back(std::string("wash@") + size.name);
      made.push_back(bench_support::roadWashRow(names.back().c_str(), 1, size.width, size.height, 0.008));
    }
    return made;
  }();
  return rows;
}

// Per-frame times of every benchmark, by name, across its repetitions.
std::map<std::string, std::vector<double>> gSamples;
std::string gFramePngDir;
std::string gListQuads;

// Times `frame` once as one iteration and keeps the sample under `name`; calls `restart`
// (untimed) before every kLoopFrames frames after the first.
template <class Frame>
void timeFrames(benchmark::State& state, const std::string& name, Frame&& frame,
                const std::function<void()>& restart = {}) {
  std::vector<double>& samples = gSamples[name];
  int done = 0;
  for (auto _ : state) {
    if (restart && done > 0 && done % kLoopFrames == 0) restart();
    ++done;
    const Clock::time_point start = Clock::now();
    frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
  }
}

// --- our frames ---

void sceneHeadless(benchmark::State& state, const SceneRow& row, SdlRenderer::Shortcuts shortcuts,
                   const std::string& name) {
  Director& director = Director::instance();
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createHeadless(kWidth, kHeight, nullptr);
  SdlRenderer* raw = renderer.get();
  raw->setShortcuts(shortcuts);
  director.setRenderer(std::move(renderer));
  buildScene(row);
  timeFrames(
      state, name, [&] { bench_support::stepRow(row); }, [&row] { buildScene(row); });
  state.counters["sdl_calls"] = raw->drawCallsLastFrame();
  state.counters["redrawn_px"] = static_cast<double>(raw->lastFramePixels());
  state.counters["skipped"] = raw->lastFrameCounts().skipped;
  director.reset();
  director.setRenderer(nullptr);
}

// A window of `size` as the desktop program opens one, installed into the Director.
std::unique_ptr<engine::SdlPlatform> openWindow(engine::Size size, const char* title) {
  return bench_support::startWindow(title, [&](std::string& error) {
    return engine::SdlPlatform::create(size, false, title, &error, bench_support::windowRenderer())
        .installIntoDirector();
  });
}

// Window rows are registered only where there is a display (registerBenchmarks): a repetition
// never skips.
void sceneWindow(benchmark::State& state, const SceneRow& row, SdlRenderer::Shortcuts shortcuts,
                 const std::string& name) {
  std::unique_ptr<engine::SdlPlatform> platform =
      openWindow({static_cast<float>(row.width), static_cast<float>(row.height)}, "scene bench");
  Director& director = Director::instance();
  auto* renderer = dynamic_cast<SdlRenderer*>(&director.renderer());
  if (renderer != nullptr) renderer->setShortcuts(shortcuts);
  buildScene(row);
  timeFrames(
      state, name,
      [&] {
        platform->pollEvents();
        bench_support::stepRow(row);
      },
      [&row] { buildScene(row); });
  if (renderer != nullptr) {
    state.SetLabel(renderer->driverName());
    state.counters["sdl_calls"] = renderer->drawCallsLastFrame();
    state.counters["redrawn_px"] = static_cast<double>(renderer->lastFramePixels());
    state.counters["kept_px"] = static_cast<double>(renderer->lastFrameKeptPixels());
    state.counters["kept_depth"] = static_cast<double>(renderer->keptPictureDepth());
  }
  director.reset();
  platform.reset();
}

// --- the floor ---

void floorHeadless(benchmark::State& state, const SceneRow& row, const std::string& name) {
  const CapturedFrames& frames = capturedFrames(row);
  HeadlessSdl sdl(kWidth, kHeight);
  const IdiomaticFloor floor(sdl.renderer.get(), frames, {kWidth, kHeight}, kWidth, true);
  std::size_t frame = 0;
  timeFrames(state, name, [&] {
    floor.draw(frame++);
    SDL_RenderFlush(sdl.renderer.get());
  });
  state.counters["quads"] = static_cast<double>(frames.frames.front().size());
  state.counters["skipped"] = floor.counts().skipped;
}

// The floor's window: SDL's video, the window and its renderer, drawn as the engine chooses.
struct FloorWindow {
  engine::sdl::Subsystem video{SDL_INIT_VIDEO};
  engine::sdl::WindowPtr window;
  engine::sdl::RendererPtr renderer;
  bool software = false;
};
std::unique_ptr<FloorWindow> openFloorWindow(std::string& error) {
  auto made = std::make_unique<FloorWindow>();
  if (made->video.ok()) {
    made->window.reset(
        SDL_CreateWindow("scene bench floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0));
    made->renderer = bench_support::createFloorRenderer(made->window.get(), made->software);
  }
  if (made->renderer) return made;
  error = SDL_GetError();
  return nullptr;
}

void floorWindow(benchmark::State& state, const SceneRow& row, const std::string& name) {
  const CapturedFrames& frames = capturedFrames(row);
  const std::unique_ptr<FloorWindow> opened = bench_support::startWindow("the floor's window", openFloorWindow);
  SDL_Renderer* renderer = opened->renderer.get();
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  {
    const IdiomaticFloor floor(renderer, frames, {kWidth, kHeight}, kWidth, opened->software);
    std::size_t frame = 0;
    timeFrames(state, name, [&] {
      SDL_PumpEvents();
      floor.draw(frame++);
      SDL_RenderPresent(renderer);
    });
  }
  state.SetLabel(info.name);
}

// One opaque full-screen image copied and shown in a software window of `size`.
void softwareFloorWindow(benchmark::State& state, const WindowSize& size, const std::string& name) {
  const std::unique_ptr<bench_support::SoftwareFloor> floor =
      bench_support::startWindow("the software floor's window", [&](std::string& error) {
        auto made = std::make_unique<bench_support::SoftwareFloor>(size.width, size.height);
        if (made->ok()) return made;
        error = SDL_GetError();
        return std::unique_ptr<bench_support::SoftwareFloor>();
      });
  timeFrames(state, name, [&] { floor->frame(); });
}

// --- into the wash ---

// The frame the loading screen hands over to the wash builds it: its images decoded on the
// spot, or decoded ahead while the loading screen ran (given time to finish, as its ten
// seconds do). Headless; each time starts with no texture loaded.
void washConstruction(benchmark::State& state, bool ahead, const std::string& name) {
  Director& director = Director::instance();
  std::vector<double>& samples = gSamples[name];
  int car = 0;
  for (auto _ : state) {
    prepareDirector();
    director.setRenderer(SdlRenderer::createHeadless(kWidth, kHeight, nullptr));
    CARNO = 1 + car++ % 5;
    if (ahead) {
      director.textureCache().prefetch(CarWashView::imageFiles());
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const Clock::time_point start = Clock::now();
    std::unique_ptr<engine::Scene> wash = CarWashView::createScene();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
    wash.reset();
    director.reset();
    director.setRenderer(nullptr);
  }
}

// --- start-up ---

// From nothing to the first menu frame drawn: the platform, the director, the launch and the
// first frame, as the desktop program does them. Each time starts with no texture loaded.
// With `prefetch` off the menu's images decode one by one in the launch, on the main thread, as
// before they could decode ahead.
// A start whose window fails to open is started again from nothing, its time from then.
void startUp(benchmark::State& state, bool headless, bool prefetch, const std::string& name) {
  Director& director = Director::instance();
  std::vector<double>& samples = gSamples[name];
  for (auto _ : state) {
    Clock::time_point start;
    std::unique_ptr<engine::SdlPlatform> platform =
        bench_support::startWindow("the start-up's window", [&](std::string& error) {
          start = Clock::now();
          // As the desktop program does: the asset folder set, the menu's images decoding, then the
          // window opening.
          prepareDirector();
          director.textureCache().setPrefetching(prefetch);
          shell::prefetchLaunchImages();
          std::unique_ptr<engine::SdlPlatform> made =
              engine::SdlPlatform::create({kWidth, kHeight}, headless, "scene bench start-up", &error,
                                          bench_support::windowRenderer())
                  .installIntoDirector();
          if (!made) {
            director.reset();
            director.textureCache().setPrefetching(true);
          }
          return made;
        });
    director.audio().setBackend(engine::createMixerAudio(true));
    const Clock::time_point platformReady = Clock::now();
    std::unique_ptr<shell::AppDelegate> delegate = shell::nativeMain();
    delegate->applicationDidFinishLaunching();
    const Clock::time_point launched = Clock::now();
    director.step(kDt);
    const Clock::time_point drawn = Clock::now();
    const double seconds = std::chrono::duration<double>(drawn - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
    gSamples[name + "/platform"].push_back(std::chrono::duration<double>(platformReady - start).count());
    gSamples[name + "/launch"].push_back(std::chrono::duration<double>(launched - platformReady).count());
    gSamples[name + "/first frame"].push_back(std::chrono::duration<double>(drawn - launched).count());
    director.reset();
    director.textureCache().setPrefetching(true);
    platform.reset();
  }
}

// --- registration and summary ---

std::string sceneName(const SceneRow& row, const char* where, bool drawn) {
  return std::string("scene/") + row.name + "/" + where + (drawn ? "/drawn" : "/plain");
}
// Every shortcut but the trim to bands: the single box of what shows, as before the bands.
std::string oneBoxName(const SceneRow& row, const char* where) {
  return std::string("scene/") + row.name + "/" + where + "/one-box";
}
SdlRenderer::Shortcuts oneBox() {
  SdlRenderer::Shortcuts shortcuts;
  shortcuts.trimPieces = false;
  return shortcuts;
}
// Every shortcut but the kept picture, and with SDL's blitters or our own blended copies.
std::string layeredName(const SceneRow& row, bool ownBlends) {
  return std::string("scene/") + row.name + "/window/layered" + (ownBlends ? "-own-blends" : "");
}
SdlRenderer::Shortcuts layered(bool ownBlends) {
  SdlRenderer::Shortcuts shortcuts;
  shortcuts.keptPictures = false;
  shortcuts.blendCopies = ownBlends;
  return shortcuts;
}
std::string startUpName(const char* where, bool prefetch) {
  return std::string("start-up/") + where + (prefetch ? "" : "/serial");
}
std::string washConstructionName(bool ahead) {
  return std::string("into-the-wash/") + (ahead ? "images-ahead" : "images-on-the-spot");
}
std::string floorName(const SceneRow& row, const char* where) { return std::string("floor/") + row.name + "/" + where; }
std::string softwareFloorName(const WindowSize& size) { return std::string("software-floor/") + size.name; }
std::string sizeName(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

void configure(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      // One loop of the scene a repetition: its build (the road's settle, long for the wash) is
      // paid once per repetition, not every few hundred frames.
      ->Iterations(bench_support::kLoopFrames)
      ->Repetitions(gRepetitions)
      ->ReportAggregatesOnly(true);
}

// Where rows run: headless, then a window for each way of drawing one.
std::vector<std::string> places() {
  std::vector<std::string> where{"headless"};
  if (!bench_support::hasDisplay()) return where;
  for (const engine::WindowRenderer renderer : bench_support::windowRenderers())
    where.push_back(bench_support::windowWhere(renderer));
  return where;
}
engine::WindowRenderer rendererOf(const std::string& where) {
  for (const engine::WindowRenderer renderer : bench_support::windowRenderers()) {
    if (bench_support::windowWhere(renderer) == where) return renderer;
  }
  return engine::WindowRenderer::Automatic;
}

void registerBenchmarks() {
  // Window rows only where windows show; a repetition never skips.
  const bool display = bench_support::hasDisplay();
  if (!display) std::printf("no display: the window rows are not run\n");
  for (const SceneRow& row : scenes()) {
    for (const bool drawn : {false, true}) {
      const std::string headless = sceneName(row, "headless", drawn);
      configure(benchmark::RegisterBenchmark(headless.c_str(), [&row, drawn, headless](benchmark::State& s) {
        sceneHeadless(s, row, shortcutsFor(drawn), headless);
      }));
    }
    const std::string headless = floorName(row, "headless");
    configure(benchmark::RegisterBenchmark(headless.c_str(),
                                           [&row, headless](benchmark::State& s) { floorHeadless(s, row, headless); }));
    for (const engine::WindowRenderer renderer : bench_support::windowRenderers()) {
      if (!display) break;
      const std::string where = bench_support::windowWhere(renderer);
      // Each window row draws its own way, whatever ran before it.
      const auto inWindow = [renderer](auto run) {
        return [renderer, run](benchmark::State& s) {
          bench_support::windowRenderer() = renderer;
          run(s);
        };
      };
      for (const bool drawn : {false, true}) {
        const std::string window = sceneName(row, where.c_str(), drawn);
        configure(benchmark::RegisterBenchmark(window.c_str(), inWindow([&row, drawn, window](benchmark::State& s) {
                                                 sceneWindow(s, row, shortcutsFor(drawn), window);
                                               })));
      }
      const std::string oneBoxWindow = oneBoxName(row, where.c_str());
      configure(benchmark::RegisterBenchmark(oneBoxWindow.c_str(), inWindow([&row, oneBoxWindow](benchmark::State& s) {
                                               sceneWindow(s, row, oneBox(), oneBoxWindow);
                                             })));
      const std::string window = floorName(row, where.c_str());
      configure(benchmark::RegisterBenchmark(
          window.c_str(), inWindow([&row, window](benchmark::State& s) { floorWindow(s, row, window); })));
    }
  }
  // The window as the program draws it here, at each size, against that size's software floor.
  for (const WindowSize& size : kWindowSizes) {
    if (!display) break;
    const std::string name = softwareFloorName(size);
    configure(benchmark::RegisterBenchmark(name.c_str(), [size, name](benchmark::State& st) {
      bench_support::windowRenderer() = engine::WindowRenderer::Automatic;
      softwareFloorWindow(st, size, name);
    }));
  }
  for (const SceneRow& row : sizedScenes()) {
    if (!display) break;
    const std::string window = sceneName(row, "window", true);
    configure(benchmark::RegisterBenchmark(window.c_str(), [&row, window](benchmark::State& st) {
      bench_support::windowRenderer() = engine::WindowRenderer::Automatic;
      sceneWindow(st, row, shortcutsFor(true), window);
    }));
  }
  // The wash as it was drawn before the renderer kept the car's picture: every layer of the
  // car redrawn wherever it changed, backdrop up.
  std::vector<const SceneRow*> washes;
  for (const SceneRow& row : scenes()) washes.push_back(&row);
  for (const SceneRow& row : sizedScenes()) washes.push_back(&row);
  for (const SceneRow* row : washes) {
    if (!display || std::string(row->name).rfind("wash", 0) != 0) continue;
    for (const bool ownBlends : {false, true}) {
      const std::string window = layeredName(*row, ownBlends);
      configure(benchmark::RegisterBenchmark(window.c_str(), [row, window, ownBlends](benchmark::State& st) {
        bench_support::windowRenderer() = engine::WindowRenderer::Automatic;
        sceneWindow(st, *row, layered(ownBlends), window);
      }));
    }
  }
  for (const bool own : {false, true}) {
    const char* way = own ? "drawn" : "sdl-turns";
    const SdlRenderer::Shortcuts shortcuts = own ? SdlRenderer::Shortcuts{} : sdlTurns();
    const std::string headless = std::string("scene/fire/headless/") + way;
    configure(benchmark::RegisterBenchmark(headless.c_str(), [shortcuts, headless](benchmark::State& st) {
      sceneHeadless(st, fireRow(), shortcuts, headless);
    }));
    if (!display) continue;
    const std::string window = std::string("scene/fire/window/") + way;
    configure(benchmark::RegisterBenchmark(window.c_str(), [shortcuts, window](benchmark::State& st) {
      bench_support::windowRenderer() = engine::WindowRenderer::Automatic;
      sceneWindow(st, fireRow(), shortcuts, window);
    }));
  }
  for (const bool ahead : {true, false}) {
    const std::string name = washConstructionName(ahead);
    benchmark::RegisterBenchmark(name.c_str(), [ahead, name](benchmark::State& s) { washConstruction(s, ahead, name); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(gStartUpRepetitions)
        ->ReportAggregatesOnly(true);
  }
  for (const std::string& where : places()) {
    const bool headless = where == "headless";
    const engine::WindowRenderer renderer = rendererOf(where);
    for (const bool prefetch : {true, false}) {
      const std::string name = startUpName(where.c_str(), prefetch);
      benchmark::RegisterBenchmark(name.c_str(),
                                   [headless, renderer, prefetch, name](benchmark::State& s) {
                                     bench_support::windowRenderer() = renderer;
                                     startUp(s, headless, prefetch, name);
                                   })
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(1)
          ->Repetitions(gStartUpRepetitions)
          ->ReportAggregatesOnly(true);
    }
  }
}

bench_support::FrameTimes timesOf(const std::string& name) {
  const auto it = gSamples.find(name);
  return bench_support::frameTimes(it == gSamples.end() ? std::vector<double>{} : it->second);
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// Each size's window frames (as the program draws them here) over that size's software floor.
void printAgainstSoftwareFloor() {
  struct Goal {
    const char* scene;
    const char* size;
    double ratio;
  };
  constexpr Goal kGoals[] = {{"street", "1024x768", 3.0}, {"wash", "1024x768", 4.0}, {"wash", "1920x1080", 4.0}};
  std::vector<SceneRow> rows = scenes();
  rows.insert(rows.end(), sizedScenes().begin(), sizedScenes().end());
  for (const WindowSize& size : kWindowSizes) {
    const bench_support::FrameTimes floor = timesOf(softwareFloorName(size));
    if (floor.count == 0) continue;
    std::printf("software floor %-9s %s\n", size.name, bench_support::describe(floor).c_str());
    for (const SceneRow& row : rows) {
      if (sizeName(row.width, row.height) != size.name) continue;
      const std::string where = bench_support::windowWhere(engine::WindowRenderer::Automatic);
      bench_support::FrameTimes drawn = timesOf(sceneName(row, where.c_str(), true));
      if (drawn.count == 0) drawn = timesOf(sceneName(row, "window", true));
      if (drawn.count == 0) continue;
      const std::string scene = std::string(row.name).substr(0, std::string(row.name).find('@'));
      const double ratio = drawn.median / floor.median;
      std::printf("  %-20s %s = %.2f x the floor", row.name, bench_support::describe(drawn).c_str(), ratio);
      for (const Goal& goal : kGoals) {
        if (scene == goal.scene && std::string(size.name) == goal.size) {
          std::printf(" (goal <= %.0f x: %s)", goal.ratio, verdict(ratio <= goal.ratio));
        }
      }
      std::printf("\n");
      for (const bool ownBlends : {true, false}) {
        const bench_support::FrameTimes layers = timesOf(layeredName(row, ownBlends));
        if (layers.count == 0) continue;
        std::printf("  %-20s %s = %.2f x the floor (no kept picture, %s)\n", row.name,
                    bench_support::describe(layers).c_str(), layers.median / floor.median,
                    ownBlends ? "our blended copies" : "SDL's blitters: as before");
      }
    }
  }
}

void printSummary() {
  std::printf("\nframe times: median, with the 10th and 90th percentiles of all frames timed\n");
  for (const SceneRow& row : scenes()) {
    for (const std::string& place : places()) {
      const char* where = place.c_str();
      const bool window = place != "headless";
      const bench_support::FrameTimes plain = timesOf(sceneName(row, where, false));
      const bench_support::FrameTimes drawn = timesOf(sceneName(row, where, true));
      const bench_support::FrameTimes floor = timesOf(floorName(row, where));
      if (drawn.count == 0) {
        std::printf("%-8s %-8s not run\n", row.name, where);
        continue;
      }
      std::printf("%-8s %-8s plain  %s\n", row.name, where, bench_support::describe(plain).c_str());
      std::printf("%-8s %-8s drawn  %s\n", row.name, where, bench_support::describe(drawn).c_str());
      const bench_support::FrameTimes single = timesOf(oneBoxName(row, where));
      if (window && single.count > 0)
        std::printf("%-8s %-8s 1 box  %s\n", row.name, where, bench_support::describe(single).c_str());
      if (floor.count > 0)
        std::printf("%-8s %-8s floor  %s\n", row.name, where, bench_support::describe(floor).c_str());
      if (!window && floor.count > 0) {
        const double ratio = drawn.median / floor.median;
        std::printf("%-8s %-8s drawn / floor %.3f x (goal <= %.2f: %s); plain / drawn %.2f x\n", row.name, where, ratio,
                    kHeadlessGoal, verdict(ratio <= kHeadlessGoal), plain.median / drawn.median);
      } else if (window) {
        std::printf("%-8s %-8s drawn %.2f ms (goal <= %.1f ms: %s); plain / drawn %.2f x\n", row.name, where,
                    drawn.median * 1e3, row.windowGoalSeconds * 1e3, verdict(drawn.median <= row.windowGoalSeconds),
                    plain.median / drawn.median);
      }
    }
  }
  printAgainstSoftwareFloor();
  for (const char* where : {"headless", "window"}) {
    const bench_support::FrameTimes before = timesOf(std::string("scene/fire/") + where + "/sdl-turns");
    const bench_support::FrameTimes after = timesOf(std::string("scene/fire/") + where + "/drawn");
    if (after.count == 0) continue;
    std::printf("fire %-8s SDL turning each particle %s\n", where, bench_support::describe(before).c_str());
    std::printf("fire %-8s our own fill              %s", where, bench_support::describe(after).c_str());
    if (std::string(where) == "window") {
      std::printf(" (goal <= %.0f ms: %s)", fireRow().windowGoalSeconds * 1e3,
                  verdict(after.median <= fireRow().windowGoalSeconds));
    }
    std::printf("\n");
  }
  for (const bool ahead : {true, false}) {
    const bench_support::FrameTimes times = timesOf(washConstructionName(ahead));
    if (times.count == 0) continue;
    std::printf("building the wash as the loading screen ends, images %-16s %s\n",
                ahead ? "decoded ahead" : "on the spot", bench_support::describe(times).c_str());
  }
  for (const std::string& place : places()) {
    const char* where = place.c_str();
    for (const bool prefetch : {true, false}) {
      const std::string name = startUpName(where, prefetch);
      const bench_support::FrameTimes times = timesOf(name);
      if (times.count == 0) continue;
      std::printf("start-up to the first menu frame, %-8s %-18s %s (goal <= %.0f ms: %s)\n", where,
                  prefetch ? "images ahead" : "images one by one", bench_support::describe(times).c_str(),
                  kStartUpGoalSeconds * 1e3, verdict(times.median <= kStartUpGoalSeconds));
      // Opening the platform; the launch, which makes the menu and loads its images; its first frame.
      for (const char* part : {"platform", "launch", "first frame"}) {
        std::printf("  %-11s %s\n", part, bench_support::describe(timesOf(name + "/" + part)).c_str());
      }
    }
  }
}

// Prints the quads of `scene`'s first timed frame (see bench/support/quad_list.h).
bool listQuads(const std::string& scene) {
  for (const SceneRow& row : scenes()) {
    if (scene != row.name) continue;
    bench_support::printQuads(capturedFrames(row));
    return true;
  }
  std::printf("no scene \"%s\"\n", scene.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string windowRenderer;
  std::string repetitions;
  if (!bench_support::startBenchmarks(argc, argv,
                                      {{"--frame-png=", &gFramePngDir},
                                       {"--list-quads=", &gListQuads},
                                       {"--window-renderer=", &windowRenderer},
                                       {"--repetitions=", &repetitions}}) ||
      !bench_support::chooseWindowRenderers(windowRenderer))
    return 1;
  if (!repetitions.empty()) {
    // The rows' own counts win over Google Benchmark's flag, so the count is ours to set.
    const int count = std::atoi(repetitions.c_str());
    if (count < 2) {
      std::fprintf(stderr, "--repetitions wants 2 or more\n");
      return 1;
    }
    gRepetitions = count;
    gStartUpRepetitions = count;
  }
  if (!gListQuads.empty()) return listQuads(gListQuads) ? 0 : 1;
  if (!bench_support::checkScenePixels(scenes(), gFramePngDir)) {
    std::printf("a frame differs from the floor's: nothing timed\n");
    return 1;
  }
  registerBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  printSummary();
  benchmark::Shutdown();
  return 0;
}
