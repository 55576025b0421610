// One frame of the scene graph on the null renderer: 1,000 nodes, each running a forever
// sequence of a move, a scale and a fade. The goal is at most 1 us per node per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

void BM_FrameOfAnimatedNodes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::setLogEcho(false);
  engine::Director& director = engine::Director::instance();
  director.reset();
  const auto texture =
      director.textureCache().add("bench-square", engine::Image{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255)});
  auto scene = std::make_unique<engine::Scene>();
  for (int i = 0; i < count; ++i) {
    auto sprite = engine::Sprite::createWithTexture(texture);
    const float x = static_cast<float>((i * 37) % 1024);
    const float y = static_cast<float>((i * 53) % 768);
    sprite->setPosition(x, y);
    sprite->runAction(engine::repeatForever(engine::sequence(
        engine::moveTo(0.5, {1024 - x, 768 - y}), engine::scaleTo(0.3, 1.5f), engine::fadeTo(0.2, 100),
        engine::moveTo(0.5, {x, y}), engine::scaleTo(0.3, 1.0f), engine::fadeTo(0.2, 255))));
    scene->addChild(std::move(sprite));
  }
  director.runWithScene(std::move(scene));
  for (auto _ : state) director.step(1.0 / 60.0);
  // Seconds per node per frame, shown with an SI prefix (n = nanoseconds).
  state.counters["per_node"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  director.reset();
}
BENCHMARK(BM_FrameOfAnimatedNodes)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
