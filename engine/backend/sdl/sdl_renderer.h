#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/damage_tracker.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/quad_layout.h"
#include "engine/backend/sdl/scaled_texture_cache.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/turned_fill.h"
#include "engine/backend/sdl/window_renderer.h"
#include "engine/renderer.h"

namespace engine {

// The renderer over SDL2: in a window (accelerated or software, see window_renderer.h) or
// headless on a software surface that needs no display. A pass (a frame or a render-target
// pass) collects its quads and draws them when it ends, starting at the last one that hides
// the whole picture: an opaque texture (or a plain fill) at full alpha, unblended, covering
// every pixel; what lies under it is never seen, the clear included. Quads of a texture whose
// alpha is 255 everywhere draw without blending at full alpha, which gives the same pixels for
// less work. Textured quads of one texture and blend mode are batched into SDL_RenderGeometry
// calls; on the software renderer, unturned quads go through SDL's blitters and turned
// rectangles through its turning copy instead, several times faster there than its triangle
// path (a turned copy may differ from the triangles by a pixel along its edges). On a GPU, a
// quad shrinks to the part of its image that is not clear, which blending would leave as it is
// anyway. Software rendering samples nearest texels on every path; a GPU samples linearly.
// Premultiplied blending needs a custom blend mode, which SDL's software renderer lacks: there
// it draws as straight alpha. On the software renderer a render target's alpha is kept apart,
// in a coverage twin (see TargetEntry), because SDL's blitter rounds it.
class SdlRenderer : public Renderer {
 public:
  // A software renderer over a surface of `width` x `height` pixels. Needs neither a display
  // nor SDL's video subsystem. Returns null and sets `error` (if given) when it cannot.
  static std::unique_ptr<SdlRenderer> createHeadless(int width, int height, std::string* error);
  // A renderer for `window`, which the caller keeps alive until the renderer is gone: software
  // when the choice says so, else accelerated with render targets when available (and OpenGL
  // not on the CPU, if the choice asks) and software when not. Software draws into the
  // window's own picture. Null and `error` on failure.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, const WindowRendererChoice& choice,
                                                      std::string* error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  TextureHandle createTexture(const Image& image) override;
  TextureHandle createMeasuredTexture(const Image& image, const ImageCoverage& coverage) override;
  void destroyTexture(TextureHandle texture) override;
  // (sdl_renderer_update.cpp)
  void updateTexture(TextureHandle texture, const Image& image, const TexelRect& rect) override;

  void beginFrame(Size visibleSize) override;
  void drawQuad(const Quad& quad, TextureHandle texture, BlendMode blend) override;
  // Quads between these draw on the whole frame; elsewhere, and in render-target passes, they
  // are clipped to the letterbox picture. Beside the picture the frame is black where no
  // backdrop reaches.
  void beginBackdrop() override { backdrop_ = true; }
  void endBackdrop() override { backdrop_ = false; }
  // (sdl_renderer_kept.cpp) On the software path, the frame's pixels over the kept picture's
  // box are kept as they stand under the lowest of its quads that still change; a frame redraws
  // there from them, never again through the settled quads below (the backdrop, the body).
  void beginKeptPicture() override;
  void endKeptPicture() override;
  void endFrame() override;
  // Opaque pixels of the last frame at output size, beside the picture included. Headless reads the
  // surface; a window redraws the last frame's quads off-screen and reads them back, so that
  // frames cost nothing extra until someone asks.
  std::optional<Image> readFrame() override;

  RenderTargetHandle createRenderTarget(int width, int height) override;
  void destroyRenderTarget(RenderTargetHandle target) override;
  void beginRenderTarget(RenderTargetHandle target, Size visibleSize) override;
  void endRenderTarget() override;
  // Straight-alpha pixels of `target`; nothing for an unknown handle or a failed read.
  std::optional<Image> readRenderTarget(RenderTargetHandle target) override;

