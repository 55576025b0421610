// One game frame at 1024 x 768: 300 sprites (a background, plain, scaled, faded and turning
// ones, some mirrored or tinted) and two particle emitters of about 500 live particles in all.
//
// Timed against the idiomatic SDL floor of the same sprites (bench/support/idiomatic_floor.h):
// a second of the frames' quads, captured once and turned into the SDL calls a hand-written
// program would make (copies, with their angle where turned), so each floor iteration is
// nothing but SDL work. Before timing, our frame is checked against the floor's; a frame that
// differs beyond the tolerance of bench/support/frame_check.h fails the run (exit code 1).
// Our frame (Director::step) also runs the scheduler, the actions and the particles, so the
// ratio is the whole engine's cost over SDL. Our frame is timed with the renderer's shortcuts
// off ("plain") and on, in the same run.
//
//   render_bench [--frame-png=DIR] [--window-renderer=auto|gpu|software] [benchmark flags]
// --frame-png writes our headless frame, the floor's and (with a display) the window's as PNGs
// into DIR, to look at.
// Window figures need a display (e.g. Xvfb :99 and DISPLAY=:99); without one they are skipped.
// Windows draw as the desktop program's would; --window-renderer picks the way instead (the
// first, when several are given).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/display.h"
#include "bench/support/frame_capture.h"
#include "bench/support/frame_check.h"
#include "bench/support/headless_sdl.h"
#include "bench/support/idiomatic_floor.h"
#include "bench/support/window_choice.h"
#include "engine/action/actions.h"
#include "engine/backend/null/null_renderer.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "support/bench_start.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/texture.h"

namespace {

namespace sdl = engine::sdl;

using engine::Color4B;
using engine::Director;
using engine::Image;
using engine::Vec2;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 300;  // the background included
constexpr double kDt = 1.0 / 60.0;
// Frames stepped before timing or capturing, so the emitters are full.
constexpr int kWarmUpFrames = 150;
constexpr int kRepetitions = 7;

const std::filesystem::path kDataDir = std::filesystem::path(__FILE__).parent_path() / "data";

// --- images, made here so the bench needs no asset build ---

Image blank(int width, int height) {
  return Image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
}

void put(Image& image, int x, int y, Color4B c) {
  std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// Alpha of a shape edge at signed distance `inside` (points inside the shape are positive).
std::uint8_t edgeAlpha(float inside) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(inside + 0.5f, 0.0f, 1.0f) * 255.0f));
}

// Pixel centre of a column or row, as a float.
float centre(int i) { return static_cast<float>(i) + 0.5f; }
float toFloat(int i) { return static_cast<float>(i); }
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

Image background() {
  Image image = blank(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float t = toFloat(y) / toFloat(kHeight);
    const bool ground = y > kHeight * 2 / 3;
    const Color4B sky{toByte(120.0f + 60.0f * t), toByte(180.0f + 40.0f * t), 250, 255};
    const Color4B floor{90, toByte(150.0f - 40.0f * t), 90, 255};
    for (int x = 0; x < kWidth; ++x) put(image, x, y, ground ? floor : sky);
  }
  return image;
}

Image bubble(int size) {
  Image image = blank(size, size);
  const float half = toFloat(size) * 0.5f;
  const float r = half - 1.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(centre(x) - half, centre(y) - half);
      const std::uint8_t shine = toByte(std::clamp(255.0f - d * 3.0f, 150.0f, 255.0f));
      const float rim = d < r - 4.0f ? 0.55f : 1.0f;  // a clear middle and a solid rim
      put(image, x, y, {shine, 220, 255, toByte(static_cast<float>(edgeAlpha(r - d)) * rim)});
    }
  }
  return image;
}

