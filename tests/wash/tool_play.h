#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "wash/construction_tables.h"
#include "wash/mask_dot_points.h"
#include "wash/tool_panel.h"
#include "wash/tools.h"
#include "wash_fixture.h"

namespace testing_support {

// A wash with the car at rest and the panel popped in, played through the panel as a player
// would: pages to a tool's icon, picks it up there, puts its probe where the test wants it
// (the finger goes to the point minus the tool's probe offset) and lets go.
class ToolTest : public WashTest {
 protected:
  // Starts car `car` and waits for the slide-in and the pop-in of the first five slots.
  CarWashView* startReady(int car) {
    startWash(car);
    advance(1.5);
    return wash;
  }

  // Where a child of the wash layer stands, in design units.
  engine::Vec2 designOf(const engine::Node* node) const {
    return {node->position().x / wash->SCALE_RATIO_X, node->position().y / wash->SCALE_RATIO_Y};
  }
  // The centre of a node's box (a child of the wash layer), in design units.
  engine::Vec2 boxCentre(const engine::Node* node) const {
    const engine::Rect box = node->boundingBox();
    return {box.midX() / wash->SCALE_RATIO_X, box.midY() / wash->SCALE_RATIO_Y};
  }
  // The finger point that puts tool k's probe at `probePoint` (design units).
  static engine::Vec2 fingerFor(int k, engine::Vec2 probePoint) {
    const wash::DesignOffset offset = wash::kTools[k].probe;
    return {probePoint.x - offset.x, probePoint.y - offset.y};
  }
  static engine::Vec2 dotPoint(int d) { return {wash::kMaskDotPoints[d].x, wash::kMaskDotPoints[d].y}; }

  void tapAt(engine::Vec2 designPoint) {
    touchDown(designPoint);
    touchUp(designPoint);
  }
  // Pages the panel (waiting out each arrow's lock and slide) until slot k shows.
  void pageTo(int k) {
    while (k > view().panelPage() + wash::kVisibleSlots) {
      tapAt(designOf(view().panelNextArrow()));
      advance(1.0);
    }
    while (k <= view().panelPage()) {
      tapAt(designOf(view().panelPrevArrow()));
      advance(1.0);
    }
  }
  // Pages to tool k and puts the finger down on its icon (the finger stays down).
  void pickUp(int k) {
    pageTo(k);
    touchDown(designOf(view().toolIcons(k)));
  }
  // Moves the held finger so that tool k's probe lands on `probePoint`.
  void probeTo(int k, engine::Vec2 probePoint) { touchMove(fingerFor(k, probePoint)); }
  // Lets go at the finger's last point and waits until the panel takes touches again.
  void releaseAndWait(engine::Vec2 designPoint) {
    touchUp(designPoint);
    advance(0.9);
  }

  // A point over the car's hit area for tool k's probe (the middle of carArea[CARNO]).
  engine::Vec2 overCar() const { return boxCentre(view().carArea(CARNO)); }
  // A point in the sky, away from the car, the panel and every button.
  static engine::Vec2 sky() { return {600, 700}; }

  // The audio calls of one kind for `file` since the test began.
  int callsOf(engine::AudioCall::Kind kind, const std::string& file) const {
    int count = 0;
    for (const engine::AudioCall& call : audioCalls()) count += call.kind == kind && call.file == file ? 1 : 0;
    return count;
  }
  int loopsStarted(const std::string& file) const {
    int count = 0;
    for (const engine::AudioCall& call : audioCalls()) {
      count += call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file && call.loop ? 1 : 0;
    }
    return count;
  }
  // The id the latest effect `file` was given (looped or not); 0 when it never played.
  unsigned lastEffectId(const std::string& file) const {
    unsigned id = 0;
    for (const engine::AudioCall& call : audioCalls()) {
      if (call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file) id = call.id;
    }
    return id;
  }
  // Whether the effect with `id` was stopped since the test began.
  bool stopped(unsigned id) const {
    for (const engine::AudioCall& call : audioCalls()) {
      if (call.kind == engine::AudioCall::Kind::StopEffect && call.id == id) return true;
    }
    return false;
  }
};

}  // namespace testing_support
