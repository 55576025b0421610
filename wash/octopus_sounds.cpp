/*
 * Keeps the id and start time of what it plays; both public calls first prune old entries, so
 * ended sounds don't pile up.
 */
#include "wash/octopus_sounds.h"

#include <algorithm>

#include "engine/director.h"
#include "shell/sound.h"

void OctopusSounds::play(const char* file) {
  const double now = engine::Director::instance().gameTime();
  forgetEnded(now);
  const unsigned id = shell::playSoundEffect(file);
  if (id != 0) played_.push_back({id, now});
}

void OctopusSounds::stopAll() {
  engine::Director& director = engine::Director::instance();
  forgetEnded(director.gameTime());
  for (const Played& sound : played_) director.audio().stopEffect(sound.id);
  played_.clear();
}

void OctopusSounds::forgetEnded(double now) {
  // With the limit at 1.0, a sound started at 5.0 is dropped from 6.0 on.
  std::erase_if(played_, [now](const Played& sound) { return now - sound.startedAt >= kLongestSeconds; });
}