  // The ways of drawing less or cheaper, each of which can be turned off (to measure it, or to
  // compare with the plain path). All are on by default.
  struct Shortcuts {
    bool unblendedOpaque = true;  // opaque textures at full alpha draw without blending
    bool skipHidden = true;       // a pass starts at the last quad that hides the whole picture
    bool turnedCopies = true;     // software: turned rectangles as one SDL copy, not two triangles
    // Quads shrink to the part of their image that is not clear (software: unturned copies
    // copy just the boxes of it that show)
    bool trimClearEdges = true;
    bool trimPieces = true;  // with trimClearEdges: unturned quads keep only the bands that show
    // Software: a frame redraws and shows only the rectangles where its quads differ from the
    // last frame's (see damage_tracker.h); a frame that changed nothing draws and shows nothing.
    bool damageRegions = true;
    // Software: images drawn at another scale are scaled once and copied at scale one.
    bool scaleOnce = true;
    // Software, on the frame: turned quads filled by our own code (turned_fill.h), not turned
    // by SDL into a scratch image each.
    bool fillTurned = true;
    // GPU, in a window: a frame whose quads, blends and textures are all the last one's neither
    // draws nor presents; the window (a WebGL canvas keeps its drawing) still shows it.
    bool skipSameFrame = true;
    // Software, with damageRegions: the pixels under a kept picture's settled quads are kept
    // and redrawn from (see beginKeptPicture).
    bool keptPictures = true;
    // Software, on the frame: copies at scale one blended straight alpha by our own code
    // (blend_copy.h), not by SDL's blitters; the same pixels.
    bool blendCopies = true;
    // Every shortcut off: the plain path.
    static constexpr Shortcuts none() {
      return {false, false, false, false, false, false, false, false, false, false, false};
    }
  };
  void setShortcuts(Shortcuts shortcuts) {
    shortcuts_ = shortcuts;
    drawAllNext_ = true;
    showAllNext_ = true;
  }
  Shortcuts shortcuts() const { return shortcuts_; }

  // How quads went to SDL.
  struct DrawCounts {
    int blits = 0;    // unturned quads blitted (software)
    int copies = 0;   // turned rectangles copied with an angle (software)
    int batches = 0;  // SDL_RenderGeometry calls
    int skipped = 0;  // quads never drawn: a later one in their pass hides the picture
    int fills = 0;    // turned or sheared quads filled by our own code (software, on the frame)
    // Output pixels inside the boxes of the quads drawn, clipped to the picture: the work a
    // frame's quads ask of the fill, whatever path draws them.
    long long coveredPixels = 0;
    DrawCounts operator-(const DrawCounts& earlier) const {
      return {blits - earlier.blits,     copies - earlier.copies, batches - earlier.batches,
              skipped - earlier.skipped, fills - earlier.fills,   coveredPixels - earlier.coveredPixels};
    }
  };
  // In the last finished frame.
  const DrawCounts& lastFrameCounts() const { return countsLastFrame_; }
  // The rectangles the last finished frame redrew and showed (output pixels): the whole output
  // when it drew everything, none when nothing had changed.
  const std::vector<PixelBox>& lastFrameRegions() const { return lastRegions_; }
  // Pixels inside lastFrameRegions().
  long long lastFramePixels() const;
  // Pixels of the last finished frame redrawn from the kept picture rather than from its quads.
  long long lastFrameKeptPixels() const { return keptPixelsLastFrame_; }
  // Pixels the kept picture holds now, and how many of the quads under it they stand for.
  long long keptPicturePixels() const { return kept_.valid ? kept_.box.area() : 0; }
  std::size_t keptPictureDepth() const { return kept_.valid ? kept_.depth : 0; }
  // Since the renderer was made, render-target passes included.
  const DrawCounts& totalCounts() const { return counts_; }

  bool isHeadless() const { return surface_ != nullptr; }
  // Bytes of the images scaled once (software) held now.
  std::size_t scaledBytes() const { return scaled_.bytes(); }
  // True when SDL's software renderer computes the pixels.
  bool isSoftware() const { return software_; }
  // SDL's name for the render driver in use ("software", "opengl", ...).
  const std::string& driverName() const { return driverName_; }
  // SDL draw calls (triangle batches, blits and copies) issued in the last finished frame.
  // Frames a GPU window left as they were shown, their quads the same (skipSameFrame).
  int framesLeftShown() const { return framesLeftShown_; }
  int drawCallsLastFrame() const { return countsLastFrame_.blits + countsLastFrame_.copies + countsLastFrame_.batches; }

