#pragma once

#include <optional>
#include <string>

struct SDL_Renderer;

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
  bool known = false;  // false where devices cannot be listed (not Linux): assume a GPU
  // A DRM render node or the proprietary NVIDIA device. A card node alone drives a display but
  // draws nothing (a virtual machine's screen, say): OpenGL runs on the CPU there.
  bool gpu = false;
  bool softwareForced = false;  // LIBGL_ALWAYS_SOFTWARE asks OpenGL itself to run on the CPU
};
GraphicsDevices probeGraphicsDevices();

struct WindowRendererChoice {
  bool software = false;
  // Take software after all if OpenGL turns out to run on the CPU (it names its rasterizer).
  bool softwareIfGlOnCpu = false;
  std::string reason;  // for the debug log
};
// Automatic takes the GPU unless the machine is known to have none (or software GL is forced),
// and software still if OpenGL names a CPU rasterizer once started.
WindowRendererChoice chooseWindowRenderer(WindowRenderer wanted, const GraphicsDevices& devices);
// True for the names OpenGL gives a rasterizer that runs on the CPU ("llvmpipe (LLVM 15.0.6,
// 256 bits)", "softpipe", "Software Rasterizer", "SWR").
bool isCpuRasterizer(const std::string& glRenderer);
// The rasterizer OpenGL names (GL_RENDERER) when `renderer` draws through OpenGL, whose context
// is current right after the renderer is made; empty otherwise.
std::string glRasterizerName(SDL_Renderer* renderer);

}  // namespace engine
