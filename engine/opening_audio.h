#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio.h"

namespace engine {

// Opens a sound device and what plays through it; null, with the reason in `why`, when none
// opens. It may take as long as the device does to answer, for ever for one that never does.
using AudioOpener = std::function<std::unique_ptr<AudioBackend>(std::string* why)>;

// Plays silently while its backend opens on a thread of its own, then through that backend: a
// sound server or device that does not answer must not keep the first frame from showing.
// Effects asked for while it opens are dropped (they are short and belong to their moment);
// the music asked for last and both volumes are handed on once it opens. A device that does
// not open leaves the game silent after one warning line. Ids are the game's own: one for
// every effect asked for, dropped or not, so a run's ids do not depend on how soon the device
// answered. Where there are no threads (a page without shared memory) it opens at once.
class OpeningAudioBackend : public AudioBackend {
 public:
  explicit OpeningAudioBackend(AudioOpener open);
  // An opener still waiting for its device is left to it (and whatever it opens is closed on
  // its thread): the game does not wait for a device it never heard from.
  ~OpeningAudioBackend() override;
  OpeningAudioBackend(const OpeningAudioBackend&) = delete;
  OpeningAudioBackend& operator=(const OpeningAudioBackend&) = delete;

  void playMusic(const SoundFile& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  unsigned playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  void reset() override;
  // Takes over the backend once it has opened (or says once that none did); never waits.
  void update() override;

  // True once the opener has returned, whether a backend opened or not. Never waits.
  bool opened();
  // Waits until the opener has returned and takes over what it opened; whether a backend plays.
  // For tools and tests that must hear everything: the game itself never waits for it.
  bool waitUntilOpened();
  // The backend that plays, once it opened; null before and when none opened.
  AudioBackend* playing() const { return backend_.get(); }

 private:
  // What the opening thread hands over, shared with it, so that it can finish after we are gone.
  struct Handover {
    std::mutex mutex;
    std::condition_variable done;
    bool returned = false;
    bool abandoned = false;
    std::unique_ptr<AudioBackend> backend;
    std::string why;
  };
  static void openOn(const std::shared_ptr<Handover>& handover, const AudioOpener& open);
  // Takes what the opener returned; the caller holds the handover's lock and it has returned.
  void takeOver(std::unique_lock<std::mutex>& lock);

  std::shared_ptr<Handover> handover_;  // null once taken over
  std::thread opening_;
  std::unique_ptr<AudioBackend> backend_;
  // What the game asked for meanwhile, handed on once the backend opens.
  SoundFile music_;
  bool musicLoops_ = false;
  bool musicWanted_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  // Ids handed out before the backend opened; the backend's own ids count on from there.
  unsigned idsBeforeOpen_ = 0;
};

}  // namespace engine
