// The tool panel: the bottom panel, its arrows, the ten slots and icons, the ten tools that
// follow the finger, the emitters they carry and the hint hand.
#include "wash/tool_panel.h"

#include <vector>

#include "engine/action/actions.h"
#include "engine/director.h"
#include "wash/car_wash_view.h"

using shell::ScaleKind;
using namespace wash;

// Builds in dependent steps: slots get their columns before the icons copy their positions, and an
// icon must exist before its tick can be sized and attached. Held tools and emitters start parked
// far off screen; pickUpTool later moves a tool to the finger.
void CarWashView::buildToolPanel() {
  bottomPanel = place("Bottom_panel.png", kBottomPanelPoint.x, kBottomPanelPoint.y, ScaleKind::Screen, kZPanel);
  // The tray runs on to the screen's edges.
  bottomPanel->setBackdrop(true);
  panelNextArrow = place("Panel_next.png", kNextArrowPoint.x, kNextArrowPoint.y, ScaleKind::Screen, kZArrows);
  // Starts disabled because slot 1 is already in the first column. panelArrowTouch accepts a press
  // only at opacity 255, which a press on the other arrow sets.
  panelPrevArrow =
      place("Panel_next.png", kPrevArrowPoint.x, kPrevArrowPoint.y, ScaleKind::Screen, kZArrows, kArrowDisabled);
  panelPrevArrow->setFlippedX(true);

  for (int k = 1; k <= kToolCount; ++k) {
    toolSlots[k] = place("Tool_button.png", kSlotOutRightX, kSlotY, ScaleKind::Screen, kZSlots, 0);
  }
  // Slots 1 to 5 take x 273 to 780; slots 6 to 10 stay transparent at x 1100 until paging slides
  // them in.
  for (int k = 1; k <= kVisibleSlots; ++k) toolSlots[k]->setPosition(design(kPanelColumns[k], kSlotY));
  for (int k = 1; k <= kToolCount; ++k) {
    toolIcons[k] = place(kTools[k].icon, 0, 0, ScaleKind::Screen, kZSlots, 0);
    toolIcons[k]->setPosition(toolSlots[k]->position());
    // The tick of a finished tool, on the icon's upper right; showToolTicks shows it.
    auto tick = engine::Sprite::create(kToolTick);
    const engine::Size icon = toolIcons[k]->contentSize();
    // Measured in the icon's own space: on a 100 by 100 icon the tick sits at (80, 80).
    tick->setPosition(icon.width * kTickAt, icon.height * kTickAt);
    tick->setOpacity(0);
    tick->setVisible(false);
    toolTicks[k] = toolIcons[k]->addChild(std::move(tick), 1);
  }
  for (int k = 1; k <= kVisibleSlots; ++k) {
    for (engine::Sprite* sprite : {toolSlots[k], toolIcons[k]}) {
      // The zero-length scale makes the growth start from nothing. Slot 1 waits 0.5 s, reaches
      // full size at 0.7 s and full opacity at 1.0 s; slot 5 finishes at 1.4 s.
      sprite->runAction(engine::sequence(engine::scaleTo(0, 0.0f), engine::delayTime(kSlotPopDelays[k]),
                                         engine::scaleTo(kSlotGrowSeconds, meanScale()),
                                         engine::fadeIn(kSlotFadeSeconds)));
    }
  }

  for (int k = 1; k <= kToolCount; ++k) {
    const ToolSpec& tool = kTools[k];
    heldTools[k] = place(tool.image, kToolParking.x, kToolParking.y, ScaleKind::Screen, kZTools);
    heldTools[k]->setAnchorPoint({tool.anchorX, tool.anchorY});
    // Tools 1, 5, 7 and 10 have no emitter file to load, and tool 8 gets its emitter later, so
    // their toolEmitters entries are not set here.
    if (!tool.emitterBuiltWithTool) continue;
    auto emitter = engine::ParticleEmitter::create(tool.emitterFile);
    applyScale(*emitter, ScaleKind::Screen);
    park(*emitter, kEmitterBirth.x, kEmitterBirth.y);
    toolEmitters[k] = addChild(std::move(emitter), tool.emitterZ);
  }
}

// Plays one scripted sequence of about 4.6 s, starting after the first icon has fully appeared.
void CarWashView::startHintHand() {
  hintHand = place("Indication_ Hand.png", kHintHandParked.x, kHintHandParked.y, ScaleKind::Screen, kZHintHand, 0);
  // Its position is the fingertip, at the bottom middle of the picture.
  hintHand->setAnchorPoint({0.5f, 0.0f});
  const engine::Vec2 icon = design(kPanelColumns[1], kSlotY);
  const engine::Vec2 rub = design(kHintRubPoint.x, kHintRubPoint.y);
  std::vector<engine::ActionPtr> steps;
  steps.push_back(engine::delayTime(kHintHandDelay));
  // Jumps while still transparent, so the move from the parking place is not seen.
  steps.push_back(engine::moveTo(0, icon));
  steps.push_back(engine::fadeIn(kHintAppearSeconds));
  steps.push_back(engine::delayTime(kHintPressSeconds));
  steps.push_back(engine::moveTo(kHintCarrySeconds, rub));
  // Each round goes to x 457, then 567. The six strokes take 1.5 s; the very first covers only
  // half the width, as it starts from the middle.
  for (int i = 0; i < kHintRubs; ++i) {
    steps.push_back(engine::moveTo(kHintRubSeconds, design(kHintRubPoint.x - kHintRubReach, kHintRubPoint.y)));
    steps.push_back(engine::moveTo(kHintRubSeconds, design(kHintRubPoint.x + kHintRubReach, kHintRubPoint.y)));
  }
  steps.push_back(engine::fadeOut(kHintFadeSeconds));
  steps.push_back(engine::moveTo(0, design(kHintHandParked.x, kHintHandParked.y)));
  hintHand->runAction(engine::sequence(std::move(steps)));
  nextToolHint_.build(*this);
  // Scheduled after build, so update finds the hint already set up.
  schedule(
      "showNextTool",
      [this](float) { nextToolHint_.update(*this, engine::Director::instance().gameTime()); }, 0.0f);
}

// Runs 1 s after an arrow press, well past the 0.4 s slide; until then panelScrolling blocks both
// arrows and every pick-up from an icon.
void CarWashView::nextprevEnabled(float) { panelScrolling = false; }
