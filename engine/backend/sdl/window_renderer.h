#pragma once

#include <optional>
#include <string>

namespace engine {

// How a window draws: through the GPU (SDL's accelerated renderer), or with SDL's own software
// blitters straight into the window's shared-memory picture. On a machine without a graphics
// device, OpenGL itself runs on the CPU, and there the software blitters draw the same frames
// in about a third of the time and open the window some 40 ms sooner (no GL context to start).
enum class WindowRenderer { Automatic, Gpu, Software };

// "auto", "gpu" or "software"; nothing for any other text.
std::optional<WindowRenderer> parseWindowRenderer(const std::string& text);
const char* windowRendererName(WindowRenderer renderer);

// What the machine says about its graphics, as far as it can be known without starting OpenGL.
struct GraphicsDevices {
  bool known = false;          // false where devices cannot be listed (not Linux): assume a GPU
  bool gpu = false;            // a DRM render or card node, or a proprietary driver's device
  bool softwareForced = false;  // LIBGL_ALWAYS_SOFTWARE asks OpenGL itself to run on the CPU
};
GraphicsDevices probeGraphicsDevices();

struct WindowRendererChoice {
  bool software = false;
  std::string reason;  // for the debug log
};
// Automatic takes the GPU unless the machine is known to have none (or software GL is forced).
WindowRendererChoice chooseWindowRenderer(WindowRenderer wanted, const GraphicsDevices& devices);

}  // namespace engine
