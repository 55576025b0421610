// An image drawn through an erase mask: a soft round brush takes it away along its path, on
// the first change and on later ones, at any scale, and the whole image comes back on restore.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/scene/masked_sprite.h"
#include "render_support.h"
#include "support/leak_check.h"
#include "support/process_capture.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using render_support::colorNear;
using render_support::pixelUp;
using render_support::solidImage;

constexpr Color4B kRed = render_support::kRed;
constexpr Color4B kBlue = render_support::kBlue;

// Draws headless on SDL's software renderer, or through OpenGL in a hidden window of SDL's
// offscreen video driver, which needs no display.
class MaskedSpriteFixture : public render_support::RenderTest {
 public:
  void TearDown() override {
    RenderTest::TearDown();
    window_.reset();
    if (videoStarted_) SDL_VideoQuit();
    leaksIgnored_.reset();
    oneThread_.reset();
  }
  void useGpu() {
    // The OpenGL driver keeps what it allocates until the process ends (and is unloaded by
    // then, so its blocks cannot even be named): not ours to report. The software cases check
    // this code for leaks. The driver draws on this thread alone, so all of it is covered.
    leaksIgnored_.emplace();
    oneThread_.emplace("LP_NUM_THREADS", "0");
    if (SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    videoStarted_ = true;
    window_.reset(SDL_CreateWindow("masked sprite", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN));
    if (!window_) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
    std::string error;
    auto gpu =
        engine::SdlRenderer::createForWindow(window_.get(), engine::WindowRendererChoice{false, false, "test"}, &error);
    if (!gpu || gpu->isSoftware()) GTEST_SKIP() << "no OpenGL renderer offscreen: " << error;
    renderer_ = gpu.get();
    director().setRenderer(std::move(gpu));
  }
  // A few strokes over a scaled red image, drawn.
  engine::Image strokesDrawn() {
    engine::MaskedSprite* sprite = showRed(1.5f);
    const float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    sprite->eraseAlong({cx - 60, cy - 20}, {cx - 10, cy + 25}, 14.0f);
    drawFrame();
    sprite->eraseAlong({cx + 10, cy + 30}, {cx + 50, cy - 30}, 20.0f);
    sprite->eraseAlong({cx + 60, cy}, {cx + 60, cy}, 9.0f);
    return drawFrame();
  }

  // A red 100 x 60 image at `scale`, centred on a blue screen.
  engine::MaskedSprite* showRed(float scale) {
    engine::Scene* scene = runScene();
    writeImage("blue.png", solidImage(kWidth, kHeight, kBlue));
    writeImage("red.png", solidImage(100, 60, kRed));
    auto backdrop = engine::Sprite::create("blue.png");
    backdrop->setAnchorPoint({0, 0});
    scene->addChild(std::move(backdrop));
    auto sprite = engine::MaskedSprite::create();
    sprite->setMaskedImage("red.png");
    sprite->setScale(scale);
    sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    engine::MaskedSprite* raw = sprite.get();
    scene->addChild(std::move(sprite));
    return raw;
  }

 private:
  engine::sdl::WindowPtr window_;
  bool videoStarted_ = false;
  std::optional<testing_support::LeakCheckPause> leaksIgnored_;
  // llvmpipe draws on the test's own thread.
  std::optional<testing_support::ScopedEnv> oneThread_;
};

// false: the software renderer; true: OpenGL.
class MaskedSpriteTest : public MaskedSpriteFixture, public ::testing::WithParamInterface<bool> {
 public:
  void SetUp() override {
    MaskedSpriteFixture::SetUp();
    if (GetParam()) useGpu();
  }
};

TEST_P(MaskedSpriteTest, ABrushTakesTheImageAwayAlongItsPathWithASoftEdge) {
  struct Case {
    const char* name;
    float scale;
    float radius;  // screen points
  };
  for (const Case c : {Case{"unscaled", 1.0f, 12.0f}, Case{"twice the size", 2.0f, 20.0f}}) {
    SCOPED_TRACE(c.name);
    engine::MaskedSprite* sprite = showRed(c.scale);
    const float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
    auto at = [&](const engine::Image& frame, float x, float y) {
      return pixelUp(frame, static_cast<int>(x), static_cast<int>(y));
    };
    engine::Image frame = drawFrame();
    ASSERT_TRUE(colorNear(at(frame, cx, cy), kRed, 0));

    // A stroke from 20 points left of the centre to the centre.
    sprite->eraseAlong({cx - 20, cy}, {cx, cy}, c.radius);
    frame = drawFrame();
    EXPECT_TRUE(colorNear(at(frame, cx - 10, cy), kBlue, 0)) << "on the path";
    // The mask is read between the centres of its cells: a cell's width of blur at most.
    const float blur = static_cast<float>(engine::MaskedSprite::kMaskCell) * c.scale;
    EXPECT_TRUE(colorNear(at(frame, cx, cy + 0.25f * c.radius), kBlue, 2)) << "inside the inner half";
    EXPECT_TRUE(colorNear(at(frame, cx - 10, cy + c.radius + blur + 1), kRed, 0)) << "past the brush";
    EXPECT_TRUE(colorNear(at(frame, cx + c.radius + blur + 1, cy), kRed, 0)) << "past the stroke's end";
    const Color4B edge = at(frame, cx - 10, cy + 0.75f * c.radius);
    EXPECT_GT(edge.r, 40) << "the rim fades, it is not cut";
    EXPECT_GT(edge.b, 40) << "the rim fades, it is not cut";

    // A later stroke adds to the first; what is gone stays gone.
    const float second = cx + 3 * c.radius;
    sprite->eraseAlong({second, cy - 5}, {second, cy + 5}, c.radius);
    frame = drawFrame();
    EXPECT_TRUE(colorNear(at(frame, second, cy), kBlue, 0));
    EXPECT_TRUE(colorNear(at(frame, cx - 10, cy), kBlue, 0));
    EXPECT_TRUE(colorNear(at(frame, cx + 1.5f * c.radius, cy), kRed, 0)) << "between the strokes";

    sprite->restoreMask();
    frame = drawFrame();
    EXPECT_TRUE(colorNear(at(frame, cx - 10, cy), kRed, 0));
    EXPECT_TRUE(colorNear(at(frame, second, cy), kRed, 0));
  }
}

TEST_P(MaskedSpriteTest, TheMaskedImageKeepsTheSpritesOpacityAndTint) {
  engine::MaskedSprite* sprite = showRed(1.0f);
  sprite->setOpacity(128);
  const float cx = kWidth / 2.0f, cy = kHeight / 2.0f;
  sprite->eraseAlong({cx - 40, cy}, {cx - 30, cy}, 8.0f);
  const engine::Image frame = drawFrame();
  EXPECT_TRUE(colorNear(pixelUp(frame, static_cast<int>(cx) + 20, static_cast<int>(cy)), {128, 0, 127, 255}, 2));
  EXPECT_TRUE(colorNear(pixelUp(frame, static_cast<int>(cx) - 35, static_cast<int>(cy)), kBlue, 0));
}

INSTANTIATE_TEST_SUITE_P(Renderers, MaskedSpriteTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Gpu" : "Software"; });

TEST_F(MaskedSpriteFixture, TheSameStrokesDrawTheSamePictureInSoftwareAndOnTheGpu) {
  const engine::Image software = strokesDrawn();
  useGpu();
  if (IsSkipped()) return;
  const engine::Image gpu = strokesDrawn();
  ASSERT_EQ(software.width, gpu.width);
  ASSERT_EQ(software.height, gpu.height);
  // The GPU samples linearly where software takes the nearest texel: a little apart along the
  // image's edges and across the soft rims' steps, never far apart.
  int far = 0;
  long total = 0;
  for (std::size_t i = 0; i < software.rgba.size(); ++i) {
    const int d = std::abs(int(software.rgba[i]) - int(gpu.rgba[i]));
    far += d > 48 ? 1 : 0;
    total += d;
  }
  // A stroke missing on either would leave thousands of channels 255 apart.
  EXPECT_LT(far, 200) << "channel values more than 48 apart";
  EXPECT_LT(static_cast<double>(total) / static_cast<double>(software.rgba.size()), 0.6) << "mean difference";
}

TEST(EraseMaskTest, TheBrushRimRisesSmoothlyAndTheChangedAreaBoundsTheStroke) {
  // Texel by texel, and in cells of four texels read between their centres.
  for (const int cell : {1, 4}) {
    SCOPED_TRACE(cell);
    engine::EraseMask mask(64, 32, cell);
    EXPECT_TRUE(mask.changed().isEmpty());
    mask.eraseStroke({16, 16}, {40, 16}, 8.0f);
    const engine::TexelRect changed = mask.changed();
    EXPECT_LE(changed.x, 8);
    EXPECT_GE(changed.x + changed.width, 48);
    EXPECT_LE(changed.x + changed.width, 48 + 2 * cell);
    // Going up from the path: gone, then rising, then whole.
    int previous = -1;
    for (int y = 16; y >= 4; --y) {
      const int kept = mask.kept(28, y);
      EXPECT_GE(kept, previous) << "row " << y;
      previous = kept;
    }
    EXPECT_EQ(mask.kept(28, 16), 0);
    EXPECT_GT(mask.kept(28, 10), 0);
    EXPECT_LT(mask.kept(28, 10), 255);
    EXPECT_EQ(mask.kept(28, 4), 255);
    EXPECT_EQ(mask.kept(60, 16), 255);
    EXPECT_GT(mask.erasedShare(), 0.0f);
    std::uint8_t row[64];
    mask.keptRow(0, 16, 64, row);
    for (int x = 0; x < 64; ++x) EXPECT_EQ(row[x], mask.kept(x, 16)) << x;
    // A softer dab over a harder one leaves the harder one as it was.
    const int before = mask.kept(28, 11);
    mask.clearChanges();
    mask.eraseStroke({28, 30}, {28, 30}, 2.0f);
    EXPECT_EQ(mask.kept(28, 11), before);
    mask.restore();
    EXPECT_EQ(mask.kept(28, 16), 255);
    EXPECT_EQ(mask.erasedShare(), 0.0f);
  }
}

TEST(EraseMaskTest, StrokesAtEveryAngleTakeWhatTheirDistanceSays) {
  // Each texel against its own distance to the segment: strokes level, upright, slanted both
  // ways, a dab, and ones that run off the mask.
  struct Stroke {
    engine::Vec2 from, to;
    float radius;
  };
  const Stroke strokes[] = {{{10, 20}, {50, 20}, 9},   {{30, 3}, {30, 40}, 6},   {{5, 5}, {60, 38}, 11},
                            {{70, 2}, {12, 36}, 7.5f}, {{40, 25}, {40, 25}, 10}, {{-20, 10}, {90, 30}, 5}};
  for (const Stroke& stroke : strokes) {
    engine::EraseMask mask(80, 44);
    mask.eraseStroke(stroke.from, stroke.to, stroke.radius);
    int wrong = 0;
    for (int y = 0; y < 44; ++y) {
      for (int x = 0; x < 80; ++x) {
        const engine::Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const engine::Vec2 ab = stroke.to - stroke.from;
        const float length2 = ab.x * ab.x + ab.y * ab.y;
        float t = length2 > 0 ? ((p.x - stroke.from.x) * ab.x + (p.y - stroke.from.y) * ab.y) / length2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float d = std::hypot(stroke.from.x + ab.x * t - p.x, stroke.from.y + ab.y * t - p.y);
        const float u = std::clamp((d - 0.5f * stroke.radius) / (0.5f * stroke.radius), 0.0f, 1.0f);
        const float expected = d >= stroke.radius ? 255.0f : u * u * (3 - 2 * u) * 255.0f;
        wrong += std::fabs(expected - static_cast<float>(mask.kept(x, y))) > 6.0f ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << "stroke from (" << stroke.from.x << ", " << stroke.from.y << ")";
  }
}

}  // namespace
