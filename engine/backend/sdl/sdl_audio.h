#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/opening_audio.h"

namespace engine {

namespace sdl {
struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;
}  // namespace sdl

// Music and effects through SDL2_mixer. Each effect file is decoded once and kept; music
// streams from its file. SDL_mixer cannot change pitch, so a pitch other than 1 plays at 1.
// The mixer is process-wide: keep one backend open at a time.
class SdlAudioBackend : public AudioBackend {
 public:
  // Mixer channels, so that many short effects overlap before one is cut.
  static constexpr int kChannels = 32;
  // A stopped effect fades out over this long rather than stopping with a click.
  static constexpr int kStopFadeMilliseconds = 30;

  // Opens the default audio device and the mixer; null (after one warning line, tag "audio",
  // and none of the sound library's own messages) when no device opens, so the caller can go
  // on silent.
  static std::unique_ptr<SdlAudioBackend> open();
  // The same without a word: null with the reason in `why`. Safe on a thread of its own while
  // the game's thread draws, as the game opens its device (see createMixerAudio).
  static std::unique_ptr<SdlAudioBackend> openQuietly(std::string* why);
  // Opens the mixer for decoding files, not for playing them: on the default audio device, else
  // on SDL's dummy driver, which needs no sound card. Null, with the reason in `error`, when
  // neither opens. Logs nothing.
  static std::unique_ptr<SdlAudioBackend> openForDecoding(std::string* error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Music that already plays from the same file, looped the same way, plays on (at the volume
  // last set); anything else replaces it from its start.
  void playMusic(const SoundFile& file, bool loop) override;
  void stopMusic() override;
  // 0..1 of full volume.
  void setMusicVolume(float volume) override;
  // Pan -1 (left) .. 1 (right); gain 0..1, times the effects volume. Returns 0 when the file
  // cannot be read or every channel is busy.
  unsigned playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) override;
  // Stops the effect of `id` if it still sounds, fading it out over kStopFadeMilliseconds (its
  // channel is free once the fade is over); an id whose channel went to a later effect stops
  // nothing.
  void stopEffect(unsigned id) override;
  // Stops every effect, each fading out as stopEffect does.
  void stopAllEffects() override;
  // Halts every effect and the music at once.
  void reset() override;
  // 0..1; applies to effects already sounding too.
  void setEffectsVolume(float volume) override;

  // True while the effect of `id` sounds and has not been stopped.
  bool isEffectPlaying(unsigned id) const;
  // Stopped effects still fading out.
  int fadingEffectCount() const;
  bool isMusicPlaying() const;
  // Music files opened so far (one each time the music starts from its beginning).
  int musicLoadCount() const { return musicLoadCount_; }
  // Decodes the whole of `path` as an effect is decoded before it plays, and keeps nothing;
  // returns "" when it gives sound, else why not.
  std::string checkSoundFile(const std::string& path);
  // Effect files decoded so far (each file once).
  int decodedEffectCount() const { return decodeCount_; }

 private:
  SdlAudioBackend(std::unique_ptr<sdl::Subsystem> audio);
  // The decoded effect of `path`, or null when it cannot be read (reported once per path).
  Mix_Chunk* chunk(const std::string& path);
  int channelOf(unsigned id) const;
  // Fades out what `channel` plays (halts it when there is nothing to fade) and forgets its id.
  void fadeOutChannel(int channel);
  void applyChannelVolume(int channel);

  std::unique_ptr<sdl::Subsystem> audio_;
  std::unordered_map<std::string, sdl::ChunkPtr> chunks_;  // null entry: the file failed
  std::unordered_set<std::string> missing_;                // effects not among the assets, reported
  sdl::MusicPtr music_;
  // What music_ was opened from and how it plays.
  std::string musicPath_;
  bool musicLoops_ = false;
  int musicLoadCount_ = 0;
  int decodeCount_ = 0;
  bool pitchNoted_ = false;
  unsigned lastId_ = 0;
  float effectsVolume_ = 1.0f;
  // Per channel: the id of the effect last started there and its own gain.
  std::vector<unsigned> channelIds_;
  std::vector<float> channelGains_;
};

// SDL_mixer on the default device, as an AudioOpener (SdlAudioBackend::openQuietly); frees SDL's
// state for the calling thread before it returns, as that thread ends once the device is open.
std::unique_ptr<AudioBackend> openMixerAudio(std::string* why);

// The game's audio: the silent backend when `mute`, else one that plays silently while `open`
// opens the device on a thread of its own and then through what it opened, or on silent after
// one warning that no device opened (see OpeningAudioBackend).
std::unique_ptr<AudioBackend> createMixerAudio(bool mute, AudioOpener open = openMixerAudio);

// SDL learns the processor's features the first time it is asked, without a lock; a thread
// that asks while another is still filling them in sees too few and, when it is the mixer
// choosing its sample converters, leaves the music unplayable. Call before any thread starts.
void detectCpuFeatures();

}  // namespace engine
