#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What actually makes sound: the mixer, a silent stand-in, or a recorder for tests.
// Paths are full paths; an effect id of 0 means the effect could not start.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

// Plays nothing; hands out ids so that callers can stop what they started.
class SilentAudioBackend : public AudioBackend {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void setMusicVolume(float) override {}
  unsigned playEffect(const std::string&, bool, float, float, float) override { return ++lastId_; }
  void stopEffect(unsigned) override {}
  void stopAllEffects() override {}
  void setEffectsVolume(float) override {}

 private:
  unsigned lastId_ = 0;
};

// One call that reached the audio engine, as a test reads it back.
struct AudioCall {
  enum class Kind { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopEffect, StopAllEffects, EffectsVolume };
  Kind kind;
  std::string file;  // asset name as the game gave it (play calls)
  bool loop = false;
  float value = 0.0f;  // volume (volume calls) or pitch (effects)
  float pan = 0.0f;
  float gain = 0.0f;
  unsigned id = 0;  // id handed out (play effect) or stopped (stop effect)
};

// The game's audio engine: background music and effects with ids and volumes.
class Audio {
 public:
  Audio();
  // Replaces the backend; the previous one is stopped and dropped.
  void setBackend(std::unique_ptr<AudioBackend> backend);

  // Plays `file` (an asset name) as background music, replacing what plays.
  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float volume);
  float backgroundMusicVolume() const { return musicVolume_; }
  bool isBackgroundMusicPlaying() const { return musicPlaying_; }
  // Plays an effect; returns its id (0 when it could not start).
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }

  // Every call in order, since the last clearCalls (kept for tests and the trace).
  const std::vector<AudioCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Called with each call as it happens.
  void setObserver(std::function<void(const AudioCall&)> observer) { observer_ = std::move(observer); }
  // Forgets the music state (between tests).
  void reset();

 private:
  void record(AudioCall call);
  std::string resolve(const std::string& file) const;

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioCall> calls_;
  std::function<void(const AudioCall&)> observer_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool musicPlaying_ = false;
};

}  // namespace engine