Image sponge(int width, int height) {
  Image image = blank(width, height);
  const float radius = 12.0f;
  const float halfW = toFloat(width) * 0.5f, halfH = toFloat(height) * 0.5f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance to a rounded rectangle.
      const float qx = std::max(std::fabs(centre(x) - halfW) - (halfW - radius), 0.0f);
      const float qy = std::max(std::fabs(centre(y) - halfH) - (halfH - radius), 0.0f);
      const float outside = std::hypot(qx, qy) - radius;
      const bool hole = ((x / 9) + (y / 7)) % 5 == 0;
      put(image, x, y,
          {static_cast<std::uint8_t>(hole ? 210 : 250), static_cast<std::uint8_t>(hole ? 170 : 210), 60,
           edgeAlpha(-outside)});
    }
  }
  return image;
}

Image star(int size) {
  Image image = blank(size, size);
  const float half = toFloat(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = centre(x) - half, dy = centre(y) - half;
      const float reach = toFloat(size) * (0.28f + 0.18f * std::cos(5.0f * std::atan2(dy, dx)));
      put(image, x, y, {255, 190, 40, edgeAlpha(reach - std::hypot(dx, dy))});
    }
  }
  return image;
}

Image car(int width, int height) {
  Image image = blank(width, height);
  const float wheelY = toFloat(height) - 12.0f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool body = y > height / 3 && y < height - 12;
      const bool roof = y <= height / 3 && x > width / 4 && x < width * 3 / 4;
      const bool window = roof && y > 6 && (x % 40) > 4;
      const float wheel1 = std::hypot(centre(x) - toFloat(width) * 0.25f, centre(y) - wheelY);
      const float wheel2 = std::hypot(centre(x) - toFloat(width) * 0.75f, centre(y) - wheelY);
      if (wheel1 < 11.0f || wheel2 < 11.0f) {
        put(image, x, y, {40, 40, 50, 255});
      } else if (window) {
        put(image, x, y, {170, 220, 250, 230});
      } else if (body || roof) {
        put(image, x, y, {220, 60, 70, 255});
      }
    }
  }
  return image;
}

// --- the frame ---

struct SpriteSetup {
  int image = 0;
  Vec2 position;
  float scale = 1.0f;
  std::uint8_t opacity = 255;
  float rotation = 0.0f;
  float turnPerSecond = 0.0f;
  bool flipped = false;
  engine::Color3B tint;
};

// A deterministic mix: half plain, a fifth scaled, a tenth faded, a fifth turning; some of
// each mirrored or tinted; textures interleaved as a real scene draws them.
std::vector<SpriteSetup> spriteTable() {
  std::vector<SpriteSetup> table;
  SpriteSetup backdrop;
  backdrop.image = 0;
  backdrop.position = {kWidth / 2.0f, kHeight / 2.0f};
  table.push_back(backdrop);
  for (int i = 1; i < kSprites; ++i) {
    SpriteSetup setup;
    setup.image = 1 + i % 4;
    setup.position = {toFloat((i * 97) % kWidth), toFloat((i * 61) % kHeight)};
    switch (i % 10) {
      case 5:
      case 6:
        setup.scale = 0.5f + 0.25f * static_cast<float>(i % 5);
        break;
      case 7:
        setup.opacity = static_cast<std::uint8_t>(96 + (i * 13) % 104);
        break;
      case 8:
      case 9:
        setup.rotation = static_cast<float>((i * 37) % 360);
        setup.turnPerSecond = 45.0f + static_cast<float>((i * 17) % 90);
        break;
      default:
        break;
    }
    setup.flipped = i % 7 == 0;
    if (i % 11 == 0) setup.tint = {255, 180, 180};
    table.push_back(setup);
  }
  return table;
}

bool haveEmitters() {
  return std::filesystem::exists(kDataDir / "bench_foam.plist") &&
         std::filesystem::exists(kDataDir / "bench_sparkle.plist");
}

