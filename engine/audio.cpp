/*
 * Forwards each music or effect request to the current backend, with asset names first turned into
 * full paths. Each play, stop or volume call then reports itself to the observer, after the
 * backend has acted and the fields are updated, so an observer that reads them back sees the new
 * state.
 */
#include "engine/audio.h"

#include "engine/director.h"

namespace engine {

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend must fall silent before the assignment below destroys it.
  if (backend_) {
    backend_->stopAllEffects();
    backend_->stopMusic();
  }
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

SoundFile Audio::resolve(const std::string& file) const {
  const std::string path = Director::instance().fileUtils().fullPathForFilename(file);
  // Not among the assets: the path stays empty rather than falling back on the working folder.
  return {file, path};
}

void Audio::notify(const AudioCall& call) const {
  if (observer_) observer_(call);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  backend_->playMusic(resolve(file), loop);
  // playMusic returns nothing, so this records the request, even when the path is empty.
  musicPlaying_ = true;
  notify({AudioCall::Kind::PlayMusic, file, loop});
}

void Audio::stopBackgroundMusic() {
  backend_->stopMusic();
  musicPlaying_ = false;
  notify({AudioCall::Kind::StopMusic, {}});
}

void Audio::setBackgroundMusicVolume(float volume) {
  musicVolume_ = volume;
  backend_->setMusicVolume(volume);
  notify({AudioCall::Kind::MusicVolume, {}, false, volume});
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  const unsigned id = backend_->playEffect(resolve(file), loop, pitch, pan, gain);
  // Sent after the backend call because it carries the new id, 0 included; pitch travels in
  // `value`.
  notify({AudioCall::Kind::PlayEffect, file, loop, pitch, pan, gain, id});
  return id;
}

void Audio::stopEffect(unsigned id) {
  backend_->stopEffect(id);
  // The zeros only fill the positions before `id`.
  notify({AudioCall::Kind::StopEffect, {}, false, 0.0f, 0.0f, 0.0f, id});
}

void Audio::stopAllEffects() {
  backend_->stopAllEffects();
  notify({AudioCall::Kind::StopAllEffects, {}});
}

void Audio::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  backend_->setEffectsVolume(volume);
  notify({AudioCall::Kind::EffectsVolume, {}, false, volume});
}

// The observer stays installed and is not told.
void Audio::reset() {
  backend_->reset();
  musicVolume_ = 1.0f;
  effectsVolume_ = 1.0f;
  musicPlaying_ = false;
}

}  // namespace engine
