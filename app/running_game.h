#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/drawing_area_gate.h"
#include "app/game_platform.h"
#include "app/input_source.h"
#include "app/options.h"
#include "app/recorder.h"
#include "app/script_player.h"
#include "shell/app_delegate.h"

namespace app {

// The game while it runs, one frame at a time: the director set up as the options say, the
// platform it draws on, its input sources, the recording and the screenshots asked for. A
// program calls step() once per frame, paced by its own clock (frameInterval() apart on a
// desktop, the browser's animation frames on the web), until it returns false; then
// finish() gives the exit code.
class RunningGame {
 public:
  // Checks the script, the asset folder and the recording file, sets the director up, opens
  // the program's platform (the desktop's: see desktopProgram) and launches the game. On
  // failure returns nothing and sets `exitCode`: 2 when a script, the asset folder or the
  // recording is at fault (nothing runs), 1 when rendering cannot start.
  static std::unique_ptr<RunningGame> start(const Options& options, int* exitCode, const ProgramPlatform& program);
  ~RunningGame();
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  // One frame: the input that arrived, 1/60 s of game time, the screenshots of this frame.
  // False once the run is over (the game or the window ended, or its frames are done); then
  // it does nothing more.
  bool step() { return step(kFrameSeconds); }
  // The same with `seconds` of game time, as the frame clock of a browser's animation frames
  // gives them.
  bool step(double seconds);
  // Game time per frame of step(), whatever the pacing: a replay lands in the frames it was
  // recorded in.
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Seconds between frames, as the game set them at launch.
  double frameInterval() const;
  // Whether frames are drawn where nobody sees them, so nothing need wait between them.
  bool isHeadless() const { return platform_->isHeadless(); }
  // Ends the run (once): closes the recording and the trace, drops the game, and reports the
  // screenshots that were not taken. Returns the exit code: 1 when a screenshot asked for
  // could not be written or was never reached, else 0.
  int finish();

 private:
  RunningGame(const Options& options, ScriptPlayer script);
  bool open(int* exitCode, const ProgramPlatform& program);
  void deliver(const engine::PlatformEvent& event);
  struct ScreenshotDue {
    std::string path;
    engine::FinalLink link;
  };
  std::vector<ScreenshotDue> screenshotsOfFrame();

  Options options_;
  ScriptPlayer script_;
  ScriptRecorder recorder_;
  std::unique_ptr<GamePlatform> platform_;
  // Presses beside the picture reach nothing, from any source.
  DrawingAreaGate drawingAreaGate_;
  std::unique_ptr<shell::AppDelegate> delegate_;
  int lastFrame_ = -1;  // frames to run; -1 = until the game or the window ends
  int frame_ = 0;       // frames stepped
  int screenshotsFailed_ = 0;
  bool over_ = false;
  bool quit_ = false;
  std::optional<int> exitCode_;
};

}  // namespace app