 private:
  struct TextureEntry {
    sdl::TexturePtr texture;
    int width = 0;
    int height = 0;
    Uint32 format = 0;
    // Alpha is 255 in every texel.
    bool opaque = false;
    // Every texel outside this rectangle is clear (alpha 0), with a margin for linear sampling.
    TexRect visible;
    // Disjoint rectangles inside `visible` outside which every texel is clear too.
    std::vector<TexRect> pieces;
    // The same in whole texels (without a margin's worth of rounding: a copy at scale one
    // samples nothing outside its source).
    std::vector<TexelRect> texelPieces;
    TextureState state;
    // Software: the texels, which SDL keeps in place for the texture's life.
    TexelPlane texels;
  };
  struct TargetEntry {
    sdl::TexturePtr texture;
    // Software only: SDL's software blitter rounds the alpha it blends into a target (an opaque
    // pixel under a soft edge comes out 253), but blends colour exactly when the colour is
    // modulated. So every quad drawn into the target is drawn here too, in black with its own
    // alpha, over white: each pixel keeps 255 x the product of (1 - alpha) of what covers it,
    // so 255 minus its red is the alpha "src + dst * (1 - src)" exactly. Quads a pass skips
    // under one that hides the picture are left out here too: that one covers the twin fully.
    // A pass never clears its target, so the twin has no clear to follow. Null on a GPU.
    sdl::TexturePtr coverage;
    int width = 0;
    int height = 0;
  };
  struct RecordedQuad {
    Quad quad;
    TextureHandle texture;
    BlendMode blend;
    bool backdrop = false;  // drawn on the whole frame, not clipped to the picture
  };
  // What decides the pixels a quad paints on the software picture. An unturned quad draws as a
  // copy of whole texels to whole pixels, so two whose corners differ by less than a pixel may
  // paint the same: they are known by their pixels, texels, mirroring, colour and blend. A
  // turned or shaded quad lands by fractions of a pixel and is known by its corners.
  struct DrawnForm {
    bool aligned = false;
    std::array<std::int32_t, 16> values{};
    bool operator==(const DrawnForm&) const = default;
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

  // The frame's pixels over a box, as they stood once the lowest `depth` quads meeting it had
  // drawn (see beginKeptPicture).
  struct KeptPicture {
    PixelBox box;
    std::vector<std::uint32_t> pixels;  // rows of the box's width
    std::size_t depth = 0;
    bool valid = false;
  };
  // How this frame draws over the kept picture's box.
  struct KeptPlan {
    bool active = false;
    PixelBox box;
    // The frame's quads that meet the box, under the picture's end, in draw order.
    std::vector<std::size_t> quads;
    bool use = false;   // redraw from kept_ (its depth)
    PixelBox stale;     // where kept_ no longer stands: drawn from the bottom and kept again
    bool take = false;  // keep the pixels anew at `takeDepth`
    std::size_t takeDepth = 0;
    std::vector<std::uint32_t> taken;
  };

