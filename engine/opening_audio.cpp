/*
 * Opens a sound device off the game's thread and passes the game's audio calls on once it is
 * there. The opener and this object share one Handover, whose mutex guards its fields; the other
 * members have no lock, so calls must come from one thread. Playback calls begin with update(),
 * which takes over a finished opener's result; from then on handover_ is null.
 */
#include "engine/opening_audio.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/worker_threads.h"

namespace engine {

OpeningAudioBackend::OpeningAudioBackend(AudioOpener open) : handover_(std::make_shared<Handover>()) {
  if constexpr (kWorkerThreads) {
    opening_ = std::thread(openOn, handover_, std::move(open));
  } else {
    openOn(handover_, open);
  }
}

OpeningAudioBackend::~OpeningAudioBackend() {
  if (handover_) {
    // The lock settles who closes the backend: either the opener has returned and is joined below,
    // or it finds abandoned set and closes it itself.
    std::unique_lock lock(handover_->mutex);
    if (!handover_->returned) {
      handover_->abandoned = true;
      lock.unlock();
      opening_.detach();
      return;
    }
  }
  if (opening_.joinable()) opening_.join();
}

void OpeningAudioBackend::openOn(const std::shared_ptr<Handover>& handover, const AudioOpener& open) {
  std::string why;
  // Runs without the lock, so update() never waits for the device.
  std::unique_ptr<AudioBackend> backend = open(&why);
  std::unique_lock lock(handover->mutex);
  handover->returned = true;
  if (handover->abandoned) {
    // Nobody is left to play through it: close it here, outside the lock.
    lock.unlock();
    backend.reset();
    return;
  }
  handover->backend = std::move(backend);
  handover->why = std::move(why);
  handover->done.notify_all();
}

void OpeningAudioBackend::takeOver(std::unique_lock<std::mutex>& lock) {
  std::unique_ptr<AudioBackend> backend = std::move(handover_->backend);
  const std::string why = std::move(handover_->why);
  // Must come before the reset, which may destroy the mutex that lock refers to.
  lock.unlock();
  handover_.reset();
  if (opening_.joinable()) opening_.join();
  if (!backend) {
    logWarning("audio", "no audio device (%s); the game plays on silent", why.c_str());
    return;
  }
  backend_ = std::move(backend);
  // Volumes go first, so the music starts at the loudness asked for.
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
  if (musicWanted_) backend_->playMusic(music_, musicLoops_);
}

void OpeningAudioBackend::update() {
  if (!handover_) return;
  std::unique_lock lock(handover_->mutex);
  if (handover_->returned) takeOver(lock);
}

bool OpeningAudioBackend::opened() {
  update();
  return !handover_;
}

bool OpeningAudioBackend::waitUntilOpened() {
  if (handover_) {
    std::unique_lock lock(handover_->mutex);
    handover_->done.wait(lock, [this] { return handover_->returned; });
    takeOver(lock);
  }
  return backend_ != nullptr;
}

void OpeningAudioBackend::playMusic(const SoundFile& file, bool loop) {
  // Comes before the new wish is stored: otherwise a takeover here would start this music and the
  // call below would start it again.
  update();
  music_ = file;
  musicLoops_ = loop;
  musicWanted_ = true;
  if (backend_) backend_->playMusic(file, loop);
}

void OpeningAudioBackend::stopMusic() {
  update();
  musicWanted_ = false;
  if (backend_) backend_->stopMusic();
}

void OpeningAudioBackend::setMusicVolume(float volume) {
  update();
  musicVolume_ = volume;
  if (backend_) backend_->setMusicVolume(volume);
}

unsigned OpeningAudioBackend::playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) {
  update();
  if (!backend_) return ++idsBeforeOpen_;
  const unsigned id = backend_->playEffect(file, loop, pitch, pan, gain);
  // After 3 dropped effects the backend's id 1 becomes 4, and stopEffect(4) passes on 1. A 0 stays
  // 0 rather than becoming 3, a dropped effect's id.
  return id == 0 ? 0 : id + idsBeforeOpen_;
}

void OpeningAudioBackend::stopEffect(unsigned id) {
  update();
  // An id from before the device opened named an effect that never sounded.
  if (backend_ && id > idsBeforeOpen_) backend_->stopEffect(id - idsBeforeOpen_);
}

void OpeningAudioBackend::stopAllEffects() {
  update();
  if (backend_) backend_->stopAllEffects();
}

void OpeningAudioBackend::setEffectsVolume(float volume) {
  update();
  effectsVolume_ = volume;
  if (backend_) backend_->setEffectsVolume(volume);
}

void OpeningAudioBackend::reset() {
  update();
  // Volumes and the id offset outlast a reset.
  musicWanted_ = false;
  if (backend_) backend_->reset();
}

}  // namespace engine
