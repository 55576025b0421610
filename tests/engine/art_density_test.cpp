// Images at two densities: a screen that shows a design point larger loads "name@2x.png" where
// there is one, and everything the game measures (sizes, boxes, what a brush takes away) stays
// in points as at 1x.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/scene/masked_sprite.h"
#include "engine/texture.h"
#include "engine/texture_density.h"
#include "render_support.h"

namespace {

using engine::Color4B;
using render_support::colorNear;
using render_support::fillRect;
using render_support::pixelUp;
using render_support::solidImage;

constexpr Color4B kRed = render_support::kRed;
constexpr Color4B kBlue = render_support::kBlue;
constexpr Color4B kGreen = render_support::kGreen;

TEST(ArtDensity, TwiceTheArtPastAQuarterMorePixelsAPoint) {
  const struct {
    float pixelsPerPoint;
    int density;
  } cases[] = {
      {0.5f, 1},                // 512 x 384
      {1.0f, 1},                // the design's own 1024 x 768
      {1.25f, 1},               // 1280 x 960: 1x scaled up is as good
      {1.26f, 2}, {1.406f, 2},  // a 2340 x 1080 phone
      {2.0f, 2},                // a 2048 x 1536 tablet
      {3.5f, 2},                // finer still: 2x is the finest art there is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::artDensityFor(c.pixelsPerPoint), c.density) << c.pixelsPerPoint;
  }
}

TEST(ArtDensity, The2xFileSitsBesideItsImage) {
  const struct {
    const char* name;
    const char* sharp;
  } cases[] = {
      {"car1.png", "car1@2x.png"},
      {"Indication_ Hand.png", "Indication_ Hand@2x.png"},
      {"some.dir/frame.png", "some.dir/frame@2x.png"},
      {"flash.jpg", "flash@2x.jpg"},
      {"car1@2x.png", ""},  // a 2x file has no finer twin
      {"no_extension", ""},
      {"some.dir/plain", ""},  // the dot is the folder's
      {".png", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::sharpFileName(c.name), c.sharp) << c.name;
}

// A 640 x 480 headless screen: a design layer at scale 2 shows 320 x 240 points, as a
// 2048 x 1536 tablet shows the 1024 x 768 design.
class ArtDensityTest : public render_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    useHeadless(2 * kWidth, 2 * kHeight);
  }

  // "pic.png": 40 x 20 red; "pic@2x.png": 80 x 40 in columns of one texel, blue and green,
  // which only the 2x file can show at one texel a pixel.
  void writePicture() {
    writeImage("pic.png", solidImage(40, 20, kRed));
    engine::Image sharp = solidImage(80, 40, kBlue);
    for (int x = 1; x < 80; x += 2) fillRect(sharp, x, 0, 1, 40, kGreen);
    writeImage("pic@2x.png", sharp);
  }

  // The layer the game draws the design in, scaled to the screen.
  engine::Node* designLayer() {
    engine::Scene* scene = runScene();
    auto layer = std::make_unique<engine::Node>();
    layer->setScale(2.0f);
    engine::Node* raw = layer.get();
    scene->addChild(std::move(layer));
    return raw;
  }
};

