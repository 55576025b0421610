// What the player sees of the work: dirt and paint clear under the tool that works on them
// (while their opacity still falls move by move), the shower's drops go where the dryer blows,
// the polish's gloss grows with its step, the second towel leaves glints, and a finished tool
// carries a tick on its icon.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/masked_sprite.h"
#include "tool_play.h"
#include "wash/dirt_brush.h"

namespace {

using testing_support::ToolTest;

class WorkMarksTest : public ToolTest {
 protected:
  // How much of `layer` still shows at a design point of the screen, 0..255.
  int keptAt(const engine::MaskedSprite& layer, engine::Vec2 designPoint) const {
    const engine::Vec2 local = layer.convertToNodeSpace(at(designPoint));
    const int x = static_cast<int>(local.x);
    const int y = layer.mask().height() - 1 - static_cast<int>(local.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < layer.mask().width() && y < layer.mask().height())
        << "design point (" << designPoint.x << ", " << designPoint.y << ") is off the layer";
    if (x < 0 || y < 0 || x >= layer.mask().width() || y >= layer.mask().height()) return -1;
    return layer.mask().kept(x, y);
  }
  // The design point a fraction (fx, fy) across the box of `node`, a child of the car layer.
  engine::Vec2 across(const engine::Node& node, float fx, float fy) const {
    const engine::Rect box = node.boundingBox();
    const engine::Vec2 world =
        node.parent()->convertToWorldSpace({box.minX() + box.size.width * fx, box.minY() + box.size.height * fy});
    return {world.x / wash->SCALE_RATIO_X, world.y / wash->SCALE_RATIO_Y};
  }
};

TEST_F(WorkMarksTest, EachDirtLayerClearsUnderItsToolWhileItsOpacityFallsAsBefore) {
  struct Case {
    const char* name;
    int tool;
    std::function<engine::MaskedSprite*(const wash::WashQuery&)> layer;
    // Where the probe rubs and where no brush reaches, as fractions of the layer's box.
    float rubX, rubY, farX, farY;
  };
  const Case cases[] = {
      {"scrubber on the mud", wash::kScrubber, [](const wash::WashQuery& q) { return q.dirtLayer1(CARNO); }, 0.3f, 0.4f,
       0.85f, 0.4f},
      {"foam on the grime", wash::kFoam, [](const wash::WashQuery& q) { return q.dirtLayer2(CARNO); }, 0.3f, 0.5f, 0.9f,
       0.5f},
      {"second towel on the dust", wash::kSecondTowel, [](const wash::WashQuery& q) { return q.dirtLayer3(CARNO); },
       0.35f, 0.5f, 0.9f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startReady(2);
    engine::MaskedSprite& layer = *c.layer(view());
    const engine::Vec2 from = across(layer, c.rubX, c.rubY);
    const engine::Vec2 to{from.x + 60, from.y};
    const engine::Vec2 far = across(layer, c.farX, c.farY);
    ASSERT_EQ(keptAt(layer, from), 255);
    pickUp(c.tool);
    constexpr int kMoves = 12;
    for (int i = 0; i <= kMoves; ++i) {
      const float t = static_cast<float>(i) / kMoves;
      probeTo(c.tool, {from.x + (to.x - from.x) * t, from.y});
    }
    // The path is clean, its rim soft, the rest untouched.
    EXPECT_EQ(keptAt(layer, from), 0);
    EXPECT_EQ(keptAt(layer, {(from.x + to.x) / 2, from.y}), 0);
    EXPECT_EQ(keptAt(layer, to), 0);
    const float radius = wash::kTools[static_cast<std::size_t>(c.tool)].brushRadius;
    const int rim = keptAt(layer, {(from.x + to.x) / 2, from.y + radius * 0.8f});
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 255);
    EXPECT_EQ(keptAt(layer, {(from.x + to.x) / 2, from.y + radius * 1.2f}), 255);
    EXPECT_EQ(keptAt(layer, far), 255);
    // One step of opacity a move over the layer, as ever.
    EXPECT_EQ(layer.opacity(), 255 - (kMoves + 1));
    releaseAndWait(fingerFor(c.tool, to));
    // A new pick-up starts a new stroke: no sweep from where the last one ended.
    const engine::Vec2 later{far.x - 2 * radius, far.y};
    pickUp(c.tool);
    probeTo(c.tool, later);
    EXPECT_EQ(keptAt(layer, later), 0);
    EXPECT_EQ(keptAt(layer, {(to.x + later.x) / 2, later.y}), 255);
    releaseAndWait(fingerFor(c.tool, later));
  }
}

TEST_F(WorkMarksTest, TheMistClearsAPaintPatchWhereItSprays) {
  startReady(1);
  engine::MaskedSprite& patch = *view().colourDirt(1);
  const engine::Vec2 area = boxCentre(view().colourDirtAreas(1));
  pickUp(wash::kColourRemover);
  probeTo(wash::kColourRemover, area);
  EXPECT_EQ(keptAt(patch, area), 0);
  EXPECT_EQ(patch.opacity(), 255 - 7) << "the patch still fades as before";
  // The other patches are as they were.
  for (int other = 2; other <= 5; ++other) EXPECT_EQ(view().colourDirt(other)->mask().erasedShare(), 0.0f) << other;
}

TEST_F(WorkMarksTest, TheShowerLeavesDropsThatTheDryerBlowsOffNearItsNozzle) {
  startReady(4);
  engine::MaskedSprite& drops = *view().carDrops();
  EXPECT_EQ(drops.opacity(), 0) << "a dry car";
  finishSteps({wash::kShower});
  EXPECT_EQ(drops.opacity(), 255) << "a showered car is wet all over";
  const engine::Vec2 from = across(drops, 0.2f, 0.5f);
  const engine::Vec2 to{from.x + 100, from.y};
  pickUp(wash::kDryer);
  for (int i = 0; i <= 10; ++i) probeTo(wash::kDryer, {from.x + 10.0f * static_cast<float>(i), from.y});
  EXPECT_EQ(keptAt(drops, from), 0);
  EXPECT_EQ(keptAt(drops, to), 0);
  EXPECT_EQ(keptAt(drops, across(drops, 0.9f, 0.5f)), 255) << "drops far from the nozzle stay";
  EXPECT_EQ(keptAt(drops, {from.x + 50, from.y + wash::kTools[wash::kDryer].brushRadius + 10}), 255);
}

TEST_F(WorkMarksTest, TheDryersFinishFadesOffTheDropsItsNozzleNeverReached) {
  startReady(3);
  engine::MaskedSprite& drops = *view().carDrops();
  finishSteps({wash::kShower});
  ASSERT_EQ(drops.opacity(), 255);
  // The dryer works on one spot only: the drops elsewhere are still there when its step ends.
  const engine::Vec2 spot = across(drops, 0.2f, 0.5f);
  const engine::Vec2 far = across(drops, 0.9f, 0.5f);
  pickUp(wash::kDryer);
  int moves = 0;
  while (!view().stepDone(wash::kDryer) && moves < 400) {
    probeTo(wash::kDryer, {spot.x + static_cast<float>(moves % 2), spot.y});
    ++moves;
  }
  ASSERT_TRUE(view().stepDone(wash::kDryer));
  EXPECT_EQ(keptAt(drops, far), 255) << "the nozzle never came here";
  EXPECT_GT(drops.opacity(), 200) << "the finish has only begun";
  advance(0.2);
  EXPECT_GT(drops.opacity(), 0);
  EXPECT_LT(drops.opacity(), 255);
  advance(0.3);
  EXPECT_EQ(drops.opacity(), 0) << "a dry car half a second after its dryer finished";
  // The shower wets it again.
  advance(1.0);
  pickUp(wash::kShower);
  for (int i = 0; i < 30 && drops.opacity() == 0; ++i) probeTo(wash::kShower, overCar());
  EXPECT_GT(drops.opacity(), 0);
}

TEST_F(WorkMarksTest, ThePolishsGlossGrowsWithItsStepAndStaysOnceUp) {
  startReady(5);
  const engine::Sprite& gloss = *view().carGloss();
  EXPECT_EQ(gloss.opacity(), 0);
  pickUp(wash::kPolish);
  int moves = 0;
  while (!view().stepDone(wash::kPolish) && moves < 400) {
    probeTo(wash::kPolish, overCar());
    ++moves;
    if (moves % 50 == 0 && !view().stepDone(wash::kPolish)) {
      EXPECT_EQ(gloss.opacity(), view().stepProgress(wash::kPolish) * 255 / 100) << "after " << moves << " moves";
      EXPECT_GT(gloss.opacity(), 0);
    }
  }
  ASSERT_TRUE(view().stepDone(wash::kPolish));
  EXPECT_EQ(gloss.opacity(), 255);
  advance(0.9);
  // A second round starts an empty bar; the gloss stays up.
  pickUp(wash::kPolish);
  probeTo(wash::kPolish, overCar());
  EXPECT_EQ(gloss.opacity(), 255);
}

TEST_F(WorkMarksTest, TheSecondTowelLeavesGlintsAlongItsWayOverTheCar) {
  startReady(3);
  const engine::Vec2 start = overCar();
  pickUp(wash::kSecondTowel);
  constexpr float kWay = 5 * wash::kShineTrailSpacing;
  for (int i = 0; i <= 20; ++i) probeTo(wash::kSecondTowel, {start.x + kWay * static_cast<float>(i) / 20, start.y});
  int shining = 0;
  for (const engine::Sprite* glint : view().shineTrail().glints()) {
    if (glint->opacity() == 0) continue;
    ++shining;
    const engine::Vec2 p = designOf(glint);
    EXPECT_NEAR(p.y, start.y, 0.5f);
    EXPECT_GE(p.x, start.x - 0.5f);
    EXPECT_LE(p.x, start.x + kWay + 0.5f);
  }
  EXPECT_GE(shining, 5);
  EXPECT_LE(shining, 6);
  // They twinkle out.
  advance(wash::kShineTrailSeconds + 0.1);
  for (const engine::Sprite* glint : view().shineTrail().glints()) EXPECT_EQ(glint->opacity(), 0);
}

TEST_F(WorkMarksTest, AFinishedToolsIconCarriesATickAsOpaqueAsTheIcon) {
  startReady(1);
  for (int k = 1; k <= wash::kToolCount; ++k) EXPECT_EQ(view().toolTicks(k)->opacity(), 0) << k;
  finishSteps({wash::kScrubber});
  advance(1.0);
  EXPECT_EQ(view().toolTicks(wash::kScrubber)->parent(), view().toolIcons(wash::kScrubber));
  EXPECT_EQ(view().toolTicks(wash::kScrubber)->opacity(), view().toolIcons(wash::kScrubber)->opacity());
  EXPECT_EQ(view().toolTicks(wash::kScrubber)->opacity(), 255);
  for (const int other : {1, 2, 4, 5}) EXPECT_EQ(view().toolTicks(other)->opacity(), 0) << other;
  // Paged out of sight, the icon and its tick are gone together.
  pageTo(8);
  EXPECT_EQ(view().toolIcons(wash::kScrubber)->opacity(), 0);
  EXPECT_EQ(view().toolTicks(wash::kScrubber)->opacity(), 0);
}

}  // namespace
