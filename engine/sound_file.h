#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The checks a sound file passes before any decoder sees it. Effects are decoded whole on the
// main thread, so their size and length are bounded; music is streamed, so only its size is.
namespace engine {

// Most bytes an effect file may hold; the game's are about 33 KB.
inline constexpr std::size_t kMaxEffectBytes = 4u * 1024u * 1024u;
// Longest an effect may play, in seconds: decoded whole, a minute of CD-quality sound is 10 MB.
inline constexpr double kMaxEffectSeconds = 60.0;
// Most bytes a music file may hold.
inline constexpr std::size_t kMaxMusicBytes = 32u * 1024u * 1024u;

// Seconds of sound in an MP3 (its frames walked, as a decoder finds them, without decoding)
// or a WAV (from its header); nothing for another format, an MP3 of free bitrate, or data in
// which no sound is found.
std::optional<double> soundSeconds(const std::uint8_t* data, std::size_t size);

// The bytes of the sound file at `path` for a decoder, read through the director's asset
// reader (which refuses a pipe, a device or a folder at once): at most `maxBytes`, and, when `maxSeconds` is
// above 0, an MP3 or WAV at most that long. Nothing, with `error` set, when any check fails or
// `path` is empty (a sound not among the assets).
std::optional<std::vector<std::uint8_t>> readSoundFile(const std::string& path, std::size_t maxBytes,
                                                       double maxSeconds, std::string* error);

}  // namespace engine
