// The car wash while the player rubs, on the null renderer. Goals on this machine: one frame
// mid-foam (the foam gun held and spinning, every tool emitter live, bubbles rising, the spray
// loop playing, sparkles and octopuses looping) at most 50 us; one move of the towel over the
// car (92 dot tests) at most 10 us. Also drawn headless: the foam sweeping the second dirt layer
// row by row, so every move clears fresh dirt, which the layer's mask must redraw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/scene/masked_sprite.h"
#include "shell/globals.h"
#include "tests/support/wash_query.h"
#include "wash/mask_dot_points.h"
#include "wash/tools.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A fresh wash of car 1 at 1024 x 768 with the car at rest; returns its layer.
CarWashView* startWash() {
  engine::setLogEcho(false);
  engine::Director& director = engine::Director::instance();
  director.reset();
  // The real images: hit areas and the probe are sized by them.
  director.setImageCodec(std::make_unique<engine::SdlImageCodec>());
  director.setVisibleSize({1024.0f, 768.0f});
  director.fileUtils().setSearchPaths({GLIMMORA_ASSET_DIR});
  resetGlobals();
  CARNO = 1;
  director.runWithScene(CarWashView::createScene());
  for (int i = 0; i < 90; ++i) director.step(kFrame);
  return dynamic_cast<CarWashView*>(director.runningScene()->children().front().get());
}

// The finger that puts tool k's probe on design point `probe` (design = points here).
engine::Vec2 fingerFor(int k, engine::Vec2 probe) {
  return {probe.x - wash::kTools[k].probe.x, probe.y - wash::kTools[k].probe.y};
}

void BM_WashFrameMidFoam(benchmark::State& state) {
  engine::Director& director = engine::Director::instance();
  CarWashView* wash = startWash();
  const wash::WashQuery seen(*wash);
  director.injectTouchBegan(seen.toolIcons(4)->position());
  director.step(kFrame);
  // Two points on the second dirt layer, among the bubbles' homes.
  const engine::Vec2 a = fingerFor(4, {437, 317});
  const engine::Vec2 b = fingerFor(4, {529, 449});
  for (int i = 0; i < 60; ++i) {
    director.injectTouchMoved(i % 2 == 0 ? a : b);
    director.step(kFrame);
  }
  int move = 0;
  for (auto _ : state) {
    director.injectTouchMoved(move % 2 == 0 ? a : b);
    director.step(kFrame);
    // Keep the foam mid-step: its layer never runs out and its bar (the step's progress) never fills.
    if (++move % 150 == 0) {
      seen.dirtLayer2(CARNO)->setOpacity(255);
      seen.progressBar()->setPercentage(0);
    }
  }
  if (!seen.toolHeld(4) || seen.toolLoops(4).loopPlaying != 1) state.SkipWithError("the foam gun is not working");
  director.reset();
}
BENCHMARK(BM_WashFrameMidFoam)->Unit(benchmark::kMicrosecond);

// Probe points that sweep the box of `area` (design units = points here) in rows.
std::vector<engine::Vec2> sweepOver(const engine::Node& area) {
  const engine::Rect box = area.boundingBox();
  std::vector<engine::Vec2> points;
  bool rightwards = true;
  for (float y = box.minY() + 20; y <= box.maxY() - 20; y += 40) {
    for (float i = 0; box.minX() + 20 + i <= box.maxX() - 20; i += 12) {
      points.push_back({rightwards ? box.minX() + 20 + i : box.maxX() - 20 - i, y});
    }
    rightwards = !rightwards;
  }
  return points;
}

void BM_WashFrameFoamSweepHeadless(benchmark::State& state) {
  engine::Director& director = engine::Director::instance();
  CarWashView* wash = startWash();
  std::string error;
  // The images load again for this renderer: the wash is made anew on it.
  director.setRenderer(engine::SdlRenderer::createHeadless(1024, 768, &error));
  director.runWithScene(CarWashView::createScene());
  for (int i = 0; i < 90; ++i) director.step(kFrame);
  wash = dynamic_cast<CarWashView*>(director.runningScene()->children().front().get());
  const wash::WashQuery seen(*wash);
  director.injectTouchBegan(seen.toolIcons(4)->position());
  director.step(kFrame);
  const std::vector<engine::Vec2> sweep = sweepOver(*seen.dirtLayer2Area(CARNO));
  std::size_t move = 0;
  for (auto _ : state) {
    director.injectTouchMoved(fingerFor(4, sweep[move % sweep.size()]));
    director.step(kFrame);
    // Each sweep starts on a dirty layer again, mid-step.
    if (++move % sweep.size() == 0) {
      seen.dirtLayer2(CARNO)->restoreMask();
      seen.dirtLayer2(CARNO)->setOpacity(255);
      seen.progressBar()->setPercentage(0);
    }
  }
  if (!seen.toolHeld(4)) state.SkipWithError("the foam gun is not working");
  director.reset();
  director.setRenderer(nullptr);
}
BENCHMARK(BM_WashFrameFoamSweepHeadless)->Unit(benchmark::kMicrosecond);

void BM_TowelMoveOverCar(benchmark::State& state) {
  engine::Director& director = engine::Director::instance();
  CarWashView* wash = startWash();
  const wash::WashQuery seen(*wash);
  director.injectTouchBegan(seen.toolIcons(1)->position());
  director.step(kFrame);
  // Two points on the bonnet and the door: the dots under them are lit once and have faded in,
  // so every later move tests all 92 dots and lights none.
  const engine::Vec2 a{wash::kMaskDotPoints[61].x, wash::kMaskDotPoints[61].y};
  const engine::Vec2 b{wash::kMaskDotPoints[65].x, wash::kMaskDotPoints[65].y};
  for (const engine::Vec2 p : {a, b}) {
    director.injectTouchMoved(p);
    director.step(kFrame);
  }
  for (int i = 0; i < 70; ++i) director.step(kFrame);
  const int lit = seen.dotsTouched();
  engine::Touch touch;
  int move = 0;
  for (auto _ : state) {
    touch.location = move++ % 2 == 0 ? a : b;
    wash->onTouchMoved(touch);
    benchmark::DoNotOptimize(seen.dotsTouched());
  }
  if (seen.dotsTouched() != lit || lit == 0) state.SkipWithError("the towel lit new dots while measured");
  director.reset();
}
BENCHMARK(BM_TowelMoveOverCar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
