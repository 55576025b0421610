// One game frame at 1024 x 768: 300 sprites (a background, plain, scaled, faded and turning
// ones, some mirrored or tinted) and two particle emitters of about 500 live particles in all.
//
// Timed against the raw SDL floor: the same frames' quads (a second of them), captured once and
// turned into ready SDL calls up front, so each floor iteration is nothing but SDL work. The floor is
// checked once to draw the same pixels as our frame. Our frame (Director::step) also runs the
// scheduler, the actions and the particles, so the ratio is the whole engine's cost over SDL.
//
//   render_bench [--frame-png=DIR] [benchmark flags]
// --frame-png writes our headless frame, the floor's and (with a display) the window's as PNGs
// into DIR, to look at.
// Window figures need a display (e.g. Xvfb :99 and DISPLAY=:99); without one they are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/backend/null/null_renderer.h"
#include "engine/backend/sdl/quad_layout.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/texture.h"

namespace {

namespace sdl = engine::sdl;

using engine::Color4B;
using engine::Director;
using engine::Image;
using engine::Vec2;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 300;  // the background included
constexpr double kDt = 1.0 / 60.0;
// Frames stepped before timing or capturing, so the emitters are full.
constexpr int kWarmUpFrames = 150;
constexpr int kRepetitions = 7;

const std::filesystem::path kDataDir = std::filesystem::path(__FILE__).parent_path() / "data";

// --- images, made here so the bench needs no asset build ---

Image blank(int width, int height) {
  return Image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
}

void put(Image& image, int x, int y, Color4B c) {
  std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// Alpha of a shape edge at signed distance `inside` (points inside the shape are positive).
std::uint8_t edgeAlpha(float inside) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(inside + 0.5f, 0.0f, 1.0f) * 255.0f));
}

// Pixel centre of a column or row, as a float.
float centre(int i) { return static_cast<float>(i) + 0.5f; }
float toFloat(int i) { return static_cast<float>(i); }
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

Image background() {
  Image image = blank(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float t = toFloat(y) / toFloat(kHeight);
    const bool ground = y > kHeight * 2 / 3;
    const Color4B sky{toByte(120.0f + 60.0f * t), toByte(180.0f + 40.0f * t), 250, 255};
    const Color4B floor{90, toByte(150.0f - 40.0f * t), 90, 255};
    for (int x = 0; x < kWidth; ++x) put(image, x, y, ground ? floor : sky);
  }
  return image;
}

Image bubble(int size) {
  Image image = blank(size, size);
  const float half = toFloat(size) * 0.5f;
  const float r = half - 1.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(centre(x) - half, centre(y) - half);
      const std::uint8_t shine = toByte(std::clamp(255.0f - d * 3.0f, 150.0f, 255.0f));
      const float rim = d < r - 4.0f ? 0.55f : 1.0f;  // a clear middle and a solid rim
      put(image, x, y, {shine, 220, 255, toByte(static_cast<float>(edgeAlpha(r - d)) * rim)});
    }
  }
  return image;
}

Image sponge(int width, int height) {
  Image image = blank(width, height);
  const float radius = 12.0f;
  const float halfW = toFloat(width) * 0.5f, halfH = toFloat(height) * 0.5f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance to a rounded rectangle.
      const float qx = std::max(std::fabs(centre(x) - halfW) - (halfW - radius), 0.0f);
      const float qy = std::max(std::fabs(centre(y) - halfH) - (halfH - radius), 0.0f);
      const float outside = std::hypot(qx, qy) - radius;
      const bool hole = ((x / 9) + (y / 7)) % 5 == 0;
      put(image, x, y,
          {static_cast<std::uint8_t>(hole ? 210 : 250), static_cast<std::uint8_t>(hole ? 170 : 210), 60,
           edgeAlpha(-outside)});
    }
  }
  return image;
}

Image star(int size) {
  Image image = blank(size, size);
  const float half = toFloat(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = centre(x) - half, dy = centre(y) - half;
      const float reach = toFloat(size) * (0.28f + 0.18f * std::cos(5.0f * std::atan2(dy, dx)));
      put(image, x, y, {255, 190, 40, edgeAlpha(reach - std::hypot(dx, dy))});
    }
  }
  return image;
}

