#pragma once

// Opening the benchmarks' windows, tried again when SDL's start fails: under X11 (Xvfb) a
// connection to the display is refused now and then for a moment. A benchmark's repetition may
// not skip (the statistics of a benchmark abort on a repetition without its frames, and every
// row of the run is lost), so a window that still does not open after the tries stops the run,
// saying why.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench_support {

constexpr int kWindowStartTries = 10;

// Calls `start(error)` until what it returns is true-ish, a pause longer each time; returns
// it. After kWindowStartTries failures prints `what` and the last error, and exits with 1.
template <class Start>
auto startWindow(const char* what, Start&& start) {
  std::string error;
  for (int attempt = 1;; ++attempt) {
    auto made = start(error);
    if (made) return made;
    if (attempt == kWindowStartTries) {
      std::fprintf(stderr, "bench: %s did not open in %d tries: %s\n", what, kWindowStartTries, error.c_str());
      std::exit(1);
    }
    std::fprintf(stderr, "bench: %s did not open (%s); trying again\n", what, error.c_str());
    SDL_Delay(static_cast<Uint32>(50 * attempt));
  }
}

}  // namespace bench_support