  SdlRenderer(sdl::RendererPtr renderer, sdl::SurfacePtr surface, SDL_Window* window);
  // --- the kept picture (sdl_renderer_kept.cpp) ---
  // Decides how this frame draws over the kept picture; may add its box to `regions`.
  void planKept(std::vector<PixelBox>& regions);
  // After the frame: what the next one compares with.
  void finishKept();
  // The frame quad at which `depth` quads of the plan lie below.
  std::size_t keptQuadAt(std::size_t depth) const;
  // Draws the frame's quads from `from` on into `piece` (clipped), cleared first when `clear`;
  // keeps the pixels when the plan takes them, at its depth, and with `refresh` into kept_.
  void drawPiece(const PixelBox& piece, std::size_t from, bool clear, bool refresh = false);
  // Copies `piece` from the frame into `into` (rows of `box`'s width), or back.
  void keepPixels(const PixelBox& piece, const PixelBox& box, std::vector<std::uint32_t>& into);
  void restorePixels(const PixelBox& piece, const PixelBox& box, const std::vector<std::uint32_t>& from);
  // --- drawing only what changed (sdl_renderer_damage.cpp) ---
  // True when this GPU frame shows exactly what the window shows now (skipSameFrame).
  bool showsLastFrame();
  // True when this frame may be drawn as the changes to the last one: software, on a picture
  // that keeps its pixels between frames, laid out as the last frame was.
  bool canDrawChanges();
  // Draws the frame's quads into `regions` alone, each clipped to its rectangle.
  void drawRegions(const std::vector<PixelBox>& regions);
  // The frame's quads as the damage tracker compares them, and how each draws (`forms`).
  void describeFrame(const std::vector<RecordedQuad>& quads, std::vector<DamageItem>& items,
                     std::vector<DrawnForm>& forms);
  DrawnForm drawnForm(const RecordedQuad& recorded, const TextureEntry* entry) const;
  // Keeps the scaled image `recorded` draws from (if any) for this frame, drawn or not.
  void keepScaled(const RecordedQuad& recorded);
  // True when the last frame's quad `previous` and this frame's `current` paint the same pixels.
  bool drawsAsBefore(std::size_t previous, std::size_t current) const;
  // Shows the regions drawn (the whole picture when `all`); headless only flushes.
  void show(bool all);
  // The surface a window's software renderer draws into, or the headless one.
  SDL_Surface* frameSurface();
  static int watchWindowEvents(void* self, SDL_Event* event);
  // --- drawing a pass's quads (sdl_renderer_draw.cpp) ---
  // Draws `quads` into the current target from the last one that hides the picture on.
  void drawList(const std::vector<RecordedQuad>& quads);
  // Where drawing `quads` starts: at the last one that hides every pixel the quads before it
  // can reach (`hidden`), else 0. `clearHidden`: that one covers the whole output, clear included.
  std::size_t firstShown(const std::vector<RecordedQuad>& quads, bool& hidden, bool& clearHidden);
  // Draws the quads the pass has collected so far and forgets them.
  void drawPending();
  // The part of the output that `recorded` paints opaquely, unblended, if it covers at least the
  // picture: the picture, or the whole output (a backdrop reaching every edge).
  enum class Cover { None, Picture, Output };
  Cover covers(const RecordedQuad& recorded);
  void issue(const RecordedQuad& recorded);
  // Clips what draws next to the picture, or with `backdrop` to the whole output; within the
  // damaged region being redrawn, if any.
  void setArea(bool backdrop);
  void blit(const AlignedQuad& aligned, TextureHandle texture, TextureEntry* entry, Color4B color, SDL_BlendMode mode);
  void copyTurned(const TurnedQuad& turned, TextureEntry& entry, Color4B color, SDL_BlendMode mode);
  void appendToBatch(const Quad& quad, TextureHandle texture, TextureEntry* entry, SDL_BlendMode mode);
  void flushBatch();
  // Fills the turned quads queued for our own fill (before anything else draws over them).
  void flushFills();
  // True when `entry`'s quad may go to our own fill: drawing on the frame in software.
  bool fillsOnFrame(const TextureEntry& entry);
  // Copies `source` texels of `texture` to `destination` at scale one (mirrored by `flip`),
  // only the parts inside `pieces` when unmirrored and trimming.
  void copyUnscaled(SDL_Texture* texture, TextureState& state, const std::vector<TexelRect>& pieces,
                    const SDL_Rect& source, const SDL_Rect& destination, int flip, Color4B color, SDL_BlendMode mode);
  // Copies `from` texels of `texture` to `to` (the same size) at scale one, blended by our own
  // code (blend_copy.h) where it gives SDL's pixels: straight alpha onto the frame.
  void copyRect(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, Color4B color, SDL_BlendMode mode);
  // True when a blit of `aligned` from `texels` goes through a scaled image of its own size.
  bool scalesOnce(const AlignedQuad& aligned, const TexelRect& texels) const;
  SDL_BlendMode sdlBlend(BlendMode blend) const;
  // The blend mode `quad` draws with: none where the result is the same as blending.
  SDL_BlendMode drawBlend(const Quad& quad, const TextureEntry* entry, BlendMode blend) const;
  // Runs `draw` with the coverage twin of the pass as the target; its draws are not counted.
  void drawCoverage(const std::function<void()>& draw);
  // Lays the pass out on the current target and clips drawing to the letterbox picture; with
  // `clear`, the target is cleared to black before the pass's quads draw.
  void startPass(Size visibleSize, bool clear);
  void clearTarget();
  void applyClip();
  TextureEntry* findTexture(TextureHandle texture);

