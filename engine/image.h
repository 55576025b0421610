#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels: RGBA, 8 bits a channel, straight alpha, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // Returns the pixel at (x, y) counted from the top-left corner.
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Reads and writes image files. The core knows no image format: a platform backend supplies the
// codec (the desktop's through SDL2_image) and installs it with Director::setImageCodec.
class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // Decodes a PNG or JPEG file; on failure returns nothing and sets `error` (if given).
  virtual std::optional<Image> decodeFile(const std::string& path, std::string* error) = 0;
  // Decodes a PNG or TIFF held in memory; on failure returns nothing and sets `error`.
  virtual std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size, std::string* error) = 0;
  // Writes `image` as a PNG with alpha; returns false and sets `error` when the file cannot be
  // written (a full disk included).
  virtual bool encodePngFile(const Image& image, const std::string& path, std::string* error) = 0;
};

// The same three through the director's codec. Without one installed they fail, with the error
// "no image codec is installed".
std::optional<Image> decodeImageFile(const std::string& path, std::string* error);
std::optional<Image> decodeImageMemory(const std::uint8_t* data, std::size_t size, std::string* error);
bool encodePngFile(const Image& image, const std::string& path, std::string* error);

}  // namespace engine
