// Our own blended copies against SDL's software blitters: every texel colour and alpha, over
// dark, middle and light pixels, plain and tinted or faded, onto frames of both layouts the
// renderer draws on, must give SDL's pixels exactly; and a clip or the rows shared between
// threads change nothing.
#include "engine/backend/sdl/blend_copy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"

namespace {

using engine::Color4B;
using engine::PixelBox;

// 256 columns and 256 rows let x and y each run through every 8-bit value, so one texture pairs
// every alpha with every red level.
constexpr int kSide = 256;

// Texel (x, y): red x, green 255 - x, blue x ^ 0x5a, alpha y: every colour under every alpha.
std::uint32_t texelAt(int x, int y) {
  // Packed as 0xAARRGGBB. Texel (16, 128) has alpha 0x80, red 0x10, green 255 - 16 = 0xef and blue
  // 0x10 ^ 0x5a = 0x4a, giving 0x8010ef4a.
  return static_cast<std::uint32_t>(y) << 24 | static_cast<std::uint32_t>(x) << 16 |
         static_cast<std::uint32_t>(255 - x) << 8 | static_cast<std::uint32_t>(x ^ 0x5a);
}

struct Case {
  Uint32 textureFormat;
  Uint32 frameFormat;
  Color4B tint;
};

std::string describe(const Case& c) {
  return std::string(SDL_GetPixelFormatName(c.textureFormat)) + " onto " + SDL_GetPixelFormatName(c.frameFormat) +
         " tint " + std::to_string(c.tint.r) + "," + std::to_string(c.tint.g) + "," + std::to_string(c.tint.b) +
         " alpha " + std::to_string(c.tint.a);
}

TEST(BlendCopy, GivesSdlsPixelsForEveryTexelOverEveryKindOfPixel) {
  // Untinted and opaque on both layouts, then alpha just under full and nearly gone, then a tint
  // alone, and last a tint with channels at 0 and 255 together with a half fade.
  const Case cases[] = {
      {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, {255, 255, 255, 255}},
      {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255}},
      {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, {255, 255, 255, 254}},
      {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 5}},
      {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, {228, 35, 137, 255}},
      {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, {0, 255, 0, 128}},
  };
  for (const Case& c : cases) {
    // The renderer draws into this surface and the texture belongs to the renderer, so the three
    // are declared in that order and go away in reverse.
    engine::sdl::SurfacePtr sdlFrame(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, c.frameFormat));
    ASSERT_TRUE(sdlFrame) << SDL_GetError();
    engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(sdlFrame.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    engine::sdl::TexturePtr texture(
        SDL_CreateTexture(renderer.get(), c.textureFormat, SDL_TEXTUREACCESS_STREAMING, kSide, kSide));
    ASSERT_TRUE(texture) << SDL_GetError();
    void* texels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(texture.get(), nullptr, &texels, &pitch), 0);
    for (int y = 0; y < kSide; ++y) {
      // SDL gives the pitch in bytes, and a row may be longer than kSide * 4, so the row's address
      // is worked out in bytes before it is read as 32-bit texels.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch);
      for (int x = 0; x < kSide; ++x) row[x] = texelAt(x, y);
    }
    SDL_UnlockTexture(texture.get());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture.get(), c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture.get(), c.tint.a);
    for (const int below : {0, 1, 37, 128, 200, 254, 255}) {
      // The three channels differ for most grounds: below = 37 clears to red 37, green 218, blue
      // 18.
      SDL_SetRenderDrawColor(renderer.get(), static_cast<Uint8>(below), static_cast<Uint8>(255 - below),
                             static_cast<Uint8>(below / 2), 255);
      SDL_RenderClear(renderer.get());
      // SDL queues render commands. Without this flush the surface might not hold the cleared
      // ground yet when it is copied below.
      SDL_RenderFlush(renderer.get());
      const auto* framePixels = static_cast<const std::uint32_t*>(sdlFrame->pixels);
      // Taken after the clear and before SDL draws the texture, so both blends start from the same
      // ground.
      std::vector<std::uint32_t> ours(framePixels, framePixels + kSide * kSide);
      SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
      // Puts SDL's blend into the surface, since framePixels reads that memory directly.
      SDL_RenderFlush(renderer.get());

      engine::BlendCopy copy;
      // The source counts its row length in pixels, hence pitch / 4.
      copy.source = {static_cast<const std::uint32_t*>(texels), pitch / 4, kSide, kSide,
                     c.textureFormat == SDL_PIXELFORMAT_ARGB8888};
      copy.width = copy.height = kSide;
      copy.tint = c.tint;
      engine::blendCopy({ours.data(), kSide, kSide, kSide}, copy, {0, 0, kSide, kSide});
      int wrong = 0;
      std::string first;
      for (int i = 0; i < kSide * kSide; ++i) {
        // Only red, green and blue are compared. The top byte is masked off on both sides, as
        // RGB888 gives it no meaning.
        if ((ours[i] & 0xffffffu) == (framePixels[i] & 0xffffffu)) continue;
        // Counts every mismatch but describes only the first, so a broken blend prints one line
        // per ground. Index 515 is texel 3,2.
        if (wrong++ == 0) {
          first = "texel " + std::to_string(i % kSide) + "," + std::to_string(i / kSide) + ": ours " +
                  std::to_string(ours[i] & 0xffffffu) + ", SDL's " + std::to_string(framePixels[i] & 0xffffffu);
        }
      }
      EXPECT_EQ(wrong, 0) << describe(c) << " over " << below << ", first " << first;
    }
  }
}