TEST_F(ArtDensityTest, ASpriteIsTheSameSizeInPointsAtEitherDensityAndShowsThe2xTexels) {
  writePicture();
  for (const int density : {1, 2}) {
    SCOPED_TRACE(density);
    director().textureCache().clear();
    director().textureCache().setDensity(density);
    engine::Node* layer = designLayer();
    auto sprite = engine::Sprite::create("pic.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 50);
    EXPECT_EQ(sprite->texture()->density(), density);
    EXPECT_EQ(sprite->texture()->width(), 40 * density);
    EXPECT_EQ(sprite->contentSize(), engine::Size(40, 20));
    const engine::Rect box = sprite->boundingBox();
    EXPECT_EQ(box.origin, engine::Vec2(100, 50));
    EXPECT_EQ(box.size, engine::Size(40, 20));
    layer->addChild(std::move(sprite));

    const engine::Image frame = drawFrame();
    // Screen pixels 200..279 across, 100..139 up.
    if (density == 1) {
      EXPECT_TRUE(colorNear(pixelUp(frame, 200, 100), kRed, 0));
      EXPECT_TRUE(colorNear(pixelUp(frame, 201, 139), kRed, 0));
    } else {
      EXPECT_TRUE(colorNear(pixelUp(frame, 200, 100), kBlue, 0));
      EXPECT_TRUE(colorNear(pixelUp(frame, 201, 100), kGreen, 0));
      EXPECT_TRUE(colorNear(pixelUp(frame, 278, 139), kBlue, 0));
      EXPECT_TRUE(colorNear(pixelUp(frame, 279, 139), kGreen, 0));
    }
    EXPECT_TRUE(colorNear(pixelUp(frame, 199, 100), render_support::kBlack, 0)) << "left of the sprite";
    EXPECT_TRUE(colorNear(pixelUp(frame, 280, 140), render_support::kBlack, 0)) << "past its top right";
  }
}

TEST_F(ArtDensityTest, AnImageWithNo2xFileLoadsAt1x) {
  writeImage("plain.png", solidImage(30, 10, kRed));
  director().textureCache().setDensity(2);
  auto sprite = engine::Sprite::create("plain.png");
  EXPECT_FALSE(sprite->texture()->isPlaceholder());
  EXPECT_EQ(sprite->texture()->density(), 1);
  EXPECT_EQ(sprite->contentSize(), engine::Size(30, 10));
}

TEST_F(ArtDensityTest, AnImageLoadedWhenShownHasItsSizeInPointsAtOnce) {
  writePicture();
  director().textureCache().setDensity(2);
  engine::Node* layer = designLayer();
  auto sprite = engine::Sprite::create();
  sprite->setTextureWhenShown("pic.png");
  EXPECT_EQ(sprite->contentSize(), engine::Size(40, 20)) << "before it is shown";
  sprite->setPosition(100, 50);
  engine::Sprite* raw = sprite.get();
  layer->addChild(std::move(sprite));
  drawFrame();
  EXPECT_EQ(raw->texture()->density(), 2);
  EXPECT_EQ(raw->contentSize(), engine::Size(40, 20));
}

TEST_F(ArtDensityTest, A2xImageNoSceneShowsLeavesTheCache) {
  writePicture();
  engine::TextureCache& cache = director().textureCache();
  cache.setDensity(2);
  engine::Node* layer = designLayer();
  auto sprite = engine::Sprite::create("pic.png");
  engine::Sprite* raw = sprite.get();
  layer->addChild(std::move(sprite));
  drawFrame();
  const std::string path = cache.resolve("pic.png").path;
  EXPECT_EQ(path, folder_ + "/pic@2x.png");
  EXPECT_TRUE(cache.contains("pic.png"));
  raw->removeFromParent();
  drawFrame();
  EXPECT_FALSE(cache.contains("pic.png"));
  const auto keys = cache.keys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), path), 0);
}

TEST_F(ArtDensityTest, ABrushTakesAwayTheSameShareOfA2xLayer) {
  // The same red layer at both densities, erased by the same strokes in world points: the same
  // cells go, so whatever the game reads of it is the same, and the pictures match.
  writeImage("layer.png", solidImage(100, 60, kRed));
  writeImage("layer@2x.png", solidImage(200, 120, kRed));
  engine::Image frames[2];
  float shares[2] = {};
  for (const int density : {1, 2}) {
    director().textureCache().clear();
    director().textureCache().setDensity(density);
    engine::Node* layer = designLayer();
    auto sprite = engine::MaskedSprite::create();
    sprite->setMaskedImage("layer.png");
    sprite->setPosition(160, 120);
    sprite->setScale(1.5f);
    engine::MaskedSprite* raw = sprite.get();
    layer->addChild(std::move(sprite));
    EXPECT_EQ(raw->contentSize(), engine::Size(100, 60));
    drawFrame();
    // World points are the screen's: the layer is at scale 2.
    raw->eraseAlong({220, 200}, {340, 260}, 24.0f);
    raw->eraseAlong({400, 300}, {400, 300}, 30.0f);
    frames[density - 1] = drawFrame();
    shares[density - 1] = raw->mask().erasedShare();
  }
  EXPECT_GT(shares[0], 0.05f);
  EXPECT_FLOAT_EQ(shares[0], shares[1]);
  // The 2x mask is read at twice the resolution: alike along the soft rims, no more.
  long total = 0;
  int far = 0;
  for (std::size_t i = 0; i < frames[0].rgba.size(); ++i) {
    const int d = std::abs(int(frames[0].rgba[i]) - int(frames[1].rgba[i]));
    total += d;
    far += d > 64 ? 1 : 0;
  }
  EXPECT_LT(static_cast<double>(total) / static_cast<double>(frames[0].rgba.size()), 0.5);
  EXPECT_LT(far, 100);
}

}  // namespace