Image car(int width, int height) {
  Image image = blank(width, height);
  const float wheelY = toFloat(height) - 12.0f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool body = y > height / 3 && y < height - 12;
      const bool roof = y <= height / 3 && x > width / 4 && x < width * 3 / 4;
      const bool window = roof && y > 6 && (x % 40) > 4;
      const float wheel1 = std::hypot(centre(x) - toFloat(width) * 0.25f, centre(y) - wheelY);
      const float wheel2 = std::hypot(centre(x) - toFloat(width) * 0.75f, centre(y) - wheelY);
      if (wheel1 < 11.0f || wheel2 < 11.0f) {
        put(image, x, y, {40, 40, 50, 255});
      } else if (window) {
        put(image, x, y, {170, 220, 250, 230});
      } else if (body || roof) {
        put(image, x, y, {220, 60, 70, 255});
      }
    }
  }
  return image;
}

// --- the frame ---

struct SpriteSetup {
  int image = 0;
  Vec2 position;
  float scale = 1.0f;
  std::uint8_t opacity = 255;
  float rotation = 0.0f;
  float turnPerSecond = 0.0f;
  bool flipped = false;
  engine::Color3B tint;
};

// A deterministic mix: half plain, a fifth scaled, a tenth faded, a fifth turning; some of
// each mirrored or tinted; textures interleaved as a real scene draws them.
std::vector<SpriteSetup> spriteTable() {
  std::vector<SpriteSetup> table;
  SpriteSetup backdrop;
  backdrop.image = 0;
  backdrop.position = {kWidth / 2.0f, kHeight / 2.0f};
  table.push_back(backdrop);
  for (int i = 1; i < kSprites; ++i) {
    SpriteSetup setup;
    setup.image = 1 + i % 4;
    setup.position = {toFloat((i * 97) % kWidth), toFloat((i * 61) % kHeight)};
    switch (i % 10) {
      case 5:
      case 6:
        setup.scale = 0.5f + 0.25f * static_cast<float>(i % 5);
        break;
      case 7:
        setup.opacity = static_cast<std::uint8_t>(96 + (i * 13) % 104);
        break;
      case 8:
      case 9:
        setup.rotation = static_cast<float>((i * 37) % 360);
        setup.turnPerSecond = 45.0f + static_cast<float>((i * 17) % 90);
        break;
      default:
        break;
    }
    setup.flipped = i % 7 == 0;
    if (i % 11 == 0) setup.tint = {255, 180, 180};
    table.push_back(setup);
  }
  return table;
}

bool haveEmitters() {
  return std::filesystem::exists(kDataDir / "bench_foam.plist") &&
         std::filesystem::exists(kDataDir / "bench_sparkle.plist");
}

// Builds the frame's scene on the director's current renderer and steps it to a full emitter.
void buildFrame() {
  Director& director = Director::instance();
  director.reset();
  director.setVisibleSize({kWidth, kHeight});
  engine::TextureCache& cache = director.textureCache();
  const std::shared_ptr<engine::Texture> textures[] = {
      cache.add("bench:background", background()), cache.add("bench:bubble", bubble(64)),
      cache.add("bench:sponge", sponge(96, 64)),   cache.add("bench:star", star(64)),
      cache.add("bench:car", car(160, 80)),
  };
  auto scene = std::make_unique<engine::Scene>();
  for (const SpriteSetup& setup : spriteTable()) {
    auto sprite = engine::Sprite::createWithTexture(textures[setup.image]);
    sprite->setPosition(setup.position);
    sprite->setScale(setup.scale);
    sprite->setOpacity(setup.opacity);
    sprite->setRotation(setup.rotation);
    sprite->setFlippedX(setup.flipped);
    sprite->setColor(setup.tint);
    if (setup.turnPerSecond != 0.0f) sprite->runAction(engine::repeatForever(engine::rotateBy(1.0, setup.turnPerSecond)));
    scene->addChild(std::move(sprite));
  }
  if (haveEmitters()) {
    auto foam = engine::ParticleEmitter::create((kDataDir / "bench_foam.plist").string());
    foam->setPosition(320, 200);
    scene->addChild(std::move(foam), 1);
    auto sparkle = engine::ParticleEmitter::create((kDataDir / "bench_sparkle.plist").string());
    sparkle->setPosition(700, 480);
    scene->addChild(std::move(sparkle), 1);
  }
  director.runWithScene(std::move(scene));
  for (int i = 0; i < kWarmUpFrames; ++i) director.step(kDt);
}

