#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Most scans a JPEG may have: a progressive image has about ten, and each costs the decoder a
// pass over the whole picture.
inline constexpr int kMaxJpegScans = 100;
// Most chunks a PNG may have: an image within the size limit, in the usual 8 KiB data chunks,
// has under ten thousand.
inline constexpr std::uint32_t kMaxPngChunks = 100000;

// The image formats whose headers we read. Unknown: a signature of none of them.
enum class ImageFormat { Unknown, Png, Jpeg, Tiff };

// What an image says of itself before its pixels: enough to refuse it before a decoder
// allocates anything.
struct ImageHeader {
  ImageFormat format = ImageFormat::Unknown;
  std::uint32_t width = 0;  // pixels
  std::uint32_t height = 0;
};

// Copies `count` bytes from `offset` of an image into `out`; false when the image ends first
// or cannot be read.
using ImageByteReader = std::function<bool(std::uint64_t offset, std::uint8_t* out, std::size_t count)>;

// Reads the format from the signature and the pixel size from the PNG IHDR chunk, the JPEG frame
// header (SOF) or the first TIFF directory, as the decoders read them. A PNG's chunks are walked
// up to IEND as well: each must lie whole within the data, as its decoder never checks, and have
// a type of four letters, at most kMaxPngChunks of them. A JPEG's segments are walked to the
// end, refusing more than kMaxJpegScans scans and CMYK colours. An
// unknown signature gives format Unknown (no error); a known format whose header is damaged or
// cut short, or a PNG with a chunk past the end, gives nothing and sets `error` (if given).
std::optional<ImageHeader> readImageHeader(const ImageByteReader& read, std::string* error);
// The same over `size` bytes at `data`.
std::optional<ImageHeader> readImageHeader(const std::uint8_t* data, std::size_t size, std::string* error);

}  // namespace engine
