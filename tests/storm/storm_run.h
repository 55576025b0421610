#pragma once

// Touch storms: the whole game from launch under random touches, moves, releases and back keys
// at random points and times, mixed with stretches of the wash play plan that carry the game
// into the wash's later states (a tool in the hand, octopuses out, the settings panel open, the
// next button, the photo with a snapshot shown) before the next storm breaks there. Every frame
// is checked (FrameChecks). A seed replays a run exactly.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core/geometry.h"
#include "frame_checks.h"
#include "live_loops.h"
#include "random_source.h"

namespace storm {

// Where a stretch of the play plan stops and lets the storm loose.
enum class Target { ToolHeld, OctopusOut, SettingsOpen, NextButton, Photo, SnapshotShown };
inline constexpr int kTargetCount = 6;
const char* targetName(Target target);

// What a run is asked for.
struct StormSettings {
  std::uint64_t seed = 1;
  // Game time of the storms themselves; the plan stretches come on top.
  double stormSeconds = 120.0;
  // A check of the frame just drawn, beyond the rules every run checks: what is wrong with it,
  // or empty.
  std::function<std::string()> checkDrawing;
};

// The recording of audio calls, as the test fixture reads and empties it.
struct AudioRecording {
  std::function<const std::vector<engine::AudioCall>&()> calls;
  std::function<void()> clear;
};

// What a run did and what it found.
struct StormReport {
  // Each broken rule once, with the frame it first broke in and how many frames it stayed broken.
  struct Broken {
    std::string rule;
    std::uint64_t firstFrame = 0;
    std::string scene;
    long frames = 0;
    std::vector<std::string> eventsBefore;  // the last events before it first broke
  };
  std::vector<Broken> broken;

  engine::Size visibleSize;  // the screen the run played on, in points

  enum Kind { Down, Move, Up, Cancel, Back, KindCount };
  std::array<long, KindCount> stormEvents{};  // random events, by kind
  long planEvents = 0;                        // touches of the plan stretches
  long frames = 0;
  long stormFrames = 0;
  int storms = 0;
  std::map<std::string, long> stormFramesIn;       // per running scene class
  std::map<std::string, long> stormFramesInState;  // wash and photo states the storms met
  std::map<std::string, int> stretchesReached;     // plan stretches that reached their target
  std::map<std::string, std::size_t> mostNodesIn;
  std::size_t mostLiveNodes = 0;

  long totalStormEvents() const;
  // A few lines for the test's output.
  std::string summary() const;
};

// One run: launches the game on the director (which the caller has reset, with the recording
// audio backend and a writable directory in place) and plays it.
class StormRun {
 public:
  StormRun(StormSettings settings, AudioRecording audio);
  StormReport play();

 private:
  void freeStorm(double seconds);
  void planStretch(Target target);
  // A random event of the storm in this frame.
  void stormEvent(double backRate, double liftRate, float dragStep);
  engine::Vec2 randomPoint();
  engine::Vec2 pointOnSomething();
  // One frame of 1/60 s, then the checks.
  void step(bool storm);
  // Steps until no scene change is pending or fading (at most `seconds`).
  void settle(double seconds);

  enum class TouchKind { Down, Move, Up, Cancel };
  void touch(TouchKind kind, engine::Vec2 point, bool storm);
  void back();
  void note(const std::string& event);
  void noteStormState();

  StormSettings settings_;
  AudioRecording audio_;
  RandomSource random_;
  LiveLoops loops_;
  FrameChecks checks_;
  StormReport report_;
  bool fingerDown_ = false;
  engine::Vec2 finger_;
  std::deque<std::string> recentEvents_;
};

}  // namespace storm
