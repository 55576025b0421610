#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace storm {

// The looped effects sounding now, as the recorded audio calls tell it: started with loop on
// and not stopped since, by their id or by a stop of all effects. One-shot effects end by
// themselves and are not counted.
class LiveLoops {
 public:
  // Reads the calls recorded after the ones read so far (`calls` is the whole recording).
  void follow(const std::vector<engine::AudioCall>& calls) {
    for (; read_ < calls.size(); ++read_) {
      const engine::AudioCall& call = calls[read_];
      switch (call.kind) {
        case engine::AudioCall::Kind::PlayEffect:
          if (call.loop && call.id != 0) playing_[call.id] = call.file;
          break;
        case engine::AudioCall::Kind::StopEffect:
          playing_.erase(call.id);
          break;
        case engine::AudioCall::Kind::StopAllEffects:
          playing_.clear();
          break;
        default:
          break;
      }
    }
  }
  // The recording was emptied after the last follow(): the next read starts at its beginning.
  void recordingCleared() { read_ = 0; }

  // Id and file of every loop sounding now.
  const std::map<unsigned, std::string>& playing() const { return playing_; }
  std::size_t count() const { return playing_.size(); }

 private:
  std::size_t read_ = 0;
  std::map<unsigned, std::string> playing_;
};

}  // namespace storm
