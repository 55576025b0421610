#include "engine/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/quad_layout.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Handles are unique across every renderer of the process: a texture that outlives the
// renderer it was made for (the director swaps renderers) then names nothing, rather than
// someone else's texture.
std::uint32_t nextHandle() {
  static std::uint32_t counter = 0;
  return ++counter;
}

// ARGB8888 is the software renderer's own layout: blits between it and itself take SDL's
// fast paths, and GPUs take it as is.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// engine::Image's byte order (R, G, B, A in memory).
constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_ABGR8888;

std::string rendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return "unknown";
  return info.name;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
}

// Copies `image` into `texture`: converted into its locked pixels when `streaming` (a software
// texture, whose lock is its own surface), else uploaded as it is.
bool fillTexture(SDL_Texture* texture, const Image& image, bool streaming, Uint32 format) {
  if (!streaming) return SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) == 0;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  const int converted = SDL_ConvertPixels(image.width, image.height, kImageFormat, image.rgba.data(), image.width * 4,
                                          format, pixels, pitch);
  SDL_UnlockTexture(texture);
  return converted == 0;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error != nullptr) *error = "headless surface needs a positive size";
    return nullptr;
  }
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat));
  if (!surface) {
    if (error != nullptr) *error = std::string("cannot make the frame surface: ") + SDL_GetError();
    return nullptr;
  }
  sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    if (error != nullptr) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(renderer), std::move(surface), nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, const WindowRendererChoice& choice,
                                                          std::string* error) {
  if (window == nullptr) {
    if (error != nullptr) *error = "no window";
    return nullptr;
  }
  sdl::RendererPtr renderer;
  if (!choice.software) {
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer) {
      logDebug("render", "no accelerated renderer (%s); drawing in software", SDL_GetError());
    } else if (choice.softwareIfGlOnCpu) {
      if (const std::string rasterizer = glRasterizerName(renderer.get()); isCpuRasterizer(rasterizer)) {
        logDebug("render", "OpenGL draws on the CPU (%s); drawing in software", rasterizer.c_str());
        renderer.reset();
      }
    }
  }
  if (!renderer) {
    // Straight into the window's own picture: SDL would otherwise show the software frame
    // through an OpenGL texture, which costs a GL context and a texture upload a frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) {
    if (error != nullptr) *error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(renderer), nullptr, window));
}

SdlRenderer::SdlRenderer(sdl::RendererPtr renderer, sdl::SurfacePtr surface, SDL_Window* window)
    : surface_(std::move(surface)), renderer_(std::move(renderer)), window_(window) {
  software_ = isSoftwareRenderer(renderer_.get());
  driverName_ = rendererName(renderer_.get());
  scaleMode_ = software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;

  // Premultiplied blending exists only where the driver takes a custom blend mode; try it on
  // a scratch texture once.
  const SDL_BlendMode custom =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  sdl::TexturePtr probe(SDL_CreateTexture(renderer_.get(), kPixelFormat, SDL_TEXTUREACCESS_STATIC, 1, 1));
  if (probe && SDL_SetTextureBlendMode(probe.get(), custom) == 0) {
    premultiplied_ = custom;
  } else {
    logDebug("render", "%s has no premultiplied blending; such quads draw as straight alpha", driverName_.c_str());
  }
  SDL_GetRendererOutputSize(renderer_.get(), &outputWidth_, &outputHeight_);
  if (software_) {
    const SDL_Surface* frame = frameSurface();
    frameFormat_ = frame != nullptr ? frame->format->format : kPixelFormat;
    frameFillable_ = frameFormat_ == SDL_PIXELFORMAT_ARGB8888 || frameFormat_ == SDL_PIXELFORMAT_RGB888;
  }
  // A window keeps its picture between frames (software shows it only in part, a GPU window
  // may not draw a frame that is the same): it must know when that picture is lost (resized)
  // or must be shown whole again (uncovered).
  if (window_ != nullptr) SDL_AddEventWatch(&SdlRenderer::watchWindowEvents, this);
}

SdlRenderer::~SdlRenderer() {
  if (window_ != nullptr) SDL_DelEventWatch(&SdlRenderer::watchWindowEvents, this);
}

SdlRenderer::TextureEntry* SdlRenderer::findTexture(TextureHandle texture) {
  const auto it = textures_.find(texture);
  return it == textures_.end() ? nullptr : &it->second;
}

namespace {
// False, after an error line, for an image without its pixels.
bool holdsItsPixels(const Image& image) {
  if (image.width > 0 && image.height > 0 &&
      image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4)
    return true;
  logError("render", "cannot make a texture of an empty image");
  return false;
}
}  // namespace

TextureHandle SdlRenderer::createTexture(const Image& image) {
  if (!holdsItsPixels(image)) return 0;
  return createMeasuredTexture(image, measureCoverage(image));
}

