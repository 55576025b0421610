#include "wash/loop_sound.h"

#include "engine/director.h"
#include "shell/globals.h"
#include "shell/sound.h"

bool LoopSound::start(const char* file) {
  if (MUSIC != 1 || loopPlaying != 0) return false;
  loopPlaying = 1;
  loopId = shell::playLoopingSoundEffect(file);
  return true;
}

bool LoopSound::stop() {
  if (loopPlaying != 1) return false;
  loopPlaying = 0;
  engine::Director::instance().audio().stopEffect(loopId);
  return true;
}
