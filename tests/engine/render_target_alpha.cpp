// What see-through drawing does to a render target's alpha: an opaque picture stays opaque
// whatever soft edges are drawn over it, and colour still blends as on screen.
#include <functional>

#include "engine/scene/render_target.h"
#include "render_support.h"

namespace {

using engine::Color4B;
using engine::SdlRenderer;
using render_support::colorNear;
using render_support::pixelUp;
using render_support::solidImage;

// A 256 x 8 strip whose alpha runs 0, 1, .. 255 from left to right, in one colour.
engine::Image alphaRamp(Color4B color) {
  engine::Image image = solidImage(256, 8, color);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i + 3] = static_cast<std::uint8_t>((i / 4) % 256);
  return image;
}

struct Case {
  const char* name;
  int targetWidth;       // a target narrower than the drawn ramp cuts it at both sides
  int scale;             // the ramp is drawn this many times its size
  bool turned;           // a hair's turn sends the quad down the triangle path instead of a blit
  std::uint8_t opacity;  // the ramp sprite's own opacity
  float shiftX = 0.0f;   // moves the ramp right of the target's centre
  bool flipped = false;  // the ramp runs from opaque on the left to clear on the right
  int probeX = -1;       // a pixel to check the colour of (-1: the centre)
  int probeAlpha = 128;  // the ramp's alpha that lands there
};

class RenderTargetAlphaTest : public render_support::RenderTest {
 public:
  // A target covered by an opaque blue backdrop, then by the white ramp centred on it.
  engine::Image drawRampOverBackdrop(const Case& c) {
    // One file per size: the texture cache keeps what it loaded under a name.
    const std::string backdropFile = "backdrop" + std::to_string(c.targetWidth) + ".png";
    writeImage(backdropFile, solidImage(c.targetWidth, 8, render_support::kBlue));
    writeImage("ramp.png", alphaRamp(render_support::kWhite));
    std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(c.targetWidth, 8);
    EXPECT_NE(target, nullptr);
    if (!target) return {};
    auto backdrop = engine::Sprite::create(backdropFile);
    backdrop->setAnchorPoint({0, 0});
    auto ramp = engine::Sprite::create("ramp.png");
    ramp->setScale(static_cast<float>(c.scale), 1.0f);
    ramp->setPosition(static_cast<float>(c.targetWidth) / 2.0f + c.shiftX, 4.0f);
    ramp->setFlippedX(c.flipped);
    ramp->setOpacity(c.opacity);
    if (c.turned) ramp->setRotation(0.01f);
    target->begin();
    backdrop->visit();
    ramp->visit();
    target->end();
    return target->readPixels().value_or(engine::Image{});
  }
};