int liveParticles() {
  int count = 0;
  engine::Scene* scene = Director::instance().runningScene();
  if (scene == nullptr) return 0;
  for (const auto& child : scene->children()) {
    if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(child.get()))
      count += emitter->particleCount();
  }
  return count;
}

// --- capturing the frame's quads, and the floor that replays them ---

// Keeps the images and quads it is given, so the floor can send the same ones to SDL itself.
class CaptureRenderer : public engine::NullRenderer {
 public:
  engine::TextureHandle createTexture(const Image& image) override {
    images_[next_] = image;
    return next_++;
  }
  void destroyTexture(engine::TextureHandle texture) override { images_.erase(texture); }
  void beginFrame(engine::Size size) override {
    NullRenderer::beginFrame(size);
    quads_.clear();
  }
  void drawQuad(const engine::Quad& quad, engine::TextureHandle texture, engine::BlendMode blend) override {
    NullRenderer::drawQuad(quad, texture, blend);
    quads_.push_back({quad, texture, blend});
  }

  struct Drawn {
    engine::Quad quad;
    engine::TextureHandle texture;
    engine::BlendMode blend;
  };
  std::map<engine::TextureHandle, Image> images_;
  std::vector<Drawn> quads_;

 private:
  engine::TextureHandle next_ = 1;
};

using DrawnFrame = std::vector<CaptureRenderer::Drawn>;
struct CapturedFrames {
  std::map<engine::TextureHandle, Image> images;
  std::vector<DrawnFrame> frames;
};

// The quads of `count` frames, the first one step past the warm-up: a second of them, so the
// floor draws turning sprites and particles at all the angles and places our frame does.
CapturedFrames captureFrames(int count) {
  Director& director = Director::instance();
  auto capture = std::make_unique<CaptureRenderer>();
  CaptureRenderer* raw = capture.get();
  director.setRenderer(std::move(capture));
  buildFrame();
  CapturedFrames captured;
  for (int i = 0; i < count; ++i) {
    director.step(kDt);
    captured.frames.push_back(raw->quads_);
  }
  captured.images = raw->images_;
  director.reset();
  director.setRenderer(nullptr);
  return captured;
}
constexpr int kFloorFrames = 60;

