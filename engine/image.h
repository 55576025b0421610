#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_reader.h"
#include "engine/atomic_file.h"

namespace engine {

// Decoded pixels: RGBA, 8 bits a channel, straight alpha, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // Returns the pixel at (x, y) counted from the top-left corner.
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The largest image the game decodes: no side past 4096 pixels and at most 64 MiB of RGBA.
// A file or a particle description can promise far more in a few bytes of header.
inline constexpr std::int64_t kMaxImageSide = 4096;
inline constexpr std::int64_t kMaxImageBytes = 64ll * 1024 * 1024;

// "" when an image of `width` x `height` pixels may be decoded, else why not; an image without
// pixels is refused too.
std::string checkImageSize(std::int64_t width, std::int64_t height);

// Reads and writes image files. The core decodes no image format: a platform backend supplies
// the codec (the desktop's through SDL2_image) and installs it with Director::setImageCodec.
class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // Decodes a PNG, JPEG or TIFF file opened by an AssetReader; on failure returns nothing and
  // sets `error` (if given). An image that checkImageSize refuses is refused from its header,
  // before any pixel is decoded.
  virtual std::optional<Image> decodeStream(AssetStream& stream, std::string* error) = 0;
  // Decodes a PNG or TIFF held in memory, with the same limit; on failure returns nothing and
  // sets `error`.
  virtual std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size, std::string* error) = 0;
  // Writes `image` as a PNG with alpha; returns false and sets `error` when the file cannot be
  // written (a full disk included). A failed write leaves a file already at `path` as it was. A
  // `path` that is not a regular file is refused, and so is a link there unless `link` is Follow
  // (see writeFileAtomically).
  virtual bool encodePngFile(const Image& image, const std::string& path, std::string* error, FinalLink link) = 0;
  // Writes `image` as a PNG with alpha under the first of `paths` at which nothing stands, never
  // replacing anything (see writeNewFile); returns the attempt whose name it took, or -1 and sets
  // `error`.
  virtual int encodePngNewFile(const Image& image, const NewFilePaths& paths, std::string* error) = 0;
  // Called on a thread of our own that decoded, before it ends: frees what the codec keeps for
  // each thread.
  virtual void releaseThread() {}
};

// The same three through the director's codec, decodeImageFile reading `path` through the
// director's asset reader. Without a codec installed they fail, with the error "no image codec
// is installed". Whatever the codec, an image over the limit is never returned.
std::optional<Image> decodeImageFile(const std::string& path, std::string* error);
std::optional<Image> decodeImageMemory(const std::uint8_t* data, std::size_t size, std::string* error);
bool encodePngFile(const Image& image, const std::string& path, std::string* error,
                   FinalLink link = FinalLink::Follow);
int encodePngNewFile(const Image& image, const NewFilePaths& paths, std::string* error);

}  // namespace engine
