/*
 * Chooses between 1x and 2x art for a screen and spells the 2x file's name.
 */
#include "engine/texture_density.h"

namespace engine {

int artDensityFor(float pixelsPerPoint) { return pixelsPerPoint > kSharpArtFrom ? 2 : 1; }

std::string sharpFileName(const std::string& name) {
  constexpr const char* kSuffix = "@2x";
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  // The dot must lie in the last path part and not open it: "a.b/car" and "dir/.png" both give "".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == 0 ||
      (slash != std::string::npos && dot == slash + 1)) {
    return {};
  }
  const std::string stem = name.substr(0, dot);
  if (stem.ends_with(kSuffix)) return {};
  return stem + kSuffix + name.substr(dot);
}

}  // namespace engine
