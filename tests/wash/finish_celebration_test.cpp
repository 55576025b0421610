// The finish of a whole wash, as the player sees and hears it while the next button comes in:
// the car hops and lands where it stood, a band of light crosses it, and a cheer plays as the
// car lands, after the last step's own jingle.
#include "wash/finish_celebration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "engine/scene/particle_emitter.h"
#include "engine/texture.h"
#include "shell/globals.h"
#include "wash/construction_tables.h"
#include "wash_fixture.h"

namespace {

using testing_support::WashTest;

class FinishCelebrationTest : public WashTest {
 protected:
  void SetUp() override {
    WashTest::SetUp();
    startWash(3);
    advance(1.2);  // the car has slid in
  }
  // The sweep of light among the wash's children, or null when there is none.
  const engine::Sprite* sweep() const {
    for (const auto& child : wash->children()) {
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
      if (sprite != nullptr && !sprite->isRemoved() && sprite->texture() != nullptr &&
          sprite->texture()->path().find(wash::kSweepImage) != std::string::npos) {
        return sprite;
      }
    }
    return nullptr;
  }
  float carHeight() const { return view().carLayers(3)->position().y / wash->SCALE_RATIO_Y; }
};

TEST_F(FinishCelebrationTest, TheCarHopsTheShineSweepsAndTheCrowdCheersAsItLands) {
  const float rest = wash::kCarLayerOnScreen.y;
  ASSERT_FLOAT_EQ(carHeight(), rest);
  EXPECT_EQ(sweep(), nullptr);
  finishAllSteps();
  ASSERT_TRUE(view().washComplete());
  const engine::Sprite* band = sweep();
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->opacity(), 0) << "it waits for the first hop";
  const float bandStart = band->position().x / wash->SCALE_RATIO_X;
  EXPECT_NEAR(bandStart, wash::kCarLayerOnScreen.x - wash::kSweepHalfPath, 0.01f);

  // The first hop, near its top (a frame of it still to go).
  advance(wash::kBounceUpSeconds[0]);
  EXPECT_GT(carHeight(), rest + 0.85f * wash::kBounceHeights[0]);
  EXPECT_LE(carHeight(), rest + wash::kBounceHeights[0]);
  EXPECT_EQ(countOf(effectsPlayed(), wash::kCheer), 0);
  // Landed from the last hop: the cheer, once, after the last step's jingle.
  advance(0.6);
  EXPECT_FLOAT_EQ(carHeight(), rest);
  EXPECT_EQ(countOf(effectsPlayed(), wash::kCheer), 1);
  const std::vector<std::string> played = effectsPlayed();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), wash::kCheer);
  EXPECT_EQ(countOf(played, "Complete_chocolatemaking.mp3"), 1) << "the last step's burst came first";
  // The band is crossing the car, lit.
  ASSERT_EQ(sweep(), band);
  EXPECT_GT(band->opacity(), 0);
  EXPECT_GT(band->position().x / wash->SCALE_RATIO_X, bandStart + 100);
  // Gone by the time the next button rocks; nothing else of the wash changed.
  advance(wash::kSweepDelay + wash::kSweepSeconds + wash::kSweepFadeSeconds);
  EXPECT_EQ(sweep(), nullptr);
  EXPECT_FLOAT_EQ(carHeight(), rest);
  EXPECT_EQ(countOf(effectsPlayed(), wash::kCheer), 1);
}

TEST_F(FinishCelebrationTest, WithSoundOffTheFinishIsSilentButTheSame) {
  MUSIC = 0;
  finishAllSteps();
  advance(1.0);
  EXPECT_EQ(countOf(effectsPlayed(), wash::kCheer), 0);
  EXPECT_NE(sweep(), nullptr);
  EXPECT_FLOAT_EQ(carHeight(), wash::kCarLayerOnScreen.y);
}

TEST_F(FinishCelebrationTest, TheConfettiIsBrightPaletteHuesAndStaysOpaqueWhileItFalls) {
  finishAllSteps();
  const engine::ParticleEmitter* confetti = view().finishEmitter();
  ASSERT_NE(confetti, nullptr);
  std::set<std::tuple<int, int, int>> seen;
  int pieces = 0;
  // Until the wash takes the burst away.
  using testing_support::kFrame;
  for (double t = 0; t < 1.95; t += kFrame) {
    advance(kFrame);
    if (view().finishEmitter() == nullptr) break;
    for (int i = 0; i < confetti->particleCount(); ++i) {
      const engine::ParticleEmitter::ParticleState piece = confetti->particle(i);
      const std::tuple<int, int, int> rgb{static_cast<int>(std::lround(piece.color.r * 255)),
                                          static_cast<int>(std::lround(piece.color.g * 255)),
                                          static_cast<int>(std::lround(piece.color.b * 255))};
      const bool palette = std::any_of(wash::kConfettiHues.begin(), wash::kConfettiHues.end(), [&](engine::Color3B hue) {
        return rgb == std::tuple<int, int, int>{hue.r, hue.g, hue.b};
      });
      ASSERT_TRUE(palette) << "a piece of " << std::get<0>(rgb) << ", " << std::get<1>(rgb) << ", " << std::get<2>(rgb)
                           << " at " << t << " s";
      ASSERT_GE(piece.color.a, wash::kConfettiLeastAlpha - 1e-4f) << "at " << t << " s";
      seen.insert(rgb);
      ++pieces;
    }
  }
  EXPECT_GT(pieces, 1000);
  EXPECT_EQ(seen.size(), wash::kConfettiHues.size()) << "every hue comes out";
  // The hues themselves are full: one channel at 255, one at 0.
  for (const engine::Color3B hue : wash::kConfettiHues) {
    EXPECT_EQ(std::max({hue.r, hue.g, hue.b}), 255);
    EXPECT_EQ(std::min({hue.r, hue.g, hue.b}), 0);
  }
}

}  // namespace
