// Touch storms over the whole game: three seeds of two minutes of storm each in CTest, and a
// soak of any seed and length from the environment:
//   GLIMMORA_STORM_SEED=<n> GLIMMORA_STORM_SECONDS=<s> test_storm --gtest_filter='*StormSoak'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/scratch_game_test.h"
#include "storm_run.h"
#include "support/twin_renderer.h"

namespace {

class StormTest : public testing_support::ScratchGameTest {
 protected:
  storm::StormReport runStorm(std::uint64_t seed, double seconds, std::function<std::string()> checkDrawing = {}) {
    storm::StormRun run({seed, seconds, std::move(checkDrawing)}, {[this]() -> const std::vector<engine::AudioCall>& { return audioCalls(); },
                                          [this] { clearAudioCalls(); }});
    const storm::StormReport report = run.play();
    std::printf("seed %llu:\n%s", static_cast<unsigned long long>(seed), report.summary().c_str());
    return report;
  }
};

class TwoMinuteStorm : public StormTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(TwoMinuteStorm, EveryFrameKeepsTheRules) {
  const storm::StormReport report = runStorm(GetParam(), 120.0);
  EXPECT_TRUE(report.broken.empty()) << report.broken.size() << " rules broken; see above";
  EXPECT_GE(report.stormFrames, 120 * 60);
  // Storms broke over the wash's later states and the photo, not only over the menu.
  for (int t = 0; t < storm::kTargetCount; ++t) {
    const char* target = storm::targetName(static_cast<storm::Target>(t));
    EXPECT_EQ(report.stretchesReached.count(target), 1u) << "no storm broke at [" << target << "]";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwoMinuteStorm, ::testing::Values(1u, 2u, 3u));

// A storm drawn on two software pictures, one redrawn only where its quads changed, one whole:
// every frame must be the same on both, through fades, tools, bursts and the photo.
TEST_F(StormTest, AFrameDrawnWhereItChangedIsTheWholeFrame) {
  auto owned = std::make_unique<testing_support::TwinRenderer>(320, 240);
  ASSERT_TRUE(owned->ok());
  testing_support::TwinRenderer* twin = owned.get();
  director().setRenderer(std::move(owned));
  // Each broken frame is reported by where it first differs, once.
  std::string firstDifference;
  const storm::StormReport report = runStorm(4, 20.0, [&] {
    const std::string difference = twin->difference();
    if (!difference.empty() && firstDifference.empty()) firstDifference = difference;
    return difference.empty() ? std::string() : firstDifference;
  });
  EXPECT_TRUE(report.broken.empty()) << report.broken.size() << " rules broken; see above";
  EXPECT_GT(twin->framesDrawnInPart(), twin->frames() / 2);
}

// A soak: only when a seed is given in the environment.
TEST_F(StormTest, StormSoak) {
  const char* seed = std::getenv("GLIMMORA_STORM_SEED");
  if (seed == nullptr) GTEST_SKIP() << "set GLIMMORA_STORM_SEED (and GLIMMORA_STORM_SECONDS) to soak";
  const char* seconds = std::getenv("GLIMMORA_STORM_SECONDS");
  const storm::StormReport report =
      runStorm(std::strtoull(seed, nullptr, 10), seconds != nullptr ? std::strtod(seconds, nullptr) : 600.0);
  EXPECT_TRUE(report.broken.empty()) << report.broken.size() << " rules broken; see above";
}

}  // namespace
