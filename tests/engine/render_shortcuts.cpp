// The headless renderer's ways of drawing less: opaque images unblended, nothing drawn under a
// quad that hides the picture, turned sprites as SDL copies. Each is checked against the plain
// path it replaces.
#include <functional>

#include "engine/scene/particle_emitter.h"
#include "engine/scene/render_target.h"
#include "render_support.h"

namespace {

using engine::Color4B;
using engine::SdlRenderer;
using engine::Vec2;
using render_support::colorNear;
using render_support::kBlack;
using render_support::kRed;
using render_support::pixelUp;
using render_support::solidImage;

constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;

class RenderShortcutsTest : public render_support::RenderTest {
 public:
  void SetUp() override {
    RenderTest::SetUp();
    // The scratch folder first, then the game's own images.
    director().fileUtils().setSearchPaths({folder_, GLIMMORA_ASSET_DIR});
  }

  engine::Sprite* add(engine::Node* parent, const std::string& file, Vec2 position, int z = 0) {
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(position);
    return parent->addChild(std::move(sprite), z);
  }

  // A white frame first, so that a pixel the next frame leaves undrawn would show.
  void paintWhite() { paintWhite(director().visibleSize()); }
  void paintWhite(engine::Size size) { render_support::paintWhite(*renderer_, size); }

  // Draws the tree of `scene` as it stands, without stepping time, with `shortcuts`.
  engine::Image drawNow(engine::Scene* scene, SdlRenderer::Shortcuts shortcuts) {
    renderer_->setShortcuts(shortcuts);
    paintWhite();
    renderer_->beginFrame(director().visibleSize());
    scene->visit(*renderer_, engine::Affine::identity());
    renderer_->endFrame();
    std::optional<engine::Image> frame = renderer_->readFrame();
    EXPECT_TRUE(frame.has_value());
    return frame.value_or(engine::Image{});
  }

  // Built like the car wash: the opaque street backdrop over three large dirt images and 150
  // coverage dots that stay hidden below it, the car and a held, turned tool above it, and two
  // emitters stepped until they are full.
  engine::Scene* buildWashLikeScene() {
    useHeadless(kGameWidth, kGameHeight);
    engine::Scene* scene = runScene();
    add(scene, "LevelBG.png", {512, 384});
    for (int layer = 1; layer <= 3; ++layer) {
      add(scene, "Car1_dirt_" + std::to_string(layer) + ".png", {512, 330}, -10 + layer);
    }
    for (int dot = 0; dot < 150; ++dot) {
      const Vec2 at{static_cast<float>(140 + (dot % 15) * 50), static_cast<float>(180 + (dot / 15) * 30)};
      add(scene, "Loadinddot.png", at, -2)->setOpacity(static_cast<std::uint8_t>(dot % 2 == 0 ? 255 : 120));
    }
    add(scene, "Level_scrn_Car_1.png", {512, 330}, 1);
    engine::Sprite* tool = add(scene, "Use_tool3.png", {600, 420}, 5);
    tool->setRotation(20.0f);
    for (const auto& [file, x] : {std::pair{"Fan.plist", 300.0f}, {"Color_dirt_remover.plist", 700.0f}}) {
      auto emitter = engine::ParticleEmitter::create(file);
      EXPECT_TRUE(emitter->isValid()) << file;
      emitter->setPosition(x, 400);
      scene->addChild(std::move(emitter), 4);
    }
    advance(1.0);
    return scene;
  }
};

SdlRenderer::Shortcuts without(bool SdlRenderer::Shortcuts::*shortcut) {
  SdlRenderer::Shortcuts shortcuts;
  shortcuts.*shortcut = false;
  return shortcuts;
}

// Number of pixels whose channels differ by more than `tolerance` anywhere.
int differingPixels(const engine::Image& a, const engine::Image& b, int tolerance) {
  int count = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
        ++count;
        break;
      }
    }
  }
  return count;
}

int litPixels(const engine::Image& image) {
  int count = 0;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 0 || image.rgba[i + 1] != 0 || image.rgba[i + 2] != 0) ++count;
  }
  return count;
}

