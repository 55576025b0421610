// The real wash as the headless renderer draws it: the hit areas and dirt copies kept under the
// opaque backdrop are never drawn, and leaving them out changes no pixel, from the dirty car
// to the foam gun at work over it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render_support.h"
#include "engine/scene/scene.h"
#include "tool_play.h"

namespace {

using engine::SdlRenderer;

class WashDrawTest : public testing_support::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    renderer_ = render_support::installHeadless(1024, 768);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    ToolTest::TearDown();
    director().setRenderer(nullptr);
  }
  engine::Image drawNow(SdlRenderer::Shortcuts shortcuts) {
    return render_support::drawRunningSceneNow(*renderer_, shortcuts);
  }

  // The picture with every hidden quad skipped equals the full draw.
  void expectSamePictureSkipping(const char* moment) {
    SCOPED_TRACE(moment);
    SdlRenderer::Shortcuts full;
    full.skipHidden = false;
    const engine::Image all = drawNow(full);
    EXPECT_EQ(renderer_->lastFrameCounts().skipped, 0);
    const engine::Image seen = drawNow({});
    ASSERT_EQ(all.width, 1024);
    EXPECT_TRUE(all.rgba == seen.rgba);
    // The hit areas and the other cars' dirt copies lie under the backdrop.
    EXPECT_GE(renderer_->lastFrameCounts().skipped, 3);
  }

  SdlRenderer* renderer_ = nullptr;
};

TEST_F(WashDrawTest, TheHiddenCopiesAreSkippedAndThePictureStaysTheSame) {
  for (const int car : {1, 4}) {
    SCOPED_TRACE(car);
    startReady(car);
    expectSamePictureSkipping("the dirty car at rest");
    // The foam gun over the car: its spray live, the first layers fading.
    pickUp(4);
    for (int d = 1; d <= 40; ++d) probeTo(4, dotPoint(d));
    expectSamePictureSkipping("foaming");
    releaseAndWait(sky());
    expectSamePictureSkipping("the gun flying home");
  }
}

}  // namespace
