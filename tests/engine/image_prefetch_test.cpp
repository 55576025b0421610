// Images decoded ahead on worker threads: the same pixels as a decode on the spot, measured
// for the renderer beside the decode, each file once, a picture loaded already kept for its
// next load, and nothing left running or held when they are dropped.
#include "engine/image_prefetch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/null/null_renderer.h"
#include "engine/image.h"
#include "engine/image_coverage.h"
#include "engine/texture.h"
#include "support/director_fixture.h"

namespace {

namespace fs = std::filesystem;

class ImagePrefetchTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    char pattern[] = "/tmp/glimmora-prefetch-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    director().fileUtils().setSearchPaths({folder_});
  }
  void TearDown() override {
    DirectorTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // `count` PNGs of different sizes and colours; returns their full paths.
  std::vector<std::string> writeImages(int count) {
    std::vector<std::string> paths;
    for (int k = 0; k < count; ++k) {
      const int width = 20 + 7 * k;
      const int height = 10 + 3 * k;
      engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
      for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i * (k + 3));
      const std::string path = folder_ + "/image" + std::to_string(k) + ".png";
      std::string error;
      EXPECT_TRUE(engine::encodePngFile(image, path, &error)) << error;
      paths.push_back(path);
    }
    return paths;
  }

  std::string folder_;
};

TEST_F(ImagePrefetchTest, DecodesAheadGiveTheSamePixelsAndErrorsAsDecodesOnTheSpot) {
  std::vector<std::string> paths = writeImages(12);
  std::ofstream(folder_ + "/broken.png") << "not a png";
  paths.push_back(folder_ + "/broken.png");
  paths.push_back(folder_ + "/missing.png");

  engine::ImagePrefetch prefetch;
  prefetch.start(paths);
  prefetch.start(paths);  // queued already: nothing twice
  EXPECT_EQ(prefetch.pending(), paths.size());
  prefetch.waitForDecodes();
  EXPECT_EQ(prefetch.pending(), paths.size());
  std::size_t takenAhead = 0;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::string error;
    const std::optional<engine::Image> direct = engine::decodeImageFile(path, &error);
    // Decoded ahead: taken, with the decode's result.
    std::optional<engine::ImagePrefetch::Decoded> early = prefetch.take(path);
    if (!early) continue;
    ++takenAhead;
    ASSERT_EQ(early->image.has_value(), direct.has_value());
    if (direct) {
      EXPECT_EQ(early->image->width, direct->width);
      EXPECT_EQ(early->image->height, direct->height);
      EXPECT_EQ(early->image->rgba, direct->rgba);
    } else {
      EXPECT_EQ(early->error, error);
    }
    EXPECT_FALSE(prefetch.take(path).has_value()) << "taken twice";
  }
  EXPECT_EQ(takenAhead, paths.size());
  EXPECT_EQ(prefetch.pending(), 0u);
  EXPECT_FALSE(prefetch.take(folder_ + "/never-queued.png").has_value());
}

TEST_F(ImagePrefetchTest, TheCacheLoadsPrefetchedFilesOnceAndDropsWhatIsNeverLoaded) {
  const std::vector<std::string> paths = writeImages(8);
  engine::TextureCache& cache = director().textureCache();
  std::vector<std::string> names;
  for (int k = 0; k < 8; ++k) names.push_back("image" + std::to_string(k) + ".png");
  names.push_back("no-such-image.png");  // not found: never queued
  // The cache lives as long as the program and counts every decode since it started.
  const int decodedBefore = cache.decodeCount();
  cache.prefetch(names);
  EXPECT_EQ(cache.prefetchPending(), 8u);
  for (int k = 0; k < 6; ++k) {
    const std::shared_ptr<engine::Texture> texture = cache.load(names[k]);
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->width(), 20 + 7 * k);
    EXPECT_EQ(texture->height(), 10 + 3 * k);
  }
  EXPECT_EQ(cache.decodeCount() - decodedBefore, 6);
  EXPECT_EQ(cache.prefetchPending(), 2u);
  // Loaded already: not decoded again.
  cache.prefetch({names[0]});
  EXPECT_EQ(cache.prefetchPending(), 2u);
  // A change of renderer keeps the decodes, which belong to none; a reset of the game drops them.
  cache.clear();
  EXPECT_EQ(cache.prefetchPending(), 2u);
  director().reset();
  EXPECT_EQ(director().textureCache().prefetchPending(), 0u);
}

// A renderer that notes the coverage it is handed with each texture (nothing for none).
class CoverageNotingRenderer : public engine::NullRenderer {
 public:
  engine::TextureHandle createTexture(const engine::Image& image) override {
    handed.emplace_back();
    return NullRenderer::createTexture(image);
  }
  engine::TextureHandle createMeasuredTexture(const engine::Image& image,
                                              const engine::ImageCoverage& coverage) override {
    handed.emplace_back(coverage);
    return NullRenderer::createTexture(image);
  }
  std::vector<std::optional<engine::ImageCoverage>> handed;
};

