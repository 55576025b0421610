// Loading particle descriptions: good files give their values, bad files one log line and nothing.
// The fixtures are written by data/particles/make_fixtures.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/particle_description.h"
#include "engine/texture.h"
#include "support/director_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::BlendMode;
using engine::EmitterType;
using engine::ParticleDescription;

// An empty name gives the fixture folder itself with a trailing slash, which SetUp uses as the
// search path.
std::string fixture(const std::string& name) { return std::string(GLIMMORA_TEST_DATA_DIR) + "/particles/" + name; }

class ParticleDescriptionTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    // Makes the fixture folder the one place where bare names are looked up, so "shower.plist" can
    // be loaded without its path.
    director().fileUtils().setSearchPaths({fixture("")});
  }
  std::vector<std::string> particleLines() const {
    std::vector<std::string> lines;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    // Lines logged under other tags, such as those of other engine parts, are not counted.
    for (const std::string& line : logLines_) {
      if (line.rfind("particle: ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }
};

// Nearly each number in the fixture differs from its neighbours, so a value read into the wrong
// field, or a variance swapped with its base value, fails here.
TEST_F(ParticleDescriptionTest, ReadsEveryValueOfAGravityFile) {
  std::string error;
  const std::optional<ParticleDescription> loaded = engine::loadParticleDescription(fixture("shower.plist"), &error);
  ASSERT_TRUE(loaded.has_value()) << error;
  const ParticleDescription& d = *loaded;
  EXPECT_EQ(d.type, EmitterType::Gravity);
  EXPECT_EQ(d.maxParticles, 200);
  // A duration of -1 stands for an effect that never stops; the loader keeps it as it is.
  EXPECT_FLOAT_EQ(d.duration, -1.0f);
  EXPECT_FLOAT_EQ(d.lifespan, 1.5f);
  EXPECT_FLOAT_EQ(d.lifespanVariance, 0.25f);
  EXPECT_FLOAT_EQ(d.angle, 270.0f);
  EXPECT_FLOAT_EQ(d.angleVariance, 10.0f);
  EXPECT_FLOAT_EQ(d.speed, 120.0f);
  EXPECT_FLOAT_EQ(d.speedVariance, 20.0f);
  EXPECT_FLOAT_EQ(d.sourcePositionVariance.x, 8.0f);
  EXPECT_FLOAT_EQ(d.sourcePositionVariance.y, 2.0f);
  EXPECT_FLOAT_EQ(d.gravity.x, 5.0f);
  EXPECT_FLOAT_EQ(d.gravity.y, -300.0f);
  EXPECT_FLOAT_EQ(d.radialAcceleration, 1.5f);
  EXPECT_FLOAT_EQ(d.radialAccelVariance, 0.5f);
  EXPECT_FLOAT_EQ(d.tangentialAcceleration, 2.5f);
  EXPECT_FLOAT_EQ(d.tangentialAccelVariance, 0.75f);
  EXPECT_FLOAT_EQ(d.startColor.r, 0.5f);
  EXPECT_FLOAT_EQ(d.startColor.g, 0.75f);
  EXPECT_FLOAT_EQ(d.startColor.b, 1.0f);
  EXPECT_FLOAT_EQ(d.startColor.a, 0.875f);
  EXPECT_FLOAT_EQ(d.startColorVariance.r, 0.01f);
  EXPECT_FLOAT_EQ(d.startColorVariance.g, 0.02f);
  EXPECT_FLOAT_EQ(d.startColorVariance.b, 0.03f);
  EXPECT_FLOAT_EQ(d.startColorVariance.a, 0.125f);
  EXPECT_FLOAT_EQ(d.finishColor.r, 0.25f);
  EXPECT_FLOAT_EQ(d.finishColor.g, 0.375f);
  EXPECT_FLOAT_EQ(d.finishColor.b, 0.625f);
  EXPECT_FLOAT_EQ(d.finishColor.a, 0.0f);
  EXPECT_FLOAT_EQ(d.finishColorVariance.r, 0.0625f);
  EXPECT_FLOAT_EQ(d.finishColorVariance.g, 0.04f);
  EXPECT_FLOAT_EQ(d.finishColorVariance.b, 0.05f);
  EXPECT_FLOAT_EQ(d.finishColorVariance.a, 0.06f);
  EXPECT_FLOAT_EQ(d.startSize, 12.0f);
  EXPECT_FLOAT_EQ(d.startSizeVariance, 4.0f);
  // The negative size is passed on as stored: the loader neither clamps it to 0 nor replaces it
  // with the start size.
  EXPECT_FLOAT_EQ(d.finishSize, -1.0f);
  EXPECT_FLOAT_EQ(d.finishSizeVariance, 0.5f);
  EXPECT_FLOAT_EQ(d.rotationStart, 3.0f);
  EXPECT_FLOAT_EQ(d.rotationStartVariance, 15.0f);
  EXPECT_FLOAT_EQ(d.rotationEnd, 90.0f);
  EXPECT_FLOAT_EQ(d.rotationEndVariance, 7.5f);
  EXPECT_EQ(d.blend, BlendMode::Alpha);
  // The rate fills the pool once per lifespan: 200 particles over 1.5 seconds come to about 133.3
  // a second. The variance of 0.25 plays no part in it.
  EXPECT_FLOAT_EQ(d.emissionRate(), 200.0f / 1.5f);
  // The texture name is relative to the description's own folder.
  EXPECT_TRUE(fs::equivalent(d.texturePath, fixture("drop.png"))) << d.texturePath;
  // A file that needs no change must load without a word in the log.
  EXPECT_TRUE(particleLines().empty());
}

// Covers the fields of the radius type, which the gravity test leaves out. Passing nullptr for the
// error is allowed when the caller does not want the text.
TEST_F(ParticleDescriptionTest, ReadsRadiusValuesStoredAsReals) {
  const std::optional<ParticleDescription> loaded = engine::loadParticleDescription(fixture("swirl_reals.plist"), nullptr);
  ASSERT_TRUE(loaded.has_value());
  const ParticleDescription& d = *loaded;
  EXPECT_EQ(d.type, EmitterType::Radius);
  EXPECT_EQ(d.maxParticles, 50);
  EXPECT_FLOAT_EQ(d.duration, 0.5f);
  EXPECT_FLOAT_EQ(d.lifespan, 2.0f);
  EXPECT_FLOAT_EQ(d.angleVariance, 180.0f);
  EXPECT_FLOAT_EQ(d.maxRadius, 100.0f);
  EXPECT_FLOAT_EQ(d.maxRadiusVariance, 10.0f);
  EXPECT_FLOAT_EQ(d.minRadius, 4.0f);
  EXPECT_FLOAT_EQ(d.minRadiusVariance, 1.0f);
  EXPECT_FLOAT_EQ(d.rotatePerSecond, -45.0f);
  EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 5.0f);
  EXPECT_FLOAT_EQ(d.startSize, 20.0f);
  EXPECT_FLOAT_EQ(d.finishSize, 6.0f);
  EXPECT_EQ(d.blend, BlendMode::Additive);
}

TEST_F(ParticleDescriptionTest, MissingKeysReadAsZeroButAMissingDurationRunsForever) {
  const std::optional<ParticleDescription> loaded = engine::loadParticleDescription(fixture("sparse.plist"), nullptr);
  ASSERT_TRUE(loaded.has_value());
  // Designer tools leave the duration out for an effect that never stops.
  EXPECT_FLOAT_EQ(loaded->duration, -1.0f);
  EXPECT_FLOAT_EQ(loaded->speed, 0.0f);
  EXPECT_FLOAT_EQ(loaded->gravity.y, 0.0f);
  EXPECT_FLOAT_EQ(loaded->startColor.r, 0.0f);
  EXPECT_FLOAT_EQ(loaded->startColor.a, 0.0f);
  EXPECT_FLOAT_EQ(loaded->finishSize, 0.0f);
  EXPECT_EQ(loaded->blend, BlendMode::Alpha);
}

// sourceFile must hold the path that was found, not the bare name passed in. fs::equivalent
// compares the files themselves, so a different spelling of the same path still passes.
TEST_F(ParticleDescriptionTest, FindsAnAssetNameOnTheSearchPath) {
  const std::optional<ParticleDescription> loaded = engine::loadParticleDescription("shower.plist", nullptr);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(fs::equivalent(loaded->sourceFile, fixture("shower.plist")));
}

// "no_such_file.plist" names its case "nosuchfile".
template <class Case>
std::string fileCaseName(const testing::TestParamInfo<Case>& test) {
  std::string name = test.param.file;
  // With no dot in the name, find() gives npos and substr() keeps the whole string.
  name = name.substr(0, name.find('.'));
  // GoogleTest does not accept underscores in these names. They must also be unique within a
  // suite, so two fixtures in one table may not differ only in underscores or extension.
  std::erase(name, '_');
  return name;
}

struct GoodFile {
  const char* file;
  EmitterType type;
  int maxParticles;
  BlendMode blend;
  const char* textureFile;  // nullptr: the embedded image
  // Helps to show which image was decoded: the TIFF fixtures are 2 pixels wide, the others 4.
  int textureWidth;
  int logLines;  // a capped count is reported
};

// Names the case in test output.
void PrintTo(const GoodFile& c, std::ostream* out) { *out << c.file; }

// Adds WithParamInterface instead of deriving from TestWithParam, because the fixture already
// brings its own testing::Test base and a second one would be ambiguous.
class ParticleDescriptionGoodFiles : public ParticleDescriptionTest, public testing::WithParamInterface<GoodFile> {};

TEST_P(ParticleDescriptionGoodFiles, Load) {
  const GoodFile& c = GetParam();
  std::string error;
  const std::optional<ParticleDescription> loaded = engine::loadParticleDescription(fixture(c.file), &error);
  ASSERT_TRUE(loaded.has_value()) << error;
  EXPECT_EQ(loaded->type, c.type);
  EXPECT_EQ(loaded->maxParticles, c.maxParticles);
  EXPECT_EQ(loaded->blend, c.blend);
  // The loader may not hand out a description that the check refuses. For huge_count.plist this
  // holds because the count was cut to the pool limit first.
  EXPECT_TRUE(engine::checkParticleDescription(*loaded).empty());
  // Counted before the second load further down, which could log the same warning again for a file
  // such as embedded_over_broken_file.plist.
  EXPECT_EQ(static_cast<int>(particleLines().size()), c.logLines);

  engine::TextureCache& cache = director().textureCache();
  if (c.textureFile == nullptr) {
    // The key names no file; the image was decoded from the description itself.
    EXPECT_FALSE(engine::Director::instance().fileUtils().isFileExist(loaded->texturePath));
    // Loading the description has to put the decoded image into the cache itself, since the cache
    // could not find a file under this key later.
    ASSERT_TRUE(cache.contains(loaded->texturePath));
    // Decoded again when the cache has forgotten it.
    cache.remove(loaded->texturePath);
    ASSERT_TRUE(engine::loadParticleDescription(fixture(c.file), nullptr).has_value());
    // The key must be the same on both loads, or a description loaded earlier would no longer find
    // its texture.
    ASSERT_TRUE(cache.contains(loaded->texturePath));
  } else {
    EXPECT_TRUE(fs::equivalent(loaded->texturePath, fixture(c.textureFile)));
  }
  // For a named file this reads the image; for an embedded one it returns the cached entry checked
  // above. A failed load would show as a placeholder, not as null.
  const std::shared_ptr<engine::Texture> texture = cache.load(loaded->texturePath);
  EXPECT_FALSE(texture->isPlaceholder());
  EXPECT_EQ(texture->width(), c.textureWidth);
}

// zero_lifespan.plist loads while no_life.plist is refused in the next table: a lifespan of 0 is
// accepted as long as a variance gives the particles some life.
INSTANTIATE_TEST_SUITE_P(
    Table, ParticleDescriptionGoodFiles,
    testing::Values(GoodFile{"shower.plist", EmitterType::Gravity, 200, BlendMode::Alpha, "drop.png", 4, 0},
                    GoodFile{"swirl_reals.plist", EmitterType::Radius, 50, BlendMode::Additive, "drop.png", 4, 0},
                    GoodFile{"premultiplied.plist", EmitterType::Gravity, 200, BlendMode::Premultiplied, "drop.png", 4,
                             0},
                    GoodFile{"no_blend_keys.plist", EmitterType::Gravity, 200, BlendMode::Alpha, "drop.png", 4, 0},
                    GoodFile{"embedded_gzip.plist", EmitterType::Gravity, 200, BlendMode::Alpha, nullptr, 4, 0},
                    GoodFile{"embedded_zlib.plist", EmitterType::Gravity, 200, BlendMode::Alpha, nullptr, 4, 0},
                    GoodFile{"embedded_tiff.plist", EmitterType::Gravity, 200, BlendMode::Alpha, nullptr, 2, 0},
                    GoodFile{"embedded_fallback.plist", EmitterType::Gravity, 200, BlendMode::Alpha, nullptr, 4, 0},
                    // The named file is there but cut short: the embedded copy stands in.
                    GoodFile{"embedded_over_broken_file.plist", EmitterType::Gravity, 200, BlendMode::Alpha, nullptr, 4,
                             1},
                    GoodFile{"named_tiff.plist", EmitterType::Gravity, 200, BlendMode::Alpha, "spark.tif", 2, 0},
                    GoodFile{"huge_count.plist", EmitterType::Gravity, engine::kMaxParticlePool, BlendMode::Alpha,
                             "drop.png", 4, 1},
                    GoodFile{"zero_lifespan.plist", EmitterType::Gravity, 200, BlendMode::Alpha, "drop.png", 4, 0},
                    GoodFile{"tiny_lifespan.plist", EmitterType::Gravity, 100, BlendMode::Alpha, "drop.png", 4, 0},
                    // Pairs no mode draws exactly take the nearest, with one line each.
                    GoodFile{"blend_one_one.plist", EmitterType::Gravity, 200, BlendMode::Additive, "drop.png", 4, 1},
                    GoodFile{"blend_dst_alpha.plist", EmitterType::Gravity, 200, BlendMode::Alpha, "drop.png", 4, 1},
                    GoodFile{"blend_inverse_dst_color.plist", EmitterType::Gravity, 200, BlendMode::Additive,
                             "drop.png", 4, 1}),
    fileCaseName<GoodFile>);

struct BadFile {
  const char* file;
  const char* fault;  // part of the one log line
};

// Names the case in test output.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.file; }

class ParticleDescriptionBadFiles : public ParticleDescriptionTest, public testing::WithParamInterface<BadFile> {};

// The reason reaches the caller and the log as the same text. It must name the fault and the full
// path, so that one line is enough to find the broken file.
TEST_P(ParticleDescriptionBadFiles, RefuseWithOneLine) {
  const BadFile& c = GetParam();
  const std::string path = fixture(c.file);
  std::string error;
  EXPECT_FALSE(engine::loadParticleDescription(path, &error).has_value());
  EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  EXPECT_NE(error.find(path), std::string::npos) << error;
  const std::vector<std::string> lines = particleLines();
  // ASSERT, because lines[0] is read next and an empty list would make that undefined.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "particle: error: " + error);
}

// Numbers must be valid as a whole: "12.5.3" is refused, not read as 12.5. Values such as 1e+30
// are far outside the range of an int, so they have to be refused before any conversion to one.
// The inflate limit of 16777216 bytes is 16 * 1024 * 1024 and keeps a small file from unpacking
// into a huge block of memory.
INSTANTIATE_TEST_SUITE_P(
    Table, ParticleDescriptionBadFiles,
    testing::Values(BadFile{"no_such_file.plist", "file not found"}, BadFile{"not_xml.plist", "not XML"},
                    BadFile{"empty.plist", "not XML"}, BadFile{"no_dict.plist", "holds no <plist><dict>"},
                    BadFile{"dangling_key.plist", "key \"zzzLast\" has no value"},
                    BadFile{"speed_as_text.plist", "speed holds <string>, not a number"},
                    BadFile{"speed_not_number.plist", "speed is \"12.5.3\", not a number"},
                    BadFile{"speed_infinite.plist", "speed is out of range"},
                    BadFile{"speed_nan.plist", "speed is not a number"},
                    BadFile{"unknown_type.plist", "emitterType 7 is unknown"},
                    BadFile{"fractional_type.plist", "emitterType must be a whole number"},
                    BadFile{"huge_type.plist", "emitterType 1e+30 is unknown"},
                    BadFile{"unknown_blend.plist", "blendFuncDestination 999 is not a GL blend factor"},
                    BadFile{"huge_blend.plist", "blendFuncSource 1e+30 is not a GL blend factor"},
                    BadFile{"no_life.plist", "particleLifespan must be above 0 unless particleLifespanVariance is set"},
                    BadFile{"negative_lifespan.plist", "particleLifespan must not be negative"},
                    BadFile{"zero_count.plist", "maxParticles must be at least 1"},
                    BadFile{"no_texture.plist", "names no texture"},
                    BadFile{"escape_relative.plist", "texture name \"../../etc/passwd\" leaves the assets folder"},
                    BadFile{"escape_absolute.plist", "texture name \"/etc/passwd\" leaves the assets folder"},
                    BadFile{"escape_backslash.plist", "leaves the assets folder"},
                    BadFile{"bad_base64.plist", "textureImageData is not base64"},
                    BadFile{"truncated.plist", "cut short"},
                    BadFile{"oversized.plist", "inflates past the limit of 16777216 bytes"},
                    BadFile{"not_image.plist", "not a PNG or TIFF image"},
                    BadFile{"uncompressed.plist", "textureImageData: compressed data is corrupt"}),
    fileCaseName<BadFile>);

// The warning is a std::string, unlike the text in the other tables, because one row builds its
// text from a fixture path at run time.
struct ChangedFile {
  const char* file;
  std::string warning;  // the one line, after "particle: warning: <path>: "
};

// Names the case in test output.
void PrintTo(const ChangedFile& c, std::ostream* out) { *out << c.file; }

class ParticleDescriptionChangedFiles : public ParticleDescriptionTest,
                                        public testing::WithParamInterface<ChangedFile> {};

// A file that loads once something was changed to draw it says so in one warning, not an error.
TEST_P(ParticleDescriptionChangedFiles, SayWhatChangedInOneWarning) {
  const ChangedFile& c = GetParam();
  const std::string path = fixture(c.file);
  // No error string is passed: a warning about a changed file goes to the log, and the load still
  // succeeds.
  ASSERT_TRUE(engine::loadParticleDescription(path, nullptr).has_value());
  const std::vector<std::string> lines = particleLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "particle: warning: " + path + ": " + c.warning);
}

// These files also appear among the good ones, where just the number of lines is checked; here the
// wording counts. In both blend rows the second factor is kept and the first becomes 770: 1/1
// turns into 770/1, and 772/771 into 770/771.
INSTANTIATE_TEST_SUITE_P(
    Table, ParticleDescriptionChangedFiles,
    testing::Values(
        ChangedFile{"blend_one_one.plist", "blend function 1/1 cannot be drawn exactly; drawn as additive (770/1)"},
        ChangedFile{"blend_dst_alpha.plist",
                    "blend function 772/771 cannot be drawn exactly; drawn as alpha (770/771)"},
        ChangedFile{"huge_count.plist", "maxParticles 1000000000 is over the limit; the pool holds 10000"},
        ChangedFile{"embedded_over_broken_file.plist",
                    "texture \"" + fixture("drop_cut_short.png") +
                        "\" cannot be used (PNG is cut short: its IDAT chunk of 22 bytes runs past the end of the "
                        "data); drawn from textureImageData"}),
    fileCaseName<ChangedFile>);

TEST_F(ParticleDescriptionTest, RefusesATextureReachedThroughALinkOutOfTheFolder) {
  // The name looks local; only resolving the link shows it leads out.
  const fs::path folder = fs::path(testing::TempDir()) / "particle_link_escape";
  // Clears what an earlier, interrupted run may have left; creating the link again over an old one
  // would throw.
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::create_directory_symlink("/etc", folder / "shared");
  std::ifstream in(fixture("shower.plist"));
  // The extra parentheses around the first iterator keep the compiler from reading this line as a
  // function declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string from = "<string>drop.png</string>";
  // If the fixture no longer held this exact string, find() would give npos and replace() would
  // throw, so the test cannot pass by loading the unchanged texture name.
  text.replace(text.find(from), from.size(), "<string>shared/passwd</string>");
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before the loader reads it.
  std::ofstream(folder / "linked.plist") << text;

  std::string error;
  EXPECT_FALSE(engine::loadParticleDescription((folder / "linked.plist").string(), &error).has_value());
  // The same fault as for a name with "../" in it: a link gets no wording of its own.
  EXPECT_NE(error.find("leaves the assets folder"), std::string::npos) << error;
  // remove_all deletes the link and does not follow it, so the folder it points to is left alone.
  fs::remove_all(folder);
}

TEST_F(ParticleDescriptionTest, ANamedTextureThatIsMissingShowsThePlaceholder) {
  // Like any missing image: the description stands, the texture cache reports the file.
  const fs::path folder = fs::path(testing::TempDir()) / "particle_missing_texture";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Copies the description without drop.png, so the texture it names does not exist beside it.
  fs::copy_file(fixture("shower.plist"), folder / "shower.plist");
  const std::optional<ParticleDescription> loaded =
      engine::loadParticleDescription((folder / "shower.plist").string(), nullptr);
  ASSERT_TRUE(loaded.has_value());
  // Compared as normalized paths, because fs::equivalent needs files that exist and this one does
  // not.
  EXPECT_EQ(fs::path(loaded->texturePath), (folder / "drop.png").lexically_normal());
  // A missing named texture is not a reason to refuse the description. Contrast no_texture.plist,
  // which names none at all and is refused.
  EXPECT_TRUE(director().textureCache().load(loaded->texturePath)->isPlaceholder());
  fs::remove_all(folder);
}

// Calls the check directly on descriptions built in code, so it needs neither files nor a
// director. An empty string means the description can run.
TEST(ParticleDescriptionCheck, RefusesDescriptionsNoEmitterCanRun) {
  ParticleDescription d;
  d.maxParticles = 10;
  d.lifespan = 1.0f;
  // The base case has to pass: the cases below change a copy of it, so a refusal comes from the
  // changed field.
  EXPECT_EQ(engine::checkParticleDescription(d), "");
  ParticleDescription noLife = d;
  noLife.lifespan = 0.0f;
  EXPECT_NE(engine::checkParticleDescription(noLife), "");
  // Lives from 0 to the variance, either sign.
  ParticleDescription spreadFromZero = noLife;
  spreadFromZero.lifespanVariance = 0.5f;
  EXPECT_EQ(engine::checkParticleDescription(spreadFromZero), "");
  // A negative variance spreads the lifespan just as a positive one does, so the check may not
  // simply ask for a variance above 0.
  spreadFromZero.lifespanVariance = -0.5f;
  EXPECT_EQ(engine::checkParticleDescription(spreadFromZero), "");
  // A pool refilled 1e42 times a second is still a pool refilled every frame.
  ParticleDescription tiny = d;
  tiny.maxParticles = engine::kMaxParticlePool;
  // 10000 / 1e-38 is 1e42, more than a float can hold (about 3.4e38), so the rate may become
  // infinite. The check must not refuse the description for that.
  tiny.lifespan = 1e-38f;
  EXPECT_EQ(engine::checkParticleDescription(tiny), "");
  ParticleDescription tooMany = d;
  // The limit is inclusive: the pool of exactly kMaxParticlePool passed just above, and one more
  // is refused.
  tooMany.maxParticles = engine::kMaxParticlePool + 1;
  EXPECT_NE(engine::checkParticleDescription(tooMany), "");
  ParticleDescription none = d;
  none.maxParticles = 0;
  EXPECT_NE(engine::checkParticleDescription(none), "");
  ParticleDescription notANumber = d;
  // Comparisons such as "less than 0" are false for NaN, so range checks written that way let it
  // through; it needs a check that catches it.
  notANumber.lifespan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NE(engine::checkParticleDescription(notANumber), "");
  // Starts again from the good description, so that the variance is the one NaN in the second
  // case.
  notANumber = d;
  notANumber.lifespanVariance = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NE(engine::checkParticleDescription(notANumber), "");
}

}  // namespace
