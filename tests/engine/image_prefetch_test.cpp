// Images decoded ahead on worker threads: the same pixels as a decode on the spot, each file
// once, and nothing left running or held when they are dropped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/image_prefetch.h"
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
