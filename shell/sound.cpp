/*
 * Gates effects and the start of the music on MUSIC, read afresh at each call.
 */
#include "shell/sound.h"

#include "engine/director.h"
#include "shell/globals.h"

namespace shell {
namespace {
engine::Audio& audio() { return engine::Director::instance().audio(); }
}  // namespace

unsigned playSoundEffect(const char* file) {
  if (MUSIC != 1) return 0;
  return audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

unsigned playLoopingSoundEffect(const char* file) {
  if (MUSIC != 1) return 0;
  return audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

void playBackgroundMusic() {
  if (MUSIC == 1) audio().playBackgroundMusic(kBackgroundMusic, true);
}

void turnSoundOff() {
  audio().setBackgroundMusicVolume(0.0f);
  MUSIC = 0;
}

void turnSoundOn(float musicVolume) {
  // This sets the volume and starts nothing: music that playBackgroundMusic skipped while MUSIC
  // was 0 needs another call to it.
  audio().setBackgroundMusicVolume(musicVolume);
  MUSIC = 1;
}

}  // namespace shell
