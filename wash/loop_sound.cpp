/*
 * Gates one looped effect through loopPlaying, so that repeated calls on every move start or stop
 * it just once; follow turns the rule and the probe's place into at most one such call.
 */
#include "wash/loop_sound.h"

#include "engine/director.h"
#include "shell/globals.h"
#include "shell/sound.h"

bool LoopSound::start(const char* file) {
  if (MUSIC != 1 || loopPlaying != 0 || file == nullptr) return false;
  loopPlaying = 1;
  loopId = shell::playLoopingSoundEffect(file);
  return true;
}

bool LoopSound::stop() {
  // MUSIC is not asked here, so a loop begun before sound was switched off can still be stopped.
  if (loopPlaying != 1) return false;
  loopPlaying = 0;
  engine::Director::instance().audio().stopEffect(loopId);
  return true;
}

LoopSound::Change LoopSound::follow(wash::SoundRule rule, const char* file, bool overCar) {
  using wash::SoundRule;
  bool wanted = false;
  switch (rule) {
    case SoundRule::None:
      return Change::None;
    case SoundRule::StartOnly:
      return overCar && start(file) ? Change::Started : Change::None;
    case SoundRule::StartAndStop:
      wanted = overCar;
      break;
    case SoundRule::WhileSoundOn:
      wanted = MUSIC == 1;
      break;
  }
  if (wanted) return start(file) ? Change::Started : Change::None;
  return stop() ? Change::Stopped : Change::None;
}
