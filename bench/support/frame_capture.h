#pragma once

// The quads and images of frames as the engine sends them, caught on a renderer that draws
// nothing, so a floor can hand the same sprites to SDL itself.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/backend/null/null_renderer.h"
#include "engine/director.h"
#include "engine/image.h"

namespace bench_support {

// One quad as the scene graph gave it.
struct DrawnQuad {
  engine::Quad quad;
  engine::TextureHandle texture;
  engine::BlendMode blend;
};
using DrawnFrame = std::vector<DrawnQuad>;

// Keeps the images and quads it is given.
class CaptureRenderer : public engine::NullRenderer {
 public:
  engine::TextureHandle createTexture(const engine::Image& image) override {
    images[next_] = image;
    return next_++;
  }
  // Frames caught earlier may still name it: the image stays.
  void destroyTexture(engine::TextureHandle) override {}
  // A reworked image (a masked sprite's) is kept as it stands now.
  void updateTexture(engine::TextureHandle texture, const engine::Image& image, const engine::TexelRect&) override {
    images[texture] = image;
  }
  void beginFrame(engine::Size size) override {
    NullRenderer::beginFrame(size);
    quads.clear();
  }
  void drawQuad(const engine::Quad& quad, engine::TextureHandle texture, engine::BlendMode blend) override {
    NullRenderer::drawQuad(quad, texture, blend);
    quads.push_back({quad, texture, blend});
  }

  std::map<engine::TextureHandle, engine::Image> images;
  DrawnFrame quads;

 private:
  engine::TextureHandle next_ = 1;
};

// Frames in a row and every image they draw, by the handle the quads name.
struct CapturedFrames {
  std::map<engine::TextureHandle, engine::Image> images;
  std::vector<DrawnFrame> frames;
};

// Builds the scene with `build` (which steps it to the moment wanted) on a capture renderer and
// keeps the next `count` frames, each one step of `dt` after `beforeStep` (if any). Leaves the director reset, on the
// null renderer.
inline CapturedFrames captureFrames(const std::function<void()>& build, int count, double dt,
                                    const std::function<void()>& beforeStep = {}) {
  engine::Director& director = engine::Director::instance();
  auto capture = std::make_unique<CaptureRenderer>();
  CaptureRenderer* raw = capture.get();
  director.setRenderer(std::move(capture));
  build();
  CapturedFrames captured;
  for (int i = 0; i < count; ++i) {
    if (beforeStep) beforeStep();
    director.step(dt);
    captured.frames.push_back(raw->quads);
  }
  captured.images = raw->images;
  director.reset();
  director.setRenderer(nullptr);
  return captured;
}

}  // namespace bench_support
