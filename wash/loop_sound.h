#pragma once

#include "wash/tools.h"

// The looping sound of one wash step: the id of the looped effect and whether it plays. A tool
// starts its loop while it works and stops it when it leaves the car, is put back or finishes.
struct LoopSound {
  // What one call did to the loop.
  enum class Change { None, Started, Stopped };

  // Id of the looped effect while it plays (as the audio engine handed it out).
  unsigned loopId = 0;
  // 1 while the loop plays, 0 otherwise.
  int loopPlaying = 0;

  // Plays `file` looped when sound is on (MUSIC 1) and the loop is not playing yet.
  // Returns true only when it actually started now.
  bool start(const char* file);
  // Stops the loop when it plays. Returns true only when it actually stopped now.
  bool stop();
  // One move of the finger under `rule`: start-only starts over the car and never stops,
  // start-and-stop plays over the car and stops off it, while-sound-on plays wherever the probe
  // is as long as sound is on. Says whether the loop started or stopped now.
  Change follow(wash::SoundRule rule, const char* file, bool overCar);
};
