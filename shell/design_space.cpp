#include "shell/design_space.h"

#include "engine/director.h"

namespace shell {

ScaleRatios currentScaleRatios() {
  const engine::Size visible = engine::Director::instance().visibleSize();
  return {visible.width / kDesignWidth, visible.height / kDesignHeight};
}

}  // namespace shell
