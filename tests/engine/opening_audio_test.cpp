// The game's audio while its sound device is still opening on a thread of its own. Each opener
// here waits on a gate the test opens, so nothing depends on how fast a thread runs.
#include "engine/opening_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/null/recording_audio.h"
#include "engine/core/log.h"

namespace {

using engine::AudioCall;
using Kind = engine::AudioCall::Kind;

// The recorder names music by the first of the two strings, which is why a request for kWashMusic
// is later checked against "wash.mp3" and not against the path.
const engine::SoundFile kTap{"tapbutton.mp3", "/assets/tapbutton.mp3"};
const engine::SoundFile kMenuMusic{"menu.mp3", "/assets/menu.mp3"};
const engine::SoundFile kWashMusic{"wash.mp3", "/assets/wash.mp3"};

// An opener held until open() is called; what it then returns is made by `make`.
class Gate {
 public:
  // The lambda takes its own copy of the shared future, so a waiting opener never touches the Gate
  // itself. `make` runs on whichever thread calls the opener, after open().
  engine::AudioOpener opener(std::function<std::unique_ptr<engine::AudioBackend>(std::string*)> make) {
    return [released = released_, make = std::move(make)](std::string* why) {
      released.wait();
      return make(why);
    };
  }
  // Call this at most once per Gate: a second set_value() on the same promise throws.
  void open() { release_.set_value(); }

 private:
  std::promise<void> release_;
  // Must stay declared after release_, whose future it takes while being initialized. A
  // shared_future can be copied into the opener, where a plain future would make the lambda
  // move-only.
  std::shared_future<void> released_ = release_.get_future().share();
};

std::unique_ptr<engine::AudioBackend> recorder(std::string*) {
  return std::make_unique<engine::RecordingAudioBackend>();
}

const std::vector<AudioCall>& callsOf(engine::OpeningAudioBackend& audio) {
  // The cast gives null both when no device is playing and when the device is of another kind, so
  // one check covers both.
  auto* recording = dynamic_cast<engine::RecordingAudioBackend*>(audio.playing());
  EXPECT_NE(recording, nullptr);
  // Static because the function returns a reference; a local list would be gone before the caller
  // read it.
  static const std::vector<AudioCall> none;
  return recording != nullptr ? recording->calls() : none;
}

std::vector<Kind> kindsOf(const std::vector<AudioCall>& calls) {
  std::vector<Kind> kinds;
  for (const AudioCall& call : calls) kinds.push_back(call.kind);
  return kinds;
}

TEST(OpeningAudio, WhileTheDeviceOpensEffectsAreDroppedAndTheMusicAndVolumesFollowOnceItHas) {
  Gate gate;
  engine::OpeningAudioBackend audio(gate.opener(recorder));
  audio.setMusicVolume(0.25f);
  audio.playMusic(kMenuMusic, true);
  // The tap is dropped, not queued: no PlayEffect shows up in the list checked once the device is
  // open.
  const unsigned early = audio.playEffect(kTap, false, 1.0f, 0.0f, 1.0f);
  audio.playMusic(kWashMusic, false);
  audio.setEffectsVolume(0.5f);
  audio.update();
  // The opener cannot have returned: its gate is shut.
  EXPECT_FALSE(audio.opened());
  EXPECT_EQ(audio.playing(), nullptr);
  EXPECT_EQ(early, 1u) << "a dropped effect still has an id its caller may stop";

  gate.open();
  ASSERT_TRUE(audio.waitUntilOpened());
  const std::vector<AudioCall>& calls = callsOf(audio);
  // Five requests shrink to three calls. Both volumes come before the music, although the effects
  // volume was set after it, and the menu music that was replaced never reaches the device.
  ASSERT_EQ(kindsOf(calls), (std::vector<Kind>{Kind::MusicVolume, Kind::EffectsVolume, Kind::PlayMusic}));
  EXPECT_FLOAT_EQ(calls[0].value, 0.25f);
  EXPECT_FLOAT_EQ(calls[1].value, 0.5f);
  EXPECT_EQ(calls[2].file, "wash.mp3") << "the music asked for last";
  EXPECT_FALSE(calls[2].loop);

  // Ids count on from those handed out before; each reaches the device as its own.
  const unsigned later = audio.playEffect(kTap, true, 1.0f, 0.0f, 1.0f);
  EXPECT_EQ(later, 2u);
  audio.stopEffect(early);
  audio.stopEffect(later);
  // Two stops were asked for but one StopEffect is recorded: the early effect never reached the
  // device, so stopping it passes nothing on.
  ASSERT_EQ(kindsOf(callsOf(audio)), (std::vector<Kind>{Kind::MusicVolume, Kind::EffectsVolume, Kind::PlayMusic,
                                                        Kind::PlayEffect, Kind::StopEffect}));
  // Compares the two recorded ids with each other, not with 2, because the device numbers its
  // effects itself.
  EXPECT_EQ(callsOf(audio).back().id, callsOf(audio)[3].id) << "the effect stopped is the one that sounds";
}

TEST(OpeningAudio, MusicStoppedBeforeTheDeviceOpenedDoesNotStartWhenItDoes) {
  const struct {
    const char* what;
    void (*before)(engine::OpeningAudioBackend&);
    bool musicStarts;
  } cases[] = {
      {"music asked for", [](engine::OpeningAudioBackend& a) { a.playMusic(kMenuMusic, true); }, true},
      {"then stopped",
       [](engine::OpeningAudioBackend& a) {
         a.playMusic(kMenuMusic, true);
         a.stopMusic();
       },
       false},
      {"then a fresh start",
       [](engine::OpeningAudioBackend& a) {
         a.playMusic(kMenuMusic, true);
         a.reset();
       },
       false},
      {"stopped, then asked for again",
       [](engine::OpeningAudioBackend& a) {
         // A stop with no music asked for must not cancel a request that comes after it; the last
         // call decides.
         a.stopMusic();
         a.playMusic(kMenuMusic, true);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the audio so that it is destroyed after it, and made anew for each row
    // because a gate opens once.
    Gate gate;
    engine::OpeningAudioBackend audio(gate.opener(recorder));
    c.before(audio);
    gate.open();
    ASSERT_TRUE(audio.waitUntilOpened());
    const std::vector<Kind> kinds = kindsOf(callsOf(audio));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::PlayMusic), c.musicStarts ? 1 : 0);
  }
}

TEST(OpeningAudio, ADeviceThatDoesNotOpenLeavesTheGameSilentAfterOneWarningWithItsReason) {
  engine::setLogEcho(false);
  std::vector<std::string> lines;
  // The sink holds a reference to `lines`, so it has to be removed before the test returns. Until
  // then the checks are EXPECTs, since a failing ASSERT would return early and leave the sink
  // behind.
  const int sink = engine::addLogSink([&](std::string_view tag, std::string_view message) {
    lines.push_back(std::string(tag) + ": " + std::string(message));
  });
  Gate gate;
  engine::OpeningAudioBackend audio(gate.opener([](std::string* why) -> std::unique_ptr<engine::AudioBackend> {
    *why = "the sound server hung up";
    return nullptr;
  }));
  audio.playMusic(kMenuMusic, true);
  gate.open();
  EXPECT_FALSE(audio.waitUntilOpened());
  for (int frame = 0; frame < 3; ++frame) {
    audio.update();
    // Without a device an effect still gets an id other than 0, as it does while the device is
    // opening.
    EXPECT_NE(audio.playEffect(kTap, false, 1.0f, 0.0f, 1.0f), 0u);
  }
  engine::removeLogSink(sink);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "audio: warning: no audio device (the sound server hung up); the game plays on silent");
  // opened() says that the attempt is over, not that it worked; playing() tells the two apart.
  EXPECT_TRUE(audio.opened());
  EXPECT_EQ(audio.playing(), nullptr);
}