TEST_F(RenderShortcutsTest, OnlyAnOpaqueUnblendedImageOverTheWholePictureHidesWhatLiesBelow) {
  const Color4B teal{0, 128, 128, 255};
  writeImage("opaque.png", solidImage(kWidth, kHeight, teal));
  engine::Image holed = solidImage(kWidth, kHeight, teal);
  render_support::fillRect(holed, 0, 0, 1, 1, {0, 0, 0, 0});  // one clear texel, top-left
  writeImage("holed.png", holed);
  writeImage("almost.png", solidImage(kWidth - 1, kHeight, teal));
  writeImage("red.png", solidImage(1, 1, kRed));
  const Vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
  struct Case {
    const char* name;
    std::function<void(engine::Sprite*)> style;
    const char* file;
    int skipped;
    Color4B middle;    // where only the cover lies
    Color4B underRed;  // over the red square at the top-left
  };
  const Case cases[] = {
      {"opaque", [](engine::Sprite*) {}, "opaque.png", 1, teal, teal},
      {"opaque and tinted",
       [](engine::Sprite* s) {
         s->setColor({255, 0, 255});
       },
       "opaque.png",
       1,
       {0, 0, 128, 255},
       {0, 0, 128, 255}},
      {"opaque, premultiplied", [](engine::Sprite* s) { s->setBlendMode(engine::BlendMode::Premultiplied); },
       "opaque.png", 1, teal, teal},
      {"one clear texel", [](engine::Sprite*) {}, "holed.png", 0, teal, kRed},
      {"faded by one step", [](engine::Sprite* s) { s->setOpacity(254); }, "opaque.png", 0, teal, {1, 127, 127, 255}},
      {"adding light",
       [](engine::Sprite* s) { s->setBlendMode(engine::BlendMode::Additive); },
       "opaque.png",
       0,
       teal,
       {255, 128, 128, 255}},
      {"a column short", [](engine::Sprite*) {}, "almost.png", 0, teal, teal},
      {"turned a little, past every edge",
       [](engine::Sprite* s) {
         s->setRotation(0.5f);
         s->setScale(1.2f);
       },
       "opaque.png", 0, teal, teal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    director().reset();
    engine::Scene* scene = runScene();
    add(scene, "red.png", {0.5f, kHeight - 0.5f});  // the one quad the cover may hide
    c.style(add(scene, c.file, centre));
    const engine::Image frame = drawFrame();
    EXPECT_EQ(renderer_->lastFrameCounts().skipped, c.skipped);
    EXPECT_TRUE(colorNear(pixelUp(frame, kWidth / 2, kHeight / 2), c.middle, 1));
    EXPECT_TRUE(colorNear(pixelUp(frame, 0, kHeight - 1), c.underRed, 1));
  }
}

TEST_F(RenderShortcutsTest, AQuadHidingThePictureSavesTheClearOnlyWhereNothingLiesBesideIt) {
  writeImage("backdrop.png", solidImage(300, 100, {0, 128, 128, 255}));
  writeImage("red.png", solidImage(4, 4, kRed));
  // 300 x 100 points into 600 x 400 pixels: 100 pixels above and below the picture.
  useHeadless(600, 400);
  engine::Scene* scene = runScene();
  engine::Sprite* cover = add(scene, "backdrop.png", {150, 50});
  add(scene, "red.png", {10, 10}, -1);  // hidden under the cover
  const struct {
    const char* name;
    engine::Size visible;
    float scaleY;   // of the cover, over the visible size's height
    bool backdrop;  // the cover goes on beside the picture
    bool besideTeal;
  } cases[] = {
      {"the picture fills the frame", {600, 400}, 1.0f, false, true},
      {"a picture cover leaves the clear beside it", {300, 100}, 1.0f, false, false},
      {"a backdrop stopping at the picture leaves it too", {300, 100}, 1.0f, true, false},
      {"a backdrop over the whole frame hides the clear", {300, 100}, 4.0f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    director().setVisibleSize(c.visible);
    cover->setScale(c.visible.width / 300.0f, c.scaleY * c.visible.height / 100.0f);
    cover->setPosition(c.visible.width / 2, c.visible.height / 2);
    cover->setBackdrop(c.backdrop);
    paintWhite({600, 400});
    const engine::Image frame = drawNow(scene, {});
    EXPECT_EQ(renderer_->lastFrameCounts().blits, 1) << "the red under the cover is skipped";
    for (const int row : {0, 99, 100, 299, 300, 399}) {
      const bool beside = c.visible.height == 100 && (row < 100 || row >= 300);
      const std::uint8_t* p = frame.pixel(300, row);
      const Color4B expected = beside && !c.besideTeal ? Color4B{0, 0, 0, 255} : Color4B{0, 128, 128, 255};
      EXPECT_TRUE(colorNear({p[0], p[1], p[2], p[3]}, expected, 0)) << "row " << row;
    }
  }
}

TEST_F(RenderShortcutsTest, HiddenCopiesUnderAnOpaqueBackdropAreSkippedAndNoPixelChanges) {
  engine::Scene* scene = buildWashLikeScene();
  const engine::Image full = drawNow(scene, without(&SdlRenderer::Shortcuts::skipHidden));
  const SdlRenderer::DrawCounts fullCounts = renderer_->lastFrameCounts();
  const engine::Image skipping = drawNow(scene, {});
  const SdlRenderer::DrawCounts counts = renderer_->lastFrameCounts();
  ASSERT_EQ(full.rgba.size(), skipping.rgba.size());
  EXPECT_TRUE(full.rgba == skipping.rgba) << differingPixels(full, skipping, 0) << " pixels differ";
  // Three dirt images and 150 dots under the backdrop; the backdrop itself is drawn.
  EXPECT_EQ(counts.skipped, 153);
  EXPECT_EQ(fullCounts.skipped, 0);
  EXPECT_LT(counts.blits, fullCounts.blits);
  // The picture is the game's: backdrop, car, tool and particles are all there.
  EXPECT_GT(litPixels(skipping), kGameWidth * kGameHeight * 9 / 10);
}

TEST_F(RenderShortcutsTest, ASnapshotSkipsTheSameHiddenCopiesAndKeepsEveryPixel) {
  engine::Scene* scene = buildWashLikeScene();
  auto snapshot = [&](SdlRenderer::Shortcuts shortcuts) {
    renderer_->setShortcuts(shortcuts);
    const SdlRenderer::DrawCounts before = renderer_->totalCounts();
    std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(kGameWidth, kGameHeight);
    EXPECT_NE(target, nullptr);
    if (!target) return std::pair{engine::Image{}, SdlRenderer::DrawCounts{}};
    target->begin();
    scene->visit();
    target->end();
    return std::pair{target->readPixels().value_or(engine::Image{}), renderer_->totalCounts() - before};
  };
  const auto [full, fullCounts] = snapshot(without(&SdlRenderer::Shortcuts::skipHidden));
  const auto [skipping, counts] = snapshot({});
  ASSERT_EQ(full.width, kGameWidth);
  EXPECT_TRUE(full.rgba == skipping.rgba) << differingPixels(full, skipping, 0) << " pixels differ";
  EXPECT_EQ(counts.skipped, 153);
  EXPECT_EQ(fullCounts.skipped, 0);
  // Opaque where the backdrop lies.
  EXPECT_EQ(pixelUp(skipping, 10, 10).a, 255);
}

// Where a sprite's lit pixels lie: their number and their middle (y-up pixels).
struct Footprint {
  int count = 0;
  double x = 0.0;
  double y = 0.0;
};
Footprint footprint(const engine::Image& image) {
  Footprint f;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      ++f.count;
      f.x += x + 0.5;
      f.y += y + 0.5;
    }
  }
  if (f.count > 0) {
    f.x /= f.count;
    f.y /= f.count;
  }
  return f;
}

