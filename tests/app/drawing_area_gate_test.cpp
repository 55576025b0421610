// Presses in the bars beside the picture reach nothing; drags from the picture go on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/drawing_area_gate.h"

namespace {

using Kind = engine::PlatformEvent::Kind;
// Feeds short event sequences through a DrawingAreaGate, one event at a time, and compares the
// whole list of answers with the expected one. The rows pin down that the answer to a touch
// depends on where its press landed and not on where the finger is now, so the gate has to
// remember the press while later events arrive. Points are measured in the 1024 by 768 area, edges
// included.
constexpr engine::Size kArea{1024, 768};

TEST(DrawingAreaGate, OnlyTouchesThatStartOnThePictureReachTheGame) {
  const struct {
    const char* what;
    std::vector<engine::PlatformEvent> events;
    std::vector<bool> admitted;
  } cases[] = {
      {"a tap on the picture", {{Kind::TouchDown, {512, 384}}, {Kind::TouchUp, {512, 384}}}, {true, true}},
      {"its very edges", {{Kind::TouchDown, {0, 0}}, {Kind::TouchUp, {1024, 768}}}, {true, true}},
      {"a tap in the right bar",
       {{Kind::TouchDown, {1100, 300}}, {Kind::TouchMove, {1090, 300}}, {Kind::TouchUp, {1090, 300}}},
       {false, false, false}},
      {"a press in the left bar dragged onto the picture",
       {{Kind::TouchDown, {-40, 300}}, {Kind::TouchMove, {200, 300}}, {Kind::TouchUp, {200, 300}}},
       {false, false, false}},
      {"below and above the picture",
       {{Kind::TouchDown, {500, -0.5f}},
        {Kind::TouchUp, {500, -0.5f}},
        {Kind::TouchDown, {500, 770}},
        {Kind::TouchCancel, {500, 770}}},
       {false, false, false, false}},
      {"a drag from the picture into a bar and back",
       {{Kind::TouchDown, {1000, 300}},
        {Kind::TouchMove, {1150, 300}},
        {Kind::TouchMove, {1010, 300}},
        {Kind::TouchUp, {1150, 300}}},
       {true, true, true, true}},
      {"a bar press, then a tap on the picture",
       {{Kind::TouchDown, {1100, 300}},
        {Kind::TouchUp, {1100, 300}},
        {Kind::TouchDown, {900, 300}},
        {Kind::TouchUp, {900, 300}}},
       {false, false, true, true}},
      {"a bar press taken away by the window, then a tap",
       {{Kind::TouchDown, {-10, 10}},
        {Kind::TouchCancel, {-10, 10}},
        {Kind::TouchDown, {10, 10}},
        {Kind::TouchUp, {10, 10}}},
       {false, false, true, true}},
      {"keys and window events pass during a bar press",
       {{Kind::TouchDown, {1100, 300}}, {Kind::KeyBack, {}}, {Kind::Minimized, {}}, {Kind::Quit, {}}},
       {false, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The gate remembers a press between events, so each row gets its own; a press left open, as
    // in the keys row, would otherwise carry over.
    app::DrawingAreaGate gate;
    std::vector<bool> admitted;
    for (const engine::PlatformEvent& event : c.events) admitted.push_back(gate.admits(event, kArea));
    // Comparing whole vectors checks length and order too: the drag to x 1150 must stay admitted
    // though 1150 is past 1024.
    EXPECT_EQ(admitted, c.admitted);
  }
}

}  // namespace
