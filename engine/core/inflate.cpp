#include "engine/core/inflate.h"

#include <zlib.h>

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

namespace engine {
namespace {

// zlib's window bits: 15 for the largest window, +32 to accept either a zlib or a gzip header.
constexpr int kAutoDetectWindowBits = 15 + 32;
constexpr std::size_t kChunk = 64 * 1024;

// Ends the stream however inflateData leaves.
struct StreamGuard {
  z_stream* stream;
  ~StreamGuard() { inflateEnd(stream); }
};

std::optional<std::vector<std::uint8_t>> fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> inflateData(const std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                                     std::string* error) {
  if (data == nullptr || size == 0) return fail(error, "no compressed data");
  if (size > std::numeric_limits<uInt>::max()) return fail(error, "compressed data too large");

  z_stream stream{};
  if (inflateInit2(&stream, kAutoDetectWindowBits) != Z_OK) return fail(error, "cannot start inflating");
  const StreamGuard guard{&stream};
  // zlib takes a non-const pointer but only reads the input.
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);

  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, kChunk> chunk;
  for (;;) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = chunk.size() - stream.avail_out;
    if (produced > maxSize - out.size()) {
      return fail(error, "inflates past the limit of " + std::to_string(maxSize) + " bytes");
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    switch (status) {
      case Z_STREAM_END:
        return out;
      case Z_OK:
        break;
      case Z_BUF_ERROR:
        // With a fresh output chunk, no progress means the input ran out before the stream ended.
        return fail(error, "compressed data is cut short");
      case Z_NEED_DICT:
        return fail(error, "compressed data needs a preset dictionary");
      case Z_MEM_ERROR:
        return fail(error, "out of memory while inflating");
      default:
        return fail(error, std::string("compressed data is corrupt: ") + (stream.msg != nullptr ? stream.msg : "unknown fault"));
    }
  }
}

}  // namespace engine
