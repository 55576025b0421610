#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/renderer.h"

namespace engine {

struct AlignedQuad;

// The renderer over SDL2: in a window (accelerated where the system has it, else software) or
// headless on a software surface that needs no display. Textured quads of one texture and
// blend mode are batched into SDL_RenderGeometry calls; on the software renderer, unturned
// quads go through SDL's blitters instead, which are several times faster there than its
// triangle path. Software rendering samples nearest texels on both paths; a GPU samples
// linearly. Premultiplied blending needs a custom blend mode, which SDL's software renderer
// lacks: there it draws as straight alpha. On the software renderer a render target's alpha is
// kept apart, in a coverage twin (see TargetEntry), because SDL's blitter rounds it.
class SdlRenderer : public Renderer {
 public:
  // A software renderer over a surface of `width` x `height` pixels. Needs neither a display
  // nor SDL's video subsystem. Returns null and sets `error` (if given) when it cannot.
  static std::unique_ptr<SdlRenderer> createHeadless(int width, int height, std::string* error);
  // A renderer for `window`, which the caller keeps alive until the renderer is gone:
  // accelerated with render targets when available, else software. Null and `error` on failure.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, std::string* error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  TextureHandle createTexture(const Image& image) override;
  void destroyTexture(TextureHandle texture) override;

  void beginFrame(Size visibleSize) override;
  void drawQuad(const Quad& quad, TextureHandle texture, BlendMode blend) override;
  void endFrame() override;
  // Opaque pixels of the last frame at output size, letterbox bars included. Headless reads the
  // surface; a window redraws the last frame's quads off-screen and reads them back, so that
  // frames cost nothing extra until someone asks.
  std::optional<Image> readFrame() override;

  RenderTargetHandle createRenderTarget(int width, int height) override;
  void destroyRenderTarget(RenderTargetHandle target) override;
  void beginRenderTarget(RenderTargetHandle target, Size visibleSize) override;
  void endRenderTarget() override;
  // Straight-alpha pixels of `target`; nothing for an unknown handle or a failed read.
  std::optional<Image> readRenderTarget(RenderTargetHandle target) override;

  bool isHeadless() const { return surface_ != nullptr; }
  // True when SDL's software renderer computes the pixels.
  bool isSoftware() const { return software_; }
  // SDL's name for the render driver in use ("software", "opengl", ...).
  const std::string& driverName() const { return driverName_; }
  // SDL draw calls (triangle batches and blits) issued in the last finished frame.
  int drawCallsLastFrame() const { return drawCallsLastFrame_; }

 private:
  struct TextureEntry {
    sdl::TexturePtr texture;
    int width = 0;
    int height = 0;
    // SDL state last set on the texture, so unchanged state costs no call.
    Color4B modulation;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  };
  struct TargetEntry {
    sdl::TexturePtr texture;
    // Software only: SDL's software blitter rounds the alpha it blends into a target (an opaque
    // pixel under a soft edge comes out 253), but blends colour exactly when the colour is
    // modulated. So every quad drawn into the target is drawn here too, in black with its own
    // alpha, over white: each pixel keeps 255 x the product of (1 - alpha) of what covers it,
    // so 255 minus its red is the alpha "src + dst * (1 - src)" exactly. Null on a GPU.
    sdl::TexturePtr coverage;
    int width = 0;
    int height = 0;
  };
  struct RecordedQuad {
    Quad quad;
    TextureHandle texture;
    BlendMode blend;
  };
  // What a render-target pass replaces and endRenderTarget puts back.
  struct SavedPass {
    SDL_Texture* target;
    SDL_Texture* coverage;
    Letterbox box;
    int outputWidth;
    int outputHeight;
    bool recording;
    bool discarding;
  };

  SdlRenderer(sdl::RendererPtr renderer, sdl::SurfacePtr surface);
  void issue(const Quad& quad, TextureHandle texture, BlendMode blend);
  void blit(const AlignedQuad& aligned, TextureEntry* entry, Color4B color, SDL_BlendMode mode);
  void appendToBatch(const Quad& quad, TextureHandle texture, TextureEntry* entry, SDL_BlendMode mode);
  void flushBatch();
  void setTextureState(TextureEntry& entry, Color4B modulation, SDL_BlendMode mode);
  SDL_BlendMode sdlBlend(BlendMode blend) const;
  // Draws `aligned` again into the coverage twin of the pass, in black with `color`'s alpha.
  void blitCoverage(const AlignedQuad& aligned, TextureEntry* entry, Color4B color);
  // Clears the current target to black and clips drawing to the letterbox picture.
  void startPass(Size visibleSize, bool clear);
  void applyClip();
  TextureEntry* findTexture(TextureHandle texture);

  sdl::SurfacePtr surface_;  // headless frame; declared first so it outlives the renderer
  sdl::RendererPtr renderer_;
  bool software_ = false;
  std::string driverName_;
  SDL_BlendMode premultiplied_ = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeNearest;

  std::unordered_map<TextureHandle, TextureEntry> textures_;
  std::unordered_map<RenderTargetHandle, TargetEntry> targets_;

  // The pass being drawn: a frame or a render target.
  Letterbox box_;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  std::vector<SavedPass> savedPasses_;
  // Set inside a pass whose render target does not exist: its quads go nowhere.
  bool discarding_ = false;
  // The coverage twin of the render target being drawn, or null (screen, GPU).
  SDL_Texture* coverage_ = nullptr;

  // Triangles waiting for one SDL_RenderGeometry call.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  TextureHandle batchTexture_ = 0;
  SDL_Texture* batchSdlTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;

  // A window's frame as drawn, kept until the next one so readFrame can redraw it.
  bool recording_ = false;
  std::vector<RecordedQuad> frameQuads_;
  std::vector<RecordedQuad> lastFrameQuads_;
  Size lastVisibleSize_;

  int drawCalls_ = 0;
  int drawCallsLastFrame_ = 0;
};

}  // namespace engine
