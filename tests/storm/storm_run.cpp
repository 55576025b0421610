#include "storm_run.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include "engine/director.h"
#include "engine/scene/sprite.h"
#include "photo/camera_view.h"
#include "shell/app_delegate.h"
#include "shell/design_space.h"
#include "shell/globals.h"
#include "shell/scene_change.h"
#include "support/wash_query.h"
#include "wash/wash_play_plan.h"
#include "world_box.h"

namespace storm {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;
// The storm at launch lasts this long (seconds of game time, shortest and longest); the six
// storms of a round of targets share this much.
constexpr std::pair<double, double> kLaunchStorm = {5.0, 15.0};
constexpr double kRoundSeconds = 105.0;
// Events per frame of a storm: a slow hand, a busy one, a frantic one, a machine.
constexpr std::array<double, 4> kEventRates = {0.1, 0.3, 1.0, 3.0};
constexpr std::array<engine::Size, 4> kVisibleSizes = {
    {{1024.0f, 768.0f}, {1280.0f, 720.0f}, {800.0f, 480.0f}, {2048.0f, 1536.0f}}};
// How many of the recent events a broken rule shows, and how many broken rules are kept.
constexpr std::size_t kEventsShown = 40;
constexpr std::size_t kBrokenKept = 30;
// The recording is emptied (after it was read) once it holds this many calls.
constexpr std::size_t kCallsKept = 20000;
// A plan stretch that never meets its target gives up this long after its last event.
constexpr int kStretchOverrunFrames = 25 * kFramesPerSecond;

engine::Director& director() { return engine::Director::instance(); }

template <class T>
T* runningLayer() {
  engine::Scene* scene = director().runningScene();
  if (scene == nullptr || scene->children().empty()) return nullptr;
  return dynamic_cast<T*>(scene->children().front().get());
}

std::string runningName() {
  engine::Scene* scene = director().runningScene();
  return scene != nullptr ? scene->rootLayerClassName() : "none";
}

// The visible sprites of `node`'s subtree whose box meets `screen`, grouped by image, so that
// a hundred coverage dots weigh as much as one button.
void collectTargets(engine::Node& node, const engine::Rect& screen,
                    std::map<std::string, std::vector<engine::Rect>>& byImage) {
  if (!node.isVisible()) return;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite != nullptr && sprite->texture()) {
    const engine::Rect box = worldBox(*sprite);
    if (box.size.width > 0 && box.size.height > 0 && box.intersectsRect(screen)) {
      byImage[sprite->texture()->path()].push_back(box);
    }
  }
  for (const std::unique_ptr<engine::Node>& child : node.children()) collectTargets(*child, screen, byImage);
}

bool inWash() { return runningLayer<CarWashView>() != nullptr && !director().isInTransition(); }

// Whether the game stands where `target` wants the storm to break.
bool targetMet(Target target) {
  if (director().isInTransition()) return false;
  const CarWashView* wash = runningLayer<CarWashView>();
  const CameraView* photo = runningLayer<CameraView>();
  switch (target) {
    case Target::ToolHeld:
      if (wash == nullptr) return false;
      for (int k = 1; k <= wash::kToolCount; ++k) {
        if (wash::WashQuery(*wash).toolHeld(k)) return true;
      }
      return false;
    case Target::OctopusOut:
      return wash != nullptr && wash->octopusOut();
    case Target::SettingsOpen:
      return wash != nullptr;
    case Target::NextButton:
      return wash != nullptr && wash::WashQuery(*wash).washComplete();
    case Target::Photo:
      return photo != nullptr;
    case Target::SnapshotShown:
      return photo != nullptr && photo->photo != nullptr && photo->photo->isVisible() &&
             photo->cameraButton->opacity() != 255;
  }
  return false;
}

// How many frames in its state a stretch runs on before the storm breaks.
int framesInTarget(Target target, RandomSource& random) {
  switch (target) {
    case Target::ToolHeld:
      return random.between(1, 1500);
    case Target::OctopusOut:
      // Frames into an octopus's fade-in (planStretch): the plan taps it as soon as it is out.
      return random.between(0, 35);
    case Target::SettingsOpen:
      return random.between(60, 3000);
    case Target::NextButton:
      return random.between(1, 60);
    case Target::Photo:
      return random.between(1, 240);
    case Target::SnapshotShown:
      return random.between(1, 120);
  }
  return 1;
}

}  // namespace