TEST_F(RenderShortcutsTest, TurnedSpritesAreCopiesThatLandWhereTheyShould) {
  engine::Image halves = solidImage(40, 20, kRed);  // left half red, right half blue
  render_support::fillRect(halves, 20, 0, 20, 20, render_support::kBlue);
  writeImage("halves.png", halves);
  struct Case {
    const char* name;
    std::function<void(engine::Sprite*)> style;
    Color4B leftHalf;  // the colour seen in the middle of the image's left half
    Color4B rightHalf;
  };
  const Color4B red = kRed, blue = render_support::kBlue;
  const Case cases[] = {
      {"a twelfth of a turn", [](engine::Sprite* s) { s->setRotation(30.0f); }, red, blue},
      {"a degree", [](engine::Sprite* s) { s->setRotation(1.0f); }, red, blue},
      {"a quarter turn", [](engine::Sprite* s) { s->setRotation(90.0f); }, red, blue},
      {"a degree short of a quarter", [](engine::Sprite* s) { s->setRotation(89.0f); }, red, blue},
      {"turned back and stretched",
       [](engine::Sprite* s) {
         s->setRotation(-40.0f);
         s->setScale(2.0f, 1.5f);
       },
       red, blue},
      {"mirrored, grown and turned",
       [](engine::Sprite* s) {
         s->setRotation(135.0f);
         s->setFlippedX(true);
         s->setScale(1.5f);
       },
       blue, red},
      {"shrunk and turned upside down",
       [](engine::Sprite* s) {
         s->setRotation(200.0f);
         s->setScale(0.8f, -0.8f);
       },
       red, blue},
      {"tinted and faded",
       [](engine::Sprite* s) {
         s->setRotation(10.0f);
         s->setScale(1.5f);
         s->setColor({255, 128, 255});
         s->setOpacity(128);
       },
       {128, 0, 0, 255},
       {0, 0, 128, 255}},
      {"adding light",
       [](engine::Sprite* s) {
         s->setRotation(300.0f);
         s->setScale(1.5f);
         s->setBlendMode(engine::BlendMode::Additive);
       },
       red, blue},
  };
  const Vec2 at{160.3f, 119.8f};
  // SDL's turning copy, and our own fill of the turned quad.
  for (const bool fill : {false, true}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (fill ? ", filled" : ", copied"));
    director().reset();
    engine::Scene* scene = runScene();
    engine::Sprite* sprite = add(scene, "halves.png", at);
    c.style(sprite);
    engine::SdlRenderer::Shortcuts shortcuts;
    shortcuts.fillTurned = fill;
    const engine::Image frame = drawNow(scene, shortcuts);
    EXPECT_EQ(renderer_->lastFrameCounts().copies, fill ? 0 : 1);
    EXPECT_EQ(renderer_->lastFrameCounts().fills, fill ? 1 : 0);
    EXPECT_EQ(renderer_->lastFrameCounts().batches, 0);
    // The picture's middle within 0.4 pixels of the sprite's (the triangles put it half a pixel
    // off on both axes); its area within 5 % (SDL's turn may drop the outermost pixels along
    // two edges, where the game's images are clear anyway).
    const Footprint f = footprint(frame);
    const double area = 800.0 * std::fabs(sprite->scaleX() * sprite->scaleY());
    EXPECT_NEAR(f.x, at.x, 0.4);
    EXPECT_NEAR(f.y, at.y, 0.4);
    EXPECT_NEAR(f.count, area, area * 0.05);
    const engine::Affine toWorld = sprite->nodeToWorldTransform();
    for (const auto& [local, expected] : {std::pair{Vec2{10, 10}, c.leftHalf}, {Vec2{30, 10}, c.rightHalf}}) {
      const Vec2 point = toWorld.apply(local);
      EXPECT_TRUE(colorNear(pixelUp(frame, static_cast<int>(point.x), static_cast<int>(point.y)), expected, 2))
          << "in the half at (" << local.x << ", " << local.y << ")";
    }
  }
  }
}

