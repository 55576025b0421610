/*
 * Checks what the engine sends out of the game: calls to host methods, which are found by class
 * path, name and signature, and audio calls, which go to a backend. The results are read back from
 * handlers, from the fixture's recorded list of audio calls, or from a text trace written to a
 * temporary file. The trace has to be enabled before the calls of interest and disabled before its
 * file is read and closed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/trace.h"
#include "support/director_fixture.h"

namespace {

using engine::HostArg;

class HostBridgeTest : public testing_support::DirectorTest {};

TEST_F(HostBridgeTest, ACallReachesOnlyTheMethodWithTheSameClassNameAndSignature) {
  std::vector<std::string> heard;
  engine::HostBridge& bridge = director().hostBridge();
  // The handler reads its first argument as an int; at() and std::get would throw if the argument
  // were absent or of another type.
  bridge.registerStaticMethod("com/x/Bridge", "ShowBannerAd", "(I)V", [&heard](const std::vector<HostArg>& args) {
    heard.push_back("banner " + std::to_string(std::get<int>(args.at(0))));
  });
  struct Lookup {
    const char* classPath;
    const char* method;
    const char* signature;
    bool found;
  };
  // One full match, then three rows that each differ from it in a single part of the key, so each
  // part is shown to count.
  const std::vector<Lookup> lookups = {
      {"com/x/Bridge", "ShowBannerAd", "(I)V", true},
      {"com/x/Other", "ShowBannerAd", "(I)V", false},
      {"com/x/Bridge", "HideBannerAd", "(I)V", false},
      {"com/x/Bridge", "ShowBannerAd", "()V", false},
  };
  for (const Lookup& lookup : lookups) {
    // Each row passes the same argument, even the one whose signature is "()V", so the result
    // depends on the three strings alone.
    EXPECT_EQ(bridge.callStaticVoidMethod(lookup.classPath, lookup.method, lookup.signature, {1}), lookup.found)
        << lookup.classPath << " " << lookup.method << " " << lookup.signature;
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"banner 1"}));
}

TEST_F(HostBridgeTest, TheTraceShowsAudioHostAndLogEventsWithTheirGameTime) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  director().runWithScene(std::make_unique<engine::Scene>());
  director().hostBridge().registerStaticMethod("c", "FacebookShare", "(s)V", [](const std::vector<HostArg>&) {});
  // Enabled after the scene and the handler are set up, so neither appears in the expected text.
  engine::enableTrace(out);
  // 6 frames at 60 a second are 0.1 s, which gives each line its "0.100".
  frames(6);
  director().audio().playBackgroundMusic("bgmusic.mp3", true);
  const unsigned id = director().audio().playEffect("spray.mp3", true);
  director().audio().stopEffect(id);
  director().audio().setBackgroundMusicVolume(0.0f);
  director().hostBridge().callStaticVoidMethod("c", "FacebookShare", "(s)V", {std::string("Glimmora"), std::string()});
  engine::logDebug("glimmora", "you pressed keyback");
  // Tracing ends before the file is closed, so nothing is written to a closed stream. The rewind
  // below is also what C requires between writing to a stream and reading from it.
  engine::disableTrace();

  std::rewind(out);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  std::fclose(out);
  // The effect's id is spliced in because its value is not fixed. An empty host argument is
  // printed as a pair of quotes, so it stays visible.
  const std::string expected = "0.100 music bgmusic.mp3 loop\n"
                               "0.100 effect spray.mp3 loop id=" + std::to_string(id) + "\n"
                               "0.100 stop-effect " + std::to_string(id) + "\n"
                               "0.100 music-volume 0\n"
                               "0.100 host FacebookShare Glimmora \"\"\n"
                               "0.100 log glimmora: you pressed keyback\n";
  EXPECT_EQ(text, expected);
}

TEST_F(HostBridgeTest, TheAudioEngineKeepsItsVolumesAndHandsOutIds) {
  engine::Audio& audio = director().audio();
  const unsigned first = audio.playEffect("tapbutton.mp3");
  const unsigned second = audio.playEffect("tapbutton.mp3");
  // Ids are nonzero, and two plays of the same file get different ones, so each can be stopped by
  // itself.
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  audio.setEffectsVolume(0.7f);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.7f);
  audio.playBackgroundMusic("bgmusic.mp3", true);
  audio.setBackgroundMusicVolume(0.0f);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "volume 0 does not stop the music";
  // Two effects, the effects volume, the music and its volume make five; asking for a volume or
  // whether music plays is not recorded.
  ASSERT_EQ(audioCalls().size(), 5u);
  EXPECT_EQ(audioCalls()[0].kind, engine::AudioCall::Kind::PlayEffect);
  EXPECT_FLOAT_EQ(audioCalls()[0].value, 1.0f) << "pitch";
}

// The shipping audio engine keeps no list of calls: a wash that starts and stops loops on every
// touch move would grow it without end. Only the recording backend of the tests keeps them.
template <class A>
constexpr bool kKeepsHistory = requires(const A& audio) { audio.calls(); };
// Guards the check below: if calls() were renamed, the trait would be false for every type and
// that check would pass without proving anything. This line would then fail to compile.
static_assert(kKeepsHistory<engine::RecordingAudioBackend>);

TEST_F(HostBridgeTest, OnlyTheRecordingBackendKeepsTheCallsWithTheGamesAssetNames) {
  EXPECT_FALSE(kKeepsHistory<engine::Audio>);
  engine::Audio& audio = director().audio();
  audio.playBackgroundMusic("bgmusic.mp3", true);
  // After the loop flag come pitch 1, pan -0.5 and gain 0.25, and pan and gain are compared
  // separately below.
  const unsigned id = audio.playEffect("spray.mp3", true, 1.0f, -0.5f, 0.25f);
  audio.stopEffect(id);
  audio.stopAllEffects();
  audio.setEffectsVolume(0.1f);
  audio.setBackgroundMusicVolume(0.0f);
  audio.stopBackgroundMusic();
  using Kind = engine::AudioCall::Kind;
  const std::vector<engine::AudioCall>& calls = audioCalls();
  // An assertion, not an expectation, because the lines below index up to calls[6].
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0].kind, Kind::PlayMusic);
  EXPECT_EQ(calls[0].file, "bgmusic.mp3") << "the asset name, not the path it was found at";
  EXPECT_TRUE(calls[0].loop);
  EXPECT_EQ(calls[1].kind, Kind::PlayEffect);
  EXPECT_EQ(calls[1].file, "spray.mp3");
  EXPECT_EQ(calls[1].id, id);
  EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
  EXPECT_FLOAT_EQ(calls[1].gain, 0.25f);
  EXPECT_EQ(calls[2].kind, Kind::StopEffect);
  EXPECT_EQ(calls[2].id, id);
  EXPECT_EQ(calls[3].kind, Kind::StopAllEffects);
  EXPECT_EQ(calls[4].kind, Kind::EffectsVolume);
  EXPECT_FLOAT_EQ(calls[4].value, 0.1f);
  EXPECT_EQ(calls[5].kind, Kind::MusicVolume);
  EXPECT_EQ(calls[6].kind, Kind::StopMusic);

  // A fresh start forgets them; another backend records nothing.
  director().reset();
  EXPECT_TRUE(audioCalls().empty());
  audio.setBackend(nullptr);
  // The play goes to the engine after its backend was replaced, so the recorder's list must stay
  // empty.
  audio.playEffect("spray.mp3");
  EXPECT_TRUE(audioCalls().empty());
}

}  // namespace