const char* targetName(Target target) {
  switch (target) {
    case Target::ToolHeld:
      return "tool held";
    case Target::OctopusOut:
      return "octopus out";
    case Target::SettingsOpen:
      return "settings open";
    case Target::NextButton:
      return "next button";
    case Target::Photo:
      return "photo";
    case Target::SnapshotShown:
      return "snapshot shown";
  }
  return "?";
}

long StormReport::totalStormEvents() const {
  long total = 0;
  for (long count : stormEvents) total += count;
  return total;
}

std::string StormReport::summary() const {
  auto seconds = [](long count) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(count) / kFramesPerSecond);
    return std::string(text);
  };
  std::ostringstream out;
  out << static_cast<int>(visibleSize.width) << " x " << static_cast<int>(visibleSize.height) << ": storms " << storms
      << ", " << stormFrames / kFramesPerSecond << " s of storm in " << frames / kFramesPerSecond << " s of game time; "
      << totalStormEvents() << " storm events (down " << stormEvents[Down] << ", move " << stormEvents[Move] << ", up "
      << stormEvents[Up] << ", cancel " << stormEvents[Cancel] << ", back " << stormEvents[Back] << "), " << planEvents
      << " plan touches\n";
  out << "storm seconds by scene:";
  for (const auto& [scene, count] : stormFramesIn) out << " " << scene << " " << seconds(count);
  out << "\nstorm seconds by state:";
  for (const auto& [state, count] : stormFramesInState) out << " [" << state << "] " << seconds(count);
  out << "\nplan stretches that reached their state:";
  for (const auto& [target, count] : stretchesReached) out << " [" << target << "] " << count;
  out << "\nmost nodes:";
  for (const auto& [scene, count] : mostNodesIn) out << " " << scene << " " << count;
  out << ", alive at once " << mostLiveNodes << "\n";
  for (const Broken& b : broken) {
    out << "BROKEN at frame " << b.firstFrame << " in " << b.scene << " (" << b.frames << " frames): " << b.rule
        << "\n";
    for (const std::string& event : b.eventsBefore) out << "    " << event << "\n";
  }
  return out.str();
}

StormRun::StormRun(StormSettings settings, AudioRecording audio)
    : settings_(settings), audio_(std::move(audio)), random_(settings.seed) {}

StormReport StormRun::play() {
  // The screen the seed plays on: the design's own size, wide, small and large.
  report_.visibleSize = kVisibleSizes[settings_.seed % kVisibleSizes.size()];
  director().setVisibleSize(report_.visibleSize);
  shell::nativeMain()->applicationDidFinishLaunching();
  std::array<Target, kTargetCount> targets = {Target::ToolHeld,   Target::OctopusOut, Target::SettingsOpen,
                                              Target::NextButton, Target::Photo,      Target::SnapshotShown};
  const long stormFrames = static_cast<long>(settings_.stormSeconds * kFramesPerSecond + 0.5);
  auto stormLeft = [&] { return static_cast<double>(stormFrames - report_.stormFrames) / kFramesPerSecond; };
  // The first storm breaks over the main menu at launch.
  freeStorm(std::min(random_.between(kLaunchStorm.first, kLaunchStorm.second), stormLeft()));
  // Then rounds of the six targets, each plan stretch handing over to a storm, in a new order
  // each round; a round's storms share its time at random, so that every run meets every target.
  while (stormLeft() > 0.0) {
    const double round = stormLeft() < 2.0 * kRoundSeconds ? stormLeft() : kRoundSeconds;
    std::array<double, kTargetCount> share{};
    double total = 0.0;
    for (double& s : share) total += (s = random_.between(0.5, 1.5));
    for (int i = kTargetCount - 1; i > 0; --i) std::swap(targets[i], targets[random_.between(0, i)]);
    const double leftAfterRound = stormLeft() - round;
    for (int i = 0; i < kTargetCount && stormLeft() > 0.0; ++i) {
      planStretch(targets[i]);
      // The last one takes what the round has left, so rounding never leaves a sliver.
      freeStorm(i + 1 == kTargetCount ? stormLeft() - leftAfterRound : std::min(round * share[i] / total, stormLeft()));
    }
  }
  report_.mostNodesIn = checks_.mostNodesIn();
  report_.mostLiveNodes = checks_.mostLiveNodes();
  return report_;
}