TEST_F(RenderShortcutsTest, ShearedSpritesStayWithTriangles) {
  writeImage("square.png", solidImage(16, 16, render_support::kWhite));
  engine::Scene* scene = runScene();
  // A turned child of a parent stretched along one axis is a parallelogram.
  engine::Node* stretched = scene->addChild(std::make_unique<engine::Node>());
  stretched->setPosition(100, 100);
  stretched->setScale(3.0f, 1.0f);
  add(stretched, "square.png", {0, 0})->setRotation(30.0f);
  // SDL's copy cannot shear: triangles draw it, or our own fill of the parallelogram.
  for (const bool fill : {false, true}) {
    SCOPED_TRACE(fill ? "filled" : "triangles");
    engine::SdlRenderer::Shortcuts shortcuts;
    shortcuts.fillTurned = fill;
    const engine::Image frame = drawNow(scene, shortcuts);
    EXPECT_EQ(renderer_->lastFrameCounts().copies, 0);
    EXPECT_EQ(renderer_->lastFrameCounts().fills, fill ? 1 : 0);
    EXPECT_EQ(renderer_->lastFrameCounts().batches, fill ? 0 : 1);
    EXPECT_TRUE(colorNear(pixelUp(frame, 100, 100), render_support::kWhite, 0));
    EXPECT_TRUE(colorNear(pixelUp(frame, 120, 100), render_support::kWhite, 0));  // stretched wide
    EXPECT_TRUE(colorNear(pixelUp(frame, 100, 115), kBlack, 0));
  }
}

}  // namespace
