#pragma once

// The looping sound of one wash step: the id of the looped effect and whether it plays. A tool
// starts its loop while it works and stops it when it leaves the car, is put back or finishes.
struct LoopSound {
  // Id of the looped effect while it plays (as the audio engine handed it out).
  unsigned loopId = 0;
  // 1 while the loop plays, 0 otherwise.
  int loopPlaying = 0;

  // Plays `file` looped when sound is on (MUSIC 1) and the loop is not playing yet.
  // Returns true only when it actually started now.
  bool start(const char* file);
  // Stops the loop when it plays. Returns true only when it actually stopped now.
  bool stop();
};