// Made by the opener once its gate opens; says on which thread it was closed.
class ClosingBackend : public engine::RecordingAudioBackend {
 public:
  explicit ClosingBackend(std::shared_ptr<std::promise<std::thread::id>> closed) : closed_(std::move(closed)) {}
  // Runs on the thread that drops the last owner, which is what the test wants to know. The
  // promise takes one value, so each promise serves one backend.
  ~ClosingBackend() override { closed_->set_value(std::this_thread::get_id()); }
  ClosingBackend(const ClosingBackend&) = delete;
  ClosingBackend& operator=(const ClosingBackend&) = delete;

 private:
  std::shared_ptr<std::promise<std::thread::id>> closed_;
};

TEST(OpeningAudio, TheGameEndsWithoutWaitingForADeviceThatNeverAnsweredAndWhatOpensLateIsClosed) {
  auto closed = std::make_shared<std::promise<std::thread::id>>();
  std::future<std::thread::id> closedOn = closed->get_future();
  Gate gate;
  {
    engine::OpeningAudioBackend audio(
        gate.opener([closed](std::string*) { return std::make_unique<ClosingBackend>(closed); }));
    audio.playMusic(kMenuMusic, true);
    // Gone while its opener still waits: a wait here would never end.
  }
  gate.open();
  // get() blocks until the late backend is destroyed, so the check needs no sleep.
  EXPECT_NE(closedOn.get(), std::this_thread::get_id()) << "closed on the opener's own thread";
}

}  // namespace