void StormRun::freeStorm(double seconds) {
  const int frames = static_cast<int>(seconds * kFramesPerSecond + 0.5);
  if (frames <= 0) return;
  ++report_.storms;
  const double rate = kEventRates[random_.between(0, static_cast<int>(kEventRates.size()) - 1)];
  // Most storms never press back; the others at their own rate (it leaves the wash at once).
  const double backRate = random_.chance(0.6) ? 0.0 : random_.between(0.002, 0.03);
  const float dragStep = random_.between(4.0f, 80.0f);
  // Whether the finger mostly taps or holds on and drags.
  const double liftRate = std::array<double, 3>{0.005, 0.02, 0.1}[static_cast<std::size_t>(random_.between(0, 2))];
  note("storm: " + std::to_string(seconds) + " s, " + std::to_string(rate) + " events a frame, back " +
       std::to_string(backRate));
  for (int f = 0; f < frames; ++f) {
    const int whole = static_cast<int>(rate);
    const int events = whole + (random_.chance(rate - whole) ? 1 : 0);
    for (int e = 0; e < events; ++e) stormEvent(backRate, liftRate, dragStep);
    step(true);
  }
}

void StormRun::stormEvent(double backRate, double liftRate, float dragStep) {
  if (random_.chance(backRate)) {
    back();
    return;
  }
  const double kind = random_.unit();
  const double where = random_.unit();
  auto lifted = [&] { return random_.chance(0.7) ? finger_ : randomPoint(); };
  auto moved = [&] {
    if (where < 0.6)
      return finger_ + engine::Vec2{random_.between(-dragStep, dragStep), random_.between(-dragStep, dragStep)};
    return where < 0.85 ? pointOnSomething() : randomPoint();
  };
  auto pressed = [&] {
    if (where < 0.7) return pointOnSomething();
    if (where < 0.94) return randomPoint();
    // The very edges and corners of the screen.
    const engine::Size size = director().visibleSize();
    const float x = random_.chance(0.5) ? (random_.chance(0.5) ? 0.0f : size.width) : random_.between(0.0f, size.width);
    const float y =
        random_.chance(0.5) ? (random_.chance(0.5) ? 0.0f : size.height) : random_.between(0.0f, size.height);
    return engine::Vec2{x, y};
  };
  if (fingerDown_) {
    if (kind < liftRate) {
      touch(TouchKind::Up, lifted(), true);
    } else if (kind < liftRate * 1.25) {
      touch(TouchKind::Cancel, lifted(), true);
    } else if (kind < liftRate * 1.25 + 0.03) {
      touch(TouchKind::Down, pressed(), true);  // a second press without a release
    } else {
      touch(TouchKind::Move, moved(), true);
    }
  } else {
    if (kind < 0.80) {
      touch(TouchKind::Down, pressed(), true);
    } else if (kind < 0.90) {
      touch(TouchKind::Move, moved(), true);  // a move with no finger down
    } else if (kind < 0.97) {
      touch(TouchKind::Up, lifted(), true);
    } else {
      touch(TouchKind::Cancel, lifted(), true);
    }
  }
}

engine::Vec2 StormRun::randomPoint() {
  // A little beyond the screen too: a drag runs off its edge.
  const engine::Size size = director().visibleSize();
  return {random_.between(-0.05f * size.width, 1.05f * size.width),
          random_.between(-0.05f * size.height, 1.05f * size.height)};
}

