// A render target laid out in points and drawn on more pixels: what a node draws lands where it
// would in points, each point covering the pixels the target's size gives it.
#include "engine/scene/render_target.h"
#include "render_support.h"

namespace {

using render_support::colorNear;
using render_support::kRed;
using render_support::pixelUp;
using render_support::solidImage;

class RenderTargetPointsTest : public render_support::RenderTest {};

TEST_F(RenderTargetPointsTest, ANodeCoversThePixelsOfItsPoints) {
  writeImage("red.png", solidImage(20, 10, kRed));
  const struct {
    const char* name;
    int pixelWidth, pixelHeight;
  } cases[] = {{"one pixel a point", 100, 50}, {"two pixels a point", 200, 100}, {"2.5 pixels a point", 250, 125}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create({100, 50}, c.pixelWidth, c.pixelHeight);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->contentSize(), engine::Size(100, 50));
    EXPECT_EQ(target->pixelWidth(), c.pixelWidth);
    // Points 20..40 across and 15..25 up.
    auto red = engine::Sprite::create("red.png");
    red->setPosition(30, 20);
    target->begin();
    red->visit();
    target->end();
    const engine::Image pixels = target->readPixels().value_or(engine::Image{});
    ASSERT_EQ(pixels.width, c.pixelWidth);
    ASSERT_EQ(pixels.height, c.pixelHeight);
    const float k = static_cast<float>(c.pixelWidth) / 100.0f;
    const auto at = [&](float x, float y) { return pixelUp(pixels, static_cast<int>(x * k), static_cast<int>(y * k)); };
    EXPECT_TRUE(colorNear(at(20.5f, 15.5f), kRed, 2)) << "its bottom-left corner";
    EXPECT_TRUE(colorNear(at(39.5f, 24.5f), kRed, 2)) << "its top-right corner";
    EXPECT_EQ(at(41.0f, 20.0f).a, 0) << "clear right of it";
    EXPECT_EQ(at(30.0f, 26.0f).a, 0) << "clear above it";
    EXPECT_EQ(at(19.0f, 20.0f).a, 0) << "clear left of it";
    EXPECT_EQ(at(90.0f, 45.0f).a, 0) << "clear at the far corner";
  }
}

}  // namespace
