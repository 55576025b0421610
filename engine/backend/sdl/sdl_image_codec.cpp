// Image decoding and PNG writing through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/image.h"

namespace engine {
namespace {

std::optional<Image> fromSurface(SDL_Surface* loaded, std::string* error) {
  if (loaded == nullptr) {
    if (error != nullptr) *error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return std::nullopt;
  }
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

std::optional<Image> decodeImageFile(const std::string& path, std::string* error) {
  return fromSurface(IMG_Load(path.c_str()), error);
}

std::optional<Image> decodeImageMemory(const std::uint8_t* data, std::size_t size, std::string* error) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    if (error != nullptr) *error = "no image data";
    return std::nullopt;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  return fromSurface(IMG_Load_RW(stream, 1), error);
}

bool encodePngFile(const Image& image, const std::string& path, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    if (error != nullptr) *error = "empty image";
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (surface == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return false;
  }
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    if (error != nullptr) *error = IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
