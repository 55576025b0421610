#pragma once

#include <cstdint>

namespace engine {

// An opaque colour, 0..255 per channel; used as a node's tint.
struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  constexpr bool operator==(const Color3B&) const = default;

  static constexpr Color3B white() { return {255, 255, 255}; }
};

// A colour with alpha, 0..255 per channel (straight, not premultiplied).
struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

// A colour with alpha as floats 0..1, as particle descriptions store them.
struct Color4F {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
};

}  // namespace engine
