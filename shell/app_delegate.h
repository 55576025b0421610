#pragma once

#include <memory>

namespace shell {

// Colour, depth and stencil bits the game asks of its drawing surface.
struct SurfaceAttributes {
  int red = 8;
  int green = 8;
  int blue = 8;
  int alpha = 8;
  int depth = 24;
  int stencil = 8;
};

// The game's application object: starts the game and answers the platform's notifications.
class AppDelegate {
 public:
  // The surface attributes handed to the engine: 8, 8, 8, 8, 24, 8.
  SurfaceAttributes surfaceAttributes() const { return {}; }
  // Configures the director, sets SNAP to the highest snapshot number already saved, asks for
  // the banner ad and runs the launch scene of the route table (the main menu). Returns true;
  // false, with an error logged, when the program set no routes.
  bool applicationDidFinishLaunching();
  // The app went to the background: the frame loop stops; audio is left alone.
  void applicationDidEnterBackground();
  // The app came back: the frame loop starts again; audio is left alone.
  void applicationWillEnterForeground();
};

// The native entry the host calls at launch: one "main" log line, then the delegate.
std::unique_ptr<AppDelegate> nativeMain();

// Starts decoding the launch scene's images (the main menu's) on worker threads (the asset folder and the image
// codec must be set). A host that calls it before it opens its window has them decoded by the
// time the launch runs the menu.
void prefetchLaunchImages();

}  // namespace shell
