/*
 * Turns each backend call into an AudioCall appended to one list, in order of arrival, leaving the
 * fields a call has no use for at zero or empty.
 */
#include "engine/backend/null/recording_audio.h"

namespace engine {

void RecordingAudioBackend::playMusic(const SoundFile& file, bool loop) {
  calls_.push_back({AudioCall::Kind::PlayMusic, file.name, loop});
}

void RecordingAudioBackend::stopMusic() { calls_.push_back({AudioCall::Kind::StopMusic, {}}); }

void RecordingAudioBackend::setMusicVolume(float volume) {
  calls_.push_back({AudioCall::Kind::MusicVolume, {}, false, volume});
}

unsigned RecordingAudioBackend::playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) {
  // The first id is 1, and reset() clears the list but not this counter, so ids are not reused
  // after a reset.
  const unsigned id = ++lastId_;
  calls_.push_back({AudioCall::Kind::PlayEffect, file.name, loop, pitch, pan, gain, id});
  return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
  calls_.push_back({AudioCall::Kind::StopEffect, {}, false, 0.0f, 0.0f, 0.0f, id});
}

void RecordingAudioBackend::stopAllEffects() { calls_.push_back({AudioCall::Kind::StopAllEffects, {}}); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
  // The volume goes into the field that holds the pitch for effects.
  calls_.push_back({AudioCall::Kind::EffectsVolume, {}, false, volume});
}

}  // namespace engine
