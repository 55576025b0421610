// Tool selection: the order of the touch-began tests, panel paging, the common part of a
// pick-up (the tool's own part is in its file), the re-grab of tool 5 and the call-backs that
// unlock the panel.
#include <array>

#include "engine/action/actions.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "wash/car_wash_view.h"
#include "wash/construction_tables.h"
#include "wash/tool_panel.h"
#include "wash/tools.h"

using namespace wash;

namespace {

// An arrow press locks the panel this long; slots slide in kPageSlideSeconds and the slot that
// comes in shows after kPageShowDelay, once it is nearly in place.
constexpr float kPageLockSeconds = 1.0f;
constexpr double kPageSlideSeconds = 0.4;
constexpr double kPageShowDelay = 0.3;
// The pressed arrow shrinks to this fraction of its size and grows back.
constexpr float kArrowPressScale = 0.8f;
constexpr double kArrowPressSeconds = 0.4;
constexpr std::uint8_t kArrowEnabled = 255;

using SlotAndIcon = std::array<engine::Sprite*, 2>;

// A slot and its icon slide to design x `x` together.
void slideSlot(const shell::DesignLayer& layer, const SlotAndIcon& sprites, float x) {
  for (engine::Sprite* sprite : sprites) sprite->runAction(engine::moveTo(kPageSlideSeconds, layer.design(x, kSlotY)));
}
// A slot that comes in shows once it is nearly in place.
void showSlotLater(const SlotAndIcon& sprites) {
  for (engine::Sprite* sprite : sprites) {
    sprite->runAction(engine::sequence(engine::delayTime(kPageShowDelay), engine::fadeTo(0, 255)));
  }
}
// The pressed arrow shrinks and grows back.
void shrinkAndGrow(const shell::DesignLayer& layer, engine::Sprite& arrow) {
  arrow.runAction(engine::sequence(engine::scaleTo(kArrowPressSeconds, kArrowPressScale * layer.SCALE_RATIO_X,
                                                   kArrowPressScale * layer.SCALE_RATIO_Y),
                                   engine::scaleTo(kArrowPressSeconds, layer.SCALE_RATIO_X, layer.SCALE_RATIO_Y)));
}

}  // namespace

bool CarWashView::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 P = convertToNodeSpace(touch.location);
  // Every test runs; a test that fires does not stop the later ones.
  settingsPanelTouch(P, touch.location);
  panelArrowTouch(P);
  iconFeedback(P);
  pickUpToolsOfTurn(TouchTurn::BeforeSqueezeToy, P);
  pickUpToolsOfTurn(TouchTurn::SqueezeToy, P);
  regrabTool5(P);
  octopusTaps(P);
  pickUpToolsOfTurn(TouchTurn::AfterOctopusTaps, P);
  bubbleTaps(P);
  return true;
}

