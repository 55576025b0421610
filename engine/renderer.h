#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/image.h"
#include "engine/image_coverage.h"

namespace engine {

enum class BlendMode {
  Alpha,          // straight alpha: src * a + dst * (1 - a)
  Additive,       // src * a + dst
  Premultiplied,  // src + dst * (1 - a)
};

// A backend texture; 0 means "no texture": the quad is filled with its vertex colour.
using TextureHandle = std::uint32_t;
// A backend off-screen image; 0 means none.
using RenderTargetHandle = std::uint32_t;

struct Vertex {
  Vec2 position;   // points of the visible size, origin bottom-left, y up
  Color4B color;   // tint and opacity, multiplied with the texel
  float u = 0.0f;  // texture coordinates, 0..1 from the image's top-left
  float v = 0.0f;
};

// A rectangle of whole texels, counted from the image's top-left.
struct TexelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Corners in order bottom-left, bottom-right, top-right, top-left.
struct Quad {
  Vertex corners[4];
};

// What the scene graph draws through. Calls come in frames (beginFrame .. endFrame) and,
// between frames, in render-target passes (beginRenderTarget .. endRenderTarget).
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Uploads an image; returns 0 when this backend keeps no pixels.
  virtual TextureHandle createTexture(const Image& image) = 0;
  // As createTexture, with `coverage` measured already from these very pixels (by the image
  // prefetch, off the game's thread), so a backend that trims quads by it need not measure.
  virtual TextureHandle createMeasuredTexture(const Image& image, const ImageCoverage& /*coverage*/) {
    return createTexture(image);
  }
  virtual void destroyTexture(TextureHandle texture) = 0;
  // Replaces the texels of `texture` inside `rect` with those of `image` at the same place;
  // `image` has the texture's size. Texels that were clear (alpha 0) when the texture was made
  // must stay clear: the backend may keep what it learnt of the image's clear parts. Quads
  // given before the call draw with the old texels.
  virtual void updateTexture(TextureHandle texture, const Image& image, const TexelRect& rect) = 0;

  // Starts a frame in which points of `visibleSize` fill the output; clears to black.
  virtual void beginFrame(Size visibleSize) = 0;
  // Queues one quad; quads are drawn in the order given. A backend may leave out quads that a
  // later quad of the same pass hides entirely and draw opaque ones without blending, as long
  // as the pixels come out the same.
  virtual void drawQuad(const Quad& quad, TextureHandle texture, BlendMode blend) = 0;
  // Quads given between beginBackdrop and endBackdrop may draw on the whole output, beyond the
  // picture of the visible size (a scene's world continued on a screen of another shape); all
  // others are clipped to the picture. Render-target passes clip every quad to their picture.
  // A backend that draws nothing ignores them.
  virtual void beginBackdrop() {}
  virtual void endBackdrop() {}
  // Quads given from beginKeptPicture to endKeptPicture, over what came before them, make a
  // picture that changes little from frame to frame (a car under its dirt): a backend may keep
  // what the frame shows there and draw again only the quads that changed, from the lowest
  // one up. The pixels come out the same. One kept picture a frame; an end with no begin, and a
  // second picture, are ignored.
  virtual void beginKeptPicture() {}
  virtual void endKeptPicture() {}
  // Finishes the frame and shows it (window) or keeps it for readFrame (headless).
  virtual void endFrame() = 0;
  // Returns the pixels of the last finished frame, or nothing when this backend draws nothing.
  virtual std::optional<Image> readFrame() = 0;

  // Makes a transparent off-screen image of w x h pixels; 0 on failure.
  virtual RenderTargetHandle createRenderTarget(int width, int height) = 0;
  virtual void destroyRenderTarget(RenderTargetHandle target) = 0;
  // Directs drawing into `target`, without clearing it; `visibleSize` points map onto its pixels.
  virtual void beginRenderTarget(RenderTargetHandle target, Size visibleSize) = 0;
  virtual void endRenderTarget() = 0;
  // Returns the target's pixels, or a transparent image of its size when this backend draws nothing.
  virtual std::optional<Image> readRenderTarget(RenderTargetHandle target) = 0;
};

}  // namespace engine
