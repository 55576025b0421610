#include "engine/backend/sdl/window_renderer.h"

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

// A DRM node (render or card) or the proprietary NVIDIA device.
bool hasGpuDevice() {
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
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
      return {false, "the GPU, as asked"};
    case WindowRenderer::Software:
      return {true, "software, as asked"};
    case WindowRenderer::Automatic:
      break;
  }
  if (devices.softwareForced) return {true, "software: LIBGL_ALWAYS_SOFTWARE puts OpenGL on the CPU"};
  if (devices.known && !devices.gpu) return {true, "software: this machine has no graphics device"};
  return {false, "the GPU"};
}

}  // namespace engine