engine::Vec2 StormRun::pointOnSomething() {
  engine::Scene* scene = director().runningScene();
  const engine::Size size = director().visibleSize();
  std::map<std::string, std::vector<engine::Rect>> byImage;
  if (scene != nullptr) collectTargets(*scene, {0, 0, size.width, size.height}, byImage);
  if (byImage.empty()) return randomPoint();
  auto group = byImage.begin();
  std::advance(group, random_.between(0, static_cast<int>(byImage.size()) - 1));
  const std::vector<engine::Rect>& boxes = group->second;
  const engine::Rect& box = boxes[static_cast<std::size_t>(random_.between(0, static_cast<int>(boxes.size()) - 1))];
  return {random_.between(box.minX(), box.maxX()), random_.between(box.minY(), box.maxY())};
}

void StormRun::planStretch(Target target) {
  // Half the time the finger is still down with whatever it holds when the wash is left.
  if (fingerDown_ && random_.chance(0.5)) touch(TouchKind::Up, finger_, false);
  settle(5.0);
  // A fresh wash of a random car, through the game's own scene change (no fade): the stretch
  // starts where the wash play plan starts.
  const int car = random_.between(1, 5);
  note(std::string("plan stretch towards [") + targetName(target) + "], car " + std::to_string(car));
  if (!shell::changeScene(
          [car] {
            CARNO = car;
            return CarWashView::createScene();
          },
          0.0f)) {
    return;
  }
  step(false);
  const std::uint64_t washFrame = director().frameCount();
  wash_play::Timeline timeline(kFramesPerSecond);
  wash_play::planWash(car, timeline, "");
  std::vector<wash_play::PlayEvent> events;
  for (const wash_play::PlayEvent& event : timeline.events()) {
    if (event.kind != wash_play::PlayEvent::Kind::Screenshot) events.push_back(event);
  }
  const int lastFrame = events.empty() ? 0 : events.back().frame;
  const int cutAfter = framesInTarget(target, random_);
  int inTarget = 0;
  bool cameraTapped = false;
  // The octopus the storm meets: the one called out by the spot hit number `spotHit`.
  const int spotHit = random_.between(1, 6);
  int spotHits = 0;
  int sinceSpotHit = -1;
  int lastPhase = 0;
  std::size_t next = 0;
  for (;;) {
    const auto frame = static_cast<int>(director().frameCount() - washFrame) + 1;
    const engine::Size visible = director().visibleSize();
    for (; next < events.size() && events[next].frame <= frame; ++next) {
      const wash_play::PlayEvent& event = events[next];
      const engine::Vec2 p = shell::designToPoints(event.point, visible);
      switch (event.kind) {
        case wash_play::PlayEvent::Kind::Down:
          touch(TouchKind::Down, p, false);
          break;
        case wash_play::PlayEvent::Kind::Move:
          touch(TouchKind::Move, p, false);
          break;
        case wash_play::PlayEvent::Kind::Up:
          touch(TouchKind::Up, p, false);
          break;
        case wash_play::PlayEvent::Kind::Screenshot:
          break;
      }
    }
    // Past the plan's end the photo scene comes; its camera is tapped once it takes taps.
    const CameraView* photo = runningLayer<CameraView>();
    if (target == Target::SnapshotShown && !cameraTapped && photo != nullptr && !director().isInTransition() &&
        photo->cameraButton->opacity() == 255 && photo->cameraButton->numberOfRunningActions() == 0) {
      const engine::Vec2 camera = centreOf(*photo->cameraButton);
      touch(TouchKind::Down, camera, false);
      step(false);
      touch(TouchKind::Up, camera, false);
      cameraTapped = true;
    }
    step(false);
    bool reached = false;
    if (target == Target::OctopusOut) {
      if (const CarWashView* wash = runningLayer<CarWashView>()) {
        if (wash::WashQuery(*wash).octopusPhase() == 2 && lastPhase != 2 && ++spotHits == spotHit) sinceSpotHit = 0;
        lastPhase = wash::WashQuery(*wash).octopusPhase();
        reached = sinceSpotHit >= 0 && sinceSpotHit++ == cutAfter;
      }
    } else {
      reached = targetMet(target) && ++inTarget >= cutAfter;
    }
    if (reached) {
      ++report_.stretchesReached[targetName(target)];
      break;
    }
    if (next == events.size() && frame > lastFrame + kStretchOverrunFrames) break;
  }
  if (target == Target::SettingsOpen && inWash()) {
    const CarWashView* wash = runningLayer<CarWashView>();
    const engine::Vec2 setting = centreOf(*wash::WashQuery(*wash).settingButton());
    touch(TouchKind::Down, setting, false);
    step(false);
    touch(TouchKind::Up, setting, false);
    for (int f = 0; f < kFramesPerSecond / 2; ++f) step(false);
  }
}

