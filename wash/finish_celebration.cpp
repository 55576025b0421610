#include "wash/finish_celebration.h"

#include <utility>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "shell/sound.h"

namespace wash {

void celebrateFinish(shell::DesignLayer& wash, engine::Node& car, float carAtX, float carAtY) {
  // Hops that land where the car stands, so whatever moves it next starts from there.
  const engine::Vec2 rest = wash.design(carAtX, carAtY);
  std::vector<engine::ActionPtr> hops;
  for (std::size_t i = 0; i < std::size(kBounceHeights); ++i) {
    hops.push_back(engine::moveTo(kBounceUpSeconds[i], wash.design(carAtX, carAtY + kBounceHeights[i])));
    hops.push_back(engine::moveTo(kBounceUpSeconds[i], rest));
  }
  // The crowd cheers as the car lands from its last hop, after the step's own burst and jingle.
  hops.push_back(engine::callFunc([] { shell::playSoundEffect(kCheer); }));
  car.runAction(engine::sequence(std::move(hops)));

  engine::Sprite* sweep = wash.place(kSweepImage, carAtX - kSweepHalfPath, carAtY, shell::ScaleKind::Screen, kZSweep);
  sweep->setRotation(kSweepTurn);
  sweep->setBlendMode(engine::BlendMode::Additive);
  sweep->setOpacity(0);
  sweep->runAction(engine::sequence(engine::delayTime(kSweepDelay), engine::fadeTo(0, kSweepOpacity),
                                    engine::moveTo(kSweepSeconds, wash.design(carAtX + kSweepHalfPath, carAtY)),
                                    engine::fadeOut(kSweepFadeSeconds),
                                    engine::callFunc([sweep] { sweep->removeFromParent(); })));
}

}  // namespace wash
