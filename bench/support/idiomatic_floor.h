#pragma once

// The floor our frames are measured against: the same sprites, drawn the way a hand-written
// SDL program would draw them, with the engine's own drawing code nowhere in the way.
//
// Each sprite is one SDL_RenderCopy, or SDL_RenderCopyEx with its angle and flip; triangles
// (SDL_RenderGeometry, batched per texture) only for what a copy cannot draw, such as a sheared
// or shaded quad. Images without a transparent texel copy unblended at full alpha, as SDL does
// for images without alpha. A frame starts at its last opaque copy that fills the screen, the
// way a program draws its backdrop first and does not draw what lies under it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bench/support/frame_capture.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace bench_support {

class IdiomaticFloor {
 public:
  // What the first frame sends to SDL.
  struct Counts {
    int copies = 0;        // SDL_RenderCopy and unturned SDL_RenderCopyEx (flips)
    int turnedCopies = 0;  // SDL_RenderCopyEx with an angle
    int fills = 0;         // SDL_RenderFillRect
    int batches = 0;       // SDL_RenderGeometry
    int skipped = 0;       // quads under the backdrop
  };

  // Uploads the images and turns every captured frame into SDL calls up front, so drawing a
  // frame is SDL work alone. `visible` points fill an output of `outputWidth` pixels across.
  IdiomaticFloor(SDL_Renderer* renderer, const CapturedFrames& captured, engine::Size visible, int outputWidth,
                 bool software)
      : renderer_(renderer),
        scale_(static_cast<double>(outputWidth) / visible.width),
        visible_(visible),
        outputWidth_(outputWidth),
        outputHeight_(static_cast<int>(std::lround(visible.height * scale_))) {
    premultiplied_ = software ? SDL_BLENDMODE_BLEND
                              : SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                           SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                           SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    for (const auto& [handle, image] : captured.images) {
      // In the renderer's own layout, as SDL_CreateTextureFromSurface would choose it.
      Texture texture;
      texture.texture.reset(
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
      if (!texture.texture) continue;
      std::vector<std::uint8_t> pixels(image.rgba.size());
      SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), image.width * 4,
                        SDL_PIXELFORMAT_ARGB8888, pixels.data(), image.width * 4);
      SDL_UpdateTexture(texture.texture.get(), nullptr, pixels.data(), image.width * 4);
      SDL_SetTextureScaleMode(texture.texture.get(), software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      texture.width = image.width;
      texture.height = image.height;
      texture.opaque = true;
      for (std::size_t i = 3; i < image.rgba.size() && texture.opaque; i += 4) texture.opaque = image.rgba[i] == 255;
      textures_[handle] = std::move(texture);
    }
    for (const DrawnFrame& frame : captured.frames) frames_.push_back(prepare(frame, frames_.empty()));
  }