// Builds the frame's scene on the director's current renderer and steps it to a full emitter.
void buildFrame() {
  Director& director = Director::instance();
  director.reset();
  director.setVisibleSize({kWidth, kHeight});
  engine::TextureCache& cache = director.textureCache();
  const std::shared_ptr<engine::Texture> textures[] = {
      cache.add("bench:background", background()), cache.add("bench:bubble", bubble(64)),
      cache.add("bench:sponge", sponge(96, 64)),   cache.add("bench:star", star(64)),
      cache.add("bench:car", car(160, 80)),
  };
  auto scene = std::make_unique<engine::Scene>();
  for (const SpriteSetup& setup : spriteTable()) {
    auto sprite = engine::Sprite::createWithTexture(textures[setup.image]);
    sprite->setPosition(setup.position);
    sprite->setScale(setup.scale);
    sprite->setOpacity(setup.opacity);
    sprite->setRotation(setup.rotation);
    sprite->setFlippedX(setup.flipped);
    sprite->setColor(setup.tint);
    if (setup.turnPerSecond != 0.0f)
      sprite->runAction(engine::repeatForever(engine::rotateBy(1.0, setup.turnPerSecond)));
    scene->addChild(std::move(sprite));
  }
  if (haveEmitters()) {
    auto foam = engine::ParticleEmitter::create((kDataDir / "bench_foam.plist").string());
    foam->setPosition(320, 200);
    scene->addChild(std::move(foam), 1);
    auto sparkle = engine::ParticleEmitter::create((kDataDir / "bench_sparkle.plist").string());
    sparkle->setPosition(700, 480);
    scene->addChild(std::move(sparkle), 1);
  }
  director.runWithScene(std::move(scene));
  for (int i = 0; i < kWarmUpFrames; ++i) director.step(kDt);
}

int liveParticles() {
  int count = 0;
  engine::Scene* scene = Director::instance().runningScene();
  if (scene == nullptr) return 0;
  for (const auto& child : scene->children()) {
    if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(child.get()))
      count += emitter->particleCount();
  }
  return count;
}

// --- the floor ---

// The quads of `count` frames, the first one step past the warm-up: a second of them, so the
// floor draws turning sprites and particles at all the angles and places our frame does.
bench_support::CapturedFrames captureFrames(int count) { return bench_support::captureFrames(buildFrame, count, kDt); }
constexpr int kFloorFrames = 60;

// --- the once-only pixel check ---

std::string gFramePngDir;
std::string gPixelCheck = "not run";

// Our frame and the floor's, one frame past the warm-up; false when they differ.
bool checkFloorPixels() {
  Director& director = Director::instance();
  std::unique_ptr<engine::SdlRenderer> ours = engine::SdlRenderer::createHeadless(kWidth, kHeight, nullptr);
  engine::SdlRenderer* raw = ours.get();
  director.setRenderer(std::move(ours));
  buildFrame();
  director.step(kDt);
  const Image mine = raw->readFrame().value_or(Image{});
  director.reset();
  director.setRenderer(nullptr);

  const bench_support::CapturedFrames frame = captureFrames(1);
  bench_support::HeadlessSdl sdl(kWidth, kHeight);
  const bench_support::IdiomaticFloor floor(sdl.renderer.get(), frame, {kWidth, kHeight}, kWidth, true);
  floor.draw(0);
  const Image theirs = sdl.read();
  const bench_support::PixelCheck check = bench_support::comparePixels(mine, theirs);
  gPixelCheck = std::to_string(frame.frames[0].size()) + " quads, " + check.text;
  if (!gFramePngDir.empty()) {
    engine::encodePngFile(mine, gFramePngDir + "/bench_frame.png", nullptr);
    engine::encodePngFile(theirs, gFramePngDir + "/bench_floor.png", nullptr);
  }
  return check.same;
}

// --- benchmarks ---

// Counts of the frame just timed; call before anything resets the director.
void reportFrame(benchmark::State& state) { state.counters["particles"] = liveParticles(); }

