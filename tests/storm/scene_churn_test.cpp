// Scene churn: a thousand scene changes through every scene, played as a player would (the
// menu's play, the loading screen, browsing and choosing a car, the wash's refresh, back keys,
// the home button, whole washes to the photo with snapshots, the photo's level button), end with
// as many live nodes, textures, looping sounds, actions and timers as after the first ten.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/texture.h"
#include "live_loops.h"
#include "menu/hello_world.h"
#include "photo/camera_view.h"
#include "photo/snapshot_files.h"
#include "support/scratch_game_test.h"
#include "selection/cars_levelscreen.h"
#include "shell/app_delegate.h"
#include "shell/design_space.h"
#include "shell/globals.h"
#include "shell/loading_screen.h"
#include "support/wash_query.h"
#include "wash/wash_play_plan.h"
#include "world_box.h"

namespace {

constexpr int kChangesPerTour = 10;
constexpr int kTours = 100;
// Tours that wash a whole car and take it to the photo; the others are quick ones.
constexpr int kPhotoTourEvery = 33;
// Tour 4 has washed the last of the five cars for the first time.
constexpr int kCarsToWash = 4;

class SceneChurnTest : public testing_support::ScratchGameTest {
 protected:
  // What a leak would make grow.
  struct Counts {
    std::size_t nodes = 0;
    std::size_t textures = 0;
    std::size_t loops = 0;
    std::size_t actions = 0;
    std::size_t timers = 0;
    bool operator==(const Counts&) const = default;
  };
  // What the process holds, less the one sticker node the street wears for each car washed so far.
  Counts counts() {
    loops_.follow(audioCalls());
    clearAudioCalls();
    loops_.recordingCleared();
    std::size_t stickers = 0;
    if (CarsLevelscreen* street = layer<CarsLevelscreen>()) {
      for (const engine::Sprite* sticker : street->washedStickers) stickers += sticker != nullptr ? 1 : 0;
    }
    return {engine::Node::liveCount() - stickers, director().textureCache().size(), loops_.count(),
            director().actionManager().size(), director().scheduler().size()};
  }
  static std::string text(const Counts& c) {
    return std::to_string(c.nodes) + " nodes, " + std::to_string(c.textures) + " textures, " + std::to_string(c.loops) +
           " loops, " + std::to_string(c.actions) + " actions, " + std::to_string(c.timers) + " timers";
  }

  // Scene changes since launch (the launch's own menu is not one).
  int changes() const { return static_cast<int>(sceneChanges.size()) - 1; }

