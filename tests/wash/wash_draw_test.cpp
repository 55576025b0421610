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
    std::string error;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createHeadless(1024, 768, &error);
    ASSERT_NE(renderer, nullptr) << error;
    renderer_ = renderer.get();
    director().setRenderer(std::move(renderer));
  }
  void TearDown() override {
    ToolTest::TearDown();
    director().setRenderer(nullptr);
  }

  // Draws the wash as it stands, without stepping time, after a white frame (so that a pixel
  // left undrawn would show).
  engine::Image drawNow(SdlRenderer::Shortcuts shortcuts) {
    renderer_->setShortcuts(shortcuts);
    render_support::paintWhite(*renderer_, director().visibleSize());
    renderer_->beginFrame(director().visibleSize());
    director().runningScene()->visit(*renderer_, engine::Affine::identity());
    renderer_->endFrame();
    return renderer_->readFrame().value_or(engine::Image{});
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
