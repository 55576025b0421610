// Beside the design area of a wider or taller screen a scene shows its backdrops' continuation
// and nothing else: the tools, cars and emitters the game parks just outside the design stay
// unseen there, in every frame of a whole road.
//
// The road is drawn with its backdrops left out, so beside the picture every pixel must stay the
// clear's black. A frame drawn whole is read back and checked pixel by pixel; a frame drawn as
// its changes to the last one redraws only its damaged rectangles, so it is enough that none of
// them reaches beyond the picture (what lies there stays as the last whole frame left it). Every
// few frames the renderer is made to draw the next one whole, so every scene is seen whole many
// times over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop_platform.h"
#include "app/drawing_area.h"
#include "app/running_game.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/scene/scene.h"
#include "shell/globals.h"

namespace {

namespace fs = std::filesystem;

// The real renderer, less the backdrops: quads between beginBackdrop and endBackdrop never
// reach it, so whatever it draws beside the picture comes from some other node.
class WithoutBackdrops : public engine::Renderer {
 public:
  explicit WithoutBackdrops(std::unique_ptr<engine::Renderer> inner) : inner_(std::move(inner)) {}

  engine::TextureHandle createTexture(const engine::Image& image) override { return inner_->createTexture(image); }
  void destroyTexture(engine::TextureHandle texture) override { inner_->destroyTexture(texture); }
  void updateTexture(engine::TextureHandle texture, const engine::Image& image,
                     const engine::TexelRect& rect) override {
    inner_->updateTexture(texture, image, rect);
  }
  void beginFrame(engine::Size visibleSize) override { inner_->beginFrame(visibleSize); }
  void drawQuad(const engine::Quad& quad, engine::TextureHandle texture, engine::BlendMode blend) override {
    if (inBackdrop_) {
      ++backdropQuads_;
      return;
    }
    inner_->drawQuad(quad, texture, blend);
  }
  void beginBackdrop() override { inBackdrop_ = true; }
  void endBackdrop() override { inBackdrop_ = false; }
  void endFrame() override { inner_->endFrame(); }
  std::optional<engine::Image> readFrame() override { return inner_->readFrame(); }
  engine::RenderTargetHandle createRenderTarget(int width, int height) override {
    return inner_->createRenderTarget(width, height);
  }
  void destroyRenderTarget(engine::RenderTargetHandle target) override { inner_->destroyRenderTarget(target); }
  void beginRenderTarget(engine::RenderTargetHandle target, engine::Size visibleSize) override {
    inner_->beginRenderTarget(target, visibleSize);
  }
  void endRenderTarget() override { inner_->endRenderTarget(); }
  std::optional<engine::Image> readRenderTarget(engine::RenderTargetHandle target) override {
    return inner_->readRenderTarget(target);
  }

  long long backdropQuads() const { return backdropQuads_; }