TextureHandle SdlRenderer::createMeasuredTexture(const Image& image, const ImageCoverage& measured) {
  if (!holdsItsPixels(image)) return 0;
  // Software: the frame's own layout, for SDL's fast blitters, filled by one conversion straight
  // into the texture's pixels; an opaque image takes the frame's very format, so that it copies
  // without a conversion per pixel. A GPU takes the image's byte order as it is.
  ImageCoverage coverage = measured;  // its pieces move into the texture's entry
  const Uint32 format = !software_ ? kImageFormat : coverage.opaque && frameFormat_ != 0 ? frameFormat_ : kPixelFormat;
  const int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  sdl::TexturePtr texture(SDL_CreateTexture(renderer_.get(), format, access, image.width, image.height));
  if (!texture) {
    logError("render", "cannot make a %dx%d texture: %s", image.width, image.height, SDL_GetError());
    return 0;
  }
  if (!fillTexture(texture.get(), image, software_, format)) {
    logError("render", "cannot fill a %dx%d texture: %s", image.width, image.height, SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), scaleMode_);
  const TextureHandle handle = nextHandle();
  std::vector<TexelRect> texels = texelPieces(coverage, image.width, image.height);
  TexelPlane plane;
  if (software_ && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888)) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) == 0) {
      SDL_UnlockTexture(texture.get());
      plane = {static_cast<const std::uint32_t*>(pixels), pitch / 4, image.width, image.height,
               format == SDL_PIXELFORMAT_ARGB8888};
    }
  }
  textures_.emplace(handle, TextureEntry{std::move(texture),
                                         image.width,
                                         image.height,
                                         format,
                                         coverage.opaque,
                                         coverage.visible,
                                         std::move(coverage.pieces),
                                         std::move(texels),
                                         {},
                                         plane});
  return handle;
}

void SdlRenderer::destroyTexture(TextureHandle texture) {
  if (texture == 0) return;
  // Quads already given still draw, as they would have had they been drawn at once.
  const bool used = std::any_of(pending_.begin(), pending_.end(),
                                [texture](const RecordedQuad& recorded) { return recorded.texture == texture; });
  if (used) drawPending();
  if (batchTexture_ == texture) flushBatch();
  scaled_.forget(texture);
  textures_.erase(texture);
}

void SdlRenderer::applyClip() {
  const PixelBox whole{0, 0, outputWidth_, outputHeight_};
  PixelBox area = areaBackdrop_ ? whole : PixelBox{box_.x, box_.y, box_.x + box_.width, box_.y + box_.height};
  if (!region_.empty()) area = area.intersected(region_);
  if (area == whole) {
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    return;
  }
  // An empty area draws nothing: a clip of no pixels, not SDL's "no clip".
  const SDL_Rect clip =
      area.empty() ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
  SDL_RenderSetClipRect(renderer_.get(), &clip);
}

void SdlRenderer::setArea(bool backdrop) {
  if (backdrop == areaBackdrop_) return;
  // What is queued draws under the clip it was given with.
  flushBatch();
  areaBackdrop_ = backdrop;
  applyClip();
}

void SdlRenderer::startPass(Size visibleSize, bool clear) {
  box_ = Letterbox::fit(visibleSize, outputWidth_, outputHeight_);
  areaBackdrop_ = false;
  region_ = {};
  // Cleared when the pass's quads are drawn, unless the first of them hides every pixel.
  clearPending_ = clear;
  applyClip();
}

void SdlRenderer::clearTarget() {
  clearPending_ = false;
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  applyClip();
}

void SdlRenderer::beginFrame(Size visibleSize) {
  // A render-target pass left open ends here rather than swallowing the frame.
  while (!savedPasses_.empty()) endRenderTarget();
  drawPending();
  countsAtFrameStart_ = counts_;
  ++frameNumber_;
  discarding_ = false;
  coverage_ = nullptr;
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_GetRendererOutputSize(renderer_.get(), &outputWidth_, &outputHeight_);
  startPass(visibleSize, true);
  // A window keeps the frame so readFrame can redraw it; software keeps it to compare the next
  // frame with.
  recording_ = !isHeadless() || (software_ && shortcuts_.damageRegions);
  frameFlushed_ = false;
  targetDrawn_ = false;
  frameQuads_.clear();
  keptOpen_ = false;
  keptFrom_ = keptTo_ = 0;
  lastVisibleSize_ = visibleSize;
}

void SdlRenderer::drawQuad(const Quad& quad, TextureHandle texture, BlendMode blend) {
  // A render target holds the picture alone: a backdrop's continuation has no place there.
  const bool backdrop = backdrop_ && savedPasses_.empty();
  if (recording_) frameQuads_.push_back({quad, texture, blend, backdrop});
  if (!discarding_) pending_.push_back({quad, texture, blend, backdrop});
}

