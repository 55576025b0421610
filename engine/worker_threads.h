#pragma once

namespace engine {

// A browser page without shared memory (the build for phones) has no threads: the engine's
// work meant for a worker (decodes ahead, saves, opening the sound device) runs on the spot there.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace engine
