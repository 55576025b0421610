// The SDL_mixer backend on SDL's dummy audio device (SDL_AUDIODRIVER=dummy).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/core/log.h"
#include "support/director_fixture.h"
#include "support/process_capture.h"

namespace {

using engine::SdlAudioBackend;

// The name paired with the full path the mixer reads from. These outlive every test, so the case
// tables below can hold references to them.
const engine::SoundFile kBlip{"blip.mp3", std::string(GLIMMORA_TEST_DATA_DIR) + "/render/blip.mp3"};
const engine::SoundFile kHum{"hum.mp3", std::string(GLIMMORA_TEST_DATA_DIR) + "/render/hum.mp3"};

class AudioSdlTest : public testing_support::DirectorTest {
 public:
  void SetUp() override {
    DirectorTest::SetUp();
    mixer_ = SdlAudioBackend::open();
    ASSERT_NE(mixer_, nullptr) << "the dummy audio driver should open";
  }
  // The mixer goes before the base class takes the director down. In the test that moves mixer_
  // into the game's audio it is already null here, and the reset does nothing.
  void TearDown() override {
    mixer_.reset();
    DirectorTest::TearDown();
  }

  // Counts the log lines that contain the text, each line once however often the text occurs in
  // it.
  int linesNaming(const std::string& text) const {
    int count = 0;
    for (const std::string& line : logLines_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  std::unique_ptr<SdlAudioBackend> mixer_;
};

// The plays differ in loop, pitch, pan and gain, including a gain of 0 and one above 1, and each
// must still get a usable id.
TEST_F(AudioSdlTest, EveryPlayGetsItsOwnNonZeroId) {
  const struct {
    const engine::SoundFile& file;
    bool loop;
    float pitch, pan, gain;
  } plays[] = {
      {kBlip, true, 1.0f, 0.0f, 1.0f}, {kBlip, true, 1.0f, -1.0f, 0.5f}, {kHum, true, 1.5f, 1.0f, 0.2f},
      {kHum, false, 1.0f, 0.3f, 0.0f}, {kBlip, false, 0.5f, 0.0f, 1.0f}, {kBlip, true, 1.0f, -0.4f, 2.0f},
  };
  // A repeated id would collapse in the set and leave it smaller than the table.
  std::set<unsigned> ids;
  for (const auto& play : plays) {
    const unsigned id = mixer_->playEffect(play.file, play.loop, play.pitch, play.pan, play.gain);
    EXPECT_NE(id, 0u);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), std::size(plays));
  // Each file was decoded once, however often it played.
  EXPECT_EQ(mixer_->decodedEffectCount(), 2);
}

// Both effects loop, so neither can end by itself and be mistaken for one that was stopped.
TEST_F(AudioSdlTest, StoppingOneEffectLeavesTheOthers) {
  const unsigned first = mixer_->playEffect(kBlip, true, 1.0f, 0.0f, 1.0f);
  const unsigned second = mixer_->playEffect(kHum, true, 1.0f, 0.0f, 1.0f);
  ASSERT_TRUE(mixer_->isEffectPlaying(first));
  ASSERT_TRUE(mixer_->isEffectPlaying(second));
  mixer_->stopEffect(first);
  EXPECT_FALSE(mixer_->isEffectPlaying(first));
  EXPECT_TRUE(mixer_->isEffectPlaying(second));
  mixer_->stopAllEffects();
  EXPECT_FALSE(mixer_->isEffectPlaying(second));
}

// Holds the mixer's audio thread back while a test reads the channels, so that a 30 ms fade
// cannot end between a stop and the check after it, however slowly the test runs.
class AudioThreadHeld {
 public:
  // Looks through the device ids 1 to 31 and locks the first that reports it is playing. While the
  // lock is held SDL does not run that device's callback, so no fade moves on. SDL lets the same
  // thread lock a device again, so mixer calls made by the test do not block on it.
  AudioThreadHeld() {
    for (SDL_AudioDeviceID id = 1; id < 32 && device_ == 0; ++id) {
      if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
    }
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~AudioThreadHeld() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  // A copy would unlock the device a second time when it is destroyed.
  AudioThreadHeld(const AudioThreadHeld&) = delete;
  AudioThreadHeld& operator=(const AudioThreadHeld&) = delete;
  // False when no playing device was found. The test asserts on it, since without the lock its
  // counts would depend on timing.
  bool held() const { return device_ != 0; }

 private:
  SDL_AudioDeviceID device_ = 0;
};

TEST_F(AudioSdlTest, StoppedEffectsFadeOutRatherThanStopWithAClick) {
  const struct {
    const char* what;
    bool stopAll;
  } cases[] = {{"one effect", false}, {"every effect", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the effects and fades of the previous case before the device is locked, so the count
    // below starts at 0.
    mixer_->reset();
    // Lives until the end of the loop body, so the lock is also given back when an assertion
    // leaves the test early.
    const AudioThreadHeld held;
    ASSERT_TRUE(held.held()) << "the mixer's device should be playing";
    const unsigned loop = mixer_->playEffect(kHum, true, 1.0f, 0.0f, 1.0f);
    const unsigned other = mixer_->playEffect(kBlip, true, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(mixer_->fadingEffectCount(), 0);
    if (c.stopAll) {
      mixer_->stopAllEffects();
    } else {
      mixer_->stopEffect(loop);
    }
    // An effect that is fading already counts as not playing, although its channel is still in
    // use; fadingEffectCount() is what shows the rest of its life.
    EXPECT_FALSE(mixer_->isEffectPlaying(loop));
    EXPECT_EQ(mixer_->isEffectPlaying(other), !c.stopAll);
    // Stopping one effect leaves one fade, and stopping all leaves two, one for each effect
    // started above.
    EXPECT_EQ(mixer_->fadingEffectCount(), c.stopAll ? 2 : 1);
    // Stopping it again does not start its fade over.
    mixer_->stopEffect(loop);
    EXPECT_EQ(mixer_->fadingEffectCount(), c.stopAll ? 2 : 1);
  }
}

TEST_F(AudioSdlTest, AnEffectStoppedAtVolumeZeroFreesItsChannelAtOnce) {
  // Nothing to fade: the mixer would leave a silent loop playing for ever.
  mixer_->setEffectsVolume(0.0f);
  std::vector<unsigned> ids;
  // Fills every channel with loops, so the play at the end can only succeed if the stopped effect
  // gave its channel back at once.
  for (int i = 0; i < SdlAudioBackend::kChannels; ++i) ids.push_back(mixer_->playEffect(kBlip, true, 1, 0, 1));
  mixer_->stopEffect(ids.front());
  EXPECT_EQ(mixer_->fadingEffectCount(), 0);
  EXPECT_NE(mixer_->playEffect(kBlip, true, 1, 0, 1), 0u);
}

// An id names one play, not a channel. If it only named the channel, stopping the old id would cut
// off the newer effect that now sits there.
TEST_F(AudioSdlTest, AStaleIdDoesNotStopTheEffectThatTookItsChannel) {
  const unsigned old = mixer_->playEffect(kBlip, true, 1.0f, 0.0f, 1.0f);
  mixer_->reset();
  // The freed channel is the first free one, so the next effect gets it.
  const unsigned newer = mixer_->playEffect(kHum, true, 1.0f, 0.0f, 1.0f);
  ASSERT_NE(newer, old);
  mixer_->stopEffect(old);
  EXPECT_TRUE(mixer_->isEffectPlaying(newer));
  // 0 is what a refused play returns, so a caller may pass it on to stopEffect(), and nothing must
  // stop.
  mixer_->stopEffect(0);
  EXPECT_TRUE(mixer_->isEffectPlaying(newer));
}

TEST_F(AudioSdlTest, MoreEffectsThanChannelsRefuseTheSurplus) {
  std::vector<unsigned> ids;
  // Loops hold their channels; one-shots might end while the loop runs and make room for the
  // surplus play.
  for (int i = 0; i < SdlAudioBackend::kChannels; ++i) ids.push_back(mixer_->playEffect(kBlip, true, 1, 0, 1));
  for (unsigned id : ids) EXPECT_TRUE(mixer_->isEffectPlaying(id));
  EXPECT_EQ(mixer_->playEffect(kBlip, true, 1, 0, 1), 0u);
}

// Both plays fail in the same way, but only the first may log: a game asking for a missing sound
// over and over would otherwise fill the log.
TEST_F(AudioSdlTest, AnUnreadableEffectReturnsZeroAndIsReportedOnce) {
  const std::string missing = std::string(GLIMMORA_TEST_DATA_DIR) + "/render/no-such-sound.mp3";
  EXPECT_EQ(mixer_->playEffect({"no-such-sound.mp3", missing}, false, 1, 0, 1), 0u);
  EXPECT_EQ(mixer_->playEffect({"no-such-sound.mp3", missing}, false, 1, 0, 1), 0u);
  EXPECT_EQ(linesNaming(missing), 1);
}

TEST_F(AudioSdlTest, MusicPlaysUntilStopped) {
  mixer_->setMusicVolume(0.5f);
  mixer_->playMusic(kHum, true);
  EXPECT_TRUE(mixer_->isMusicPlaying());
  mixer_->playMusic(kBlip, true);  // replaces the first
  EXPECT_TRUE(mixer_->isMusicPlaying());
  mixer_->stopMusic();
  EXPECT_FALSE(mixer_->isMusicPlaying());
}

// The loads column counts files loaded by both plays together. The first play gives 1, and the
// second adds another unless the same file is asked for with the same loop flag while it still
// plays, in which case the music just runs on.
TEST_F(AudioSdlTest, MusicAskedForAgainPlaysOnAtItsVolume) {
  const struct {
    const char* what;
    const engine::SoundFile& again;
    bool loopAgain;
    bool stoppedBetween;
    int loads;
  } cases[] = {
      {"the same music", kHum, true, false, 1},
      {"other music", kBlip, true, false, 2},
      {"the same file, played once", kHum, false, false, 2},
      {"the same music after a stop", kHum, true, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the music left from the previous case, so that the first play below has to load its
    // file again.
    mixer_->reset();
    // The counter is compared with its value here, so the cases do not depend on it starting from
    // zero.
    const int loadsBefore = mixer_->musicLoadCount();
    mixer_->setMusicVolume(0.1f);
    mixer_->playMusic(kHum, true);
    if (c.stoppedBetween) mixer_->stopMusic();
    mixer_->playMusic(c.again, c.loopAgain);
    EXPECT_TRUE(mixer_->isMusicPlaying());
    EXPECT_EQ(mixer_->musicLoadCount() - loadsBefore, c.loads);
    // Passing -1 reads the volume without changing it. The exact product is 12.8, which is rounded
    // to 13 and not cut to 12.
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);  // 0.1 of 128
  }
}

TEST_F(AudioSdlTest, TheGameAudioPlaysAssetNamesThroughTheMixer) {
  director().fileUtils().setSearchPaths({std::string(GLIMMORA_TEST_DATA_DIR) + "/render"});
  // The plain pointer is taken before the move, which leaves mixer_ null; from then on the game's
  // audio owns the backend and this only looks at it.
  SdlAudioBackend* mixer = mixer_.get();
  director().audio().setBackend(std::move(mixer_));
  const unsigned id = director().audio().playEffect("blip.mp3", true);
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(mixer->isEffectPlaying(id));
  director().audio().stopEffect(id);
  EXPECT_FALSE(mixer->isEffectPlaying(id));
  // Takes the backend out again before TearDown(); mixer must not be used after this.
  director().audio().setBackend(nullptr);
}

// A damaged MP3 still plays as far as it can, and the decoder's own notes on the frames it
// skips never reach the terminal: every line there is one of the game's.
TEST_F(AudioSdlTest, ADamagedMp3PlaysWithOnlyTheGamesOwnLinesOnTheTerminal) {
  std::ifstream in(kBlip.path, std::ios::binary);
  const std::string blip{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Makes sure that both cuts fall inside the file: the one at byte 200, and the one at the
  // middle, which is then at byte 200 or later.
  ASSERT_GT(blip.size(), 400u);
  std::string strayHeaders;
  // The length is given because the literal contains a zero byte, at which a string built from the
  // pointer alone would end. Fifty rounds of 4 bytes add 200 bytes.
  for (int i = 0; i < 50; ++i) strayHeaders += std::string("\xff\xfb\x90\x00", 4);
  const std::size_t half = blip.size() / 2;
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"zeros-inside.mp3", blip.substr(0, half) + std::string(3000, '\0') + blip.substr(half)},
      {"stray-headers.mp3", blip.substr(0, 200) + strayHeaders + blip.substr(200)},
  };
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("glimmora-damaged-mp3-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The game's own lines: "[tag] level: text", or "[tag] text" for its debug lines.
  const std::regex ours(R"(\[[a-z0-9_-]+\] .*)");
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string path = (folder / file.name).string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the mixer opens it.
    std::ofstream(path, std::ios::binary) << file.bytes;
    unsigned id = 0;
    std::string checked;
    // Echo is on only around the capture, so the game's own lines reach the terminal too and are
    // checked against the pattern along with anything else printed there.
    engine::setLogEcho(true);
    // 2 is the descriptor of stderr. Both ways into the decoder, playing and checking, run inside
    // the capture.
    const std::string text = testing_support::outputOf(2, [&] {
      id = mixer_->playEffect({file.name, path}, false, 1.0f, 0.0f, 1.0f);
      checked = mixer_->checkSoundFile(path);
    });
    engine::setLogEcho(false);
    EXPECT_NE(id, 0u) << "what can be decoded plays";
    EXPECT_EQ(checked, "");
    for (const std::string& line : testing_support::linesOf(text)) {
      EXPECT_TRUE(std::regex_match(line, ours)) << "a line not of the game: " << line;
    }
  }
  std::filesystem::remove_all(folder);
}

// Without the fixture: these open and close the device themselves.
TEST(AudioSdlDevice, NoDeviceMeansNullAndOneWarning) {
  engine::setLogEcho(false);
  std::vector<std::string> lines;
  // Keeps only the tag of each line. The sink writes into the local vector, so it has to be
  // removed before the test ends.
  const int sink = engine::addLogSink([&](std::string_view tag, std::string_view) { lines.emplace_back(tag); });
  const testing_support::ScopedEnv noDriver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(SdlAudioBackend::open(), nullptr);
  // The game falls back to silence once its device has failed to open, and says so once more
  // (the one warning of that attempt).
  std::unique_ptr<engine::AudioBackend> fallback = engine::createMixerAudio(false);
  // createMixerAudio() returns a wrapper that opens the device for itself, so the result has to be
  // waited for before it can be checked.
  auto* opening = dynamic_cast<engine::OpeningAudioBackend*>(fallback.get());
  ASSERT_NE(opening, nullptr);
  EXPECT_FALSE(opening->waitUntilOpened());
  EXPECT_EQ(opening->playing(), nullptr);
  // Callers still get a non-zero id with no device, so game code need not tell silence from sound.
  EXPECT_NE(fallback->playEffect(kBlip, false, 1, 0, 1), 0u);
  engine::removeLogSink(sink);
  // Two lines in all: one from the direct open() and one from the wrapper's attempt. The play
  // after it adds none.
  EXPECT_EQ(lines, (std::vector<std::string>{"audio", "audio"}));
}

// On a machine without a sound card the sound library has its own say on stderr; the player
// sees only our one warning line, and it is a warning, not an error.
TEST(AudioSdlDevice, WithoutADeviceTheTerminalShowsOneWarningLineAndNothingElse) {
  // Echo is off, yet the warning is still expected on stderr below.
  engine::setLogEcho(false);
  const testing_support::ScopedEnv alsa("SDL_AUDIODRIVER", "alsa");
  std::unique_ptr<SdlAudioBackend> mixer;
  const std::string text = testing_support::outputOf(2, [&] { mixer = SdlAudioBackend::open(); });
  // The test only means something where the open fails, so it is skipped where a card answers.
  if (mixer != nullptr) GTEST_SKIP() << "this machine has a sound card";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  // Searching backwards from position 0 can only match at the very start, so this asks whether the
  // text begins with the warning.
  EXPECT_EQ(text.rfind("[audio] warning: no audio device", 0), 0u) << text;
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

TEST(AudioSdlDevice, MuteIsSilentWithoutOpeningAnything) {
  std::unique_ptr<engine::AudioBackend> muted = engine::createMixerAudio(true);
  // Muting gives the silent backend directly, with no wrapper and so no device to wait for.
  EXPECT_NE(dynamic_cast<engine::SilentAudioBackend*>(muted.get()), nullptr);
  std::unique_ptr<engine::AudioBackend> mixer = engine::createMixerAudio(false);
  auto* opening = dynamic_cast<engine::OpeningAudioBackend*>(mixer.get());
  ASSERT_NE(opening, nullptr);
  // playing() is read only after the wait, when the attempt has ended and the real mixer is in
  // place.
  ASSERT_TRUE(opening->waitUntilOpened());
  EXPECT_NE(dynamic_cast<SdlAudioBackend*>(opening->playing()), nullptr);
}

}  // namespace
