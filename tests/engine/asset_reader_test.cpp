// A platform's own asset reader: the game's files packed somewhere the filesystem cannot see (as
// in an application package), and every kind of file the game loads found through it.
#include "engine/asset_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/scene/particle_description.h"
#include "engine/scene/sprite.h"
#include "engine/texture.h"
#include "support/director_fixture.h"

namespace {

// The packed files' folder: a path that names nothing on the filesystem.
const std::string kPacked = "/packed-assets-not-on-disk/";

// Bytes held in memory.
class BytesStream : public engine::AssetStream {
 public:
  // Keeps a reference, not a copy, so the vector must outlive the stream. PackedReader::open()
  // passes the one in its files_ map, which stays put for as long as the reader lives and does not
  // pack that name again.
  explicit BytesStream(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  // Reads at most count bytes and returns how many it copied. With 10 bytes held, asking for 4 at
  // offset 8 gives 2, and asking at offset 10 or later gives 0 and leaves out untouched.
  std::size_t readAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) override {
    if (offset >= bytes_.size()) return 0;
    // The subtraction cannot wrap below zero, because the check above has already turned away an
    // offset at or past the end.
    const std::size_t take = std::min<std::size_t>(count, bytes_.size() - static_cast<std::size_t>(offset));
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), take, out);
    return take;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
};

// Serves copies of some of the game's files under kPacked, and only those; counts each open.
class PackedReader : public engine::AssetReader {
 public:
  // The record of opens belongs to the fixture, since the reader itself is handed over to the
  // director and the tests can no longer ask it. The map must outlive the reader.
  explicit PackedReader(std::map<std::string, std::vector<std::uint8_t>>& opened) : opened_(opened) {}
  void pack(const std::string& name) {
    // Reads the real file from the asset folder and keeps its bytes under the made-up kPacked
    // path. A file that cannot be read leaves an empty vector, which the assertion below reports;
    // that assertion leaves pack() alone, so SetUp() goes on to the next name.
    std::ifstream in(std::string(GLIMMORA_ASSET_DIR) + "/" + name, std::ios::binary);
    files_[kPacked + name].assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(files_[kPacked + name].empty()) << name;
  }
  bool exists(const std::string& path) const override { return files_.count(path) != 0; }
  std::unique_ptr<engine::AssetStream> open(const std::string& path, std::string* error) const override {
    const auto file = files_.find(path);
    if (file == files_.end()) {
      if (error != nullptr) *error = path + " is not in the package";
      return nullptr;
    }
    // Image decodes may run on other threads.
    const std::lock_guard lock(mutex_);
    // Only opened_ needs the lock: files_ is filled in SetUp(), before the director gets the
    // reader, and is only read from then on.
    opened_[path] = file->second;
    return std::make_unique<BytesStream>(file->second);
  }

 private:
  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::map<std::string, std::vector<std::uint8_t>>& opened_;
  // Mutable because open() is const and still has to lock it.
  mutable std::mutex mutex_;
};

// With kPacked as the only search path, a bare file name can resolve to a packed file but not to
// its twin in the asset folder, so a load that succeeds must have gone through the reader.
class AssetReaderTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    auto reader = std::make_unique<PackedReader>(opened_);
    for (const char* name :
         {"Bottom_panel.png", "flash.jpg", "Fan.plist", "particle_foam.png", "click.mp3", "bgmusic.mp3"}) {
      reader->pack(name);
    }
    // All packing has to be done by now, as the move gives the reader away.
    director().setAssetReader(std::move(reader));
    director().fileUtils().setSearchPaths({kPacked});
  }
  void TearDown() override {
    // Takes the reader out while opened_, which it writes into, still exists.
    director().setAssetReader(nullptr);
    DirectorTest::TearDown();
  }
  // Opens are recorded by full path, so the packed folder is put before the name.
  bool wasOpened(const std::string& name) const { return opened_.count(kPacked + name) != 0; }

  std::map<std::string, std::vector<std::uint8_t>> opened_;
};

TEST_F(AssetReaderTest, ImagesOfEachFormatLoadFromThePlatformsReader) {
  const struct {
    const char* name;
    float width, height;
  } images[] = {{"Bottom_panel.png", 1880, 180}, {"flash.jpg", 1024, 768}};  // the tray runs on past the screen
  for (const auto& image : images) {
    SCOPED_TRACE(image.name);
    EXPECT_EQ(director().fileUtils().fullPathForFilename(image.name), kPacked + image.name);
    const std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(image.name);
    // A failed load still returns a sprite with a texture, a placeholder, so a non-null sprite
    // alone would prove nothing.
    EXPECT_FALSE(sprite->texture()->isPlaceholder());
    EXPECT_EQ(sprite->contentSize().width, image.width);
    EXPECT_EQ(sprite->contentSize().height, image.height);
    EXPECT_TRUE(wasOpened(image.name));
  }
  // A name the package lacks is missing, although a file of that name is in the asset folder.
  EXPECT_TRUE(engine::Sprite::create("CameraButton.png")->texture()->isPlaceholder());
}