void CarWashView::panelArrowTouch(engine::Vec2 P) {
  auto pressed = [this, P](engine::Sprite* arrow) {
    return arrow->boundingBox().containsPoint(P) && !panelScrolling && arrow->opacity() == kArrowEnabled &&
           !anyToolHeld;
  };
  auto slide = [this](int i, float x) { slideSlot(*this, {toolSlots[i], toolIcons[i]}, x); };
  auto showLater = [this](int i) { showSlotLater({toolSlots[i], toolIcons[i]}); };
  auto hideNow = [this](int i) {
    toolSlots[i]->setOpacity(0);
    toolIcons[i]->setOpacity(0);
  };
  // The other arrow always has somewhere to go after a page.
  auto beginPaging = [this](engine::Sprite* otherArrow) {
    tapnextPrev();
    otherArrow->setOpacity(kArrowEnabled);
    panelScrolling = true;
  };
  auto pressArrow = [this](engine::Sprite* arrow) {
    scheduleOnce(
        "nextprevEnabled", [this](float dt) { nextprevEnabled(dt); }, kPageLockSeconds);
    shrinkAndGrow(*this, *arrow);
  };

  if (pressed(panelNextArrow)) {
    beginPaging(panelPrevArrow);
    const int p = ++panelPage;
    pressArrow(panelNextArrow);
    if (p >= 1 && p <= kLastPanelPage) {
      hideNow(p);
      slide(p, kSlotOutLeftX);
      for (int column = 1; column <= kVisibleSlots; ++column) slide(p + column, kPanelColumns[column]);
      showLater(p + kVisibleSlots);
      if (p == kLastPanelPage) panelNextArrow->setOpacity(kArrowDisabled);
    } else {
      panelPage = kLastPanelPage;
    }
  }
  if (pressed(panelPrevArrow)) {
    beginPaging(panelNextArrow);
    const int p = --panelPage;
    pressArrow(panelPrevArrow);
    if (p >= 0 && p < kLastPanelPage) {
      for (int column = 1; column <= kVisibleSlots; ++column) slide(p + column, kPanelColumns[column]);
      showLater(p + 1);
      hideNow(p + kVisibleSlots + 1);
      slide(p + kVisibleSlots + 1, kSlotOutRightX);
      if (p == 0) panelPrevArrow->setOpacity(kArrowDisabled);
    } else {
      panelPage = 0;
    }
  }
}

void CarWashView::iconFeedback(engine::Vec2 P) {
  for (int k = 1; k <= kToolCount; ++k) {
    if (!toolIcons[k]->boundingBox().containsPoint(P) || anyToolHeld || panelScrolling) continue;
    ToolTap();
    progressFrame->setVisible(true);
    progressBar->setVisible(true);
  }
}

void CarWashView::pickUpToolsOfTurn(TouchTurn turn, engine::Vec2 P) {
  for (int k = 1; k <= kToolCount; ++k) {
    if (kTools[k].touchTurn == turn) pickUpTool(k, P);
  }
}

void CarWashView::pickUpTool(int k, engine::Vec2 P) {
  // The icon's visibility does not matter: a hidden icon belongs to a tool still out.
  if (!toolIcons[k]->boundingBox().containsPoint(P) || anyToolHeld || panelScrolling) return;
  anyToolHeld = true;
  toolHeld[k] = true;
  toolIcons[k]->setVisible(false);
  heldTools[k]->setPosition(P);
  probePath.reset();
  tools_[k]->pickUp(toolContext());
  // A finished tool can be used again, but its bar stays hidden.
  if (stepDone[k]) {
    progressBar->setVisible(false);
    progressFrame->setVisible(false);
  }
}

void CarWashView::regrabTool5(engine::Vec2 P) {
  // Only while it rests on the car after a spot hit and its octopus was tapped; never while it
  // flies home, when allToolTouchEnabled would park it in the player's hand.
  if (!heldTools[5]->boundingBox().containsPoint(P) || octopusPhase != 1 || !tool5OnCar) return;
  toolHeld[5] = true;
  tool5OnCar = false;
  ToolTap();
}

void CarWashView::allToolTouchEnabled(float) {
  anyToolHeld = false;
  if (lastTool < 1 || lastTool > kToolCount) return;
  toolIcons[lastTool]->setVisible(true);
  // The fly-back ends in this same frame; stopped first, its last step cannot put the tool
  // back on its icon after it was parked.
  heldTools[lastTool]->stopAllActions();
  park(*heldTools[lastTool], kToolParkedAfterUse.x, kToolParkedAfterUse.y);
  tools_[lastTool]->landed(toolContext());
}

void CarWashView::EnableUsetoolTouch(float) {
  // One move can call out two octopuses: the phase stays 2 until every one out was tapped.
  if (!octopusOut()) octopusPhase = 1;
}

void CarWashView::tapnextPrev() { shell::playSoundEffect("Tap_correct.mp3"); }

void CarWashView::ToolTap() { shell::playSoundEffect("tapbutton.mp3"); }