TEST_F(RenderTargetAlphaTest, SoftEdgesOverAnOpaqueBackdropLeaveItOpaque) {
  const Case cases[] = {
      {"whole", 256, 1, false, 255},
      {"stretched", 512, 2, false, 255},
      {"cut at the edges", 128, 1, false, 255},
      {"stretched and cut", 256, 2, false, 255},
      {"stretched, cut and faded", 256, 2, false, 128},
      {"turned and cut", 128, 1, true, 255},
      // Cut on the left only: pixel 64 shows texel 192 of the ramp, or texel 63 when flipped.
      {"cut at one side", 128, 1, false, 255, -64.0f, false, 64, 192},
      {"flipped and cut at one side", 128, 1, false, 255, -64.0f, true, 64, 63},
      {"flipped", 256, 1, false, 255, 0.0f, true, 128, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Image pixels = drawRampOverBackdrop(c);
    ASSERT_EQ(pixels.width, c.targetWidth);
    int seeThrough = 0;
    for (int y = 1; y < 7; ++y) {
      for (int x = 0; x < pixels.width; ++x) seeThrough += pixelUp(pixels, x, y).a != 255 ? 1 : 0;
    }
    EXPECT_EQ(seeThrough, 0);
    // Colour blends as on screen: white at the ramp's alpha there, times the opacity, over blue.
    const auto whiteFor = [&](int rampAlpha) { return static_cast<std::uint8_t>(rampAlpha * c.opacity / 255); };
    const std::uint8_t white = whiteFor(c.probeAlpha);
    const int x = c.probeX < 0 ? c.targetWidth / 2 : c.probeX;
    EXPECT_TRUE(colorNear(pixelUp(pixels, x, 4), {white, white, 255, 255}, 3));
    if (c.turned) continue;
    // Every pixel shows the texel under it, once: a cut or mirrored quad neither shifts the
    // texture nor blends any pixel twice.
    const float left = static_cast<float>(c.targetWidth) / 2.0f + c.shiftX - 128.0f * static_cast<float>(c.scale);
    int wrong = 0;
    for (int y = 1; y < 7; ++y) {
      for (int px = 0; px < pixels.width; ++px) {
        const int texel = static_cast<int>((static_cast<float>(px) + 0.5f - left) / static_cast<float>(c.scale));
        const int rampAlpha = texel < 0 || texel > 255 ? 0 : (c.flipped ? 255 - texel : texel);
        const std::uint8_t w = whiteFor(rampAlpha);
        wrong += colorNear(pixelUp(pixels, px, y), {w, w, 255, 255}, 3) ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Into a clear target, each way a quad reaches SDL (blit, fill, turned copy, triangles, and a
// pass that skips what a cover hides) leaves the quad's own alpha where it lies and none
// beside it.
TEST_F(RenderTargetAlphaTest, EveryWayOfDrawingLeavesItsOwnAlphaInAClearTarget) {
  constexpr int kSide = 64;
  writeImage("white.png", solidImage(32, 32, render_support::kWhite));
  writeImage("cover.png", solidImage(kSide, kSide, render_support::kBlue));
  struct Way {
    const char* name;
    std::function<void(engine::Node*)> draw;  // what the pass draws, under `root`
    SdlRenderer::DrawCounts path;             // how it reached SDL
    Color4B centre;                           // straight alpha read back in the middle
    std::uint8_t cornerAlpha = 0;             // at the target's bottom-left pixel
  };
  const auto sprite = [](engine::Node* root, const char* file, float opacity = 255.0f) {
    auto s = engine::Sprite::create(file);
    s->setPosition(kSide / 2.0f, kSide / 2.0f);
    s->setOpacity(static_cast<std::uint8_t>(opacity));
    return root->addChild(std::move(s));
  };
  const auto sheared = [&](engine::Node* root, float opacity) {
    // A turned child of a parent stretched along one axis: a parallelogram, drawn as triangles.
    engine::Node* stretched = root->addChild(std::make_unique<engine::Node>());
    stretched->setPosition(kSide / 2.0f, kSide / 2.0f);
    stretched->setScale(1.5f, 1.0f);
    engine::Sprite* turned = sprite(stretched, "white.png", opacity);
    turned->setPosition(0.0f, 0.0f);
    turned->setRotation(30.0f);
  };
  const auto fill = [](std::uint8_t alpha) {
    const Color4B red{255, 0, 0, alpha};
    engine::Quad quad;
    quad.corners[0] = {{16, 16}, red};
    quad.corners[1] = {{48, 16}, red};
    quad.corners[2] = {{48, 48}, red};
    quad.corners[3] = {{16, 48}, red};
    engine::Director::instance().renderer().drawQuad(quad, 0, engine::BlendMode::Alpha);
  };
  const Color4B white = render_support::kWhite;
  const Way ways[] = {
      {"blitted, opaque (drawn unblended)", [&](engine::Node* r) { sprite(r, "white.png"); }, {1, 0, 0, 0}, white},
      {"blitted, faded", [&](engine::Node* r) { sprite(r, "white.png", 128); }, {1, 0, 0, 0}, {255, 255, 255, 128}},
      {"filled, faded", [&](engine::Node*) { fill(200); }, {1, 0, 0, 0}, {255, 0, 0, 200}},
      {"filled, opaque", [&](engine::Node*) { fill(255); }, {1, 0, 0, 0}, render_support::kRed},
      {"turned copy, opaque",
       [&](engine::Node* r) { sprite(r, "white.png")->setRotation(30.0f); },
       {0, 1, 0, 0},
       white},
      {"turned copy, faded",
       [&](engine::Node* r) { sprite(r, "white.png", 100)->setRotation(30.0f); },
       {0, 1, 0, 0},
       {255, 255, 255, 100}},
      {"triangles, opaque", [&](engine::Node* r) { sheared(r, 255); }, {0, 0, 1, 0}, white},
      {"triangles, faded", [&](engine::Node* r) { sheared(r, 100); }, {0, 0, 1, 0}, {255, 255, 255, 100}},
      {"adding light keeps the alpha",
       [&](engine::Node* r) { sprite(r, "white.png")->setBlendMode(engine::BlendMode::Additive); },
       {1, 0, 0, 0},
       {0, 0, 0, 0}},
      {"a faded quad hidden under an opaque cover, one faded over it",
       [&](engine::Node* r) {
         sprite(r, "white.png", 128);
         sprite(r, "cover.png");
         sprite(r, "white.png", 128);
       },
       {2, 0, 0, 1},
       {128, 128, 255, 255},
       255},
  };
  for (const Way& c : ways) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(kSide, kSide);
    ASSERT_NE(target, nullptr);
    engine::Node root;
    const SdlRenderer::DrawCounts before = renderer_->totalCounts();
    target->begin();
    c.draw(&root);
    root.visit();
    target->end();
    const SdlRenderer::DrawCounts counts = renderer_->totalCounts() - before;
    EXPECT_EQ(counts.blits, c.path.blits);
    EXPECT_EQ(counts.copies, c.path.copies);
    EXPECT_EQ(counts.batches, c.path.batches);
    EXPECT_EQ(counts.skipped, c.path.skipped);
    const engine::Image pixels = target->readPixels().value_or(engine::Image{});
    ASSERT_EQ(pixels.width, kSide);
    const Color4B middle = pixelUp(pixels, kSide / 2, kSide / 2);
    // A clear pixel's colour means nothing; compare only its alpha.
    EXPECT_TRUE(c.centre.a == 0 ? middle.a == 0 : colorNear(middle, c.centre, 2));
    EXPECT_EQ(pixelUp(pixels, 0, 0).a, c.cornerAlpha);
  }
}

}  // namespace
