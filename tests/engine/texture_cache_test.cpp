// The texture cache: what it remembers, what it forgets, and where it finds a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/image.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "engine/texture.h"
#include "support/director_fixture.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder on the search path, entered as the working directory for the test.
class TextureCacheTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    char pattern[] = "/tmp/glimmora-textures-XXXXXX";
    // mkdtemp fills in the X characters in place, so the pattern is a writable array and the
    // folder name is read from it only after the call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previousDir_ = fs::current_path();
    fs::current_path(folder_);
    // Only the assets subfolder is searched, although the scratch folder itself is the working
    // directory; the stray.png test depends on that difference.
    director().fileUtils().setSearchPaths({folder_ + "/assets"});
    fs::create_directories(folder_ + "/assets");
  }
  void TearDown() override {
    // The working directory belongs to the whole process, so it is restored for later tests, and
    // before the folder it points to is deleted.
    fs::current_path(previousDir_);
    director().fileUtils().setWritablePath("");
    DirectorTest::TearDown();
    // With an error code, remove_all reports a failed deletion through it instead of throwing out
    // of the teardown.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Writes a width x height opaque PNG at `path`.
  static void writePng(const std::string& path, int width, int height) {
    const engine::Image image{width, height,
                              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
    std::string error;
    // A failed ASSERT returns from this helper only, so the calling test carries on and fails
    // again where it uses the file.
    ASSERT_TRUE(engine::encodePngFile(image, path, &error)) << error;
  }

  std::string folder_;
  fs::path previousDir_;
};

TEST_F(TextureCacheTest, AFileThatAppearsAfterAFailedLoadLoads) {
  director().fileUtils().setWritablePath(folder_);
  const struct {
    const char* name;
    std::string file;        // what the sprite is made from
    std::string path;        // where the file appears
    bool unreadableAtFirst;  // there at first, but not a PNG
  } cases[] = {
      {"asset name", "late.png", folder_ + "/assets/late.png", false},
      {"absolute path", folder_ + "/late-shot.png", folder_ + "/late-shot.png", false},
      {"unreadable at first", "mended.png", folder_ + "/assets/mended.png", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Here the file is found but cannot be decoded, while in the other rows it is not found at
    // all; neither kind of failure may be remembered under the name.
    if (c.unreadableAtFirst) std::ofstream(c.path) << "not a picture";
    EXPECT_TRUE(engine::Sprite::create(c.file)->texture()->isPlaceholder());
    writePng(c.path, 12, 6);
    auto after = engine::Sprite::create(c.file);
    EXPECT_FALSE(after->texture()->isPlaceholder());
    // The sides differ, so a size with width and height swapped would not pass.
    EXPECT_EQ(after->contentSize(), engine::Size(12, 6));
  }
}

TEST_F(TextureCacheTest, TheSizeCountsWhatIsHeldNotThePlaceholder) {
  engine::TextureCache& cache = director().textureCache();
  const std::size_t before = cache.size();
  writePng(folder_ + "/assets/one.png", 2, 2);
  engine::Sprite::create("one.png");
  engine::Sprite::create("one.png");
  engine::Sprite::create("missing.png");
  cache.add("added", engine::Image{1, 1, std::vector<std::uint8_t>(4, 255)});
  // one.png counts once though two sprites asked for it, missing.png gets the placeholder and
  // counts for nothing, and the added image counts once: two more than before.
  EXPECT_EQ(cache.size(), before + 2);
  cache.remove("added");
  EXPECT_EQ(cache.size(), before + 1);
}

TEST_F(TextureCacheTest, ResettingTheDirectorEmptiesTheCache) {
  writePng(folder_ + "/assets/swap.png", 4, 4);
  EXPECT_EQ(engine::Sprite::create("swap.png")->contentSize(), engine::Size(4, 4));
  director().reset();
  EXPECT_FALSE(director().textureCache().contains("swap.png"));
  // The same name now holds a picture of another size, so 8 x 2 can come only from reading the
  // file again, not from a texture kept across the reset.
  writePng(folder_ + "/assets/swap.png", 8, 2);
  EXPECT_EQ(engine::Sprite::create("swap.png")->contentSize(), engine::Size(8, 2));
}

TEST_F(TextureCacheTest, APathInTheWritableDirectoryLoadsHoweverTheDirectoryWasGiven) {
  fs::create_directories(folder_ + "/shots");
  // The relative rows resolve against the scratch folder, which SetUp made the working directory,
  // so "shots" and the absolute row name the same place.
  const struct {
    const char* name;
    std::string writableDir;
  } cases[] = {
      {"absolute", folder_ + "/shots"}, {"relative", "shots"}, {"relative with a separator", "shots/"},
      {"the working directory", "."},   {"the default", ""},
  };
  // The width also numbers the file: the first row writes snap2.png at 2 x 3 and the fifth
  // snap6.png at 6 x 3, so a texture left from an earlier row would show the wrong width.
  int width = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The path is built from what writablePath() returns, not from the row's own text, and no
    // separator is added here, so each form is tested as the engine reports it.
    director().fileUtils().setWritablePath(c.writableDir);
    // A new name each time: the cache keeps what it loaded.
    const std::string path = director().fileUtils().writablePath() + "snap" + std::to_string(width) + ".png";
    writePng(path, width, 3);
    auto sprite = engine::Sprite::create(path);
    EXPECT_FALSE(sprite->texture()->isPlaceholder()) << path;
    EXPECT_EQ(sprite->contentSize(), engine::Size(static_cast<float>(width), 3));
    ++width;
  }
}

TEST_F(TextureCacheTest, AnAssetNameIsLookedUpInTheAssetsOnly) {
  // The same name in the working directory (the default writable directory) is not an asset.
  writePng(folder_ + "/stray.png", 5, 5);
  EXPECT_TRUE(engine::Sprite::create("stray.png")->texture()->isPlaceholder());
  // The two files differ in size, so 7 x 7 proves that the one in the assets was loaded and not
  // the 5 x 5 one beside them.
  writePng(folder_ + "/assets/stray.png", 7, 7);
  EXPECT_EQ(engine::Sprite::create("stray.png")->contentSize(), engine::Size(7, 7));
}

}  // namespace

