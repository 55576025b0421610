#pragma once

#include <SDL.h>

#include <memory>

#include "engine/asset_reader.h"

namespace engine::sdl {

// An SDL stream reading an asset stream, for SDL_image and SDL_mixer to decode from whatever the
// asset reader reads. Read-only; SDL_RWclose frees it. null (SDL_GetError() says why) when SDL
// cannot make one.
// Reads `stream`, which must outlive the SDL stream.
SDL_RWops* rwopsReading(AssetStream& stream);
// Reads `stream` and owns it: it goes when the SDL stream is closed (by whoever SDL's call gives
// it to, music that streams as it plays included).
SDL_RWops* rwopsOwning(std::unique_ptr<AssetStream> stream);

}  // namespace engine::sdl
