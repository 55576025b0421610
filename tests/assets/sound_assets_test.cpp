// Every sound decodes as 44.1 kHz MP3, lasts as long as its use needs, peaks at most at
// -1 dBFS and starts and ends without a click; the loops run on seamlessly into their start;
// each kind of sound is as loud as the others of its kind, the music under the effects.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "asset_support.h"

namespace {

constexpr int kRate = 44100;
constexpr double kFullScale = 32768.0;
const double kPeakLimit = std::pow(10.0, -1.0 / 20.0);  // -1 dBFS

// What a sound is: the loudness of its kind follows.
enum class Kind { Music, ToolLoop, Effect, Click };

struct SoundUse {
  const char* name;
  double minSeconds, maxSeconds;
  bool loops;
  Kind kind;
};

const std::vector<SoundUse>& soundUses() {
  static const std::vector<SoundUse> uses = {
      {"bgmusic.mp3", 20.0, 40.0, true, Kind::Music},
      {"tapbutton.mp3", 0.03, 0.3, false, Kind::Click},
      {"Tap_correct.mp3", 0.03, 0.3, false, Kind::Effect},
      {"click.mp3", 0.03, 0.3, false, Kind::Click},
      {"vehical_sound_2.mp3", 0.5, 3.0, false, Kind::Effect},
      {"animal_sound_2.mp3", 0.4, 2.0, false, Kind::Effect},
      {"towel_rub.mp3", 1.0, 3.0, true, Kind::ToolLoop},
      {"Shower.mp3", 1.0, 3.0, true, Kind::ToolLoop},
      {"spray.mp3", 1.0, 3.0, true, Kind::ToolLoop},
      {"hair_dryer.mp3", 1.0, 3.0, true, Kind::ToolLoop},
      {"Dress.mp3", 1.0, 3.0, true, Kind::ToolLoop},
      {"Aesesury.mp3", 1.0, 3.0, true, Kind::ToolLoop},
      {"squeeze_toy.mp3", 0.15, 1.0, false, Kind::Effect},
      {"octopus_click.mp3", 0.05, 0.5, false, Kind::Effect},
      {"Complete_chocolatemaking.mp3", 0.8, 3.0, false, Kind::Effect},
      {"button_settingin.mp3", 0.2, 1.0, false, Kind::Effect},
      {"button_settingout.mp3", 0.2, 1.0, false, Kind::Effect},
      {"camera_sound.mp3", 0.15, 1.0, false, Kind::Click},
      {"closecamera.mp3", 0.15, 1.0, false, Kind::Effect},
  };
  return uses;
}

// The integrated loudness (LUFS) each kind is set to, by the EBU R128 meter. A click is rated
// over the meter's 400 ms block, mostly silence, hence its lower figure.
double loudnessTarget(Kind kind) {
  switch (kind) {
    case Kind::Music:
      return -22.0;
    case Kind::ToolLoop:
      return -18.0;
    case Kind::Effect:
      return -19.0;
    case Kind::Click:
      return -26.0;
  }
  return 0.0;
}

// Opens a silent mixer at 44.1 kHz mono 16-bit, so decoded chunks are that format.
class SoundAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    ASSERT_EQ(frequency, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 1);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_Quit();
  }

  // The samples of a sound as floats in -1..1; empty when it cannot be decoded.
  static std::vector<double> decode(const std::string& name) {
    Mix_Chunk* chunk = Mix_LoadWAV(asset_test::assetPath(name).c_str());
    std::vector<double> samples;
    if (chunk == nullptr) {
      ADD_FAILURE() << name << ": " << Mix_GetError();
      return samples;
    }
    const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    samples.reserve(chunk->alen / 2);
    for (Uint32 i = 0; i < chunk->alen / 2; ++i) samples.push_back(s[i] / kFullScale);
    Mix_FreeChunk(chunk);
    return samples;
  }
};

double rms(const std::vector<double>& x, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + count && i < x.size(); ++i) sum += x[i] * x[i];
  return std::sqrt(sum / static_cast<double>(count));
}

TEST_F(SoundAssets, EachSoundLastsPeaksAndEndsRight) {
  for (const SoundUse& use : soundUses()) {
    const std::vector<double> x = decode(use.name);
    if (x.empty()) continue;
    const double seconds = static_cast<double>(x.size()) / kRate;
    EXPECT_GE(seconds, use.minSeconds) << use.name;
    EXPECT_LE(seconds, use.maxSeconds) << use.name;
    double peak = 0.0;
    for (double v : x) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, kPeakLimit) << use.name << " peaks at " << 20 * std::log10(peak) << " dBFS";
    EXPECT_GT(peak, 0.1) << use.name << " is nearly silent";
    // A click is a jump from silence: the first sample comes out of silence and a one-shot
    // goes back into it; a loop's last sample leads on to its first.
    EXPECT_LT(std::abs(x.front()), 0.05) << use.name << " starts with a click";
    if (use.loops) {
      EXPECT_LT(std::abs(x.back() - x.front()), 0.1) << use.name << " jumps where it loops";
    } else {
      EXPECT_LT(std::abs(x.back()), 0.02) << use.name << " ends with a click";
    }
  }
}

