/*
 * Tests a press once against the picture's rectangle, edges included, and keeps the outcome in a
 * flag that later moves obey.
 */
#include "app/drawing_area_gate.h"

namespace app {
namespace {

bool inside(engine::Vec2 point, engine::Size area) {
  return point.x >= 0.0f && point.x <= area.width && point.y >= 0.0f && point.y <= area.height;
}

}  // namespace

bool DrawingAreaGate::admits(const engine::PlatformEvent& event, engine::Size drawingArea) {
  using Kind = engine::PlatformEvent::Kind;
  switch (event.kind) {
    case Kind::TouchDown:
      pressOutside_ = !inside(event.location, drawingArea);
      return !pressOutside_;
    case Kind::TouchMove:
      return !pressOutside_;
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      // Read before the reset, so the release of a refused press is refused too.
      const bool admitted = !pressOutside_;
      pressOutside_ = false;
      return admitted;
    }
    default:
      return true;
  }
}

}  // namespace app
