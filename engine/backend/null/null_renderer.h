#pragma once

#include "engine/renderer.h"

#include <map>

namespace engine {

// Draws nothing; counts quads so that logic tests and benchmarks can see what was sent.
class NullRenderer : public Renderer {
 public:
  TextureHandle createTexture(const Image&) override { return 0; }
  void destroyTexture(TextureHandle) override {}
  void updateTexture(TextureHandle, const Image&, const TexelRect&) override {}
  void beginFrame(Size) override { quadsThisFrame_ = 0; }
  void drawQuad(const Quad&, TextureHandle, BlendMode) override { ++quadsThisFrame_; }
  void endFrame() override { quadsLastFrame_ = quadsThisFrame_; }
  std::optional<Image> readFrame() override { return std::nullopt; }

  RenderTargetHandle createRenderTarget(int width, int height) override;
  void destroyRenderTarget(RenderTargetHandle target) override { targets_.erase(target); }
  void beginRenderTarget(RenderTargetHandle, Size) override {}
  void endRenderTarget() override {}
  // Nothing is drawn here, so a target reads back fully transparent.
  std::optional<Image> readRenderTarget(RenderTargetHandle target) override;

  int quadsLastFrame() const { return quadsLastFrame_; }

 private:
  int quadsThisFrame_ = 0;
  int quadsLastFrame_ = 0;
  RenderTargetHandle nextTarget_ = 1;
  std::map<RenderTargetHandle, std::pair<int, int>> targets_;
};

}  // namespace engine
