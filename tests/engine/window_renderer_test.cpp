// How a window draws: the GPU where the machine has one, SDL's software blitters where OpenGL
// would itself run on the CPU.
#include <gtest/gtest.h>

#include "engine/backend/sdl/window_renderer.h"
#include "support/process_capture.h"

namespace {

using engine::GraphicsDevices;
using engine::WindowRenderer;

TEST(WindowRenderer, AutomaticTakesTheGpuUnlessTheMachineHasNone) {
  // The fields are, in order: whether the devices could be listed, whether a GPU is among them,
  // and whether software OpenGL is forced.
  const GraphicsDevices withGpu{true, true, false};
  const GraphicsDevices withoutGpu{true, false, false};
  const GraphicsDevices unknown{false, false, false};  // devices cannot be listed: trust the GPU
  // The switch outweighs a listed GPU: Automatic then expects software, although gpu is true here
  // too.
  const GraphicsDevices forced{true, true, true};
  const struct {
    WindowRenderer wanted;
    GraphicsDevices devices;
    bool software;
    // True in just the two rows where Automatic picks the GPU. A GPU asked for by name expects
    // false in both fields even when none is listed, so the caller's wish stands and no fallback
    // is armed.
    bool softwareIfGlOnCpu;  // the GPU, unless OpenGL turns out to run on the CPU
  } cases[] = {
      {WindowRenderer::Automatic, withGpu, false, true}, {WindowRenderer::Automatic, withoutGpu, true, false},
      {WindowRenderer::Automatic, unknown, false, true}, {WindowRenderer::Automatic, forced, true, false},
      {WindowRenderer::Gpu, withoutGpu, false, false},   {WindowRenderer::Gpu, forced, false, false},
      {WindowRenderer::Software, withGpu, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << engine::windowRendererName(c.wanted) << " known " << c.devices.known << " gpu "
                                    << c.devices.gpu << " forced " << c.devices.softwareForced);
    const engine::WindowRendererChoice choice = engine::chooseWindowRenderer(c.wanted, c.devices);
    EXPECT_EQ(choice.software, c.software);
    EXPECT_EQ(choice.softwareIfGlOnCpu, c.softwareIfGlOnCpu);
    // A choice has to explain itself even when the caller named the renderer outright.
    EXPECT_FALSE(choice.reason.empty());
  }
}

// LLVM in a name proves nothing by itself: llvmpipe carries it and runs on the CPU, while the
// Radeon driver carries it and does not. An empty name counts as a GPU.
TEST(WindowRenderer, OpenGlOnTheCpuIsKnownByItsRasterizersName) {
  const struct {
    const char* name;
    bool onCpu;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"softpipe", true},
               {"Software Rasterizer", true},
               {"SWR (LLVM 11.0.1, 256 bits)", true},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
               {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
               {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(engine::isCpuRasterizer(c.name), c.onCpu) << c.name;
}

TEST(WindowRenderer, SoftwareOpenGlIsForcedByMesasSwitch) {
  const struct {
    const char* value;
    bool forced;
  } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"false", false}, {"1", true}, {"true", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
    // Made inside the loop so that the row's value is in place when the probe below reads the
    // environment; a null value stands for the variable being unset.
    const testing_support::ScopedEnv env("LIBGL_ALWAYS_SOFTWARE", c.value);
    EXPECT_EQ(engine::probeGraphicsDevices().softwareForced, c.forced);
  }
}

TEST(WindowRenderer, NamesRoundTrip) {
  for (const WindowRenderer renderer : {WindowRenderer::Automatic, WindowRenderer::Gpu, WindowRenderer::Software}) {
    // The parser returns an optional, which equals a renderer just when it holds that one, so a
    // name it cannot read fails here as well.
    EXPECT_EQ(engine::parseWindowRenderer(engine::windowRendererName(renderer)), renderer);
  }
  // Unknown and empty names give no value rather than quietly falling back to Automatic.
  EXPECT_FALSE(engine::parseWindowRenderer("opengl").has_value());
  EXPECT_FALSE(engine::parseWindowRenderer("").has_value());
}

}  // namespace
