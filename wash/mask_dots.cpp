// The coverage dots: 92 small sprites on the car whose opacity records where the towel has
// been (fading in to 255) and where the shower has rinsed (fading out to 0).
#include "engine/action/actions.h"
#include "wash/car_wash_view.h"
#include "wash/mask_dot_points.h"
#include "wash/tools.h"

using namespace wash;

namespace {

// A dot just lit or just rinsed starts here, so neither test takes it again while it fades.
constexpr std::uint8_t kLitStart = 5;
constexpr std::uint8_t kRinsedStart = 254;
constexpr double kLightSeconds = 1.0;
constexpr double kRinseSeconds = 0.5;

}  // namespace

void CarWashView::setMask_dots() {
  for (int k = 1; k <= kCoverageDots; ++k) maskDots[k]->setPosition(design(kMaskDotPoints[k].x, kMaskDotPoints[k].y));
}

bool CarWashView::probeTouches(const engine::Node* node) const {
  return node != nullptr && toolProbe != nullptr && toolProbe->boundingBox().intersectsRect(node->boundingBox());
}

bool CarWashView::lightDot(int k) { return toolProbe != nullptr && lightDot(k, toolProbe->boundingBox()); }

bool CarWashView::lightDot(int k, const engine::Rect& probeBox) {
  engine::Sprite* dot = maskDots[k];
  if (dot->opacity() != kDotClear || !probeBox.intersectsRect(dot->boundingBox())) return false;
  dot->setOpacity(kLitStart);
  dot->runAction(engine::fadeTo(kLightSeconds, kDotCovered));
  return true;
}

bool CarWashView::rinseDot(int k) { return toolProbe != nullptr && rinseDot(k, toolProbe->boundingBox()); }

bool CarWashView::rinseDot(int k, const engine::Rect& probeBox) {
  engine::Sprite* dot = maskDots[k];
  if (dot->opacity() != kDotCovered || !probeBox.intersectsRect(dot->boundingBox())) return false;
  dot->setOpacity(kRinsedStart);
  dot->runAction(engine::fadeTo(kRinseSeconds, kDotClear));
  return true;
}

int CarWashView::countDots(std::uint8_t opacity) const {
  int count = 0;
  for (int k = 1; k <= kCoverageDots; ++k) count += maskDots[k]->opacity() == opacity ? 1 : 0;
  return count;
}
