#pragma once

// The sound rule every scene follows: effects play only while MUSIC is 1, with pitch 1.0,
// pan 0.0 and gain 1.0, and without looping unless a wash tool asks for its loop.
namespace shell {

inline constexpr const char* kBackgroundMusic = "bgmusic.mp3";

// Plays `file` once while sound is on; returns its effect id, 0 when sound is off.
unsigned playSoundEffect(const char* file);
// Plays `file` looped while sound is on (the wash tools); returns its id, 0 when sound is off.
unsigned playLoopingSoundEffect(const char* file);
// Starts "bgmusic.mp3" looped while sound is on; does nothing while it is off.
void playBackgroundMusic();
// Turns sound off: the music goes to volume 0 but keeps playing, and MUSIC becomes 0.
void turnSoundOff();
// Turns sound on at `musicVolume` (1.0 in the menu, 0.1 in the car wash); MUSIC becomes 1.
void turnSoundOn(float musicVolume);

}  // namespace shell