  // Clears to black and draws frame `index` (counting round).
  void draw(std::size_t index) const {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Command& command : frames_[index % frames_.size()]) issue(command);
  }
  const Counts& counts() const { return counts_; }

 private:
  struct Texture {
    engine::sdl::TexturePtr texture;
    int width = 0;
    int height = 0;
    bool opaque = false;
  };
  struct Command {
    enum Kind { Copy, Fill, Batch } kind = Copy;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    engine::Color4B color;
    SDL_Rect source{};
    SDL_Rect destination{};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  // A sprite quad as a copy: where, at which angle, mirrored how.
  struct CopyShape {
    SDL_Rect source{};
    SDL_Rect destination{};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
  };

  static bool near(double a, double b) { return std::fabs(a - b) <= 1e-5; }
  // Degrees into (-180, 180].
  static double normalised(double degrees) {
    while (degrees > 180.0) degrees -= 360.0;
    while (degrees <= -180.0) degrees += 360.0;
    return degrees;
  }
  // The first pixel whose centre lies at or past `edge`.
  static int pixelEdge(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

  double pixelX(float x) const { return x * scale_; }
  double pixelY(float y) const { return (visible_.height - y) * scale_; }

  // The copy that draws `quad`, or nothing when it is not an evenly coloured rectangle whose
  // texture runs along its edges.
  std::optional<CopyShape> copyShape(const engine::Quad& quad, const Texture* texture) const {
    const engine::Vertex* c = quad.corners;
    if (!(c[0].color == c[1].color && c[1].color == c[2].color && c[2].color == c[3].color)) return std::nullopt;
    if (!near(c[0].v, c[1].v) || !near(c[3].v, c[2].v) || !near(c[0].u, c[3].u) || !near(c[1].u, c[2].u)) {
      return std::nullopt;
    }
    double px[4], py[4];
    for (int i = 0; i < 4; ++i) {
      px[i] = pixelX(c[i].position.x);
      py[i] = pixelY(c[i].position.y);
    }
    const double topX = px[2] - px[3], topY = py[2] - py[3];    // along the image's top
    const double sideX = px[0] - px[3], sideY = py[0] - py[3];  // down its left side
    const double width = std::hypot(topX, topY), height = std::hypot(sideX, sideY);
    if (width <= 0.0 || height <= 0.0) return std::nullopt;
    if (std::fabs(px[2] + sideX - px[1]) > 0.25 || std::fabs(py[2] + sideY - py[1]) > 0.25) return std::nullopt;
    if (std::fabs(topX * sideX + topY * sideY) / width > 0.25) return std::nullopt;
    const double du = static_cast<double>(c[2].u) - c[3].u, dv = static_cast<double>(c[0].v) - c[3].v;
    if (du == 0.0 || dv == 0.0) return std::nullopt;
    const double rightX = du > 0 ? topX : -topX, rightY = du > 0 ? topY : -topY;
    const double downX = dv > 0 ? sideX : -sideX, downY = dv > 0 ? sideY : -sideY;

    CopyShape shape;
    constexpr double kDegrees = 57.29577951308232;
    if (rightX * downY - rightY * downX > 0.0) {
      shape.angle = normalised(std::atan2(rightY, rightX) * kDegrees);
    } else {
      // Mirrored: flipped left to right, or top to bottom, whichever leaves the smaller turn.
      const double horizontal = normalised(std::atan2(-rightY, -rightX) * kDegrees);
      const double vertical = normalised(std::atan2(rightY, rightX) * kDegrees);
      const bool useHorizontal = std::fabs(horizontal) <= std::fabs(vertical);
      shape.angle = useHorizontal ? horizontal : vertical;
      shape.flip = useHorizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_VERTICAL;
    }
    if (std::fabs(shape.angle) < 1e-3) shape.angle = 0.0;
    if (shape.angle == 0.0) {
      // Straight: the pixels whose centres the rectangle holds.
      const double left = std::min(px[0], px[2]), right = std::max(px[0], px[2]);
      const double top = std::min(py[0], py[2]), bottom = std::max(py[0], py[2]);
      shape.destination = {pixelEdge(left), pixelEdge(top), pixelEdge(right) - pixelEdge(left),
                           pixelEdge(bottom) - pixelEdge(top)};
    } else {
      const double centreX = (px[0] + px[2]) * 0.5, centreY = (py[0] + py[2]) * 0.5;
      const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
      shape.destination = {static_cast<int>(std::lround(centreX - w * 0.5)),
                           static_cast<int>(std::lround(centreY - h * 0.5)), w, h};
    }
    if (texture != nullptr) {
      const double tw = texture->width, th = texture->height;
      const int x0 = static_cast<int>(std::lround(std::min(c[3].u, c[2].u) * tw));
      const int x1 = static_cast<int>(std::lround(std::max(c[3].u, c[2].u) * tw));
      const int y0 = static_cast<int>(std::lround(std::min(c[3].v, c[0].v) * th));
      const int y1 = static_cast<int>(std::lround(std::max(c[3].v, c[0].v) * th));
      shape.source = {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
    }
    return shape;
  }

  SDL_BlendMode blendOf(engine::BlendMode blend) const {
    if (blend == engine::BlendMode::Additive) return SDL_BLENDMODE_ADD;
    return blend == engine::BlendMode::Premultiplied ? premultiplied_ : SDL_BLENDMODE_BLEND;
  }

  // An opaque, straight copy or fill at full alpha over the whole screen.
  bool fillsScreen(const DrawnQuad& drawn) const {
    const Texture* texture = textureOf(drawn);
    if (drawn.texture != 0 && texture == nullptr) return false;
    if (drawn.blend == engine::BlendMode::Additive || (texture != nullptr && !texture->opaque)) return false;
    if (drawn.quad.corners[0].color.a != 255) return false;
    const std::optional<CopyShape> shape = copyShape(drawn.quad, texture);
    if (!shape || shape->angle != 0.0) return false;
    const SDL_Rect& d = shape->destination;
    return d.x <= 0 && d.y <= 0 && d.x + d.w >= outputWidth_ && d.y + d.h >= outputHeight_;
  }

  const Texture* textureOf(const DrawnQuad& drawn) const {
    const auto it = textures_.find(drawn.texture);
    return it == textures_.end() ? nullptr : &it->second;
  }

  std::vector<Command> prepare(const DrawnFrame& frame, bool count) {
    std::size_t first = 0;
    for (std::size_t i = frame.size(); i > 0; --i) {
      if (fillsScreen(frame[i - 1])) {
        first = i - 1;
        break;
      }
    }
    Counts counts;
    counts.skipped = static_cast<int>(first);
    std::vector<Command> commands;
    for (std::size_t i = first; i < frame.size(); ++i) {
      const DrawnQuad& drawn = frame[i];
      const Texture* texture = textureOf(drawn);
      if (drawn.texture != 0 && texture == nullptr) continue;
      const engine::Color4B color = drawn.quad.corners[0].color;
      SDL_BlendMode blend = blendOf(drawn.blend);
      if (const std::optional<CopyShape> shape = copyShape(drawn.quad, texture)) {
        if (color.a == 0 || shape->destination.w <= 0 || shape->destination.h <= 0) continue;
        const bool opaque =
            (texture == nullptr || texture->opaque) && color.a == 255 && drawn.blend != engine::BlendMode::Additive;
        // Turned copies keep blending: SDL turns into a scratch image with clear corners.
        if (opaque && shape->angle == 0.0) blend = SDL_BLENDMODE_NONE;
        Command command;
        command.kind = texture == nullptr ? Command::Fill : Command::Copy;
        command.texture = texture != nullptr ? texture->texture.get() : nullptr;
        command.blend = blend;
        command.color = color;
        command.source = shape->source;
        command.destination = shape->destination;
        command.angle = shape->angle;
        command.flip = shape->flip;
        if (command.kind == Command::Fill) {
          ++counts.fills;
        } else if (shape->angle != 0.0) {
          ++counts.turnedCopies;
        } else {
          ++counts.copies;
        }
        commands.push_back(command);
        continue;
      }
      SDL_Texture* sdlTexture = texture != nullptr ? texture->texture.get() : nullptr;
      if (commands.empty() || commands.back().kind != Command::Batch || commands.back().texture != sdlTexture ||
          commands.back().blend != blend) {
        Command command;
        command.kind = Command::Batch;
        command.texture = sdlTexture;
        command.blend = blend;
        command.firstVertex = static_cast<int>(vertices_.size());
        command.firstIndex = static_cast<int>(indices_.size());
        commands.push_back(command);
        ++counts.batches;
      }
      Command& batch = commands.back();
      const int base = static_cast<int>(vertices_.size()) - batch.firstVertex;
      for (const engine::Vertex& corner : drawn.quad.corners) {
        vertices_.push_back(
            {{static_cast<float>(pixelX(corner.position.x)), static_cast<float>(pixelY(corner.position.y))},
             {corner.color.r, corner.color.g, corner.color.b, corner.color.a},
             {corner.u, corner.v}});
      }
      for (const int corner : {0, 1, 3, 1, 2, 3}) indices_.push_back(base + corner);
      batch.vertexCount += 4;
      batch.indexCount += 6;
    }
    if (count) counts_ = counts;
    return commands;
  }

  void issue(const Command& command) const {
    switch (command.kind) {
      case Command::Fill:
        SDL_SetRenderDrawBlendMode(renderer_, command.blend);
        SDL_SetRenderDrawColor(renderer_, command.color.r, command.color.g, command.color.b, command.color.a);
        SDL_RenderFillRect(renderer_, &command.destination);
        break;
      case Command::Copy:
        SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
        SDL_SetTextureAlphaMod(command.texture, command.color.a);
        SDL_SetTextureBlendMode(command.texture, command.blend);
        if (command.angle == 0.0 && command.flip == SDL_FLIP_NONE) {
          SDL_RenderCopy(renderer_, command.texture, &command.source, &command.destination);
        } else {
          SDL_RenderCopyEx(renderer_, command.texture, &command.source, &command.destination, command.angle, nullptr,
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
  double scale_;
  engine::Size visible_;
  int outputWidth_;
  int outputHeight_;
  SDL_BlendMode premultiplied_ = SDL_BLENDMODE_BLEND;
  std::map<engine::TextureHandle, Texture> textures_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::vector<Command>> frames_;
  Counts counts_;
};

}  // namespace bench_support
