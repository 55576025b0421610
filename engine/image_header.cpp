#include "engine/image_header.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint16_t bigEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::optional<ImageHeader> fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return std::nullopt;
}

// A chunk type as a person reads it; types are four ASCII letters, anything else shows as '?'.
std::string chunkName(const std::uint8_t* type) {
  std::string name;
  for (int i = 0; i < 4; ++i) name += std::isalpha(type[i]) != 0 ? static_cast<char>(type[i]) : '?';
  return name;
}

// PNG caps a chunk length at 2^31 - 1.
constexpr std::uint32_t kMaxPngChunkLength = 0x7FFFFFFF;

// A chunk type is four ASCII letters; anything else is no PNG (zeros, say, 12 bytes a chunk).
bool isChunkType(const std::uint8_t* type) {
  return std::all_of(type, type + 4, [](std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Walks the chunks from IHDR up to IEND and checks that each lies whole within the
// data. The decoder takes a chunk's length on trust: SDL_image ignores a read that comes up short,
// and libpng then works through a stale buffer, one chunk claiming a gigabyte after another, for
// good. With every length checked here, no read of the decoder can reach past the end.
std::optional<ImageHeader> walkPngChunks(const ImageByteReader& read, std::uint64_t at, ImageHeader header,
                                         std::string* error) {
  for (std::uint32_t chunks = 0;; ++chunks) {
    if (chunks > kMaxPngChunks) return fail(error, "PNG has over " + std::to_string(kMaxPngChunks) + " chunks");
    std::uint8_t chunk[8];  // length, type
    if (!read(at, chunk, sizeof chunk)) return fail(error, "PNG is cut short before its IEND chunk");
    const std::uint32_t length = bigEndian32(chunk);
    if (length > kMaxPngChunkLength) return fail(error, "PNG has a chunk length over 2^31 - 1");
    if (!isChunkType(chunk + 4)) return fail(error, "PNG has a chunk whose type is not four letters");
    // The chunk's data and its CRC must be there: reading its last byte shows it.
    const std::uint64_t end = at + 8 + length + 4;
    std::uint8_t last = 0;
    if (!read(end - 1, &last, 1)) {
      return fail(error, "PNG is cut short: its " + chunkName(chunk + 4) + " chunk of " + std::to_string(length) +
                             " bytes runs past the end of the data");
    }
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) return header;
    at = end;
  }
}

std::optional<ImageHeader> readPng(const ImageByteReader& read, std::string* error) {
  // The decoder insists on IHDR as the first chunk, so the size is always at the same place.
  std::uint8_t chunk[16];
  if (!read(kPngSignature.size(), chunk, sizeof chunk)) return fail(error, "PNG header is cut short");
  if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) {
    return fail(error, "PNG does not start with its IHDR header");
  }
  const ImageHeader header{ImageFormat::Png, bigEndian32(chunk + 8), bigEndian32(chunk + 12)};
  return walkPngChunks(read, kPngSignature.size(), header, error);
}

// Frame headers of every coding process: C0..CF but C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning).
bool isFrameMarker(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The offset of the marker that ends the entropy-coded data from `at` (a 0xFF that is neither
// a stuffed zero nor a restart marker), or nothing when the data ends first. Read a block at a
// time: the data is most of the file.
std::optional<std::uint64_t> endOfEntropyData(const ImageByteReader& read, std::uint64_t at) {
  std::uint8_t block[4096];
  bool afterFF = false;
  for (;;) {
    std::size_t got = sizeof block;
    while (got > 0 && !read(at, block, got)) got /= 2;
    if (got == 0) return std::nullopt;
    for (std::size_t i = 0; i < got; ++i) {
      const std::uint8_t byte = block[i];
      if (afterFF && byte != 0x00 && byte != 0xFF && !(byte >= 0xD0 && byte <= 0xD7)) return at + i - 1;
      afterFF = byte == 0xFF;
    }
    at += got;
  }
}

std::optional<ImageHeader> readJpeg(const ImageByteReader& read, std::string* error) {
  constexpr const char* kCut = "JPEG is cut short before its frame header";
  std::optional<ImageHeader> header;
  int scans = 0;
  std::uint64_t at = 2;  // past the start-of-image marker
  for (;;) {
    // Like the decoder, skip stray bytes up to the next 0xFF, then the fill bytes after it.
    std::uint8_t byte = 0;
    do {
      if (!read(at++, &byte, 1)) return header ? header : fail(error, kCut);
    } while (byte != 0xFF);
    do {
      if (!read(at++, &byte, 1)) return header ? header : fail(error, kCut);
    } while (byte == 0xFF);
    const std::uint8_t marker = byte;
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 && header) return header;
    if (marker == 0xD8 || marker == 0xD9 || (marker == 0xDA && !header)) return fail(error, "JPEG has no frame header");
    std::uint8_t length[2];
    if (!read(at, length, 2)) return header ? header : fail(error, kCut);
    const std::uint16_t segment = bigEndian16(length);
    if (segment < 2) return fail(error, "JPEG has a segment shorter than its length field");
    if (isFrameMarker(marker) && !header) {
      std::uint8_t frame[6];  // precision, height, width, components
      if (segment < 2 + sizeof frame || !read(at + 2, frame, sizeof frame)) return fail(error, kCut);
      // Four components are CMYK or YCCK, which the decoder hands over as if they were RGB:
      // an orange sky and a cyan sun.
      if (frame[5] == 4) return fail(error, "JPEG is in CMYK colours, which are not drawn");
      header = ImageHeader{ImageFormat::Jpeg, bigEndian16(frame + 3), bigEndian16(frame + 1)};
    }
    at += segment;
    if (marker == 0xDA) {
      // Each scan of a progressive image costs the decoder a pass over the whole picture.
      if (++scans > kMaxJpegScans) return fail(error, "JPEG has over " + std::to_string(kMaxJpegScans) + " scans");
      const std::optional<std::uint64_t> next = endOfEntropyData(read, at);
      if (!next) return header;  // cut short in its data: the decoder shows what there is
      at = *next;
    }
  }
}

std::optional<ImageHeader> readTiff(const ImageByteReader& read, bool littleEndian, std::string* error) {
  constexpr const char* kCut = "TIFF is cut short before its image size";
  const auto u16 = [littleEndian](const std::uint8_t* p) {
    return littleEndian ? static_cast<std::uint16_t>(p[0] | (p[1] << 8)) : bigEndian16(p);
  };
  const auto u32 = [littleEndian](const std::uint8_t* p) {
    return littleEndian ? (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0]
                        : bigEndian32(p);
  };
  std::uint8_t offset[4];
  if (!read(4, offset, sizeof offset)) return fail(error, kCut);
  const std::uint64_t directory = u32(offset);
  std::uint8_t count[2];
  if (!read(directory, count, sizeof count)) return fail(error, kCut);
  // The decoder reads the first directory only. A size tag given twice counts at its largest.
  ImageHeader header{ImageFormat::Tiff, 0, 0};
  bool hasWidth = false;
  bool hasHeight = false;
  for (std::uint16_t i = 0; i < u16(count); ++i) {
    std::uint8_t entry[12];  // tag, type, count, value
    if (!read(directory + 2 + 12u * i, entry, sizeof entry)) return fail(error, kCut);
    const std::uint16_t tag = u16(entry);
    if (tag != 256 && tag != 257) continue;  // ImageWidth, ImageLength
    const std::uint16_t type = u16(entry + 2);
    if (u32(entry + 4) != 1 || (type != 3 && type != 4)) return fail(error, "TIFF image size is not one number");
    const std::uint32_t value = type == 3 ? u16(entry + 8) : u32(entry + 8);  // SHORT or LONG
    std::uint32_t& side = tag == 256 ? header.width : header.height;
    side = std::max(side, value);
    (tag == 256 ? hasWidth : hasHeight) = true;
  }
  if (!hasWidth || !hasHeight) return fail(error, "TIFF gives no image size");
  return header;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(const ImageByteReader& read, std::string* error) {
  std::uint8_t signature[kPngSignature.size()] = {};
  // A file shorter than a PNG signature may still be a (broken) JPEG or TIFF: read what there is.
  std::size_t have = sizeof signature;
  while (have > 0 && !read(0, signature, have)) --have;
  if (have == sizeof signature && std::equal(kPngSignature.begin(), kPngSignature.end(), signature)) {
    return readPng(read, error);
  }
  if (have >= 3 && signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF) return readJpeg(read, error);
  if (have >= 4 && std::memcmp(signature, "II*\0", 4) == 0) return readTiff(read, true, error);
  if (have >= 4 && std::memcmp(signature, "MM\0*", 4) == 0) return readTiff(read, false, error);
  return ImageHeader{};
}

std::optional<ImageHeader> readImageHeader(const std::uint8_t* data, std::size_t size, std::string* error) {
  return readImageHeader(
      [data, size](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
        if (offset > size || count > size - offset) return false;
        std::memcpy(out, data + offset, count);
        return true;
      },
      error);
}

}  // namespace engine
