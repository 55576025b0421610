// How a window draws: the GPU where the machine has one, SDL's software blitters where OpenGL
// would itself run on the CPU.
#include <gtest/gtest.h>

#include "engine/backend/sdl/window_renderer.h"
#include "support/process_capture.h"

namespace {

using engine::GraphicsDevices;
using engine::WindowRenderer;

TEST(WindowRenderer, AutomaticTakesTheGpuUnlessTheMachineHasNone) {
  const GraphicsDevices withGpu{true, true, false};
  const GraphicsDevices withoutGpu{true, false, false};
  const GraphicsDevices unknown{false, false, false};  // devices cannot be listed: trust the GPU
  const GraphicsDevices forced{true, true, true};
  const struct {
    WindowRenderer wanted;
    GraphicsDevices devices;
    bool software;
  } cases[] = {
      {WindowRenderer::Automatic, withGpu, false},   {WindowRenderer::Automatic, withoutGpu, true},
      {WindowRenderer::Automatic, unknown, false},   {WindowRenderer::Automatic, forced, true},
      {WindowRenderer::Gpu, withoutGpu, false},      {WindowRenderer::Gpu, forced, false},
      {WindowRenderer::Software, withGpu, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << engine::windowRendererName(c.wanted) << " known " << c.devices.known << " gpu "
                                    << c.devices.gpu << " forced " << c.devices.softwareForced);
    const engine::WindowRendererChoice choice = engine::chooseWindowRenderer(c.wanted, c.devices);
    EXPECT_EQ(choice.software, c.software);
    EXPECT_FALSE(choice.reason.empty());
  }
}

TEST(WindowRenderer, SoftwareOpenGlIsForcedByMesasSwitch) {
  const struct {
    const char* value;
    bool forced;
  } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"false", false}, {"1", true}, {"true", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
    const testing_support::ScopedEnv env("LIBGL_ALWAYS_SOFTWARE", c.value);
    EXPECT_EQ(engine::probeGraphicsDevices().softwareForced, c.forced);
  }
}

TEST(WindowRenderer, NamesRoundTrip) {
  for (const WindowRenderer renderer : {WindowRenderer::Automatic, WindowRenderer::Gpu, WindowRenderer::Software}) {
    EXPECT_EQ(engine::parseWindowRenderer(engine::windowRendererName(renderer)), renderer);
  }
  EXPECT_FALSE(engine::parseWindowRenderer("opengl").has_value());
  EXPECT_FALSE(engine::parseWindowRenderer("").has_value());
}

}  // namespace
