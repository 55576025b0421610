/*
 * Passes each call a tool makes on to the scene behind the context; the scene's full class is
 * included here, so tool_context.h manages with a forward declaration.
 */
#include "wash/tools/tool_context.h"

#include "wash/car_wash_view.h"

namespace wash {

bool ToolContext::probeTouches(const engine::Node* node) const { return wash_.probeTouches(node); }

bool ToolContext::probeOverCar() const { return wash_.probeOverCar(); }

bool ToolContext::lightDot(int k, const engine::Rect& probeBox) { return wash_.lightDot(k, probeBox); }

bool ToolContext::rinseDot(int k, const engine::Rect& probeBox) { return wash_.rinseDot(k, probeBox); }

int ToolContext::countDots(std::uint8_t opacity) const { return wash_.countDots(opacity); }

void ToolContext::completeStep(int k, engine::Vec2 P) { wash_.completeStep(k, P); }

void ToolContext::stopToolLoops() { wash_.stopToolLoops(); }

void ToolContext::brushAway(engine::MaskedSprite& layer, int k, const ProbePath::Stroke& stroke) const {
  // The wash:: is needed: inside this method a plain brushAway finds the member, which hides the
  // free function of that name.
  wash::brushAway(wash_, layer, k, stroke);
}

// The trail lives in the tools' state but needs the scene to follow.
void ToolContext::followShineTrail(engine::Vec2 at) { state_.shineTrail.follow(wash_, at); }

engine::Vec2 ToolContext::design(float x, float y) const { return wash_.design(x, y); }

float ToolContext::meanScale() const { return wash_.meanScale(); }

float ToolContext::scaleRatioY() const { return wash_.SCALE_RATIO_Y; }

}  // namespace wash