  sdl::SurfacePtr surface_;  // headless frame; declared first so it outlives the renderer
  sdl::RendererPtr renderer_;
  SDL_Window* window_ = nullptr;  // the window drawn into, or null (headless)
  // Software: the frame's own pixel format, which opaque images take so they copy as they are.
  Uint32 frameFormat_ = 0;
  bool software_ = false;
  std::string driverName_;
  SDL_BlendMode premultiplied_ = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeNearest;
  Shortcuts shortcuts_;
  ScaledTextureCache scaled_;
  TurnedFill turnedFill_;
  // The frame's pixels are laid out as TurnedFill writes them.
  bool frameFillable_ = false;
  std::uint64_t frameNumber_ = 0;
  // The parts of the quad being cut into pieces, kept to spare an allocation per quad.
  std::vector<Quad> parts_;

  std::unordered_map<TextureHandle, TextureEntry> textures_;
  std::unordered_map<RenderTargetHandle, TargetEntry> targets_;

  // The pass being drawn: a frame or a render target.
  Letterbox box_;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  std::vector<SavedPass> savedPasses_;
  // Quads given now are a backdrop's (beginBackdrop .. endBackdrop).
  bool backdrop_ = false;
  // What drawing is clipped to now: the whole output (a backdrop) or the picture, and within it
  // the damaged region being redrawn (empty: none).
  bool areaBackdrop_ = false;
  PixelBox region_;
  // Set inside a pass whose render target does not exist: its quads go nowhere.
  bool discarding_ = false;
  // The coverage twin of the render target being drawn, or null (screen, GPU).
  SDL_Texture* coverage_ = nullptr;
  // The pass's quads, drawn when it ends (or earlier, when something needs them drawn).
  std::vector<RecordedQuad> pending_;
  // The pass starts with a clear that has not been done yet.
  bool clearPending_ = false;

  // Triangles waiting for one SDL_RenderGeometry call.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  TextureHandle batchTexture_ = 0;
  SDL_Texture* batchSdlTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;

  // Textures whose texels changed since the last frame: their quads count as changed.
  std::vector<TextureHandle> updatedTextures_;

  // A window's frame as drawn, kept until the next one so readFrame can redraw it.
  bool recording_ = false;
  std::vector<RecordedQuad> frameQuads_;
  std::vector<RecordedQuad> lastFrameQuads_;
  Size lastVisibleSize_;

  // Drawing only what changed: the last frame's quads as compared, the picture they were drawn
  // on, and what forces the next frame to draw (or show) everything.
  std::vector<DamageItem> lastItems_;
  std::vector<DamageItem> items_;
  std::vector<DrawnForm> lastForms_;
  std::vector<DrawnForm> forms_;
  std::vector<PixelBox> lastRegions_;
  SDL_Surface* lastSurface_ = nullptr;
  Letterbox lastBox_;
  int lastOutputWidth_ = 0;
  int lastOutputHeight_ = 0;
  bool drawAllNext_ = true;    // nothing known of the picture (first frame, resize, shortcuts)
  bool showAllNext_ = false;   // the window was uncovered: its picture must be shown again
  bool frameFlushed_ = false;  // this frame drew some quads before it ended
  bool targetDrawn_ = false;   // this frame drew into a render target
  int framesLeftShown_ = 0;

  // The kept picture: this frame's quads [keptFrom_, keptTo_) make it (keptTo_ 0: none yet).
  bool keptOpen_ = false;
  std::size_t keptFrom_ = 0;
  std::size_t keptTo_ = 0;
  KeptPicture kept_;
  KeptPlan plan_;
  // The last frame's quads meeting the kept box under its end (indices into lastFrameQuads_),
  // the box, and the frame each of them last changed in.
  std::vector<std::size_t> lastKeptQuads_;
  PixelBox lastKeptBox_;
  std::vector<std::uint64_t> keptChangedAt_;
  long long keptPixels_ = 0;
  long long keptPixelsLastFrame_ = 0;

  DrawCounts counts_;
  DrawCounts countsAtFrameStart_;
  DrawCounts countsLastFrame_;
};

}  // namespace engine
