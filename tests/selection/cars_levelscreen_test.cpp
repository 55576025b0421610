/*
 * Plays the car selection street through simulated taps, key presses and clock steps, and checks
 * positions, sounds, globals and scene changes. A test first calls open(), which builds the street
 * and keeps its layer in screen; tapCarOnShow() and emitters() read that pointer, so they need
 * open() before them. Waiting 1.05 s lets a slide finish, after which the cars are compared with
 * one table of resting places. Tests that loop over races reset the director, the globals and the
 * recorded scene changes for each case, so that no case inherits a choice or a count from the one
 * before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/particle_emitter.h"
#include "engine/texture.h"
#include "selection/cars_levelscreen.h"
#include "shell/globals.h"
#include "shell/run_record.h"
#include "support/game_fixture.h"

namespace {

using engine::Vec2;

// Browse stops, as the player sees them.
const std::vector<Vec2> kCentres = {{0, 0}, {484, 242}, {487, 195}, {516, 220}, {481, 227}, {486, 218}};

// Holds the taps in design coordinates, so the tests name points as the layout does and leave the
// scaling to the game fixture.
class CarsLevelscreenTest : public testing_support::GameTest {
 protected:
  // Call this again after the running scene has been replaced: screen is refreshed nowhere else
  // and would still point at the earlier layer.
  CarsLevelscreen* open() {
    director().runWithScene(CarsLevelscreen::createScene());
    screen = runningLayer<CarsLevelscreen>();
    return screen;
  }
  // The arrow taps go to fixed points and do not look at whether the arrow is visible, so they
  // also serve to show that a tap is ignored.
  void tapNext() { tapDesign(965, 245); }
  void tapPrev() { tapDesign(60, 244); }
  // Taps the middle of the car on show.
  void tapCarOnShow() {
    // browseIndex counts from 0 and the table from car 1, with a filler at entry 0. With
    // browseIndex 2, car 3 is on show and the tap lands on (516, 220).
    const Vec2 centre = kCentres[static_cast<std::size_t>(screen->browseIndex + 1)];
    tapDesign(centre.x, centre.y);
  }
  // Looks only at the layer's direct children, so a burst attached to a car or any other node
  // would not be counted.
  std::vector<engine::ParticleEmitter*> emitters() {
    std::vector<engine::ParticleEmitter*> found;
    for (const auto& child : screen->children()) {
      if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(child.get())) found.push_back(emitter);
    }
    return found;
  }
  CarsLevelscreen* screen = nullptr;
};

TEST_F(CarsLevelscreenTest, EveryCreationAsksForAFullScreenAdAndBringsInCarOne) {
  open();
  EXPECT_EQ(hostCallCount("ShowFullscreenAdAM"), 1);
  // Picture and tap area start on opposite sides, at -1500 and 1500, and meet at the resting place
  // only when the slide ends.
  EXPECT_EQ(screen->carSprites[1]->position(), Vec2(-1500, 242));
  EXPECT_EQ(screen->carHitAreas[1]->position(), Vec2(1500, 220));
  EXPECT_TRUE(screen->nextArrow->isVisible());
  EXPECT_FALSE(screen->prevArrow->isVisible());
  EXPECT_TRUE(screen->prevArrow->isFlippedX());
  advance(1.05);
  EXPECT_EQ(screen->carSprites[1]->position(), kCentres[1]);
  EXPECT_EQ(screen->carHitAreas[1]->position(), kCentres[1]);
  // The cars not yet visited wait to the right at one common height, 220, whatever height they
  // will rest at.
  for (int car = 2; car <= 5; ++car) EXPECT_EQ(screen->carSprites[car]->position(), Vec2(1500, 220)) << car;
  // The cars draw above the street, the tap areas under the backdrop.
  EXPECT_EQ(screen->carSprites[3]->localZOrder(), 1);
  EXPECT_EQ(screen->carHitAreas[3]->localZOrder(), -15);
  // A second creation in the same run must ask again: the request belongs to the scene, not to the
  // launch.
  director().runWithScene(CarsLevelscreen::createScene());
  EXPECT_EQ(hostCallCount("ShowFullscreenAdAM"), 2);
}

TEST_F(CarsLevelscreenTest, BrowsingForwardAndBackVisitsEveryCarWithTheRightArrows) {
  open();
  advance(1.05);
  // The state expected once the cars have stopped: the browse index and which arrows are back.
  struct Stop {
    int index;
    bool next;
    bool prev;
  };
  // Four steps lead from car 1 to car 5. The first has index 1, so car 2 must stand at (487, 195)
  // and car 1 must have left to (-1500, 242), keeping its own height. At car 5 there is no next
  // arrow.
  for (const Stop& stop : {Stop{1, true, true}, Stop{2, true, true}, Stop{3, true, true}, Stop{4, false, true}}) {
    tapNext();
    EXPECT_FALSE(screen->nextArrow->isVisible()) << "arrows hide while the cars move";
    EXPECT_FALSE(screen->prevArrow->isVisible());
    advance(1.05);
    const int shown = stop.index + 1;
    SCOPED_TRACE("car " + std::to_string(shown));
    EXPECT_EQ(screen->browseIndex, stop.index);
    EXPECT_EQ(screen->carSprites[shown]->position(), kCentres[shown]);
    EXPECT_EQ(screen->carHitAreas[shown]->position(), kCentres[shown]);
    EXPECT_EQ(screen->carSprites[shown - 1]->position(), Vec2(-1500, kCentres[shown - 1].y));
    EXPECT_EQ(screen->nextArrow->isVisible(), stop.next);
    EXPECT_EQ(screen->prevArrow->isVisible(), stop.prev);
  }
  // The way back mirrors this: at index 3 car 4 is on show and car 5 is at (1500, 218). Eight
  // browses in all, there and back, give the sound count at the end.
  for (const Stop& stop : {Stop{3, true, true}, Stop{2, true, true}, Stop{1, true, true}, Stop{0, true, false}}) {
    tapPrev();
    advance(1.05);
    const int shown = stop.index + 1;
    SCOPED_TRACE("back to car " + std::to_string(shown));
    EXPECT_EQ(screen->browseIndex, stop.index);
    EXPECT_EQ(screen->carSprites[shown]->position(), kCentres[shown]);
    EXPECT_EQ(screen->carSprites[shown + 1]->position(), Vec2(1500, kCentres[shown + 1].y)) << "back to the right";
    EXPECT_EQ(screen->nextArrow->isVisible(), stop.next);
    EXPECT_EQ(screen->prevArrow->isVisible(), stop.prev);
  }
  // Each browse taps out two "Tap_correct.mp3".
  EXPECT_EQ(countOf(effectsPlayed(), "Tap_correct.mp3"), 16);
}

// The first tap starts a one second lock. Both taps at 0.5 s fall inside it; the one at 1.1 s is
// accepted and moves on to index 2.
TEST_F(CarsLevelscreenTest, ArrowTapsWithinTheSecondAfterAnArrowTapDoNothing) {
  open();
  advance(1.05);
  tapNext();
  advance(0.5);
  tapNext();
  tapPrev();
  advance(0.6);
  EXPECT_EQ(screen->browseIndex, 1);
  // Two sounds are what one browse makes, so the ignored taps were silent too.
  EXPECT_EQ(countOf(effectsPlayed(), "Tap_correct.mp3"), 2);
  tapNext();
  advance(1.05);
  EXPECT_EQ(screen->browseIndex, 2);
}

TEST_F(CarsLevelscreenTest, ATapOnAnArrowAndATapAreaAtOnceBrowsesAndDoesNotChoose) {
  open();
  advance(1.05);
  // Lay car 1's tap area under the next arrow.
  screen->carHitAreas[1]->stopAllActions();
  screen->carHitAreas[1]->setPosition(965, 245);
  tapNext();
  // One touch hits both targets and the arrow must win. Had the car been chosen as well, CARNO
  // would be 1 and the engine sound would have played.
  EXPECT_EQ(screen->browseIndex, 1);
  EXPECT_EQ(CARNO, 0);
  EXPECT_EQ(countOf(effectsPlayed(), "vehical_sound_2.mp3"), 0);
}

// Times from the tap: at 0.2 s the car has swelled to 1.1, by 1.5 s it is off to the right, at
// about 2 s the fade begins and at about 3 s the loading screen is running.
TEST_F(CarsLevelscreenTest, ChoosingACarSendsItOffAndOpensTheLoadingScreenTwoSecondsLater) {
  open();
  advance(1.05);
  tapNext();
  advance(1.05);
  tapNext();
  advance(1.05);
  ASSERT_EQ(screen->browseIndex, 2);
  const double tappedAt = director().gameTime();
  tapCarOnShow();

  EXPECT_EQ(CARNO, 3) << "set at the moment of the tap";
  // The routing code must not change yet. It turns to 2 only when the change to the loading screen
  // is made, which is what lets a trip home cancel the wash without leaving a trace.
  EXPECT_EQ(LEVELNO, 1);
  EXPECT_EQ(effectsPlayed().back(), "vehical_sound_2.mp3");
  const auto bursts = emitters();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->position(), kCentres[3]);
  EXPECT_EQ(bursts[0]->localZOrder(), 1);
  EXPECT_FALSE(screen->nextArrow->isVisible());
  EXPECT_EQ(screen->cat->numberOfRunningActions(), 0);
  for (engine::Sprite* cloud : screen->clouds) EXPECT_EQ(cloud->numberOfRunningActions(), 0);
  // Kept to prove, 1.5 s later, that the cat really stood still and did not merely lose its
  // actions for a moment.
  const Vec2 catFrozen = screen->cat->position();

  advance(0.2);
  EXPECT_NEAR(screen->carSprites[3]->scaleX(), 1.1f, 0.01f);
  advance(1.3);
  // The car drives off at height 242, although car 3 stood at 220.
  EXPECT_EQ(screen->carSprites[3]->position(), Vec2(1500, 242));
  EXPECT_EQ(screen->cat->position(), catFrozen);
  EXPECT_EQ(runningName(), "CarsLevelscreen");

  advance(0.55);
  EXPECT_EQ(LEVELNO, 2);
  EXPECT_TRUE(director().isInTransition());
  advance(1.0);
  EXPECT_EQ(runningName(), "LoadingScreen");
  // Two seconds of waiting plus one of fade.
  EXPECT_NEAR(sceneChanges.back().time - tappedAt, 3.0, 0.05);
  advance(11.2);
  EXPECT_EQ(runningName(), "CarWashView");
}

TEST_F(CarsLevelscreenTest, OnlyTheCarOnShowCanBeChosenEvenWhileCarOneSlidesIn) {
  open();
  // Car 1's tap area slides in from the right while its picture comes from the left.
  advance(0.6);
  // The test follows the tap area, not the picture: after 0.6 s it is already within the screen
  // and must answer for car 1.
  const float hitX = screen->carHitAreas[1]->position().x;
  ASSERT_GT(hitX, 800.0f);
  ASSERT_LT(hitX, 1000.0f);
  tap({hitX, 242});
  EXPECT_EQ(CARNO, 1);

  // The first half left CARNO at 1, so without this reset the sweep would stop at once and prove
  // nothing.
  director().reset();
  resetGlobals();
  open();
  advance(1.05);
  // Sweep the whole screen: only car 1 can be hit.
  for (float x = 100; x <= 900; x += 200) {
    // Stops at the first hit, so CARNO names the car that answered first and is not overwritten by
    // a later tap.
    tapDesign(x, 300);
    if (CARNO != 0) break;
  }
  EXPECT_EQ(CARNO, 1);
}

TEST_F(CarsLevelscreenTest, TheCatSoundsAtMostOnceASecond) {
  open();
  advance(2.0);
  // Reads the position anew for each tap, because the cat walks on between them. The taps fall at
  // 0, 0.3 and 1.1 s, and only the second is too early.
  auto tapCat = [this] { tap(screen->cat->position()); };
  tapCat();
  advance(0.3);
  tapCat();
  EXPECT_EQ(countOf(effectsPlayed(), "animal_sound_2.mp3"), 1);
  advance(0.8);
  tapCat();
  EXPECT_EQ(countOf(effectsPlayed(), "animal_sound_2.mp3"), 2);
  EXPECT_GT(screen->cat->numberOfRunningActions(), 0) << "the cat keeps walking";
}

TEST_F(CarsLevelscreenTest, HomeAndTheBackKeyReturnToTheMenu) {
  open();
  tapDesign(974, 600);
  EXPECT_EQ(effectsPlayed().back(), "tapbutton.mp3");
  // The home button waits before it asks for the menu: no fade at 0.45 s, the menu at about 1.0 s.
  // The back key below has no such wait and gets there in about half the time.
  advance(0.45);
  EXPECT_FALSE(director().isInTransition());
  advance(0.6);
  EXPECT_EQ(runningName(), "HelloWorld");
  EXPECT_NEAR(sceneChanges.back().time, 1.0, 0.05);

  director().runWithScene(CarsLevelscreen::createScene());
  director().injectKeyReleased(engine::KeyCode::Back);
  frames(1);
  EXPECT_TRUE(logged("glimmora: you pressed keyback"));
  advance(0.55);
  EXPECT_EQ(runningName(), "HelloWorld");
}

TEST_F(CarsLevelscreenTest, MoreGamesHidesTheBanner) {
  open();
  tapDesign(50, 600);
  EXPECT_EQ(hostCallCount("HideBannerAd"), 1);
  EXPECT_EQ(effectsPlayed().back(), "tapbutton.mp3");
}

// Home or back after a car was chosen races with the trip to the wash: the change asked
// for first wins, the other is refused, so exactly one scene change happens.
TEST_F(CarsLevelscreenTest, HomeOrBackAfterChoosingLeadsToExactlyOneSceneChange) {
  struct Race {
    const char* name;
    double after;  // seconds after the car tap
    bool back;     // back key instead of home
    const char* winner;
  };
  // The wash asks for its change 2 s after the car tap, home about half a second after its own
  // tap, back at once. So home at 1.0 asks at 1.5 and wins, home at 1.8 asks at 2.3 and loses, and
  // back at 1.9 is just in time.
  const std::vector<Race> races = {
      {"home early: the menu wins", 1.0, false, "HelloWorld"},
      {"home late: the wash wins", 1.8, false, "LoadingScreen"},
      {"back just before the wash", 1.9, true, "HelloWorld"},
  };
  for (const Race& race : races) {
    SCOPED_TRACE(race.name);
    director().reset();
    resetGlobals();
    sceneChanges.clear();
    open();
    advance(1.05);
    tapCarOnShow();
    advance(race.after);
    if (race.back) {
      director().injectKeyReleased(engine::KeyCode::Back);
      frames(1);
    } else {
      tapDesign(974, 600);
    }
    advance(3.0);
    // The street opened by open() is the first entry, so the winner is entry 1 and a third entry
    // would mean both changes went through.
    ASSERT_EQ(sceneChanges.size(), 2u);
    EXPECT_EQ(sceneChanges[1].name, race.winner);
    EXPECT_EQ(CARNO, 1);
  }
}

// The loser of that race does nothing at all: the refused change builds no scene, so it writes
// no LEVELNO, restarts no music and asks the host for nothing.
TEST_F(CarsLevelscreenTest, TheRefusedChangeOfTheRaceBuildsNothing) {
  // Unlike the race above, this one allows several home taps and also expects a value for LEVELNO.
  struct Race {
    const char* name;
    std::vector<double> homeTaps;  // seconds after the car tap
    bool back;                     // the back key at the first of those times instead of home
    const char* winner;
    int levelno;
  };
  const std::vector<Race> races = {
      {"home 1.0 s after: the menu fades while the wash is due", {1.0}, false, "HelloWorld", 1},
      {"home 1.4 s after", {1.4}, false, "HelloWorld", 1},
      {"home 1.6 s after: the wash fades while the menu is due", {1.6}, false, "LoadingScreen", 2},
      {"home 1.9 s after", {1.9}, false, "LoadingScreen", 2},
      {"back 1.9 s after", {1.9}, true, "HelloWorld", 1},
      {"home twice", {0.5, 0.8}, false, "HelloWorld", 1},
  };
  for (const Race& race : races) {
    SCOPED_TRACE(race.name);
    director().reset();
    resetGlobals();
    sceneChanges.clear();
    hostCalls.clear();
    open();
    advance(1.05);
    tapCarOnShow();
    // Marks the end of the street's own audio calls, so its music start is not counted with the
    // winner's.
    const std::size_t callsAtChoice = audioCalls().size();
    double now = 0.0;
    for (double at : race.homeTaps) {
      // Holds back one frame for the input itself, as frames(1) spends below, so the times do not
      // drift. For {0.5, 0.8} the waits are 0.5 and 0.3 s, each less a frame.
      advance(at - now - testing_support::kFrame);
      now = at;
      if (race.back) {
        director().injectKeyReleased(engine::KeyCode::Back);
        frames(1);
      } else {
        tapDesign(974, 600);
      }
    }
    // Long enough for the loser to show itself: after the last home tap at 0.8 s this runs to 3.3
    // s, past the 3 s at which the wash would have opened.
    advance(2.5);
    ASSERT_EQ(sceneChanges.size(), 2u);
    EXPECT_EQ(sceneChanges[1].name, race.winner);
    // Stays 1 when the menu wins and is 2 when the loading screen was built for the wash.
    EXPECT_EQ(LEVELNO, race.levelno);
    // Only the scene that won started the music.
    int musicStarts = 0;
    for (std::size_t i = callsAtChoice; i < audioCalls().size(); ++i) {
      musicStarts += audioCalls()[i].kind == engine::AudioCall::Kind::PlayMusic ? 1 : 0;
    }
    EXPECT_EQ(musicStarts, 1);
    EXPECT_EQ(hostCallCount("ShowFullscreenAdAM"), 1) << "only car selection's own creation asked for an ad";
  }
}

// Home at 1.2 s asks at about 1.7 s, before the wash. LEVELNO is therefore still 1, and the
// loading screen behind the play button routes by it.
TEST_F(CarsLevelscreenTest, AfterHomeWinsThePlayButtonLeadsToCarSelectionAgain) {
  open();
  advance(1.05);
  tapCarOnShow();
  advance(1.2);
  tapDesign(974, 600);
  advance(1.5);
  ASSERT_EQ(runningName(), "HelloWorld");
  ASSERT_EQ(LEVELNO, 1);
  tapDesign(178, 541);
  advance(12.5);
  EXPECT_EQ(runningName(), "CarsLevelscreen") << "the menu does not skip car selection";
}

TEST_F(CarsLevelscreenTest, WithSoundOffNothingIsHeardButEverythingMoves) {
  MUSIC = 0;
  open();
  advance(1.05);
  tapNext();
  advance(1.05);
  tap(screen->cat->position());
  tapCarOnShow();
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(CARNO, 2);
  EXPECT_EQ(emitters().size(), 1u);
  advance(1.5);
  EXPECT_EQ(screen->carSprites[2]->position(), Vec2(1500, 242));
  // Brings the time since the tap to 3.1 s, just past the change: silence must not alter the
  // timing.
  advance(1.6);
  EXPECT_EQ(runningName(), "LoadingScreen");
}

TEST_F(CarsLevelscreenTest, CarsWashedInThisRunWearAStickerOnTheirRoofCorner) {
  shell::runRecord().markWashed(2);
  shell::runRecord().markWashed(4);
  open();
  for (int car = 1; car <= 5; ++car) {
    // Cars 2 and 4 are marked before open(), and the stickers are expected as soon as the layer
    // exists.
    const bool washed = car == 2 || car == 4;
    EXPECT_EQ(screen->washedStickers[car] != nullptr, washed) << "car " << car;
  }
  advance(1.05);
  tapNext();
  advance(1.05);
  ASSERT_EQ(screen->browseIndex, 1);
  engine::Sprite* sticker = screen->washedStickers[2];
  ASSERT_NE(sticker, nullptr);
  EXPECT_EQ(sticker->parent(), screen->carSprites[2]) << "it rides with its car";
  ASSERT_NE(sticker->texture(), nullptr);
  EXPECT_NE(sticker->texture()->path().find("Washed_sticker.png"), std::string::npos);
  EXPECT_FALSE(sticker->texture()->isPlaceholder());
  // On the car as the player sees it, in its upper half.
  const engine::Affine toWorld = sticker->nodeToWorldTransform();
  // The sticker is a child of the car and shares its scale and place, so its centre is carried
  // through the whole transform before it is compared with the car's box.
  const engine::Vec2 centre = toWorld.apply({sticker->contentSize().width / 2, sticker->contentSize().height / 2});
  const engine::Rect carBox = screen->carSprites[2]->boundingBox();
  EXPECT_TRUE(carBox.containsPoint(centre));
  // The y axis points up, so a larger y is nearer the roof.
  EXPECT_GT(centre.y, carBox.midY());
  // A new launch has washed nothing.
  resetGlobals();
  open();
  for (int car = 1; car <= 5; ++car) EXPECT_EQ(screen->washedStickers[car], nullptr) << "car " << car;
}

}  // namespace
