// Reading pixels back: the last frame, and a render target with its exact alpha.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// engine::Image's byte order (R, G, B, A in memory).
constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_ABGR8888;
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Reads the top-left `width` x `height` pixels of the current target as RGBA, rows from the top.
std::optional<Image> readPixels(SDL_Renderer* renderer, int width, int height) {
  Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  const SDL_Rect rect{0, 0, width, height};
  if (SDL_RenderReadPixels(renderer, &rect, kImageFormat, image.rgba.data(), width * 4) != 0) {
    logError("render", "cannot read pixels back: %s", SDL_GetError());
    return std::nullopt;
  }
  return image;
}

}  // namespace

std::optional<Image> SdlRenderer::readFrame() {
  std::optional<Image> image;
  drawPending();
  // Headless, and a window drawn in software that has not been resized since, hold the last
  // frame in their own pixels.
  SDL_Surface* held = isHeadless() ? surface_.get() : nullptr;
  if (!isHeadless() && software_ && lastSurface_ != nullptr && frameSurface() == lastSurface_) held = lastSurface_;
  if (held != nullptr) {
    SDL_RenderFlush(renderer_.get());
    SDL_Surface* surface = held;
    image =
        Image{surface->w, surface->h, std::vector<std::uint8_t>(static_cast<std::size_t>(surface->w) * surface->h * 4)};
    SDL_LockSurface(surface);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch, kImageFormat,
                      image->rgba.data(), surface->w * 4);
    SDL_UnlockSurface(surface);
  } else {
    // What was shown is gone after the present; draw the same quads again off-screen.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    if (width <= 0 || height <= 0) return std::nullopt;
    sdl::TexturePtr scratch(SDL_CreateTexture(renderer_.get(), kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!scratch) {
      logError("render", "cannot read the frame back: %s", SDL_GetError());
      return std::nullopt;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    const Letterbox savedBox = box_;
    const int savedWidth = outputWidth_, savedHeight = outputHeight_;
    SDL_SetRenderTarget(renderer_.get(), scratch.get());
    outputWidth_ = width;
    outputHeight_ = height;
    startPass(lastVisibleSize_, true);
    const bool wasRecording = recording_, wasDiscarding = discarding_;
    SDL_Texture* const wasCoverage = coverage_;
    recording_ = false;
    discarding_ = false;
    coverage_ = nullptr;
    const DrawCounts counts = counts_;
    drawList(lastFrameQuads_);
    counts_ = counts;
    recording_ = wasRecording;
    discarding_ = wasDiscarding;
    coverage_ = wasCoverage;
    image = readPixels(renderer_.get(), width, height);
    SDL_SetRenderTarget(renderer_.get(), previous);
    outputWidth_ = savedWidth;
    outputHeight_ = savedHeight;
    box_ = savedBox;
    applyClip();
  }
  // The screen has no alpha; blending leaves rounding crumbs in the channel, so drop them.
  if (image) {
    std::uint8_t* const bytes = image->rgba.data();
    const std::size_t size = image->rgba.size();
    for (std::size_t i = 3; i < size; i += 4) bytes[i] = 255;
  }
  return image;
}

std::optional<Image> SdlRenderer::readRenderTarget(RenderTargetHandle target) {
  const auto it = targets_.find(target);
  if (it == targets_.end()) return std::nullopt;
  drawPending();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
  SDL_SetRenderTarget(renderer_.get(), it->second.texture.get());
  std::optional<Image> image = readPixels(renderer_.get(), it->second.width, it->second.height);
  std::optional<Image> coverage;
  if (image && it->second.coverage) {
    SDL_SetRenderTarget(renderer_.get(), it->second.coverage.get());
    coverage = readPixels(renderer_.get(), it->second.width, it->second.height);
    if (!coverage) image.reset();
  }
  SDL_SetRenderTarget(renderer_.get(), previous);
  applyClip();
  if (!image) return std::nullopt;
  // The exact alpha, where the software blitter's own is rounded.
  if (coverage) {
    for (std::size_t i = 3; i < image->rgba.size(); i += 4) {
      image->rgba[i] = static_cast<std::uint8_t>(255 - coverage->rgba[i - 3]);
    }
  }
  // Blending straight-alpha quads onto a target that starts transparent black leaves colour
  // multiplied by alpha (SDL's blend mode is src*a + dst*(1-a) for colour, src_a + dst_a*(1-a)
  // for alpha). Divide it back out so the image is straight alpha like every other Image.
  for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
    const unsigned alpha = image->rgba[i + 3];
    if (alpha == 0 || alpha == 255) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      const unsigned value = (image->rgba[i + c] * 255u + alpha / 2) / alpha;
      image->rgba[i + c] = static_cast<std::uint8_t>(std::min(value, 255u));
    }
  }
  return image;
}

}  // namespace engine