// The renderer's shortcuts on (`on`), or all off: the plain path it took before them.
engine::SdlRenderer::Shortcuts shortcuts(bool on) {
  engine::SdlRenderer::Shortcuts chosen;
  if (!on) chosen = engine::SdlRenderer::Shortcuts::none();
  return chosen;
}

void BM_FrameHeadless(benchmark::State& state) {
  Director& director = Director::instance();
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight, nullptr);
  engine::SdlRenderer* raw = renderer.get();
  raw->setShortcuts(shortcuts(state.range(0) != 0));
  director.setRenderer(std::move(renderer));
  buildFrame();
  for (auto _ : state) director.step(kDt);
  reportFrame(state);
  state.counters["sdl_calls"] = raw->drawCallsLastFrame();
  director.reset();
  director.setRenderer(nullptr);
}

void BM_RawSdlFloorHeadless(benchmark::State& state) {
  const bench_support::CapturedFrames frames = captureFrames(kFloorFrames);
  bench_support::HeadlessSdl sdl(kWidth, kHeight);
  const bench_support::IdiomaticFloor floor(sdl.renderer.get(), frames, {kWidth, kHeight}, kWidth, true);
  std::size_t frame = 0;
  for (auto _ : state) {
    floor.draw(frame++);
    SDL_RenderFlush(sdl.renderer.get());
  }
  const bench_support::IdiomaticFloor::Counts& counts = floor.counts();
  state.counters["quads"] = static_cast<double>(frames.frames[0].size());
  state.counters["sdl_calls"] = counts.copies + counts.turnedCopies + counts.fills + counts.batches;
}

void BM_FrameNullRenderer(benchmark::State& state) {
  Director& director = Director::instance();
  auto renderer = std::make_unique<engine::NullRenderer>();
  engine::NullRenderer* raw = renderer.get();
  director.setRenderer(std::move(renderer));
  buildFrame();
  for (auto _ : state) director.step(kDt);
  reportFrame(state);
  state.counters["quads"] = raw->quadsLastFrame();
  director.reset();
  director.setRenderer(nullptr);
}

