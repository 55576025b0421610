/*
 * Stands in as the game's renderer and forwards its calls to two SDL renderers, so that partial
 * redrawing can be checked against full redrawing. Callers only ever hold handles given out by the
 * partial one; two maps translate them into the other's handles on the way through. Counters kept
 * at the end of each frame tell how often less was drawn, and difference() reads both pictures
 * back for comparison.
 */
#pragma once

// Two headless SDL renderers fed the same calls: one redraws only the rectangles that changed
// since the last frame (as the game draws on a software picture), the other draws every frame
// whole. After each frame the two pictures must be the same, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director.h"
#include "engine/image.h"

namespace testing_support {

class TwinRenderer : public engine::Renderer {
 public:
  // A renderer that could not be made fails the test but does not stop it, and the forwarding
  // methods use both pointers unchecked, so ok() must hold before the first call.
  TwinRenderer(int width, int height) {
    std::string error;
    changes_ = engine::SdlRenderer::createHeadless(width, height, &error);
    whole_ = engine::SdlRenderer::createHeadless(width, height, &error);
    EXPECT_TRUE(changes_ && whole_) << error;
    engine::SdlRenderer::Shortcuts shortcuts;
    shortcuts.damageRegions = false;
    if (whole_) whole_->setShortcuts(shortcuts);
  }
  bool ok() const { return changes_ && whole_; }
  engine::SdlRenderer& changes() { return *changes_; }
  engine::SdlRenderer& whole() { return *whole_; }

  engine::TextureHandle createTexture(const engine::Image& image) override {
    const engine::TextureHandle handle = changes_->createTexture(image);
    // The two renderers number their textures on their own, so the pair is recorded; a failed
    // creation (0) leaves no entry.
    if (handle != 0) textures_[handle] = whole_->createTexture(image);
    return handle;
  }
  void destroyTexture(engine::TextureHandle texture) override {
    changes_->destroyTexture(texture);
    // The twin must be looked up before the entry is erased. An unknown handle reaches the second
    // renderer as 0.
    whole_->destroyTexture(twinOf(textures_, texture));
    textures_.erase(texture);
  }
  void updateTexture(engine::TextureHandle texture, const engine::Image& image,
                     const engine::TexelRect& rect) override {
    changes_->updateTexture(texture, image, rect);
    whole_->updateTexture(twinOf(textures_, texture), image, rect);
  }
  void beginFrame(engine::Size visibleSize) override {
    changes_->beginFrame(visibleSize);
    whole_->beginFrame(visibleSize);
  }
  // With 7 paired to 9, a quad with texture 7 goes to the second renderer with 9; once 7 is
  // destroyed it goes with kStale, and 0 stays 0.
  void drawQuad(const engine::Quad& quad, engine::TextureHandle texture, engine::BlendMode blend) override {
    changes_->drawQuad(quad, texture, blend);
    // A stale handle stays stale in the twin: 0 would draw a solid block.
    whole_->drawQuad(quad, texture == 0 ? 0 : twinOf(textures_, texture, kStale), blend);
  }
  void beginKeptPicture() override {
    changes_->beginKeptPicture();
    whole_->beginKeptPicture();
  }
  void endKeptPicture() override {
    changes_->endKeptPicture();
    whole_->endKeptPicture();
  }
  void endFrame() override {
    changes_->endFrame();
    whole_->endFrame();
    ++frames_;
    // Strictly fewer: 5000 pixels against 76800 counts as drawn in part, equal numbers do not.
    if (changes_->lastFramePixels() < whole_->lastFramePixels()) ++framesDrawnInPart_;
    if (changes_->lastFrameKeptPixels() > 0) ++framesFromKept_;
  }
  // Callers get the partly redrawn picture; only difference() reads the whole one.
  std::optional<engine::Image> readFrame() override { return changes_->readFrame(); }
  engine::RenderTargetHandle createRenderTarget(int width, int height) override {
    const engine::RenderTargetHandle handle = changes_->createRenderTarget(width, height);
    if (handle != 0) targets_[handle] = whole_->createRenderTarget(width, height);
    return handle;
  }
  void destroyRenderTarget(engine::RenderTargetHandle target) override {
    changes_->destroyRenderTarget(target);
    whole_->destroyRenderTarget(twinOf(targets_, target));
    targets_.erase(target);
  }
  void beginRenderTarget(engine::RenderTargetHandle target, engine::Size visibleSize) override {
    changes_->beginRenderTarget(target, visibleSize);
    whole_->beginRenderTarget(twinOf(targets_, target, kStale), visibleSize);
  }
  void endRenderTarget() override {
    changes_->endRenderTarget();
    whole_->endRenderTarget();
  }
  std::optional<engine::Image> readRenderTarget(engine::RenderTargetHandle target) override {
    return changes_->readRenderTarget(target);
  }

  // Empty when the two last frames are the same; else where they first differ.
  std::string difference() {
    const std::optional<engine::Image> a = changes_->readFrame();
    const std::optional<engine::Image> b = whole_->readFrame();
    // A failed read counts as a difference, so it cannot pass for a match.
    if (!a || !b) return "a frame could not be read";
    // The scan below uses the first picture's bounds for both, so the sizes must agree first.
    if (a->width != b->width || a->height != b->height) return "the frames differ in size";
    if (a->rgba == b->rgba) return "";
    // Rows run from y = 0, so with differences at (5, 2) and (1, 3) the one reported is (5, 2).
    for (int y = 0; y < a->height; ++y) {
      for (int x = 0; x < a->width; ++x) {
        const std::uint8_t* p = a->pixel(x, y);
        const std::uint8_t* q = b->pixel(x, y);
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) {
          char text[160];
          std::snprintf(text, sizeof text, "pixel (%d, %d) is %d,%d,%d drawn in part and %d,%d,%d drawn whole", x, y,
                        p[0], p[1], p[2], q[0], q[1], q[2]);
          return text;
        }
      }
    }
    // Reached when the pictures differ only in the fourth byte of some pixels, which the scan
    // leaves out: 10,20,30,255 and 10,20,30,0 count as the same.
    return "";
  }
  long frames() const { return frames_; }
  long framesDrawnInPart() const { return framesDrawnInPart_; }
  // Frames drawn in part that redrew some pixels from the kept picture, not its quads.
  long framesFromKept() const { return framesFromKept_; }

 private:
  // A handle no renderer gives out.
  static constexpr std::uint32_t kStale = 0xffffffffu;
  // Uses find, not operator[], so asking for an unknown handle adds no entry.
  static std::uint32_t twinOf(const std::unordered_map<std::uint32_t, std::uint32_t>& map, std::uint32_t handle,
                              std::uint32_t missing = 0) {
    const auto it = map.find(handle);
    return it == map.end() ? missing : it->second;
  }

  std::unique_ptr<engine::SdlRenderer> changes_;
  std::unique_ptr<engine::SdlRenderer> whole_;
  // Keys are handles of changes_, values those of whole_.
  std::unordered_map<std::uint32_t, std::uint32_t> textures_;
  std::unordered_map<std::uint32_t, std::uint32_t> targets_;
  long frames_ = 0;
  long framesDrawnInPart_ = 0;
  long framesFromKept_ = 0;
};

}  // namespace testing_support