  void step() { director().step(testing_support::kFrame); }
  // Steps until `done` holds; false (and a failure naming `what`) after `seconds` of game time.
  template <class Done>
  bool stepUntil(Done done, double seconds, const char* what) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      if (done()) return true;
      step();
    }
    ADD_FAILURE() << "waited " << seconds << " s for " << what << " after " << changes() << " changes";
    return false;
  }
  template <class T>
  T* layer() {
    return director().isInTransition() ? nullptr : runningLayer<T>();
  }
  // Steps until the next scene change has ended in a T; the T, or null on a failure.
  template <class T>
  T* next(const char* what) {
    const int before = changes();
    if (!stepUntil([&] { return changes() > before && !director().isInTransition(); }, 20.0, what)) return nullptr;
    T* arrived = layer<T>();
    EXPECT_NE(arrived, nullptr) << what << ": the change led to " << runningName();
    return arrived;
  }
  void tapAt(engine::Vec2 point) {
    director().injectTouchBegan(point);
    step();
    director().injectTouchEnded(point);
    step();
  }
  void tapNode(const engine::Node* node) { tapAt(storm::centreOf(*node)); }
  void backKey() {
    director().injectKeyReleased(engine::KeyCode::Back);
    step();
  }

  // --- the moves of a tour, each from the scene it names ---
  // Menu: play, the loading screen and the scene LEVELNO names (2 changes).
  template <class T>
  T* play() {
    HelloWorld* menu = layer<HelloWorld>();
    if (menu == nullptr) return nullptr;
    tapNode(menu->playButton);
    if (next<LoadingScreen>("the loading screen after play") == nullptr) return nullptr;
    return next<T>("the scene after loading");
  }
  // Car selection: browse to car `car`, choose it, the loading screen, the wash (2 changes).
  CarWashView* chooseCar(int car) {
    CarsLevelscreen* selection = layer<CarsLevelscreen>();
    if (selection == nullptr) return nullptr;
    while (selection->browseIndex + 1 < car) {
      if (!stepUntil([&] { return !selection->selectionBusy && selection->nextArrow->isVisible(); }, 5.0, "the arrow"))
        return nullptr;
      tapNode(selection->nextArrow);
    }
    engine::Sprite* hitArea = selection->carHitAreas[car];
    if (!stepUntil([&] { return !selection->selectionBusy && hitArea->numberOfRunningActions() == 0; }, 5.0,
                   "the car to stand")) {
      return nullptr;
    }
    tapNode(hitArea);
    if (next<LoadingScreen>("the loading screen after the car") == nullptr) return nullptr;
    return next<CarWashView>("the wash after loading");
  }
  // Wash: the settings panel opens and its button `which` is tapped.
  bool settingsButton(CarWashView* wash, engine::Sprite* (wash::WashQuery::*which)() const) {
    tapNode(wash::WashQuery(*wash).settingButton());
    if (!stepUntil([&] { return wash::WashQuery(*wash).settingsButtonsActive(); }, 2.0, "the settings panel"))
      return false;
    tapNode((wash::WashQuery(*wash).*which)());
    return true;
  }
  // Wash: refresh starts the car over (1 change).
  CarWashView* refresh(CarWashView* wash) {
    if (wash == nullptr || !settingsButton(wash, &wash::WashQuery::refreshButton)) return nullptr;
    return next<CarWashView>("the wash after refresh");
  }
  // Wash: the level button, the loading screen, car selection (2 changes).
  CarsLevelscreen* washLevel(CarWashView* wash) {
    if (wash == nullptr || !settingsButton(wash, &wash::WashQuery::levelButton)) return nullptr;
    if (next<LoadingScreen>("the loading screen after the wash's level button") == nullptr) return nullptr;
    return next<CarsLevelscreen>("car selection after loading");
  }
  // A wash just begun: the whole play plan, the next button, the loading screen, the photo (2 changes).
  CameraView* washToPhoto(CarWashView* wash) {
    if (wash == nullptr) return nullptr;
    const std::uint64_t washFrame = director().frameCount();
    wash_play::Timeline timeline(60);
    wash_play::planWash(CARNO, timeline, "");
    const engine::Size visible = director().visibleSize();
    for (const wash_play::PlayEvent& event : timeline.events()) {
      while (director().frameCount() - washFrame + 1 < static_cast<std::uint64_t>(event.frame)) step();
      const engine::Vec2 p = shell::designToPoints(event.point, visible);
      if (event.kind == wash_play::PlayEvent::Kind::Down) director().injectTouchBegan(p);
      if (event.kind == wash_play::PlayEvent::Kind::Move) director().injectTouchMoved(p);
      if (event.kind == wash_play::PlayEvent::Kind::Up) director().injectTouchEnded(p);
    }
    if (next<LoadingScreen>("the loading screen after the next button") == nullptr) return nullptr;
    return next<CameraView>("the photo after loading");
  }
  // Photo: a snapshot is taken, shown and closed (no change).
  void snapshot(CameraView* photo) {
    if (photo == nullptr || !stepUntil([&] { return photo->cameraButton->opacity() == 255; }, 3.0, "the camera")) {
      return;
    }
    tapNode(photo->cameraButton);
    const int number = SNAP;
    auto shown = [&] {
      return photo->photo != nullptr &&
             photo->photo->texture()->path().ends_with(snapshots::snapshotFileName(number)) &&
             photo->photo->numberOfRunningActions() == 0;
    };
    if (!stepUntil(shown, 3.0, "the snapshot")) return;
    tapNode(photo->closeButton);
    stepUntil([&] { return photo->photo->numberOfRunningActions() == 0; }, 3.0, "the snapshot to go");
  }
  // Photo: the level button, the loading screen, car selection (2 changes).
  CarsLevelscreen* photoLevel(CameraView* photo) {
    if (photo == nullptr) return nullptr;
    tapNode(photo->levelButton);
    if (next<LoadingScreen>("the loading screen after the photo's level button") == nullptr) return nullptr;
    return next<CarsLevelscreen>("car selection after loading");
  }
  // The device's back key (1 change).
  template <class T>
  T* back() {
    backKey();
    return next<T>("the scene after the back key");
  }
  // Car selection: the home button (1 change).
  HelloWorld* home() {
    CarsLevelscreen* selection = layer<CarsLevelscreen>();
    if (selection == nullptr) return nullptr;
    tapNode(selection->homeButton);
    return next<HelloWorld>("the menu after home");
  }

  // The first ten changes from launch: the menu's play to car selection, then a whole wash
  // of car 1 to the photo and back to car selection through its level button.
  void firstTen() {
    if (play<CarsLevelscreen>() == nullptr) return;      // 2
    CarWashView* wash = refresh(refresh(chooseCar(1)));  // 6
    CameraView* photo = washToPhoto(wash);               // 8
    snapshot(photo);
    snapshot(photo);
    photoLevel(photo);  // 10
  }
  // A tour of ten changes, from car selection back to it through the loading screen (the
  // back keys leave LEVELNO as it is, so the menu's play may lead straight to a wash or the photo).
  void tour(int index) {
    const int car = 1 + index % 5;
    if (index % kPhotoTourEvery == 0) {
      if (index % 2 == 0) {
        // Wash, four restarts, the whole wash, two snapshots, the level button.
        CarWashView* wash = chooseCar(car);                // 2
        for (int r = 0; r < 4; ++r) wash = refresh(wash);  // 6
        CameraView* photo = washToPhoto(wash);             // 8
        snapshot(photo);
        snapshot(photo);
        photoLevel(photo);  // 10
      } else {
        // The whole wash, a snapshot, back to car selection and the menu, whose play returns
        // to the photo; a snapshot there, and its level button.
        CameraView* photo = washToPhoto(chooseCar(car));  // 4
        snapshot(photo);
        if (back<CarsLevelscreen>() == nullptr || back<HelloWorld>() == nullptr) return;  // 6
        photo = play<CameraView>();                                                       // 8
        snapshot(photo);
        photoLevel(photo);  // 10
      }
      return;
    }
    if (index % 2 == 0) {
      // Wash, back to car selection, home; the menu's play returns to the wash.
      CarWashView* wash = refresh(chooseCar(car));                          // 3
      if (back<CarsLevelscreen>() == nullptr || home() == nullptr) return;  // 5
      wash = refresh(play<CarWashView>());                                  // 8
      washLevel(wash);                                                      // 10
    } else {
      // Back to the menu, its play to car selection, wash, three restarts, the level button.
      if (back<HelloWorld>() == nullptr || play<CarsLevelscreen>() == nullptr) return;  // 3
      CarWashView* wash = chooseCar(car);                                               // 5
      for (int r = 0; r < 3; ++r) wash = refresh(wash);                                 // 8
      washLevel(wash);                                                                  // 10
    }
  }

  storm::LiveLoops loops_;
};