void SdlRenderer::endFrame() {
  if (showsLastFrame()) {
    pending_.clear();
    clearPending_ = false;
    updatedTextures_.clear();
    lastRegions_.clear();
    countsLastFrame_ = counts_ - countsAtFrameStart_;
    ++framesLeftShown_;
    // The quads kept for readFrame are the same; this frame's go.
    frameQuads_.clear();
    recording_ = false;
    return;
  }
  const bool tracking = recording_ && software_ && shortcuts_.damageRegions;
  if (tracking) describeFrame(frameQuads_, items_, forms_);
  bool all = true;
  if (tracking && !frameFlushed_ && canDrawChanges()) {
    // Quads beside backdrops are clipped to the picture already (describeFrame).
    const PixelBox whole{0, 0, outputWidth_, outputHeight_};
    lastRegions_ = DamageTracker::changedRegions(
        lastItems_, items_,
        [this](std::size_t previous, std::size_t current) { return drawsAsBefore(previous, current); }, whole);
    pending_.clear();
    clearPending_ = false;
    // A scaled image still on show is kept, though the regions may not reach it this frame.
    if (scaled_.size() > 0) {
      for (const RecordedQuad& recorded : frameQuads_) keepScaled(recorded);
    }
    planKept(lastRegions_);
    drawRegions(lastRegions_);
    all = false;
  } else {
    drawPending();
    lastRegions_.assign(1, PixelBox{0, 0, outputWidth_, outputHeight_});
    // The frame drew whole, not from the kept pixels: they may no longer stand.
    kept_.valid = false;
    plan_ = {};
  }
  finishKept();
  keptPixelsLastFrame_ = keptPixels_;
  keptPixels_ = 0;
  countsLastFrame_ = counts_ - countsAtFrameStart_;
  show(all);
  updatedTextures_.clear();
  scaled_.endFrame(frameNumber_);
  if (software_) lastSurface_ = frameSurface();
  lastBox_ = box_;
  lastOutputWidth_ = outputWidth_;
  lastOutputHeight_ = outputHeight_;
  // A frame drawn some other way leaves nothing to compare the next one with; a GPU window's
  // frame, drawn whole, is known by its quads.
  drawAllNext_ = software_ ? !tracking : !recording_;
  if (tracking) {
    lastItems_.swap(items_);
    lastForms_.swap(forms_);
  }
  if (recording_) {
    lastFrameQuads_.swap(frameQuads_);
    frameQuads_.clear();
  }
  recording_ = false;
}

long long SdlRenderer::lastFramePixels() const {
  long long pixels = 0;
  for (const PixelBox& region : lastRegions_) pixels += region.area();
  return pixels;
}

RenderTargetHandle SdlRenderer::createRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  auto makeCleared = [&](Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    sdl::TexturePtr texture(SDL_CreateTexture(renderer_.get(), kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!texture) {
      logError("render", "cannot make a %dx%d render target: %s", width, height, SDL_GetError());
      return texture;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), texture.get());
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), r, g, b, a);
    SDL_RenderClear(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), previous);
    return texture;
  };
  drawPending();
  sdl::TexturePtr texture = makeCleared(0, 0, 0, 0);
  // White: nothing covers any pixel yet.
  sdl::TexturePtr coverage = texture && software_ ? makeCleared(255, 255, 255, 255) : nullptr;
  applyClip();
  if (!texture || (software_ && !coverage)) return 0;
  const RenderTargetHandle handle = nextHandle();
  targets_.emplace(handle, TargetEntry{std::move(texture), std::move(coverage), width, height});
  return handle;
}

void SdlRenderer::destroyRenderTarget(RenderTargetHandle target) {
  const auto it = targets_.find(target);
  if (it == targets_.end()) return;
  // A pass still drawing into it is cut short: nothing may point at the freed texture.
  drawPending();
  if (SDL_GetRenderTarget(renderer_.get()) == it->second.texture.get()) endRenderTarget();
  for (SavedPass& pass : savedPasses_) {
    if (pass.target == it->second.texture.get()) {
      pass.target = nullptr;
      pass.coverage = nullptr;
    }
  }
  targets_.erase(it);
}

void SdlRenderer::beginRenderTarget(RenderTargetHandle target, Size visibleSize) {
  const auto it = targets_.find(target);
  // The pass around this one draws what it has so far; it goes on collecting afterwards.
  drawPending();
  savedPasses_.push_back(
      {SDL_GetRenderTarget(renderer_.get()), coverage_, box_, outputWidth_, outputHeight_, recording_, discarding_});
  // Its texels change: a frame that shows them is a new picture even with the same quads.
  targetDrawn_ = true;
  recording_ = false;
  if (it == targets_.end()) {
    // Still a pass, so the matching endRenderTarget has something to end; what it draws must
    // not land in whatever target is current.
    logError("render", "no render target %u to draw into", target);
    discarding_ = true;
    coverage_ = nullptr;
    return;
  }
  discarding_ = false;
  coverage_ = it->second.coverage.get();
  SDL_SetRenderTarget(renderer_.get(), it->second.texture.get());
  outputWidth_ = it->second.width;
  outputHeight_ = it->second.height;
  startPass(visibleSize, false);
}

void SdlRenderer::endRenderTarget() {
  if (savedPasses_.empty()) return;
  drawPending();
  const SavedPass pass = savedPasses_.back();
  savedPasses_.pop_back();
  SDL_SetRenderTarget(renderer_.get(), pass.target);
  coverage_ = pass.coverage;
  box_ = pass.box;
  outputWidth_ = pass.outputWidth;
  outputHeight_ = pass.outputHeight;
  recording_ = pass.recording;
  discarding_ = pass.discarding;
  applyClip();
}

}  // namespace engine
