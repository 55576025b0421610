// Every particle description loads with the engine's loader, names a texture of the asset
// folder, keeps its pool small enough for the software renderer, and runs as long as its use.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "asset_support.h"
#include "engine/scene/particle_description.h"

namespace {

using engine::ParticleDescription;

struct ParticleUse {
  const char* name;
  bool continuous;          // carried by a tool for as long as it works
  double minSeconds, maxSeconds;  // a burst's whole life: emission plus the last particle's life
};

const std::vector<ParticleUse>& particleUses() {
  static const std::vector<ParticleUse> uses = {
      {"Dressup.plist", false, 0.7, 1.6},
      {"waterShowerHead_SD.plist", true, 0, 0},
      {"scrubbed.plist", true, 0, 0},
      {"Fan.plist", true, 0, 0},
      {"Color_dirt_remover.plist", true, 0, 0},
      {"Star_particle.plist", true, 0, 0},
      {"Last_dryer.plist", true, 0, 0},
      {"Tool_Complit.plist", false, 0.7, 1.6},
      {"Full_scrn_particle.plist", false, 1.6, 3.0},
      {"octo_click.plist", false, 0.2, 1.2},
      {"PimpleParticle.plist", false, 0.15, 1.0},
  };
  return uses;
}

TEST(ParticleAssets, EachDescriptionLoadsWithATextureOfTheFolder) {
  for (const ParticleUse& use : particleUses()) {
    std::string error;
    const std::optional<ParticleDescription> d =
        engine::loadParticleDescription(asset_test::assetPath(use.name), &error);
    ASSERT_TRUE(d.has_value()) << use.name << ": " << error;
    EXPECT_TRUE(asset_test::fileExists(d->texturePath)) << use.name << " names " << d->texturePath;
    std::string decodeError;
    const std::optional<asset_test::Rgba> texture = asset_test::loadRgba(d->texturePath, &decodeError);
    EXPECT_TRUE(texture.has_value()) << use.name << ": " << decodeError;
    EXPECT_GE(d->maxParticles, 10) << use.name;
    EXPECT_LE(d->maxParticles, 300) << use.name << " asks the software renderer for too many particles";
  }
}

TEST(ParticleAssets, ToolEffectsRunOnAndBurstsEndInTime) {
  for (const ParticleUse& use : particleUses()) {
    const std::optional<ParticleDescription> d =
        engine::loadParticleDescription(asset_test::assetPath(use.name), nullptr);
    ASSERT_TRUE(d.has_value()) << use.name;
    if (use.continuous) {
      EXPECT_LT(d->duration, 0.0f) << use.name << " must keep emitting while the tool works";
      continue;
    }
    ASSERT_GT(d->duration, 0.0f) << use.name << " must end by itself";
    const double life = d->duration + d->lifespan + d->lifespanVariance;
    EXPECT_GE(life, use.minSeconds) << use.name;
    EXPECT_LE(life, use.maxSeconds) << use.name;
    // Enough particles are born during the burst to be seen as one.
    EXPECT_GE(d->emissionRate() * d->duration, 15.0f) << use.name;
  }
}

TEST(ParticleAssets, FinishConfettiCoversTheWholeScreen) {
  // Placed at the screen's centre, it spreads its particles over all of 1024 x 768.
  const std::optional<ParticleDescription> d =
      engine::loadParticleDescription(asset_test::assetPath("Full_scrn_particle.plist"), nullptr);
  ASSERT_TRUE(d.has_value());
  EXPECT_GE(d->sourcePositionVariance.x, 450.0f);
  EXPECT_GE(d->sourcePositionVariance.y, 330.0f);
}

}  // namespace
