// The checks a sound passes before a decoder sees it: what it is, how large and how long.
#include "engine/sound_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "support/bounded_run.h"
#include "support/director_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// `frames` MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz (417 bytes, 1152 samples each),
// after an ID3v2 tag, as encoders write them; the frames carry no sound, only their headers.
Bytes mp3Of(int frames) {
  // The tag is 20 bytes in all: this 10-byte header, whose last byte gives a body of 10, and the
  // zeros added below. strayThen relies on that total.
  Bytes out = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 10};
  out.resize(out.size() + 10, 0);
  for (int i = 0; i < frames; ++i) {
    // These four bytes count towards the frame's 417, so 413 zeros follow. The next header must
    // begin exactly where the frame ends, or a reader stepping from frame to frame would lose its
    // place.
    const Bytes header = {0xFF, 0xFB, 0x90, 0x64};
    out.insert(out.end(), header.begin(), header.end());
    out.resize(out.size() + 417 - 4, 0);
  }
  return out;
}
double secondsOfFrames(int frames) { return frames * 1152.0 / 44100.0; }

// Builds only the 44-byte header of a 16-bit stereo WAV. No samples follow and the RIFF size stays
// 0, so a reader can get the length only by dividing the declared data size by the byte rate:
// 10584000 / 176400 = 60 s.
Bytes wavOf(std::uint32_t dataBytes, std::uint32_t bytesPerSecond) {
  const auto le32 = [](std::uint32_t v) {
    return Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                 static_cast<std::uint8_t>(v >> 24)};
  };
  Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0};
  // Four bytes make one stereo sample pair, hence the sample rate of 176400 / 4 = 44100 and the
  // block size of 4 before the 16 bits. WAV fields are little-endian, which le32 writes whatever
  // the host's order.
  for (const Bytes& part : {le32(bytesPerSecond / 4), le32(bytesPerSecond), Bytes{4, 0, 16, 0},
                            Bytes{'d', 'a', 't', 'a'}, le32(dataBytes)}) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// Junk before the frames, which a decoder skips to find them; the tag goes with the junk.
Bytes strayThen(const Bytes& mp3) {
  // The 0xFF followed by 0x00 starts like a frame header but lacks the rest of the sync bits, so a
  // search for 0xFF alone would stop too early. The input must hold at least the 20 tag bytes
  // skipped here.
  Bytes out = {1, 2, 3, 0xFF, 0x00};
  out.insert(out.end(), mp3.begin() + 20, mp3.end());
  return out;
}

TEST(SoundFile, TheLengthOfAnMp3OrWavIsReadWithoutDecoding) {
  const struct {
    const char* name;
    Bytes bytes;
    std::optional<double> seconds;
  } cases[] = {
      {"ten frames of MP3", mp3Of(10), secondsOfFrames(10)},
      {"frames after stray bytes", strayThen(mp3Of(4)), secondsOfFrames(4)},
      {"a minute of WAV", wavOf(60 * 176400, 176400), 60.0},
      {"nothing", Bytes{}, std::nullopt},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 's', 'o', 'u', 'n', 'd'}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> seconds = engine::soundSeconds(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
    if (seconds) {
      // One frame lasts about 0.026 s, so a count wrong by a single frame fails this tolerance.
      EXPECT_NEAR(*seconds, *c.seconds, 1e-6);
    }
  }
}

class SoundFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array rather than a pointer
    // to a literal.
    char pattern[] = "/tmp/glimmora-sounds-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  void write(const fs::path& path, const Bytes& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before anything reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  fs::path folder_;
};

