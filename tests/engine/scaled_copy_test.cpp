// Images scaled once for the software picture: every texel the one under its centre, as SDL's
// stretching picks it, the clear parts left out by the source's own pieces; kept while on show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/quad_layout.h"
#include "engine/backend/sdl/scaled_texture_cache.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/image.h"

namespace {

using engine::TexelRect;

// Two blobs of colour at the image's ends, clear between and around them, one half translucent.
engine::Image twoBlobs(int width, int height) {
  engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool left = x >= 3 && x < 17 && y >= 4 && y < height - 6;
      const bool right = x >= width - 15 && x < width - 2 && y >= 9 && y < height - 2;
      if (!left && !right) continue;
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 11);
      p[2] = static_cast<std::uint8_t>(x + y);
      p[3] = y % 2 == 0 ? 255 : 128;
    }
  }
  return image;
}

// The texel SDL's nearest stretch picks for position `i` of `length` over `from`.. of `sourceLength`.
int sample(int from, int sourceLength, int length, int i) {
  const std::uint64_t step = (static_cast<std::uint64_t>(sourceLength) << 16) / static_cast<std::uint64_t>(length);
  const int texel = static_cast<int>((step / 2 + static_cast<std::uint64_t>(i) * step) >> 16);
  return from + std::min(texel, sourceLength - 1);
}

class ScaledCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface_) << SDL_GetError();
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_TRUE(renderer_) << SDL_GetError();
    const engine::Image image = twoBlobs(90, 60);
    pieces_ = engine::texelPieces(engine::measureCoverage(image), image.width, image.height);
    ASSERT_GT(pieces_.size(), 1u) << "the blobs make bands of their own";
    source_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image.width,
                                    image.height));
    ASSERT_TRUE(source_) << SDL_GetError();
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(source_.get(), nullptr, &pixels, &pitch), 0);
    texels_.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        const std::uint32_t argb =
            (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        texels_[static_cast<std::size_t>(y) * image.width + x] = argb;
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch)[x] = argb;
      }
    }
    SDL_UnlockTexture(source_.get());
  }

  engine::sdl::SurfacePtr surface_;
  engine::sdl::RendererPtr renderer_;
  engine::sdl::TexturePtr source_;
  std::vector<TexelRect> pieces_;
  std::vector<std::uint32_t> texels_;  // the source's, 90 a row
};

TEST_F(ScaledCopyTest, EveryTexelIsTheOneUnderItsCentreAndThePiecesHoldAllThatShows) {
  const struct {
    TexelRect from;
    int width;
    int height;
  } cases[] = {
      {{0, 0, 90, 60}, 45, 30},   // shrunk
      {{0, 0, 90, 60}, 131, 77},  // grown
      {{0, 0, 90, 60}, 90, 23},   // squashed one way
      {{10, 5, 70, 50}, 52, 61},  // a part of the image, shrunk across and grown down
      {{0, 0, 90, 60}, 7, 5},     // smaller than the blobs' gap
  };
  engine::ScaledTextureCache cache;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " from x " + std::to_string(c.from.x));
    engine::ScaledTextureCache::Scaled* scaled =
        cache.find(renderer_.get(), 1, source_.get(), SDL_PIXELFORMAT_ARGB8888, pieces_, c.from, c.width, c.height, 1);
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(scaled->width, c.width);
    ASSERT_EQ(scaled->height, c.height);
    // Inside the image and apart.
    for (std::size_t a = 0; a < scaled->pieces.size(); ++a) {
      const TexelRect& p = scaled->pieces[a];
      EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.width <= c.width && p.y + p.height <= c.height && !p.isEmpty());
      for (std::size_t b = a + 1; b < scaled->pieces.size(); ++b) {
        const TexelRect& q = scaled->pieces[b];
        EXPECT_FALSE(p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height);
      }
    }
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(scaled->texture.get(), nullptr, &pixels, &pitch), 0);
    int wrong = 0, shown = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t want = texels_[static_cast<std::size_t>(sample(c.from.y, c.from.height, c.height, y)) * 90 +
                                           sample(c.from.x, c.from.width, c.width, x)];
        const std::uint32_t got =
            reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch)[x];
        // A clear texel is clear whatever its colour: it leaves the picture as it is.
        wrong += (want >> 24) == 0 ? (got >> 24) != 0 : got != want;
        shown += (want >> 24) != 0;
      }
    }
    SDL_UnlockTexture(scaled->texture.get());
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(shown, 0);
  }
}

TEST_F(ScaledCopyTest, AnImageOnShowIsKeptWhetherOrNotAFrameDrewIt) {
  engine::ScaledTextureCache cache;
  const TexelRect whole{0, 0, 90, 60};
  ASSERT_NE(cache.find(renderer_.get(), 1, source_.get(), SDL_PIXELFORMAT_ARGB8888, pieces_, whole, 45, 30, 1),
            nullptr);
  ASSERT_NE(cache.find(renderer_.get(), 1, source_.get(), SDL_PIXELFORMAT_ARGB8888, pieces_, whole, 50, 30, 1),
            nullptr);
  // Frames 2 to 5 leave the picture as it was; the 45 x 30 copy is still on show in them.
  for (std::uint64_t frame = 2; frame <= 5; ++frame) {
    cache.keep(1, whole, 45, 30, frame);
    cache.endFrame(frame);
  }
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), 45u * 30u * 4u);
  cache.endFrame(7);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
