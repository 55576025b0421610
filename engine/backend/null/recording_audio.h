#pragma once

#include <vector>

#include "engine/audio.h"

namespace engine {

// Plays nothing and writes down every call that reaches it, with the asset names the game
// gave, for tests to read back. Ids count up from 1 like the mixer's.
class RecordingAudioBackend : public AudioBackend {
 public:
  void playMusic(const SoundFile& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  unsigned playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  // A fresh start forgets what was recorded.
  void reset() override { calls_.clear(); }

  // Every call in order since the backend was made or last reset.
  const std::vector<AudioCall>& calls() const { return calls_; }

 private:
  std::vector<AudioCall> calls_;
  unsigned lastId_ = 0;
};

}  // namespace engine