SDL_BlendMode floorBlend(engine::BlendMode blend) {
  // SDL's software renderer has no premultiplied mode either; the bench frame uses none.
  return blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Captured frames as SDL calls, ready to issue: what a hand-written SDL program would send.
class RawFloor {
 public:
  // `blits`: unturned quads as blits (software); else everything as triangle batches.
  RawFloor(SDL_Renderer* renderer, const CapturedFrames& captured, bool blits, bool software) : renderer_(renderer) {
    for (const auto& [handle, image] : captured.images) {
      sdl::TexturePtr texture(
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
      std::vector<std::uint8_t> pixels(image.rgba.size());
      SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), image.width * 4,
                        SDL_PIXELFORMAT_ARGB8888, pixels.data(), image.width * 4);
      SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), image.width * 4);
      SDL_SetTextureScaleMode(texture.get(), software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      sizes_[texture.get()] = {image.width, image.height};
      textures_[handle] = std::move(texture);
    }
    for (const DrawnFrame& frame : captured.frames) {
      frames_.emplace_back();
      prepare(frame, blits, frames_.back());
    }
  }

  // Clears and draws frame `index` (cycling); the caller flushes or presents.
  void draw(std::size_t index) const {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Command& command : frames_[index % frames_.size()]) issue(command);
  }
  // SDL draw calls of the first frame.
  std::size_t commandCount() const { return frames_.front().size(); }

 private:
  struct Command {
    enum Kind { Fill, Blit, Batch } kind = Batch;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Color4B color;
    SDL_Rect source{};
    SDL_Rect destination{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };

  // Turns one frame's quads into commands, its vertices appended to the shared arrays.
  void prepare(const DrawnFrame& frame, bool blits, std::vector<Command>& commands) {
    const engine::Letterbox box = engine::Letterbox::fit({kWidth, kHeight}, kWidth, kHeight);
    for (const CaptureRenderer::Drawn& drawn : frame) {
      SDL_Texture* texture = drawn.texture == 0 ? nullptr : textures_.at(drawn.texture).get();
      const SDL_BlendMode blend = floorBlend(drawn.blend);
      if (blits) {
        if (const std::optional<engine::AlignedQuad> aligned = engine::alignQuad(drawn.quad, box)) {
          if (aligned->width <= 0 || aligned->height <= 0 || drawn.quad.corners[0].color.a == 0) continue;
          Command command;
          command.kind = texture == nullptr ? Command::Fill : Command::Blit;
          command.texture = texture;
          command.blend = blend;
          command.color = drawn.quad.corners[0].color;
          command.destination = {aligned->x, aligned->y, aligned->width, aligned->height};
          if (texture != nullptr) {
            const auto [w, h] = sizes_.at(texture);
            const int x0 = static_cast<int>(std::lround(aligned->uMin * toFloat(w)));
            const int x1 = static_cast<int>(std::lround(aligned->uMax * toFloat(w)));
            const int y0 = static_cast<int>(std::lround(aligned->vMin * toFloat(h)));
            const int y1 = static_cast<int>(std::lround(aligned->vMax * toFloat(h)));
            command.source = {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
          }
          command.flip = static_cast<SDL_RendererFlip>((aligned->flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                       (aligned->flipY ? SDL_FLIP_VERTICAL : 0));
          commands.push_back(command);
          continue;
        }
      }
      if (commands.empty() || commands.back().kind != Command::Batch || commands.back().texture != texture ||
          commands.back().blend != blend) {
        Command command;
        command.kind = Command::Batch;
        command.texture = texture;
        command.blend = blend;
        command.firstVertex = static_cast<int>(vertices_.size());
        command.firstIndex = static_cast<int>(indices_.size());
        commands.push_back(command);
      }
      Command& batch = commands.back();
      const int base = static_cast<int>(vertices_.size()) - batch.firstVertex;
      for (const engine::Vertex& corner : drawn.quad.corners) {
        vertices_.push_back({{box.pixelX(corner.position.x), box.pixelY(corner.position.y)},
                             {corner.color.r, corner.color.g, corner.color.b, corner.color.a},
                             {corner.u, corner.v}});
      }
      for (const int corner : {0, 1, 3, 1, 2, 3}) indices_.push_back(base + corner);
      batch.vertexCount += 4;
      batch.indexCount += 6;
    }
  }

  void issue(const Command& command) const {
    switch (command.kind) {
      case Command::Fill:
        SDL_SetRenderDrawBlendMode(renderer_, command.blend);
        SDL_SetRenderDrawColor(renderer_, command.color.r, command.color.g, command.color.b, command.color.a);
        SDL_RenderFillRect(renderer_, &command.destination);
        break;
      case Command::Blit:
        SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
        SDL_SetTextureAlphaMod(command.texture, command.color.a);
        SDL_SetTextureBlendMode(command.texture, command.blend);
        if (command.flip == SDL_FLIP_NONE) {
          SDL_RenderCopy(renderer_, command.texture, &command.source, &command.destination);
        } else {
          SDL_RenderCopyEx(renderer_, command.texture, &command.source, &command.destination, 0.0, nullptr,
                           command.flip);
        }
        break;
      case Command::Batch:
        if (command.texture != nullptr) {
          SDL_SetTextureColorMod(command.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(command.texture, 255);
          SDL_SetTextureBlendMode(command.texture, command.blend);
        } else {
          SDL_SetRenderDrawBlendMode(renderer_, command.blend);
        }
        SDL_RenderGeometry(renderer_, command.texture, vertices_.data() + command.firstVertex, command.vertexCount,
                           indices_.data() + command.firstIndex, command.indexCount);
        break;
    }
  }

  SDL_Renderer* renderer_;
  std::map<engine::TextureHandle, sdl::TexturePtr> textures_;
  std::map<SDL_Texture*, std::pair<int, int>> sizes_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::vector<Command>> frames_;
};

// A software renderer over its own 1024 x 768 surface, as the headless renderer has.
struct HeadlessSdl {
  sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
  sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};

  Image read() const {
    Image image = blank(kWidth, kHeight);
    SDL_ConvertPixels(kWidth, kHeight, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), kWidth * 4);
    return image;
  }
};

// --- the once-only pixel check ---

std::string gFramePngDir;
std::string gPixelCheck = "not run";

// Our frame and the floor's, one frame past the warm-up, per channel within 2 (alpha aside).
void checkFloorPixels() {
  Director& director = Director::instance();
  std::unique_ptr<engine::SdlRenderer> ours = engine::SdlRenderer::createHeadless(kWidth, kHeight, nullptr);
  engine::SdlRenderer* raw = ours.get();
  director.setRenderer(std::move(ours));
  buildFrame();
  director.step(kDt);
  const std::optional<Image> mine = raw->readFrame();
  director.reset();
  director.setRenderer(nullptr);

  CapturedFrames frame = captureFrames(1);
  HeadlessSdl sdl;
  RawFloor floor(sdl.renderer.get(), frame, true, true);
  floor.draw(0);
  SDL_RenderFlush(sdl.renderer.get());
  const Image theirs = sdl.read();

  long differing = 0;
  int worst = 0;
  for (std::size_t i = 0; mine && i < theirs.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    const int d = std::abs(int(mine->rgba[i]) - int(theirs.rgba[i]));
    worst = std::max(worst, d);
    if (d > 2) ++differing;
  }
  char text[160];
  std::snprintf(text, sizeof text, "%s: %zu quads, %ld channel values off by more than 2, worst %d",
                mine && differing == 0 ? "same pixels" : "PIXELS DIFFER", frame.frames[0].size(), differing, worst);
  gPixelCheck = text;
  if (!gFramePngDir.empty() && mine) {
    engine::encodePngFile(*mine, gFramePngDir + "/bench_frame.png", nullptr);
    Image opaque = theirs;
    for (std::size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    engine::encodePngFile(opaque, gFramePngDir + "/bench_floor.png", nullptr);
  }
}

// --- benchmarks ---

// Counts of the frame just timed; call before anything resets the director.
void reportFrame(benchmark::State& state) { state.counters["particles"] = liveParticles(); }

void BM_FrameHeadless(benchmark::State& state) {
  Director& director = Director::instance();
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight, nullptr);
  engine::SdlRenderer* raw = renderer.get();
  director.setRenderer(std::move(renderer));
  buildFrame();
  for (auto _ : state) director.step(kDt);
  reportFrame(state);
  state.counters["sdl_calls"] = raw->drawCallsLastFrame();
  director.reset();
  director.setRenderer(nullptr);
}

void BM_RawSdlFloorHeadless(benchmark::State& state) {
  const CapturedFrames frames = captureFrames(kFloorFrames);
  HeadlessSdl sdl;
  const RawFloor floor(sdl.renderer.get(), frames, state.range(0) != 0, true);
  std::size_t frame = 0;
  for (auto _ : state) {
    floor.draw(frame++);
    SDL_RenderFlush(sdl.renderer.get());
  }
  state.counters["quads"] = static_cast<double>(frames.frames[0].size());
  state.counters["sdl_calls"] = static_cast<double>(floor.commandCount());
}

void BM_FrameNullRenderer(benchmark::State& state) {
  Director& director = Director::instance();
  auto renderer = std::make_unique<engine::NullRenderer>();
  engine::NullRenderer* raw = renderer.get();
  director.setRenderer(std::move(renderer));
  buildFrame();
  for (auto _ : state) director.step(kDt);
  reportFrame(state);
  state.counters["quads"] = raw->quadsLastFrame();
  director.reset();
  director.setRenderer(nullptr);
}

void BM_FrameWindow(benchmark::State& state) {
  std::string error;
  std::unique_ptr<engine::SdlPlatform> platform =
      engine::SdlPlatform::create({kWidth, kHeight}, false, "render bench", &error);
  if (!platform) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  auto* renderer = dynamic_cast<engine::SdlRenderer*>(&Director::instance().renderer());
  buildFrame();
  for (auto _ : state) {
    platform->pollEvents();
    Director::instance().step(kDt);
  }
  if (!gFramePngDir.empty()) platform->saveScreenshot(gFramePngDir + "/bench_window.png");
  state.SetLabel(renderer != nullptr ? renderer->driverName() : "");
  if (renderer != nullptr) state.counters["sdl_calls"] = renderer->drawCallsLastFrame();
  reportFrame(state);
  Director::instance().reset();
  platform.reset();
}

void BM_RawSdlFloorWindow(benchmark::State& state) {
  const CapturedFrames frames = captureFrames(kFloorFrames);
  const sdl::Subsystem video(SDL_INIT_VIDEO);
  if (!video.ok()) {
    state.SkipWithError("no video");
    return;
  }
  sdl::WindowPtr window(
      SDL_CreateWindow("render bench floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0));
  sdl::RendererPtr renderer(
      window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr);
  if (!renderer) {
    state.SkipWithError("no accelerated window renderer");
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer.get(), &info);
  {
    // As our window renderer does on a GPU: triangle batches only.
    const RawFloor floor(renderer.get(), frames, false, false);
    std::size_t frame = 0;
    for (auto _ : state) {
      SDL_PumpEvents();
      floor.draw(frame++);
      SDL_RenderPresent(renderer.get());
    }
    state.counters["sdl_calls"] = static_cast<double>(floor.commandCount());
  }
  state.SetLabel(info.name);
  state.counters["quads"] = static_cast<double>(frames.frames[0].size());
}

// Medians of repetitions, interleaved at random (see main), so that a busy machine slows our
// frame and the floor alike.
void configure(benchmark::internal::Benchmark* bench, benchmark::TimeUnit unit) {
  bench->Unit(unit)->UseRealTime()->MinTime(0.5)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_FrameHeadless)->Apply([](auto* b) { configure(b, benchmark::kMillisecond); });
BENCHMARK(BM_RawSdlFloorHeadless)->ArgName("blits")->Arg(1)->Arg(0)->Apply([](auto* b) {
  configure(b, benchmark::kMillisecond);
});
BENCHMARK(BM_FrameNullRenderer)->Apply([](auto* b) { configure(b, benchmark::kMicrosecond); });
BENCHMARK(BM_FrameWindow)->Apply([](auto* b) { configure(b, benchmark::kMillisecond); });
BENCHMARK(BM_RawSdlFloorWindow)->Apply([](auto* b) { configure(b, benchmark::kMillisecond); });

// Keeps each benchmark's median time per iteration so the summary can set them side by side.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  // Median seconds per iteration of `name` (function name, then "/args" if any); 0 when it did not run.
  double seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    return it == seconds_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

void printSummary(const SummaryReporter& reporter) {
  const double frame = reporter.seconds("BM_FrameHeadless");
  const double floor = reporter.seconds("BM_RawSdlFloorHeadless/blits:1");
  const double geometryOnly = reporter.seconds("BM_RawSdlFloorHeadless/blits:0");
  const double null = reporter.seconds("BM_FrameNullRenderer");
  const double window = reporter.seconds("BM_FrameWindow");
  const double windowFloor = reporter.seconds("BM_RawSdlFloorWindow");
  std::printf("\nmedians of %d repetitions\nfloor pixel check: %s\n", kRepetitions, gPixelCheck.c_str());
  if (frame > 0 && floor > 0) {
    std::printf("headless: our frame %.2f ms, raw SDL floor %.2f ms: %.3f x (goal <= 1.15: %s)\n", frame * 1e3,
                floor * 1e3, frame / floor, frame / floor <= 1.15 ? "met" : "MISSED");
  }
  if (geometryOnly > 0 && floor > 0) {
    std::printf("headless: every quad as triangles would take %.2f ms (%.1f x the floor)\n", geometryOnly * 1e3,
                geometryOnly / floor);
  }
  if (null > 0) {
    std::printf("null renderer: our frame %.1f us (goal <= 100 us: %s)\n", null * 1e6,
                null <= 100e-6 ? "met" : "MISSED");
  }
  if (window > 0 && windowFloor > 0) {
    std::printf("window: our frame %.2f ms, raw SDL floor %.2f ms: %.3f x\n", window * 1e3, windowFloor * 1e3,
                window / windowFloor);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--frame-png=", 12) == 0) {
      gFramePngDir = argv[i] + 12;
    } else {
      args.push_back(argv[i]);
    }
  }
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  engine::setLogEcho(false);
  Director::instance().setImageCodec(std::make_unique<engine::SdlImageCodec>());
  checkFloorPixels();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