void expectSameCoverage(const engine::ImageCoverage& got, const engine::ImageCoverage& wanted) {
  EXPECT_EQ(got.opaque, wanted.opaque);
  const auto same = [](const engine::TexRect& a, const engine::TexRect& b) {
    return a.uMin == b.uMin && a.vMin == b.vMin && a.uMax == b.uMax && a.vMax == b.vMax;
  };
  EXPECT_TRUE(same(got.visible, wanted.visible));
  ASSERT_EQ(got.pieces.size(), wanted.pieces.size());
  for (std::size_t i = 0; i < got.pieces.size(); ++i) EXPECT_TRUE(same(got.pieces[i], wanted.pieces[i])) << i;
}

TEST_F(ImagePrefetchTest, ATextureDecodedAheadComesWithTheCoverageOfItsPixels) {
  // A lamp post at each edge: clear between, so its coverage has two bands; and one opaque.
  engine::Image posts{64, 16, std::vector<std::uint8_t>(64 * 16 * 4, 0)};
  for (int y = 0; y < 16; ++y) {
    for (const int x : {1, 2, 61, 62}) posts.rgba[static_cast<std::size_t>(y * 64 + x) * 4 + 3] = 200;
  }
  engine::Image solid{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
  std::string error;
  ASSERT_TRUE(engine::encodePngFile(posts, folder_ + "/posts.png", &error)) << error;
  ASSERT_TRUE(engine::encodePngFile(solid, folder_ + "/solid.png", &error)) << error;
  auto renderer = std::make_unique<CoverageNotingRenderer>();
  CoverageNotingRenderer* noted = renderer.get();
  director().setRenderer(std::move(renderer));
  engine::TextureCache& cache = director().textureCache();

  cache.prefetch({"posts.png", "solid.png"});
  cache.waitForPrefetch();
  const std::shared_ptr<engine::Texture> ahead = cache.load("posts.png");
  const std::shared_ptr<engine::Texture> solidAhead = cache.load("solid.png");
  ASSERT_EQ(noted->handed.size(), 2u);
  ASSERT_TRUE(noted->handed[0].has_value());
  expectSameCoverage(*noted->handed[0], engine::measureCoverage(posts));
  EXPECT_EQ(noted->handed[0]->pieces.size(), 2u);
  ASSERT_TRUE(noted->handed[1].has_value());
  expectSameCoverage(*noted->handed[1], engine::measureCoverage(solid));
  EXPECT_TRUE(noted->handed[1]->opaque);
  // Decoded on the spot, the renderer measures for itself.
  cache.remove(ahead->path());
  cache.load("posts.png");
  ASSERT_EQ(noted->handed.size(), 3u);
  EXPECT_FALSE(noted->handed[2].has_value());
}

TEST_F(ImagePrefetchTest, APictureLoadedAlreadyIsKeptForItsNextLoadAndNoLonger) {
  writeImages(2);
  engine::TextureCache& cache = director().textureCache();
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "prefetch dropped" : "loaded again");
    cache.clear();
    // A scene shows it and goes away after the next scene's prefetch.
    std::shared_ptr<engine::Texture> shown = cache.load("image0.png");
    const std::weak_ptr<engine::Texture> first = shown;
    const int decoded = cache.decodeCount();
    cache.prefetch({"image0.png", "image0.png"});
    EXPECT_EQ(cache.prefetchPending(), 0u);
    EXPECT_EQ(cache.heldForLoad(), 1u);
    shown.reset();
    cache.releaseUnused();
    EXPECT_TRUE(cache.contains("image0.png"));
    if (dropped) {
      cache.dropPrefetched();
    } else {
      // The next scene gets the same texture, not a decode.
      shown = cache.load("image0.png");
      EXPECT_EQ(shown, first.lock());
      EXPECT_EQ(cache.decodeCount(), decoded);
      shown.reset();
    }
    // Once loaded again (or dropped) nothing holds it for the cache.
    EXPECT_EQ(cache.heldForLoad(), 0u);
    cache.releaseUnused();
    EXPECT_FALSE(cache.contains("image0.png"));
    EXPECT_TRUE(first.expired());
  }
}

TEST_F(ImagePrefetchTest, DroppingWhileDecodingWaitsForTheWorkersAndKeepsNothing) {
  const std::vector<std::string> paths = writeImages(24);
  for (int round = 0; round < 20; ++round) {
    engine::ImagePrefetch prefetch;
    prefetch.start(paths);
    prefetch.clear();
    EXPECT_EQ(prefetch.pending(), 0u);
    // Usable again after being dropped, and dropped with work under way at its end.
    prefetch.start(paths);
  }
}

}  // namespace