void StormRun::settle(double seconds) {
  for (int f = 0; f < static_cast<int>(seconds * kFramesPerSecond); ++f) {
    if (director().canChangeScene() && !director().isInTransition()) return;
    step(false);
  }
}

void StormRun::touch(TouchKind kind, engine::Vec2 point, bool storm) {
  const char* verb = "";
  switch (kind) {
    case TouchKind::Down:
      director().injectTouchBegan(point);
      fingerDown_ = true;
      verb = "down";
      break;
    case TouchKind::Move:
      director().injectTouchMoved(point);
      verb = "move";
      break;
    case TouchKind::Up:
      director().injectTouchEnded(point);
      fingerDown_ = false;
      verb = "up";
      break;
    case TouchKind::Cancel:
      director().injectTouchCancelled(point);
      fingerDown_ = false;
      verb = "cancel";
      break;
  }
  finger_ = point;
  if (storm) {
    ++report_.stormEvents[static_cast<std::size_t>(kind)];
  } else {
    ++report_.planEvents;
  }
  char line[96];
  std::snprintf(line, sizeof line, "%s %.1f %.1f%s", verb, static_cast<double>(point.x), static_cast<double>(point.y),
                storm ? "" : " (plan)");
  note(line);
}

void StormRun::back() {
  director().injectKeyReleased(engine::KeyCode::Back);
  ++report_.stormEvents[StormReport::Back];
  note("back");
}

void StormRun::note(const std::string& event) {
  recentEvents_.push_back("frame " + std::to_string(director().frameCount() + 1) + " " + runningName() + ": " + event);
  if (recentEvents_.size() > kEventsShown) recentEvents_.pop_front();
}

void StormRun::noteStormState() {
  ++report_.stormFramesIn[runningName()];
  if (director().isInTransition()) return;
  if (const CarWashView* wash = runningLayer<CarWashView>()) {
    if (targetMet(Target::ToolHeld)) ++report_.stormFramesInState["wash: tool held"];
    if (wash->octopusOut()) ++report_.stormFramesInState["wash: octopus out"];
    if (wash::WashQuery(*wash).settingsOpen()) ++report_.stormFramesInState["wash: settings open"];
    if (wash::WashQuery(*wash).washComplete()) ++report_.stormFramesInState["wash: next button"];
  }
  if (runningLayer<CameraView>() != nullptr) {
    ++report_.stormFramesInState["photo"];
    if (targetMet(Target::SnapshotShown)) ++report_.stormFramesInState["photo: snapshot shown"];
  }
}

void StormRun::step(bool storm) {
  director().step(kFrame);
  ++report_.frames;
  if (storm) {
    ++report_.stormFrames;
    noteStormState();
  }
  loops_.follow(audio_.calls());
  if (audio_.calls().size() > kCallsKept) {
    audio_.clear();
    loops_.recordingCleared();
  }
  std::vector<std::string> broken;
  checks_.check(loops_, broken);
  if (settings_.checkDrawing) {
    const std::string wrong = settings_.checkDrawing();
    if (!wrong.empty()) broken.push_back("the frame is drawn wrong (first: " + wrong + ")");
  }
  for (const std::string& rule : broken) {
    auto it = std::find_if(report_.broken.begin(), report_.broken.end(),
                           [&](const StormReport::Broken& b) { return b.rule == rule; });
    if (it != report_.broken.end()) {
      ++it->frames;
    } else if (report_.broken.size() < kBrokenKept) {
      report_.broken.push_back({rule, director().frameCount(), runningName(), 1,
                                std::vector<std::string>(recentEvents_.begin(), recentEvents_.end())});
    }
  }
}

}  // namespace storm
