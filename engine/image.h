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

// Decodes a PNG or JPEG file; on failure returns nothing and sets `error` (if given).
std::optional<Image> decodeImageFile(const std::string& path, std::string* error);
// Decodes a PNG or TIFF held in memory; on failure returns nothing and sets `error`.
std::optional<Image> decodeImageMemory(const std::uint8_t* data, std::size_t size, std::string* error);
// Writes `image` as a PNG with alpha; returns false and sets `error` when the file cannot be written.
bool encodePngFile(const Image& image, const std::string& path, std::string* error);

}  // namespace engine