 private:
  std::unique_ptr<engine::Renderer> inner_;
  bool inBackdrop_ = false;
  long long backdropQuads_ = 0;
};

struct Road {
  int car;
  int width;
  int height;
};

std::string nameOf(const testing::TestParamInfo<Road>& info) {
  return "car" + std::to_string(info.param.car) + "_" + std::to_string(info.param.width) + "x" +
         std::to_string(info.param.height);
}

class WorldBeyondDesign : public testing::TestWithParam<Road> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("glimmora-beyond-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_P(WorldBeyondDesign, NoNodeButABackdropShowsBesideTheDesignInAnyFrameOfAWholeRoad) {
  const Road road = GetParam();
  app::Options options;
  options.headless = true;
  options.mute = true;
  options.size = {static_cast<float>(road.width), static_cast<float>(road.height)};
  options.writableDir = (folder_ / "writable").string();
  options.assetDir = GLIMMORA_ASSET_DIR;
  options.scriptFile =
      std::string(GLIMMORA_SOURCE_DIR) + "/tests/wash/data/wash_car" + std::to_string(road.car) + ".script";
  options.screenshotDir = folder_.string();
  WithoutBackdrops* hider = nullptr;
  engine::SdlRenderer* sdl = nullptr;
  const app::PlatformOpener opener = [&hider, &sdl](const app::Options& opened, std::string* error) {
    app::OpenedPlatform platform = app::openDesktopPlatform(opened, error);
    if (platform.renderer) {
      sdl = dynamic_cast<engine::SdlRenderer*>(platform.renderer.get());
      auto wrapped = std::make_unique<WithoutBackdrops>(std::move(platform.renderer));
      hider = wrapped.get();
      platform.renderer = std::move(wrapped);
    }
    return platform;
  };
  int exitCode = 0;
  resetGlobals();  // a fresh launch, whatever ran in this process before
  app::ProgramPlatform program = app::desktopProgram();
  program.open = opener;
  std::unique_ptr<app::RunningGame> game = app::RunningGame::start(options, &exitCode, program);
  ASSERT_TRUE(game) << "exit code " << exitCode;
  ASSERT_NE(hider, nullptr);
  ASSERT_NE(sdl, nullptr);

  const engine::Size visible = app::visibleSizeFor(options.size, false);
  const engine::Letterbox box = engine::Letterbox::fit(visible, road.width, road.height);
  ASSERT_LT(box.width, road.width) << "the screen is wider than the design";
  const engine::PixelBox picture{box.x, box.y, box.x + box.width, box.y + box.height};
  const engine::PixelBox whole{0, 0, road.width, road.height};
  // A row of the clear's black, as a frame reads back (its alpha always 255).
  std::vector<std::uint8_t> black(static_cast<std::size_t>(road.width) * 4, 0);
  for (std::size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  // Frames between whole ones: half a second of game time.
  constexpr int kWholeEvery = 30;
  int frame = 0;
  int wholeFrames = 0;
  while (game->step()) {
    // Setting the shortcuts again (as they are) makes the renderer draw its next frame whole.
    if (frame % kWholeEvery == kWholeEvery - 1) sdl->setShortcuts(sdl->shortcuts());
    const std::vector<engine::PixelBox>& regions = sdl->lastFrameRegions();
    const bool drewWhole = regions.size() == 1 && regions.front() == whole;
    if (!drewWhole) {
      for (const engine::PixelBox& region : regions) {
        ASSERT_TRUE(picture.contains(region)) << "frame " << frame << " redrew " << region.x0 << "," << region.y0
                                              << " .. " << region.x1 << "," << region.y1 << " beside the picture";
      }
      ++frame;
      continue;
    }
    ++wholeFrames;
    const std::optional<engine::Image> image = hider->readFrame();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, road.width);
    const std::size_t rowBytes = static_cast<std::size_t>(road.width) * 4;
    const std::size_t left = static_cast<std::size_t>(box.x) * 4;
    const std::size_t right = static_cast<std::size_t>(box.x + box.width) * 4;
    for (int y = 0; y < image->height; ++y) {
      const std::uint8_t* row = &image->rgba[static_cast<std::size_t>(y) * rowBytes];
      const bool besideOnly = y < box.y || y >= box.y + box.height;
      const bool clear = besideOnly ? std::memcmp(row, black.data(), rowBytes) == 0
                                    : std::memcmp(row, black.data(), left) == 0 &&
                                          std::memcmp(row + right, black.data(), rowBytes - right) == 0;
      ASSERT_TRUE(clear) << "frame " << frame << " (" << engine::Director::instance().gameTime()
                         << " s) drew beside the picture in row " << y;
    }
    ++frame;
  }
  // The script's screenshots find the platform's own renderer wrapped, so they are not saved;
  // the road runs on regardless.
  game->finish();
  // The road ran to its end, its scenes had backdrops to leave out, and it drew whole frames
  // as well as changes.
  EXPECT_GT(frame, 5000);
  EXPECT_GT(hider->backdropQuads(), frame);
  EXPECT_GE(wholeFrames, frame / kWholeEvery);
  EXPECT_LT(wholeFrames, frame / 2);
}

// Where a node shows depends on the screen's shape only (the world beside the design is measured
// in points), so every car plays on a phone's and a 16:10 tablet's shape at half their pixels, a
// quarter of the drawing; one car at each full size, where the 2x art is drawn, as well.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, WorldBeyondDesign,
                         testing::Values(Road{1, 1170, 540}, Road{2, 1170, 540}, Road{3, 1170, 540}, Road{4, 1170, 540},
                                         Road{5, 1170, 540}, Road{1, 1280, 800}, Road{2, 1280, 800}, Road{3, 1280, 800},
                                         Road{4, 1280, 800}, Road{5, 1280, 800}, Road{1, 2340, 1080},
                                         Road{5, 2560, 1600}),
                         nameOf);