namespace {

// A scene that holds sprites of `files`.
std::unique_ptr<engine::Scene> sceneShowing(const std::vector<std::string>& files) {
  auto scene = std::make_unique<engine::Scene>();
  // Each sprite takes its texture as it is created, so a new scene's images are loaded while the
  // previous scene is still running, and an image both show is found in the cache.
  for (const std::string& file : files) scene->addChild(engine::Sprite::create(file));
  return scene;
}

TEST_F(TextureCacheTest, AnImageNoSceneShowsLeavesTheCacheAndLoadsAgainWhenShown) {
  for (const char* name : {"menu.png", "both.png", "street.png"}) writePng(folder_ + "/assets/" + name, 8, 8);
  engine::TextureCache& cache = director().textureCache();
  const engine::Image embedded{2, 2, std::vector<std::uint8_t>(16, 255)};
  // This image is held by no sprite and has no file behind it, so dropping it with the unused ones
  // would lose it for good.
  cache.add("embedded-particle", embedded);
  director().runWithScene(sceneShowing({"menu.png", "both.png"}));
  director().step(testing_support::kFrame);
  EXPECT_TRUE(cache.contains("menu.png"));
  // The baseline is taken once the first scene's images are loaded, so the later checks count only
  // the decodes that a scene change causes.
  const int decodes = cache.decodeCount();

  // both.png is still cached from the running scene, so only street.png is decoded, which makes
  // the baseline plus 1.
  director().replaceScene(sceneShowing({"both.png", "street.png"}));
  director().step(testing_support::kFrame);
  EXPECT_FALSE(cache.contains("menu.png")) << "the menu's image stays though no scene can show it";
  EXPECT_TRUE(cache.contains("both.png"));
  EXPECT_TRUE(cache.contains("street.png"));
  EXPECT_TRUE(cache.contains("embedded-particle")) << "an added image has no file to come back from";
  EXPECT_EQ(cache.decodeCount(), decodes + 1) << "the image both scenes show is decoded once";

  // menu.png left the cache at the previous change, so it is decoded a second time, which makes
  // the baseline plus 2; street.png in turn has no scene left to show it.
  director().replaceScene(sceneShowing({"menu.png"}));
  director().step(testing_support::kFrame);
  EXPECT_EQ(cache.decodeCount(), decodes + 2) << "shown again, the menu's image is read again";
  EXPECT_FALSE(cache.contains("street.png"));
}

}  // namespace

namespace {

TEST_F(TextureCacheTest, ANameLoadedBeforeAnswersFromMemoryWithoutAskingTheDisk) {
  // On a slow disk each lookup costs a call per search folder; a name the cache holds must not
  // look at all. Gone from the disk after its load, the image still answers by its name.
  writePng(folder_ + "/assets/kept.png", 6, 4);
  const std::shared_ptr<engine::Texture> first = director().textureCache().load("kept.png");
  ASSERT_FALSE(first->isPlaceholder());
  fs::remove(folder_ + "/assets/kept.png");
  const std::size_t linesBefore = logLines_.size();
  EXPECT_EQ(director().textureCache().load("kept.png"), first);
  EXPECT_TRUE(director().textureCache().contains("kept.png"));
  EXPECT_EQ(logLines_.size(), linesBefore);

  // New search folders: the name means what they hold now.
  director().fileUtils().setSearchPaths({folder_ + "/assets"});
  EXPECT_TRUE(director().textureCache().load("kept.png")->isPlaceholder());
}

TEST_F(TextureCacheTest, AParticleTextureLoadsThroughARelativeAssetsFolder) {
  // The working directory is the scratch folder: "assets" is relative to it, as `--assets
  // assets` would give it.
  const std::string fixtures = std::string(GLIMMORA_TEST_DATA_DIR) + "/particles/";
  fs::copy_file(fixtures + "blend_one_one.plist", folder_ + "/assets/effect.plist");
  fs::copy_file(fixtures + "drop.png", folder_ + "/assets/drop.png");
  for (const std::string relative : {"assets", "./assets/", "assets/../assets"}) {
    SCOPED_TRACE(relative);
    director().textureCache().clear();
    director().fileUtils().setSearchPaths({relative});
    const std::unique_ptr<engine::ParticleEmitter> emitter = engine::ParticleEmitter::create("effect.plist");
    ASSERT_TRUE(emitter->isValid());
    EXPECT_EQ(emitter->description().texturePath, fs::path(folder_ + "/assets/drop.png").lexically_normal().string());
    EXPECT_FALSE(director().textureCache().load(emitter->description().texturePath)->isPlaceholder());
  }
}

}  // namespace