TEST_F(SceneChurnTest, AThousandChangesLeaveWhatTheFirstTenLeft) {
  shell::nativeMain()->applicationDidFinishLaunching();
  step();
  firstTen();
  ASSERT_EQ(changes(), kChangesPerTour) << "the first ten went astray";
  const Counts afterTen = counts();
  Counts everyCarWashed;
  std::printf("after %d changes: %s\n", changes(), text(afterTen).c_str());
  for (int t = 1; t < kTours; ++t) {
    tour(t);
    ASSERT_EQ(changes(), (t + 1) * kChangesPerTour) << "tour " << t << " went astray";
    ASSERT_NE(layer<CarsLevelscreen>(), nullptr);
    ASSERT_EQ(LEVELNO, 1);
    Counts now = counts();
    // Each car's own images load the first time it is washed (tours 1 to 4 bring cars 2 to 5);
    // from then on the cache holds what it held.
    if (t == kCarsToWash) everyCarWashed = now;
    if (t > kCarsToWash) {
      EXPECT_EQ(now.textures, everyCarWashed.textures) << "after " << changes() << " changes";
    }
    now.textures = afterTen.textures;
    EXPECT_EQ(now, afterTen) << "after " << changes() << " changes: " << text(now) << "; after ten: " << text(afterTen);
  }
  const Counts last = counts();
  std::printf("after %d changes (%.0f s of game time): %s\n", changes(), director().gameTime(), text(last).c_str());
  EXPECT_EQ(afterTen.loops, 0u);
}

}  // namespace