// Greyscale as Pillow's "L" conversion makes it.
int grey(const std::uint8_t* p) { return (p[0] * 19595 + p[1] * 38470 + p[2] * 7471 + 0x8000) >> 16; }

// Mean edge energy (the greyscale picture through the 3 x 3 edge-finding kernel, 8 at the centre
// and -1 around, clipped to 0..255, as Pillow's FIND_EDGES) and mean greyscale, over the pixels
// inside and beside the picture `box`. The image's own outermost pixels have no neighbours all
// round and are left out.
struct Figures {
  double edgeInside = 0, edgeBeside = 0, lightInside = 0, lightBeside = 0;
};
Figures figuresOf(const engine::Image& image, const engine::Letterbox& box) {
  std::vector<int> l(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) l[static_cast<std::size_t>(y) * image.width + x] = grey(image.pixel(x, y));
  }
  double edge[2] = {0, 0}, light[2] = {0, 0};
  long long count[2] = {0, 0};
  for (int y = 1; y + 1 < image.height; ++y) {
    for (int x = 1; x + 1 < image.width; ++x) {
      const int* row = &l[static_cast<std::size_t>(y) * image.width + x];
      int sum = 9 * row[0];
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) sum -= row[dy * image.width + dx];
      }
      const bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
      edge[inside] += std::clamp(sum, 0, 255);
      light[inside] += row[0];
      ++count[inside];
    }
  }
  return {edge[1] / static_cast<double>(count[1]), edge[0] / static_cast<double>(count[0]),
          light[1] / static_cast<double>(count[1]), light[0] / static_cast<double>(count[0])};
}

TEST(WorldBeyondDesignLook, BesideTheDesignTheWorldIsAsCrispAndAsBrightAsInIt) {
  const fs::path folder = fs::temp_directory_path() / ("glimmora-beyond-look-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const struct {
    const char* scene;
    int frame;  // of the first car's road, where the scene stands
    const char* layer;
  } scenes[] = {
      {"menu", 55, "HelloWorld"}, {"car selection", 850, "CarsLevelscreen"}, {"the wash", 1640, "CarWashView"}};
  for (const engine::Size size : {engine::Size{2340, 1080}, engine::Size{2560, 1600}}) {
    app::Options options;
    options.headless = true;
    options.mute = true;
    options.size = size;
    options.writableDir = (folder / "writable").string();
    options.assetDir = GLIMMORA_ASSET_DIR;
    options.scriptFile = std::string(GLIMMORA_SOURCE_DIR) + "/tests/wash/data/wash_car1.script";
    options.screenshotDir = folder.string();
    options.frames = scenes[2].frame + 1;
    int exitCode = 0;
    resetGlobals();  // a fresh launch
    std::unique_ptr<app::RunningGame> game = app::RunningGame::start(options, &exitCode, app::desktopProgram());
    ASSERT_TRUE(game) << "exit code " << exitCode;
    const engine::Letterbox box = engine::Letterbox::fit(app::visibleSizeFor(size, false), static_cast<int>(size.width),
                                                         static_cast<int>(size.height));
    int frame = 0;
    for (const auto& scene : scenes) {
      while (frame <= scene.frame && game->step()) ++frame;
      SCOPED_TRACE(testing::Message() << scene.scene << " at " << size.width << "x" << size.height);
      ASSERT_NE(engine::Director::instance().runningScene(), nullptr);
      ASSERT_STREQ(engine::Director::instance().runningScene()->rootLayerClassName(), scene.layer);
      const std::optional<engine::Image> image = engine::Director::instance().renderer().readFrame();
      ASSERT_TRUE(image);
      const Figures f = figuresOf(*image, box);
      std::printf("%s at %gx%g: edge energy %.2f beside, %.2f inside (%.2f); light %.1f beside, %.1f inside (%.2f)\n",
                  scene.scene, size.width, size.height, f.edgeBeside, f.edgeInside, f.edgeBeside / f.edgeInside,
                  f.lightBeside, f.lightInside, f.lightBeside / f.lightInside);
      EXPECT_GE(f.edgeBeside, 0.5 * f.edgeInside) << "as crisp beside the design as in it";
      EXPECT_GE(f.lightBeside, 0.75 * f.lightInside) << "not dimmed";
    }
    game->finish();
  }
  fs::remove_all(folder);
}

}  // namespace
