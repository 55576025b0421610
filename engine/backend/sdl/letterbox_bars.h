#pragma once

#include <vector>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace engine {

// Fills the bars beside a letterboxed picture with a soft, dimmed extension of the picture's
// own edges rather than black: each bar takes the colours of the picture's rim next to it,
// blurred and growing darker towards the outside, so a wide or tall screen looks continued
// without showing anything the game did not draw.
class LetterboxBars {
 public:
  // The rim of the picture that a bar continues, in output pixels from its edge.
  static constexpr int kRimDepth = 48;

  // Draws the bars of `box` on the current target of `renderer` (its picture drawn already,
  // `outputWidth` x `outputHeight` pixels). Leaves the clip off: the caller sets it back.
  void draw(SDL_Renderer* renderer, const Letterbox& box, int outputWidth, int outputHeight);

 private:
  enum class Side { Left, Right, Top, Bottom };
  struct Strip {
    sdl::TexturePtr texture;
    int across = 0;  // texels from the picture outwards
    int along = 0;   // texels along the edge
  };
  void drawSide(SDL_Renderer* renderer, const Letterbox& box, Side side, const SDL_Rect& bar);
  SDL_Texture* stripTexture(SDL_Renderer* renderer, Side side, int width, int height);

  Strip strips_[4];
  std::vector<Uint32> rim_;
  std::vector<Uint32> texels_;
};

}  // namespace engine
