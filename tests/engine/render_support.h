#pragma once

// A director drawing through the headless SDL renderer, a scratch folder for images and
// saved files, and pixel helpers that speak in points (y up) like the scene does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/texture.h"
#include "support/director_fixture.h"

namespace render_support {

// Makes a w x h image of one colour.
inline engine::Image solidImage(int width, int height, engine::Color4B color) {
  engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = color.r;
    image.rgba[i + 1] = color.g;
    image.rgba[i + 2] = color.b;
    image.rgba[i + 3] = color.a;
  }
  return image;
}

// Sets the pixels of the rectangle (x, yTop, w, h), counted from the image's top-left.
inline void fillRect(engine::Image& image, int x, int yTop, int width, int height, engine::Color4B color) {
  for (int y = yTop; y < yTop + height; ++y) {
    for (int px = x; px < x + width; ++px) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + px) * 4];
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
      p[3] = color.a;
    }
  }
}

// Draws one white frame of `size` through `renderer`, so that a pixel the next frame leaves
// undrawn would show.
inline void paintWhite(engine::Renderer& renderer, engine::Size size) {
  const engine::Color4B white{255, 255, 255, 255};
  engine::Quad quad;
  quad.corners[0] = {{0, 0}, white};
  quad.corners[1] = {{size.width, 0}, white};
  quad.corners[2] = {{size.width, size.height}, white};
  quad.corners[3] = {{0, size.height}, white};
  renderer.beginFrame(size);
  renderer.drawQuad(quad, 0, engine::BlendMode::Alpha);
  renderer.endFrame();
}

// The running scene drawn as it stands, without stepping time, through `renderer` with
// `shortcuts`, after a white frame (so that a pixel left undrawn would show).
inline engine::Image drawRunningSceneNow(engine::SdlRenderer& renderer, engine::SdlRenderer::Shortcuts shortcuts) {
  engine::Director& director = engine::Director::instance();
  renderer.setShortcuts(shortcuts);
  paintWhite(renderer, director.visibleSize());
  renderer.beginFrame(director.visibleSize());
  director.runningScene()->visit(renderer, engine::Affine::identity());
  renderer.endFrame();
  return renderer.readFrame().value_or(engine::Image{});
}

// Installs a headless renderer of `width` x `height` pixels into the director.
inline engine::SdlRenderer* installHeadless(int width, int height) {
  std::string error;
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createHeadless(width, height, &error);
  EXPECT_NE(renderer, nullptr) << error;
  engine::SdlRenderer* raw = renderer.get();
  engine::Director::instance().setRenderer(std::move(renderer));
  return raw;
}

// The pixel of `image` whose centre is nearest the point (x + 0.5, y + 0.5) in y-up pixels.
inline engine::Color4B pixelUp(const engine::Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
  return {p[0], p[1], p[2], p[3]};
}

inline ::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected, int tolerance) {
  const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
  for (int value : d) {
    if (value > tolerance || value < -tolerance) {
      return ::testing::AssertionFailure()
             << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
             << "), want (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
             << int(expected.a) << ") within " << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};

// A fresh director on the headless SDL renderer; images and saved files live in a scratch
// folder that is the search path and the writable directory.
class RenderTest : public testing_support::DirectorTest {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    DirectorTest::SetUp();
    char pattern[] = "/tmp/glimmora-render-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    director().fileUtils().setSearchPaths({folder_});
    director().fileUtils().setWritablePath(folder_);
    useHeadless(kWidth, kHeight);
  }
  void TearDown() override {
    DirectorTest::TearDown();
    director().setRenderer(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Draws through a new headless renderer of `width` x `height` pixels, `visible` points.
  void useHeadless(int width, int height) {
    renderer_ = installHeadless(width, height);
    director().setVisibleSize({static_cast<float>(width), static_cast<float>(height)});
  }

  // Writes `image` as `name` into the scratch folder, where sprites find it.
  void writeImage(const std::string& name, const engine::Image& image) {
    std::string error;
    ASSERT_TRUE(engine::encodePngFile(image, folder_ + "/" + name, &error)) << error;
  }
  // A sprite of a new solid image file.
  std::unique_ptr<engine::Sprite> solidSprite(const std::string& name, int width, int height, engine::Color4B color) {
    writeImage(name, solidImage(width, height, color));
    return engine::Sprite::create(name);
  }

  // Runs an empty scene and returns its root for the test to fill.
  engine::Scene* runScene() {
    auto scene = std::make_unique<engine::Scene>();
    engine::Scene* raw = scene.get();
    director().runWithScene(std::move(scene));
    return raw;
  }
  // Steps one frame and returns what it drew.
  engine::Image drawFrame() {
    director().step(testing_support::kFrame);
    std::optional<engine::Image> frame = renderer_->readFrame();
    EXPECT_TRUE(frame.has_value());
    return frame.value_or(engine::Image{});
  }

  std::string folder_;
  engine::SdlRenderer* renderer_ = nullptr;
};

}  // namespace render_support
