// What one frame of particles may cost, counted in the pixels the real software renderer is
// asked to fill: a description of many huge particles must not stall the game, and the game's
// own effects must never feel the bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render_support.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "support/director_fixture.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr long long kScreenPixels = static_cast<long long>(kWidth) * kHeight;

class ParticleFrameCostTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    renderer_ = render_support::installHeadless(kWidth, kHeight);
    director().setVisibleSize({kWidth, kHeight});
  }
  void TearDown() override {
    director().setRenderer(nullptr);
    DirectorTest::TearDown();
  }
  // The game's own description `name`, loaded as the game loads it.
  engine::ParticleDescription gameEffect(const std::string& name) {
    std::string error;
    std::optional<engine::ParticleDescription> d =
        engine::loadParticleDescription(std::string(GLIMMORA_ASSET_DIR) + "/" + name, &error);
    EXPECT_TRUE(d.has_value()) << name << ": " << error;
    return d.value_or(engine::ParticleDescription{});
  }
  // Runs `description` from the middle of the screen for `seconds` and returns the most pixels
  // one frame asked the renderer to fill, and the most particles one frame left out.
  std::pair<long long, int> heaviestFrame(const engine::ParticleDescription& description, double seconds) {
    auto scene = std::make_unique<engine::Scene>();
    engine::ParticleEmitter* emitter = scene->addChild(engine::ParticleEmitter::create(description));
    emitter->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    director().runWithScene(std::move(scene));
    long long most = 0;
    int leftOut = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      director().step(testing_support::kFrame);
      most = std::max(most, renderer_->lastFrameCounts().coveredPixels);
      leftOut = std::max(leftOut, emitter->particlesLeftOutLastDraw());
    }
    return {most, leftOut};
  }

  engine::SdlRenderer* renderer_ = nullptr;
};

TEST_F(ParticleFrameCostTest, ABurstOfHugeParticlesFillsAtMostTheBoundedScreensAFrame) {
  // The tool-complete burst blown up to the largest pool of particles 1,500 points across, as a
  // one-off burst and as a stream that never stops: uncut, each frame asks for thousands of
  // screens of fill.
  struct Case {
    const char* name;
    float duration;
  };
  for (const Case c : {Case{"burst", 0.35f}, Case{"stream", -1.0f}}) {
    SCOPED_TRACE(c.name);
    engine::ParticleDescription d = gameEffect("Tool_Complit.plist");
    d.maxParticles = engine::kMaxParticlePool;
    d.startSize = 1500.0f;
    d.finishSize = 1500.0f;
    d.duration = c.duration;
    const auto [most, leftOut] = heaviestFrame(d, 0.25);
    const auto bound = static_cast<long long>(engine::kMaxParticleScreensPerFrame) * kScreenPixels;
    EXPECT_LE(most, bound + kScreenPixels / 100);  // a particle's rounding at the edge of the bound
    EXPECT_GE(most, bound / 2);  // the effect still draws
    EXPECT_GT(leftOut, 0);
  }
  EXPECT_TRUE(std::any_of(logLines_.begin(), logLines_.end(),
                          [](const std::string& line) { return line.find("left out") != std::string::npos; }));
}

TEST_F(ParticleFrameCostTest, NoneOfTheGamesOwnEffectsIsCutByTheBound) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GLIMMORA_ASSET_DIR)) {
    if (entry.path().extension() != ".plist") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    const auto [most, leftOut] = heaviestFrame(gameEffect(entry.path().filename().string()), 3.0);
    EXPECT_EQ(leftOut, 0);
    EXPECT_GT(most, 0);
  }
  EXPECT_GT(files, 0);
}

}  // namespace
