// What a particle file that asks for far too much costs a frame: the game's tool-complete burst
// (Tool_Complit.plist) with the largest pool, 10,000 particles, each 1,500 points across, drawn
// from the middle of a 1024 x 768 headless software screen, as a one-off burst (as each tool's
// completion fires it) and as a stream that never stops.
// Each iteration is one firing: the first quarter second of frames, each timed; the time
// reported is that firing's slowest frame, with its mean frame beside it.
//   particle_cost_bench [--assets=DIR] --benchmark_repetitions=7 [benchmark flags]
// --assets names the folder the effect and its texture are read from (the build's by default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "support/bench_start.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFramesTimed = 15;  // a quarter second at 60 frames a second
std::string gAssetDir = GLIMMORA_ASSET_DIR;

void HugeToolCompleteBurst(benchmark::State& state) {
  const bool stream = state.range(0) != 0;
  engine::Director& director = engine::Director::instance();
  std::string error;
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight, &error);
  std::optional<engine::ParticleDescription> description =
      engine::loadParticleDescription(gAssetDir + "/Tool_Complit.plist", &error);
  if (!renderer || !description) {
    state.SkipWithError(error.c_str());
    return;
  }
  director.reset();
  director.fileUtils().setSearchPaths({gAssetDir});
  director.setVisibleSize({kWidth, kHeight});
  director.setRenderer(std::move(renderer));
  description->maxParticles = engine::kMaxParticlePool;
  description->startSize = 1500.0f;
  description->finishSize = 1500.0f;
  description->duration = stream ? -1.0f : 0.35f;
  double meanSum = 0.0;
  for (auto _ : state) {
    auto scene = std::make_unique<engine::Scene>();
    engine::ParticleEmitter* emitter = scene->addChild(engine::ParticleEmitter::create(*description));
    emitter->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    director.runWithScene(std::move(scene));
    double slowest = 0.0;
    double total = 0.0;
    for (int frame = 0; frame < kFramesTimed; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      director.step(1.0 / 60.0);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      slowest = std::max(slowest, seconds);
      total += seconds;
    }
    state.SetIterationTime(slowest);
    meanSum += total / kFramesTimed;
  }
  state.counters["mean_frame_ms"] = benchmark::Counter(meanSum * 1000.0, benchmark::Counter::kAvgIterations);
  director.reset();
  director.setRenderer(nullptr);
}
BENCHMARK(HugeToolCompleteBurst)
    ->ArgName("stream")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!bench_support::startBenchmarks(argc, argv, {{"--assets=", &gAssetDir}})) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