TEST_F(SoundFileOnDisk, WhatNoEffectShouldBeIsRefusedBeforeAnyDecoderSeesIt) {
  struct Row {
    const char* name;
    std::function<std::string()> make;  // the path to read
    const char* says;                   // part of the error; "" for a sound that passes
  };
  // The long MP3 has 2400 * 1152 / 44100 = 62.7 s but only about 1 MB, under the byte limit, so
  // its length alone can refuse it.
  const std::vector<Row> rows = {
      {"the game's own click", [] { return std::string(GLIMMORA_ASSET_DIR) + "/click.mp3"; }, ""},
      {"a short MP3", [&] { write(folder_ / "short.mp3", mp3Of(100)); return (folder_ / "short.mp3").string(); }, ""},
      // An hour at 128 kbit/s would be 57 MB; past the minute is enough to refuse.
      {"an MP3 past a minute", [&] { write(folder_ / "long.mp3", mp3Of(2400)); return (folder_ / "long.mp3").string(); },
       "lasts 62 s, over the limit of 60 s"},
      {"a huge sparse file",
       [&] {
         const fs::path huge = folder_ / "huge.mp3";
         write(huge, mp3Of(1));
         // Growing the file to 2 GiB leaves a hole instead of written data where the file system
         // allows it. The valid frame at the start means the size is what gets it refused.
         fs::resize_file(huge, 2ull << 30);
         return huge.string();
       },
       "over the limit of 4194304"},
      {"a pipe no one writes",
       [&] {
         const fs::path pipe = folder_ / "pipe.mp3";
         // EXPECT, since ASSERT returns void and this lambda returns a string. Opening a pipe for
         // reading normally blocks until a writer comes.
         EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
         return pipe.string();
       },
       "is not a regular file"},
      {"an endless device", [] { return std::string("/dev/zero"); }, "is not a regular file"},
      {"a folder", [&] { return folder_.string(); }, "is not a regular file"},
      {"not among the assets", [] { return std::string(); }, "not among the assets"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = row.make();
    // An empty outcome means the time ran out, so a read that hangs fails its row instead of
    // stalling the run. Success and refusal both come back as one string, told apart by prefix.
    const std::optional<std::string> outcome = testing_support::resultWithin([&] {
      std::string error;
      const auto bytes = engine::readSoundFile(path, engine::kMaxEffectBytes, engine::kMaxEffectSeconds, &error);
      return bytes ? std::string("read ") + std::to_string(bytes->size()) : "refused: " + error;
    });
    ASSERT_TRUE(outcome.has_value()) << "the read did not end";
    // The empty text needs its own branch, because find would match it in any outcome, a refusal
    // included.
    if (*row.says == '\0') {
      EXPECT_EQ(outcome->rfind("read ", 0), 0u) << *outcome;
    } else {
      EXPECT_NE(outcome->find(row.says), std::string::npos) << *outcome;
    }
  }
}

class SoundLookupTest : public testing_support::DirectorTest {};

TEST_F(SoundLookupTest, AnEffectMissingFromTheAssetsIsNeverOpenedFromTheWorkingFolder) {
  // The same name in the working folder: a pipe there once froze the game.
  char pattern[] = "/tmp/glimmora-cwd-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path previous = fs::current_path();
  fs::current_path(pattern);
  // The copy is a playable sound, so a lookup that fell back to the working folder would play it
  // and return a nonzero id below.
  fs::copy_file(std::string(GLIMMORA_ASSET_DIR) + "/click.mp3", "stray.mp3");
  std::string error;
  std::unique_ptr<engine::SdlAudioBackend> mixer = engine::SdlAudioBackend::openForDecoding(&error);
  ASSERT_NE(mixer, nullptr) << error;
  director().audio().setBackend(std::move(mixer));
  EXPECT_EQ(director().audio().playEffect("stray.mp3", false, 1, 0, 1), 0u);
  EXPECT_NE(director().audio().playEffect("click.mp3", false, 1, 0, 1), 0u) << "an asset still plays";
  int naming = 0;
  // Each matching line adds one, so the check below fails both when the refusal goes unlogged and
  // when it is logged twice.
  for (const std::string& line : logLines_) naming += line.find("\"stray.mp3\": not among the assets") != std::string::npos;
  EXPECT_EQ(naming, 1);
  director().audio().setBackend(nullptr);
  // The working folder belongs to the whole process, so it is put back before the scratch folder
  // is deleted and later tests do not run in a folder that is gone.
  fs::current_path(previous);
  fs::remove_all(pattern);
}

}  // namespace
