/*
 * Tracks only the sizes of render targets, so that reading one back gives a blank image of the
 * right dimensions.
 */
#include "engine/backend/null/null_renderer.h"

namespace engine {

RenderTargetHandle NullRenderer::createRenderTarget(int width, int height) {
  // Handles start at 1, so 0 can only mean failure.
  if (width <= 0 || height <= 0) return 0;
  const RenderTargetHandle handle = nextTarget_++;
  targets_[handle] = {width, height};
  return handle;
}

std::optional<Image> NullRenderer::readRenderTarget(RenderTargetHandle target) {
  const auto it = targets_.find(target);
  if (it == targets_.end()) return std::nullopt;
  const auto [width, height] = it->second;
  // Four bytes per pixel: a 2 by 3 target yields 24 zeros.
  return Image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
}

}  // namespace engine
