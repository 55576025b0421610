#pragma once

#include <vector>

// The octopus's sounds: the squeeze toy's squeaks and the octopuses' clicks. They end when tool
// 5 is put back or finishes its step; other effects, a step's jingle among them, play on.
class OctopusSounds {
 public:
  // Every octopus sound is shorter than this (the sound assets test holds them to it), so one
  // started longer ago has ended by itself.
  static constexpr double kLongestSeconds = 1.0;

  // Plays `file` once while sound is on and keeps its id.
  void play(const char* file);
  // Stops those that may still sound and forgets them all.
  void stopAll();

 private:
  struct Played {
    unsigned id;
    double startedAt;  // game seconds
  };
  // Forgets those that have ended by themselves by game time `now`.
  void forgetEnded(double now);

  std::vector<Played> played_;
};
