// Images that promise more pixels than the game may decode are refused from their headers: one
// error line naming the file, then the placeholder. The fixtures are written by
// data/images/make_fixtures.py.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/scene/particle_description.h"
#include "engine/texture.h"
#include "support/bounded_run.h"
#include "support/director_fixture.h"

namespace {

// An empty name gives the image folder itself with a trailing slash, which SetUp uses as the
// search path.
std::string fixture(const std::string& name) { return std::string(GLIMMORA_TEST_DATA_DIR) + "/images/" + name; }

class ImageLimitsTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    // Lets the texture cache find the fixtures by their bare names, as it would find the game's
    // own images.
    director().fileUtils().setSearchPaths({fixture("")});
  }
  std::vector<std::string> linesTagged(const std::string& tag) const {
    std::vector<std::string> lines;
    for (const std::string& line : logLines_) {
      // rfind from position 0 can match only at the start of the line. The ": " keeps a longer tag
      // that begins with the same letters from matching.
      if (line.rfind(tag + ": ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }
};

// An empty string means the size is allowed. Both limits are inclusive: 4096 passes and 4097 fails
// on either side.
TEST(ImageSizeCheck, AllowsUpToTheSideAndByteLimits) {
  EXPECT_EQ(engine::checkImageSize(4096, 4096), "");
  EXPECT_EQ(engine::checkImageSize(1, 1), "");
  EXPECT_EQ(engine::checkImageSize(4097, 1), "image is 4097 x 1 pixels, over the limit of 4096 x 4096");
  EXPECT_NE(engine::checkImageSize(1, 4097), "");
  EXPECT_NE(engine::checkImageSize(0, 10).find("no pixels"), std::string::npos);
  EXPECT_NE(engine::checkImageSize(10, -1).find("no pixels"), std::string::npos);
  // These two sides multiply to almost 2^64, more than a signed 64-bit number can hold, so a
  // wrapped product must not make the image look small.
  EXPECT_NE(engine::checkImageSize(4294967295, 4294967295), "");
}

// Rows that expect a refusal leave the size at 0, and it is not compared for them.
struct FileCase {
  const char* file;
  const char* refusal;  // part of the error; nullptr: decodes
  int width = 0;
  int height = 0;
};

// Names the case in test output.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.file; }

// Uses WithParamInterface because the fixture is already a googletest test class; TestWithParam
// would bring in a second testing::Test base.
class ImageLimitsFiles : public ImageLimitsTest, public testing::WithParamInterface<FileCase> {};

// The decode's outcome as text: "W x H" or "refused: <error>". It runs in a child process with a
// bound, since some of these files once kept the decoder busy for good.
std::optional<std::string> decodedWithin(const std::string& path) {
  return testing_support::resultWithin([&path] {
    std::string error;
    const std::optional<engine::Image> image = engine::decodeImageFile(path, &error);
    // Both outcomes are folded into one string because that is what comes back from the child; the
    // "refused: " prefix keeps them apart.
    return image ? std::to_string(image->width) + " x " + std::to_string(image->height) : "refused: " + error;
  });
}

TEST_P(ImageLimitsFiles, DecodeOrRefuseFromTheHeader) {
  const FileCase& c = GetParam();
  const std::optional<std::string> outcome = decodedWithin(fixture(c.file));
  // No value means the child gave no result within its bound, which must be ruled out before the
  // outcome is read.
  ASSERT_TRUE(outcome.has_value()) << "the decode did not end";
  if (c.refusal == nullptr) {
    EXPECT_EQ(*outcome, std::to_string(c.width) + " x " + std::to_string(c.height));
    return;
  }
  // The prefix is checked apart from the reason, so a reason's words alone are not enough to pass.
  EXPECT_EQ(outcome->rfind("refused: ", 0), 0u) << *outcome;
  EXPECT_NE(outcome->find(c.refusal), std::string::npos) << *outcome;
}

// The limit is tried from both sides: 4096 x 1 and 1 x 4096 decode, 4097 x 1 and 1 x 4097 do not.
// "drawing_named.png" is refused although its extension is a known one, so the content decides.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageLimitsFiles,
    testing::Values(FileCase{"huge_header.png", "image is 30000 x 30000 pixels, over the limit of 4096 x 4096"},
                    FileCase{"huge_header.jpg", "image is 5000 x 5000 pixels, over the limit"},
                    FileCase{"too_wide.png", "image is 4097 x 1 pixels"},
                    FileCase{"too_tall.png", "image is 1 x 4097 pixels"},
                    FileCase{"widest.png", nullptr, 4096, 1}, FileCase{"tallest.png", nullptr, 1, 4096},
                    FileCase{"drawing_named.png", "not a PNG, JPEG or TIFF image"},
                    FileCase{"cut_short.png", "PNG"}, FileCase{"no_such_file.png", "no_such_file.png"},
                    FileCase{"../particles/spark.tif", nullptr, 2, 2},
                    FileCase{"chunk_past_end.png", "its tEXt chunk of 1073741824 bytes runs past the end"},
                    FileCase{"background_past_end.png", "its bKGD chunk of 1073741824 bytes runs past the end"}),
    [](const testing::TestParamInfo<FileCase>& test) {
      std::string name = test.param.file;
      // Test names may hold letters, digits and underscores, so "../particles/spark.tif" becomes
      // "___particles_spark_tif". The cast matters because isalnum is undefined for negative char
      // values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(ImageLimitsTest, APathThatIsNotARegularFileIsRefusedWithoutWaitingOnIt) {
  // A pipe under an image's name, with no writer: opening it to read would wait for one for good.
  const std::string folder = testing::TempDir() + "/image_not_regular_" + std::to_string(::getpid());
  // mkfifo fails if the path exists, so leftovers of an earlier run that had the same process id
  // are cleared first.
  std::filesystem::remove_all(folder);
  // Creates the parent folder too, which the pipe below needs.
  std::filesystem::create_directories(folder + "/folder.png");
  ASSERT_EQ(::mkfifo((folder + "/pipe.png").c_str(), 0600), 0);
  for (const char* name : {"pipe.png", "folder.png"}) {
    SCOPED_TRACE(name);
    // Run in the bounded child, so an open that blocks on the pipe fails this test instead of
    // hanging the whole run.
    const std::optional<std::string> outcome = decodedWithin(folder + "/" + name);
    ASSERT_TRUE(outcome.has_value()) << "the decode did not end";
    EXPECT_EQ(*outcome, "refused: " + folder + "/" + name + " is not a regular file");
  }
  std::filesystem::remove_all(folder);
}

TEST_F(ImageLimitsTest, TheGamesOwnJpegStillDecodes) {
  std::string error;
  const std::optional<engine::Image> image =
      engine::decodeImageFile(std::string(GLIMMORA_ASSET_DIR) + "/flash.jpg", &error);
  ASSERT_TRUE(image.has_value()) << error;
  EXPECT_GT(image->width, 0);
}

TEST_F(ImageLimitsTest, AnOversizedImageIsOneErrorLineNamingItThenThePlaceholder) {
  for (const char* name : {"huge_header.png", "too_wide.png", "drawing_named.png"}) {
    SCOPED_TRACE(name);
    // Cleared for each image, so the count below belongs to this name alone.
    logLines_.clear();
    const std::shared_ptr<engine::Texture> texture = director().textureCache().load(name);
    EXPECT_TRUE(texture->isPlaceholder());
    director().textureCache().load(name);  // asked for again: no second line
    const std::vector<std::string> lines = linesTagged("texture");
    // One line after two loads: the failure is remembered along with the placeholder.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("\"") + name + "\""), std::string::npos) << lines[0];
  }
}

TEST_F(ImageLimitsTest, AParticleFileWithAnOversizedEmbeddedImageIsRefused) {
  // A 3 KB description whose image decodes to 8000 x 8000 (256 MB), as PNG and as TIFF.
  for (const char* name : {"embedded_huge_png.plist", "embedded_huge_tiff.plist"}) {
    SCOPED_TRACE(name);
    logLines_.clear();
    std::string error;
    EXPECT_FALSE(engine::loadParticleDescription(fixture(name), &error).has_value());
    // The message starts with the key that held the image, so the reader can tell it from a fault
    // in the description itself.
    EXPECT_NE(error.find("textureImageData: image is 8000 x 8000 pixels, over the limit"), std::string::npos) << error;
    const std::vector<std::string> lines = linesTagged("particle");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(fixture(name)), std::string::npos) << lines[0];
    // The embedded image would be cached under the file's path plus this suffix; a refused one
    // must leave no entry there.
    EXPECT_FALSE(director().textureCache().contains(fixture(name) + "#textureImageData"));
  }
}

TEST_F(ImageLimitsTest, AParticleFileEmbeddingAChunkPastTheEndIsRefusedWithOneLine) {
  const std::string path = fixture("embedded_chunk_past_end.plist");
  // Log lines written in the child process do not reach this one, so the child counts them itself
  // and returns the count after the error, separated by a newline.
  const std::optional<std::string> outcome = testing_support::resultWithin([&] {
    std::string error;
    const bool loaded = engine::loadParticleDescription(path, &error).has_value();
    return std::string(loaded ? "loaded" : error) + "\n" + std::to_string(linesTagged("particle").size());
  });
  ASSERT_TRUE(outcome.has_value()) << "the load did not end";
  // The final "\n1" is that count: exactly one "particle" line was logged.
  EXPECT_EQ(*outcome, path +
                          ": textureImageData: PNG is cut short: its tEXt chunk of 1073741824 bytes runs past the "
                          "end of the data\n1");
}

TEST_F(ImageLimitsTest, AnEmbeddedImageThatIsNeitherPngNorTiffIsRefused) {
  // The decoder is chosen from the header, never guessed from the content.
  std::string error;
  // A JPEG start with a 4 x 4 frame. Decoding from memory accepts PNG and TIFF, while decoding
  // from a file also accepts JPEG, which is why the two messages differ.
  const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 4, 0, 4, 1, 1, 0x11, 0, 0xFF, 0xD9};
  EXPECT_FALSE(engine::decodeImageMemory(jpeg.data(), jpeg.size(), &error).has_value());
  EXPECT_EQ(error, "not a PNG or TIFF image");
}

TEST_F(ImageLimitsTest, AFileThatCannotBeReadIsReportedAsAReadErrorNotAsAWrongFormat) {
  // A regular file whose first byte the system cannot give: this process's own memory at
  // address 0, which is never mapped, reads as an I/O error.
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc here";
  std::string error;
  EXPECT_FALSE(engine::decodeImageFile("/proc/self/mem", &error).has_value());
  EXPECT_NE(error.find("cannot read /proc/self/mem: Input/output error"), std::string::npos) << error;
}

}  // namespace
