#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound as the game named it and where it was found.
struct SoundFile {
  std::string name;  // asset name as the game gave it
  std::string path;  // full path; "" when no such asset exists
};

// What actually makes sound: the mixer, a silent stand-in, or a recorder for tests.
// An effect id of 0 means the effect could not start.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void playMusic(const SoundFile& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual unsigned playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  // A fresh start (between tests, on a restart): stops every effect and the music.
  virtual void reset() {
    stopAllEffects();
    stopMusic();
  }
  // Once a frame, on the game's thread, for a backend with work of its own to look in on.
  virtual void update() {}
};

// Plays nothing; hands out ids so that callers can stop what they started.
class SilentAudioBackend : public AudioBackend {
 public:
  void playMusic(const SoundFile&, bool) override {}
  void stopMusic() override {}
  void setMusicVolume(float) override {}
  unsigned playEffect(const SoundFile&, bool, float, float, float) override { return ++lastId_; }
  void stopEffect(unsigned) override {}
  void stopAllEffects() override {}
  void setEffectsVolume(float) override {}

 private:
  unsigned lastId_ = 0;
};

// One call that reached the audio engine, as a test or the trace reads it.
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

// The game's audio engine: background music and effects with ids and volumes. It keeps the
// state the game reads back (volumes, whether music plays) and no history of calls: a game that
// starts and stops loops on every touch move would otherwise grow without end. Tests that
// need the calls install a RecordingAudioBackend.
class Audio {
 public:
  Audio();
  // Replaces the backend (null: the silent one); the previous one is stopped and dropped.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  // The backend in use; never null.
  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }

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

  // Called with each call as it happens (the trace); nothing is kept.
  void setObserver(std::function<void(const AudioCall&)> observer) { observer_ = std::move(observer); }
  // Stops everything and forgets the music state (between tests, on a restart).
  void reset();
  // Once a frame: lets the backend look in on its own work (a device still opening).
  void update() { backend_->update(); }

 private:
  void notify(const AudioCall& call) const;
  SoundFile resolve(const std::string& file) const;

  std::unique_ptr<AudioBackend> backend_;
  std::function<void(const AudioCall&)> observer_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool musicPlaying_ = false;
};

}  // namespace engine
