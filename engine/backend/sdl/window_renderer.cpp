/*
 * Settles whether a window draws through the GPU or in software. probeGraphicsDevices() reads the
 * environment and, on Linux, the device files, and chooseWindowRenderer() weighs that against the
 * wanted setting; neither needs a renderer. glRasterizerName() does need one, and
 * isCpuRasterizer() judges the name it returns, which is the check softwareIfGlOnCpu calls for.
 */
#include "engine/backend/sdl/window_renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

std::optional<WindowRenderer> parseWindowRenderer(const std::string& text) {
  if (text == "auto") return WindowRenderer::Automatic;
  if (text == "gpu") return WindowRenderer::Gpu;
  if (text == "software") return WindowRenderer::Software;
  return std::nullopt;
}

const char* windowRendererName(WindowRenderer renderer) {
  switch (renderer) {
    case WindowRenderer::Gpu:
      return "gpu";
    case WindowRenderer::Software:
      return "software";
    case WindowRenderer::Automatic:
      break;
  }
  return "auto";
}

namespace {

// Mesa's switch for OpenGL on the CPU: set and not "0" or "false".
bool softwareGlForced() {
  const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

// A DRM render node or the proprietary NVIDIA device.
[[maybe_unused]] bool hasGpuDevice() {
  std::error_code error;
  // With the error code given, a missing /dev/dri yields an empty range instead of an exception,
  // and the NVIDIA check below still runs.
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    // rfind from position 0 matches only at the start of the name: "renderD128" counts, "card0"
    // does not.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", error);
}

}  // namespace

GraphicsDevices probeGraphicsDevices() {
  GraphicsDevices devices;
#if defined(__linux__)
  devices.known = true;
  devices.gpu = hasGpuDevice();
#endif
  devices.softwareForced = softwareGlForced();
  return devices;
}

WindowRendererChoice chooseWindowRenderer(WindowRenderer wanted, const GraphicsDevices& devices) {
  switch (wanted) {
    case WindowRenderer::Gpu:
      // The second flag stays false, so an explicit request for the GPU holds even when OpenGL
      // runs on the CPU.
      return {false, false, "the GPU, as asked"};
    case WindowRenderer::Software:
      return {true, false, "software, as asked"};
    case WindowRenderer::Automatic:
      break;
  }
  // Tested before the devices, because a GPU that is present goes unused when OpenGL is forced
  // onto the CPU.
  if (devices.softwareForced) return {true, false, "software: LIBGL_ALWAYS_SOFTWARE puts OpenGL on the CPU"};
  if (devices.known && !devices.gpu) return {true, false, "software: this machine has no graphics device"};
  return {false, true, "the GPU"};
}

std::string glRasterizerName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six characters accepts "opengl" as well as "opengles2"; other backends leave with an
  // empty name before any GL call.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
  void* symbol = SDL_GL_GetProcAddress("glGetString");
  if (symbol == nullptr) return {};
  const unsigned char* (*getString)(unsigned int) = nullptr;
  static_assert(sizeof getString == sizeof symbol);
  // The address is copied byte by byte because C++ does not guarantee a cast from an object
  // pointer to a function pointer; the assertion above makes sure the sizes agree.
  std::memcpy(&getString, &symbol, sizeof getString);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  // glGetString returns null on failure, and a std::string must not be built from null.
  return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool isCpuRasterizer(const std::string& glRenderer) {
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (glRenderer.find(name) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
