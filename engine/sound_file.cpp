/*
 * Reads a sound asset whole into memory, refusing it when it is over a byte limit or a
 * playing-time limit. The time comes from the file's structure without decoding any audio: a WAV's
 * data length over its byte rate, or else the summed durations of the MPEG audio frames. A sound
 * whose time cannot be worked out is not refused for its length.
 */
#include "engine/sound_file.h"

#include <array>
#include <cstring>
#include <memory>

#include "engine/asset_reader.h"
#include "engine/director.h"

namespace engine {
namespace {

bool failWith(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

std::uint32_t littleEndian32(const std::uint8_t* p) {
  // Each byte is widened before its shift, because a byte promoted to int could overflow at 24
  // bits.
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

// The first byte past an ID3v2 tag at the start, or 0.
std::size_t pastId3Tag(const std::uint8_t* data, std::size_t size) {
  if (size < 10 || std::memcmp(data, "ID3", 3) != 0) return 0;
  // The tag's size holds seven bits per byte and leaves out the ten-byte header and footer: bytes
  // 0, 0, 2, 1 mean 257, so the audio starts at 267, or 277 with a footer. A result past the end
  // of the data just leaves mp3Seconds nothing to walk.
  const std::size_t body = (std::size_t{data[6]} & 0x7F) << 21 | (std::size_t{data[7]} & 0x7F) << 14 |
                           (std::size_t{data[8]} & 0x7F) << 7 | (std::size_t{data[9]} & 0x7F);
  const bool footer = (data[5] & 0x10) != 0;
  return 10 + body + (footer ? 10 : 0);
}

// kbit/s by [MPEG-1?][layer 1..3][index]; 0 is free format, and index 15 is no frame.
constexpr std::array<std::array<std::array<int, 16>, 3>, 2> kBitrates = {{
    {{{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}},
    {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}}},
}};
constexpr std::array<int, 3> kMpeg1Rates = {44100, 48000, 32000};

// A free-format frame has only its rate and flag set; `bytes` and `samples` stay 0.
struct Mp3Frame {
  std::size_t bytes = 0;
  int samples = 0;
  int rate = 0;
  bool freeFormat = false;
};

// The frame whose header starts at `p`, or nothing when these four bytes are no frame header.
std::optional<Mp3Frame> mp3Frame(const std::uint8_t* p) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (p[1] >> 3) & 3;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
  const int layerBits = (p[1] >> 1) & 3;  // 1 layer III, 2 layer II, 3 layer I
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  // These reserved values must go before the lookups: rate index 3 or a layer of 4 would read past
  // the tables.
  if (version == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
  const int layer = 4 - layerBits;
  const bool mpeg1 = version == 3;
  Mp3Frame frame;
  // MPEG-2 halves the MPEG-1 rate and MPEG-2.5 quarters it: 44100, 22050, 11025.
  frame.rate = kMpeg1Rates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
  if (bitrateIndex == 0) {
    frame.freeFormat = true;
    return frame;
  }
  const int bitrate = kBitrates[mpeg1 ? 1 : 0][layer - 1][bitrateIndex] * 1000;
  const int padding = (p[2] >> 1) & 1;
  if (layer == 1) {
    frame.samples = 384;
    frame.bytes = static_cast<std::size_t>((12 * bitrate / frame.rate + padding) * 4);
  } else {
    frame.samples = layer == 3 && !mpeg1 ? 576 : 1152;
    // At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 rounds down to 417 bytes, or 418 with
    // padding.
    frame.bytes = static_cast<std::size_t>(frame.samples / 8 * bitrate / frame.rate + padding);
  }
  return frame;
}

std::optional<double> mp3Seconds(const std::uint8_t* data, std::size_t size) {
  double seconds = 0.0;
  bool found = false;
  for (std::size_t at = pastId3Tag(data, size); at + 4 <= size;) {
    const std::optional<Mp3Frame> frame = mp3Frame(data + at);
    if (!frame || frame->bytes == 0) {
      // A free-format stream cannot be walked; anything else the decoder skips byte by byte.
      if (frame && frame->freeFormat) return std::nullopt;
      ++at;
      continue;
    }
    seconds += static_cast<double>(frame->samples) / frame->rate;
    found = true;
    // Jumps to where the next header should be, so audio bytes inside a frame are not mistaken for
    // one.
    at += frame->bytes;
  }
  return found ? std::optional<double>(seconds) : std::nullopt;
}

std::optional<double> wavSeconds(const std::uint8_t* data, std::size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return std::nullopt;
  std::uint32_t bytesPerSecond = 0;
  for (std::size_t at = 12; at + 8 <= size;) {
    const std::uint32_t length = littleEndian32(data + at + 4);
    if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16 && at + 8 + 16 <= size) {
      // The byte rate lies eight bytes into the chunk's body. At 176400 bytes per second, 352800
      // bytes of data last 2 s.
      bytesPerSecond = littleEndian32(data + at + 8 + 8);
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      // The format chunk has to come before the data; this also keeps the division below from
      // dividing by zero.
      if (bytesPerSecond == 0) return std::nullopt;
      return static_cast<double>(length) / bytesPerSecond;
    }
    // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
    at += 8 + static_cast<std::size_t>(length) + (length & 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> soundSeconds(const std::uint8_t* data, std::size_t size) {
  // A WAV that yields no length also goes on to the MP3 walk.
  if (std::optional<double> wav = wavSeconds(data, size)) return wav;
  return mp3Seconds(data, size);
}

std::optional<std::vector<std::uint8_t>> readSoundFile(const std::string& path, std::size_t maxBytes,
                                                       double maxSeconds, std::string* error) {
  if (path.empty()) {
    failWith(error, "not among the assets");
    return std::nullopt;
  }
  // The asset reader opens regular files only, and without waiting on a pipe.
  std::unique_ptr<AssetStream> stream = Director::instance().fileUtils().assetReader().open(path, error);
  if (!stream) return std::nullopt;
  // Checked before reading, so an oversized file is never loaded.
  if (stream->size() > maxBytes) {
    failWith(error, "the sound file is " + std::to_string(stream->size()) + " bytes, over the limit of " +
                        std::to_string(maxBytes));
    return std::nullopt;
  }
  std::optional<std::vector<std::uint8_t>> data = readWholeStream(*stream, maxBytes, error);
  if (!data) return std::nullopt;
  // A limit of zero or less turns the time check off.
  if (maxSeconds > 0.0) {
    if (const std::optional<double> seconds = soundSeconds(data->data(), data->size()); seconds && *seconds > maxSeconds) {
      // The message drops fractions that the comparison keeps, so 30.5 s against a limit of 30
      // reads as 30 over 30.
      failWith(error, "the sound lasts " + std::to_string(static_cast<long long>(*seconds)) +
                          " s, over the limit of " + std::to_string(static_cast<long long>(maxSeconds)) + " s");
      return std::nullopt;
    }
  }
  return data;
}

}  // namespace engine