// The size has to be known before any pixels are decoded: the file is opened for its header while
// the decode count stays where it was.
TEST_F(AssetReaderTest, ASpriteShownLaterTakesItsSizeFromTheHeaderItReads) {
  const int decodedBefore = director().textureCache().decodeCount();
  const std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create();
  sprite->setTextureWhenShown("Bottom_panel.png");
  EXPECT_EQ(sprite->contentSize().width, 1880.0f);
  EXPECT_EQ(sprite->contentSize().height, 180.0f);
  EXPECT_TRUE(wasOpened("Bottom_panel.png"));
  EXPECT_EQ(director().textureCache().decodeCount(), decodedBefore) << "only the header is read until it shows";
}

TEST_F(AssetReaderTest, AParticleDescriptionAndItsTextureLoadFromThePlatformsReader) {
  std::string error;
  const std::optional<engine::ParticleDescription> fan = engine::loadParticleDescription("Fan.plist", &error);
  ASSERT_TRUE(fan.has_value()) << error;
  // The texture named in the description is resolved to its full path in the same package, not
  // left as a bare name.
  EXPECT_EQ(fan->texturePath, kPacked + "particle_foam.png");
  EXPECT_FALSE(director().textureCache().load(fan->texturePath)->isPlaceholder());
  EXPECT_TRUE(wasOpened("Fan.plist"));
  EXPECT_TRUE(wasOpened("particle_foam.png"));
}

TEST_F(AssetReaderTest, SoundsDecodeAndMusicPlaysFromThePlatformsReader) {
  std::string why;
  // Opened for decoding through the director's reader; if that fails, the reason lands in why and
  // the test stops before using a null mixer.
  const std::unique_ptr<engine::SdlAudioBackend> mixer = engine::SdlAudioBackend::openForDecoding(&why);
  ASSERT_NE(mixer, nullptr) << why;
  const std::string effect = director().fileUtils().fullPathForFilename("click.mp3");
  // checkSoundFile() returns the reason a file cannot be played, as the last check of this test
  // shows with the reader's own message.
  EXPECT_EQ(mixer->checkSoundFile(effect), "");
  const std::string music = director().fileUtils().fullPathForFilename("bgmusic.mp3");
  mixer->playMusic({"bgmusic.mp3", music}, true);
  EXPECT_TRUE(mixer->isMusicPlaying());
  mixer->stopMusic();
  EXPECT_TRUE(wasOpened("click.mp3"));
  EXPECT_TRUE(wasOpened("bgmusic.mp3"));
  // What the package cannot open is reported in the reader's own words.
  EXPECT_NE(mixer->checkSoundFile(kPacked + "gone.mp3").find("is not in the package"), std::string::npos);
}

TEST_F(AssetReaderTest, TheReaderStaysAcrossAResetAndNullBringsBackTheFilesystem) {
  // A reset must not drop the reader. If it did, the packed path would no longer be found, because
  // nothing on the filesystem has that name.
  director().reset();
  EXPECT_TRUE(director().fileUtils().isFileExist(kPacked + "flash.jpg"));
  director().setAssetReader(nullptr);
  EXPECT_FALSE(director().fileUtils().isFileExist(kPacked + "flash.jpg"));
  EXPECT_TRUE(director().fileUtils().isFileExist(std::string(GLIMMORA_ASSET_DIR) + "/flash.jpg"));
}

TEST(FileAssetReader, ReadsAnyRangeOfARegularFileAndAWholeOneWithinItsCap) {
  const std::string path = std::string(GLIMMORA_ASSET_DIR) + "/flash.jpg";
  std::ifstream in(path, std::ios::binary);
  // The empty braces make a default iterator, which marks the end of the stream, so the whole file
  // is read as the reference to compare with.
  const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  const std::unique_ptr<engine::AssetStream> stream = engine::FileAssetReader().open(path, &error);
  ASSERT_NE(stream, nullptr) << error;
  ASSERT_EQ(stream->size(), expected.size());
  std::uint8_t bytes[8] = {};
  EXPECT_EQ(stream->readAt(100, bytes, 8), 8u);
  EXPECT_TRUE(std::equal(bytes, bytes + 8, expected.begin() + 100));
  // Three bytes remain from size - 3, so a request for 8 is cut to 3 instead of failing.
  EXPECT_EQ(stream->readAt(expected.size() - 3, bytes, 8), 3u) << "fewer at the end";
  EXPECT_EQ(stream->readAt(expected.size() + 10, bytes, 8), 0u) << "none past it";
  // The cap is inclusive: a limit equal to the file's size passes, while one byte less is refused
  // with the size in the message.
  EXPECT_EQ(engine::readWholeStream(*stream, expected.size(), &error), expected);
  EXPECT_FALSE(engine::readWholeStream(*stream, expected.size() - 1, &error).has_value());
  EXPECT_EQ(error, "file is too large (" + std::to_string(expected.size()) + " bytes)");
}

}  // namespace