TEST_F(SoundAssets, ToolLoopsHaveNoGapAtTheLoopPoint) {
  // A gap of silence at either end (as a decoder's padding would give) is heard every turn.
  for (const char* name : {"towel_rub.mp3", "Shower.mp3", "spray.mp3", "hair_dryer.mp3"}) {
    const std::vector<double> x = decode(name);
    if (x.empty()) continue;
    const double whole = rms(x, 0, x.size());
    const std::size_t window = kRate / 50;  // 20 ms
    EXPECT_GT(rms(x, 0, window), 0.2 * whole) << name << " starts quieter than it plays";
    EXPECT_GT(rms(x, x.size() - window, window), 0.2 * whole) << name << " ends quieter than it plays";
  }
}

#ifndef GLIMMORA_FFMPEG
#define GLIMMORA_FFMPEG "ffmpeg"
#endif

// The integrated loudness of an asset in LUFS by ffmpeg's EBU R128 meter, with silence after a
// sound shorter than the meter's 400 ms block; NaN (after a failure naming why) when the meter
// gives no figure.
double loudness(const std::string& name) {
  const std::string command = std::string(GLIMMORA_FFMPEG) + " -hide_banner -nostats -i '" +
                              asset_test::assetPath(name) + "' -af apad=whole_dur=0.4,ebur128 -f null - 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  const std::size_t summary = output.rfind("Summary:");
  const std::size_t integrated = summary == std::string::npos ? summary : output.find("I:", summary);
  if (integrated == std::string::npos) {
    ADD_FAILURE() << name << ": no loudness from `" << command << "`:\n" << output;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::strtod(output.c_str() + integrated + 2, nullptr);
}

TEST(SoundLoudness, EachKindIsAtItsLoudnessTheLoopsEvenAndTheMusicUnderTheEffects) {
  double music = 0.0;
  double loudestLoop = -100.0, quietestLoop = 0.0, quietestEffect = 0.0;
  for (const SoundUse& use : soundUses()) {
    const double lufs = loudness(use.name);
    EXPECT_NEAR(lufs, loudnessTarget(use.kind), 0.3) << use.name;
    if (use.kind == Kind::Music) music = lufs;
    if (use.kind == Kind::ToolLoop) {
      loudestLoop = std::max(loudestLoop, lufs);
      quietestLoop = std::min(quietestLoop, lufs);
    }
    if (use.kind == Kind::Effect) quietestEffect = std::min(quietestEffect, lufs);
  }
  // One tool is not louder than the next, and the music leaves room for both.
  EXPECT_LE(loudestLoop - quietestLoop, 0.5);
  EXPECT_GE(std::min(quietestLoop, quietestEffect) - music, 2.5);
}

// Zero crossings per second in samples [from, from + count): a rough measure of pitch.
double crossingsPerSecond(const std::vector<double>& x, std::size_t from, std::size_t count) {
  int n = 0;
  for (std::size_t i = from + 1; i < from + count && i < x.size(); ++i) n += (x[i - 1] < 0.0) != (x[i] < 0.0);
  return n * static_cast<double>(kRate) / static_cast<double>(count);
}

TEST_F(SoundAssets, SettingWhooshesRiseAndFall) {
  const std::vector<double> in = decode("button_settingin.mp3");
  const std::vector<double> out = decode("button_settingout.mp3");
  ASSERT_FALSE(in.empty());
  ASSERT_FALSE(out.empty());
  const std::size_t third = in.size() / 3;
  EXPECT_GT(crossingsPerSecond(in, 2 * third, third), 1.5 * crossingsPerSecond(in, 0, third));
  const std::size_t thirdOut = out.size() / 3;
  EXPECT_LT(crossingsPerSecond(out, 2 * thirdOut, thirdOut), crossingsPerSecond(out, 0, thirdOut) / 1.5);
}

// The sampling rate in the first MPEG audio frame header of the file; 0 when there is none.
int mp3SampleRate(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> d{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t i = 0;
  if (d.size() > 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3') {  // skip an ID3v2 tag
    i = 10 + ((d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
  }
  for (; i + 3 < d.size(); ++i) {
    if (d[i] != 0xff || (d[i + 1] & 0xe0) != 0xe0) continue;
    const int version = (d[i + 1] >> 3) & 3;  // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
    const int layer = (d[i + 1] >> 1) & 3;    // 1 = layer III
    const int index = (d[i + 2] >> 2) & 3;
    if (layer != 1 || index == 3 || version == 1) continue;
    static const int mpeg1[3] = {44100, 48000, 32000};
    const int base = mpeg1[index];
    return version == 3 ? base : (version == 2 ? base / 2 : base / 4);
  }
  return 0;
}

TEST_F(SoundAssets, EverySoundIsA44kHzMp3) {
  for (const SoundUse& use : soundUses()) {
    EXPECT_EQ(mp3SampleRate(asset_test::assetPath(use.name)), kRate) << use.name;
  }
}

}  // namespace