void BM_FrameWindow(benchmark::State& state) {
  if (!bench_support::hasDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  std::string error;
  std::unique_ptr<engine::SdlPlatform> platform =
      engine::SdlPlatform::create({kWidth, kHeight}, false, "render bench", &error, bench_support::windowRenderer())
          .installIntoDirector();
  if (!platform) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  auto* renderer = dynamic_cast<engine::SdlRenderer*>(&Director::instance().renderer());
  if (renderer != nullptr) renderer->setShortcuts(shortcuts(state.range(0) != 0));
  buildFrame();
  for (auto _ : state) {
    platform->pollEvents();
    Director::instance().step(kDt);
  }
  if (!gFramePngDir.empty()) platform->saveScreenshot(gFramePngDir + "/bench_window.png");
  state.SetLabel(renderer != nullptr ? renderer->driverName() : "");
  if (renderer != nullptr) state.counters["sdl_calls"] = renderer->drawCallsLastFrame();
  reportFrame(state);
  Director::instance().reset();
  platform.reset();
}

void BM_RawSdlFloorWindow(benchmark::State& state) {
  if (!bench_support::hasDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  const bench_support::CapturedFrames frames = captureFrames(kFloorFrames);
  const sdl::Subsystem video(SDL_INIT_VIDEO);
  if (!video.ok()) {
    state.SkipWithError("no video");
    return;
  }
  sdl::WindowPtr window(
      SDL_CreateWindow("render bench floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0));
  bool software = false;
  sdl::RendererPtr renderer = bench_support::createFloorRenderer(window.get(), software);
  if (!renderer) {
    state.SkipWithError("no window renderer");
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer.get(), &info);
  {
    const bench_support::IdiomaticFloor floor(renderer.get(), frames, {kWidth, kHeight}, kWidth, software);
    std::size_t frame = 0;
    for (auto _ : state) {
      SDL_PumpEvents();
      floor.draw(frame++);
      SDL_RenderPresent(renderer.get());
    }
    const bench_support::IdiomaticFloor::Counts& counts = floor.counts();
    state.counters["sdl_calls"] = counts.copies + counts.turnedCopies + counts.fills + counts.batches;
  }
  state.SetLabel(info.name);
  state.counters["quads"] = static_cast<double>(frames.frames[0].size());
}

// Medians of repetitions, interleaved at random (see main), so that a busy machine slows our
// frame and the floor alike.
void configure(benchmark::internal::Benchmark* bench, benchmark::TimeUnit unit) {
  bench->Unit(unit)->UseRealTime()->MinTime(0.5)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_FrameHeadless)->ArgName("shortcuts")->Arg(1)->Arg(0)->Apply([](auto* b) {
  configure(b, benchmark::kMillisecond);
});
BENCHMARK(BM_RawSdlFloorHeadless)->Apply([](auto* b) { configure(b, benchmark::kMillisecond); });
BENCHMARK(BM_FrameNullRenderer)->Apply([](auto* b) { configure(b, benchmark::kMicrosecond); });
BENCHMARK(BM_FrameWindow)->ArgName("shortcuts")->Arg(1)->Arg(0)->Apply([](auto* b) {
  configure(b, benchmark::kMillisecond);
});
BENCHMARK(BM_RawSdlFloorWindow)->Apply([](auto* b) { configure(b, benchmark::kMillisecond); });

// Keeps each benchmark's median time per iteration so the summary can set them side by side.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  // Median seconds per iteration of `name` (function name, then "/args" if any); 0 when it did not run.
  double seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    return it == seconds_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

void printSummary(const SummaryReporter& reporter) {
  const double frame = reporter.seconds("BM_FrameHeadless/shortcuts:1");
  const double plain = reporter.seconds("BM_FrameHeadless/shortcuts:0");
  const double floor = reporter.seconds("BM_RawSdlFloorHeadless");
  const double null = reporter.seconds("BM_FrameNullRenderer");
  const double window = reporter.seconds("BM_FrameWindow/shortcuts:1");
  const double windowPlain = reporter.seconds("BM_FrameWindow/shortcuts:0");
  const double windowFloor = reporter.seconds("BM_RawSdlFloorWindow");
  std::printf("\nmedians of %d repetitions\nfloor pixel check: %s\n", kRepetitions, gPixelCheck.c_str());
  if (frame > 0 && floor > 0) {
    std::printf("headless: our frame %.2f ms, idiomatic SDL floor %.2f ms: %.3f x (goal <= 1.1: %s)\n", frame * 1e3,
                floor * 1e3, frame / floor, frame / floor <= 1.1 ? "met" : "MISSED");
  }
  if (plain > 0 && frame > 0) {
    std::printf("headless: without the renderer's shortcuts %.2f ms (%.2f x)\n", plain * 1e3, plain / frame);
  }
  if (null > 0) {
    std::printf("null renderer: our frame %.1f us (goal <= 100 us: %s)\n", null * 1e6,
                null <= 100e-6 ? "met" : "MISSED");
  }
  if (window > 0 && windowFloor > 0) {
    std::printf("window: our frame %.2f ms, idiomatic SDL floor %.2f ms: %.3f x; without the shortcuts %.2f ms\n",
                window * 1e3, windowFloor * 1e3, window / windowFloor, windowPlain * 1e3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string windowRenderer;
  if (!bench_support::startBenchmarks(argc, argv,
                                      {{"--frame-png=", &gFramePngDir}, {"--window-renderer=", &windowRenderer}}) ||
      !bench_support::chooseWindowRenderers(windowRenderer))
    return 1;
  // One way of drawing the window here: the first asked for.
  bench_support::windowRenderer() = bench_support::windowRenderers().front();
  if (!checkFloorPixels()) {
    std::printf("floor pixel check: %s\nour frame differs from the floor's: nothing timed\n", gPixelCheck.c_str());
    return 1;
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