TEST(BlendCopy, AClipGivesThePixelsTheWholeCopyGivesInsideIt) {
  std::vector<std::uint32_t> texels(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) texels[static_cast<std::size_t>(y * kSide + x)] = texelAt(x, y);
  engine::BlendCopy copy;
  copy.source = {texels.data(), kSide, kSide, kSide, true};
  // The source part covers columns 10 to 209 and rows 20 to 249, inside the 256 x 256 texels.
  // Placed at x = -7, its first 7 columns fall off the frame's left edge, so frame column 0 shows
  // source column 17.
  copy.sourceX = 10;
  copy.sourceY = 20;
  copy.width = 200;
  copy.height = 230;
  copy.toX = -7;
  copy.toY = 30;
  copy.tint = {200, 100, 50, 180};
  constexpr int kFrame = 300;
  // Large enough to be shared between two threads.
  const std::vector<std::uint32_t> ground(kFrame * kFrame, 0xff406080u);
  std::vector<std::uint32_t> whole = ground, clipped = ground;
  engine::blendCopy({whole.data(), kFrame, kFrame, kFrame}, copy, {0, 0, kFrame, kFrame});
  // Half-open: columns 5 to 122 and rows 41 to 249, wholly inside the area the copy covers.
  const PixelBox clip{5, 41, 123, 250};
  engine::blendCopy({clipped.data(), kFrame, kFrame, kFrame}, copy, clip);
  int changed = 0;
  for (int y = 0; y < kFrame; ++y) {
    for (int x = 0; x < kFrame; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kFrame + x);
      const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
      // Inside the clip both copies must agree; outside it the ground must be untouched.
      ASSERT_EQ(clipped[i], inside ? whole[i] : ground[i]) << x << "," << y;
      if (whole[i] != ground[i]) ++changed;
    }
  }
  // The copy landed where it was asked to, and only there.
  EXPECT_GT(changed, 150 * 200);
  // Column 10 in row 29, one row above toY = 30.
  EXPECT_EQ(whole[static_cast<std::size_t>(29 * kFrame + 10)], ground[0]);
  // Column 193 is the first one right of the copy, since -7 + 200 = 193.
  EXPECT_EQ(whole[static_cast<std::size_t>(30 * kFrame + 193)], ground[0]);
}

}  // namespace
