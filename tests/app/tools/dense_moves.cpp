// Writes a play script as a fast device would deliver it: every move of SOURCE becomes four,
// the three before it spread along the way from the finger's last point and over the time
// since the frame before, so all four land in the frame the original move lands in.
//
//   dense_moves SOURCE TARGET
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/script.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMovesPerFrame = 4;

// The game time of the frame before the one that delivers an event at `time`.
double frameBefore(double time) {
  const double frame = std::ceil((time - app::kScriptTimeSlack) / kFrameSeconds);
  return (frame - 1.0) * kFrameSeconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dense_moves SOURCE TARGET\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto events = app::parseScript(text.str(), &error);
  if (!in || !events) {
    std::cerr << argv[1] << ": " << (events ? "cannot be read" : error) << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "# " << argv[1] << " with " << kMovesPerFrame << " moves a frame (written by dense_moves)\n";
  engine::Vec2 finger;
  int added = 0;
  for (const app::ScriptEvent& event : *events) {
    if (event.kind == app::ScriptEvent::Kind::Move) {
      const double from = frameBefore(event.time);
      for (int j = 1; j < kMovesPerFrame; ++j) {
        const double t = static_cast<double>(j) / kMovesPerFrame;
        app::ScriptEvent between = event;
        between.time = from + (event.time - from) * t;
        between.point = finger + (event.point - finger) * static_cast<float>(t);
        // Written in whole milliseconds: it must still fall after the frame before.
        if (std::floor(between.time * 1000.0) / 1000.0 <= from + app::kScriptTimeSlack) continue;
        out << app::formatScriptEvent(between) << "\n";
        ++added;
      }
    }
    if (event.kind == app::ScriptEvent::Kind::Down || event.kind == app::ScriptEvent::Kind::Move) finger = event.point;
    out << app::formatScriptEvent(event) << "\n";
  }
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  std::cout << "added " << added << " moves\n";
  return added > 0 ? 0 : 1;
}
