// The street as the headless renderer draws it: the tap areas kept under the backdrop are
// never drawn, and leaving them out changes no pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render_support.h"
#include "engine/scene/scene.h"
#include "selection/cars_levelscreen.h"
#include "shell/globals.h"
#include "support/game_fixture.h"

namespace {

using engine::SdlRenderer;

class CarsLevelscreenDrawTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    renderer_ = render_support::installHeadless(1024, 768);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    GameTest::TearDown();
    director().setRenderer(nullptr);
  }
  // Draws the street as it stands, without stepping time.
  engine::Image drawNow(SdlRenderer::Shortcuts shortcuts) {
    return render_support::drawRunningSceneNow(*renderer_, shortcuts);
  }

  SdlRenderer* renderer_ = nullptr;
};

TEST_F(CarsLevelscreenDrawTest, TheHiddenTapAreasAreSkippedAndThePictureStaysTheSame) {
  director().runWithScene(CarsLevelscreen::createScene());
  auto* screen = runningLayer<CarsLevelscreen>();
  ASSERT_NE(screen, nullptr);
  SdlRenderer::Shortcuts full;
  full.skipHidden = false;
  // Car 1 on its way in, then standing; car 2 coming in; car 2 chosen, in its confetti.
  const struct {
    const char* moment;
    engine::Vec2 tap;  // design point tapped first, if any
    double seconds;
  } moments[] = {
      {"driving in", {}, 0.5}, {"on show", {}, 1.5}, {"browsing on", {965, 245}, 0.5}, {"chosen", {487, 195}, 0.3}};
  for (const auto& moment : moments) {
    SCOPED_TRACE(moment.moment);
    if (moment.tap.x > 0) {
      advance(0.6);
      tapDesign(moment.tap.x, moment.tap.y);
    }
    advance(moment.seconds);
    const engine::Image all = drawNow(full);
    const SdlRenderer::DrawCounts allCounts = renderer_->lastFrameCounts();
    const engine::Image seen = drawNow({});
    const SdlRenderer::DrawCounts counts = renderer_->lastFrameCounts();
    ASSERT_EQ(all.width, 1024);
    EXPECT_TRUE(all.rgba == seen.rgba);
    EXPECT_EQ(allCounts.skipped, 0);
    // The tap areas on screen lie under the backdrop: at least car 1's.
    EXPECT_GE(counts.skipped, 1);
    EXPECT_LT(renderer_->drawCallsLastFrame(), allCounts.blits + allCounts.copies + allCounts.batches);
  }
  EXPECT_EQ(CARNO, 2);
}

}  // namespace
