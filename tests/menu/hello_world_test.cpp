/*
 * Drives the main menu as a player would: a test opens the scene, taps or presses a key, lets game
 * time pass, then reads the menu's sprites and the recorded audio calls, host calls and scene
 * changes. MUSIC is a global that the menu reads while it is built, so a test that needs another
 * value sets it before open(); the visible size and the host bridge are likewise changed first.
 * Time moves by explicit steps, so the checks depend on how many seconds each test has added up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/texture.h"
#include "menu/hello_world.h"
#include "shell/app_delegate.h"
#include "shell/globals.h"
#include "support/game_fixture.h"

namespace {

// Compares just the end of the texture's path, so the folder it was loaded from does not matter.
// The length check comes first because the unsigned subtraction would wrap around for a path
// shorter than the file name.
bool showsImage(const engine::Sprite* sprite, const std::string& file) {
  const std::string& path = sprite->texture()->path();
  return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
}

class HelloWorldTest : public testing_support::GameTest {
 protected:
  HelloWorld* open() {
    director().runWithScene(HelloWorld::createScene());
    return runningLayer<HelloWorld>();
  }
  int musicCalls(engine::AudioCall::Kind kind) const {
    int count = 0;
    for (const engine::AudioCall& call : audioCalls()) count += call.kind == kind;
    return count;
  }
};

TEST_F(HelloWorldTest, TheImagesDecodedAheadAreTheOnesTheMenuShows) {
  for (const int music : {1, 0}) {
    SCOPED_TRACE(music);
    MUSIC = music;
    engine::TextureCache& cache = director().textureCache();
    // Without this, images left from the pass with music on could satisfy the checks of the pass
    // with it off.
    cache.clear();
    shell::prefetchLaunchImages();
    open();
    for (const std::string& file : HelloWorld::imageFiles()) EXPECT_TRUE(cache.contains(file)) << file;
    // Nothing decoded ahead is left unused.
    EXPECT_EQ(cache.prefetchPending(), 0u);
  }
}

TEST_F(HelloWorldTest, TheCarsDriveInWithOneTurnOfTheirWheels) {
  HelloWorld* menu = open();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->car1Sprite->position(), engine::Vec2(-100, 270));
  EXPECT_EQ(menu->car2Sprite->position(), engine::Vec2(1500, 163));
  // Half of a five-second drive: car 1 is midway between -100 and 195, at 47.5, and its wheels
  // have made half a turn. Car 2 drives left, so its wheels turn the other way.
  advance(2.5);
  EXPECT_NEAR(menu->car1Sprite->position().x, (-100 + 195) / 2.0f, 2.0f);
  EXPECT_NEAR(menu->car1Wheels[0]->rotation(), 180.0f, 3.0f);
  EXPECT_NEAR(menu->car2Wheels[1]->rotation(), -180.0f, 3.0f);
  // 5.1 seconds in all, just past the end of the drive, so the positions can be compared exactly.
  advance(2.6);
  EXPECT_EQ(menu->car1Sprite->position(), engine::Vec2(195, 270));
  EXPECT_EQ(menu->car2Sprite->position(), engine::Vec2(796, 163));
  EXPECT_FLOAT_EQ(menu->car1Wheels[1]->rotation(), 360.0f);
  EXPECT_FLOAT_EQ(menu->car2Wheels[0]->rotation(), -360.0f);
  // Wheels and ornaments sit in their car's own unscaled space.
  EXPECT_EQ(menu->car1Wheels[0]->parent(), menu->car1Sprite);
  EXPECT_EQ(menu->car2Ornaments[2]->position(), engine::Vec2(483, 328));
}

TEST_F(HelloWorldTest, PlayTappedTwiceChangesTheSceneOnceAfterOneSecond) {
  HelloWorld* menu = open();
  tapDesign(178, 541);
  EXPECT_EQ(menu->playButton->opacity(), 254);
  advance(0.5);
  tapDesign(178, 541);
  // Now 1.1 seconds after the first tap but 0.6 after the second. Had the second tap restarted the
  // wait, the menu would still be running.
  advance(0.6);
  EXPECT_EQ(runningName(), "LoadingScreen");
  // The first change is the menu's own opening, the second the move to the loading screen.
  ASSERT_EQ(sceneChanges.size(), 2u);
  EXPECT_NEAR(sceneChanges[1].time, 1.0, 0.05);
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 1) << "the second tap is ignored, sound and all";
}

TEST_F(HelloWorldTest, TheSoundButtonTurnsTheMusicDownAndUpWithoutStoppingIt) {
  HelloWorld* menu = open();
  ASSERT_TRUE(showsImage(menu->soundButton, "mainscreen_sound.png"));
  tapDesign(397, 60);
  EXPECT_EQ(MUSIC, 0);
  EXPECT_TRUE(showsImage(menu->soundButton, "mainscreen_mute.png"));
  EXPECT_FLOAT_EQ(director().audio().backgroundMusicVolume(), 0.0f);
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 1) << "heard while sound was on";

  advance(0.5);
  tapDesign(397, 60);
  EXPECT_EQ(MUSIC, 1);
  EXPECT_TRUE(showsImage(menu->soundButton, "mainscreen_sound.png"));
  EXPECT_FLOAT_EQ(director().audio().backgroundMusicVolume(), 1.0f);
  EXPECT_EQ(countOf(effectsPlayed(), "tapbutton.mp3"), 1) << "silent while sound was off";
  EXPECT_EQ(musicCalls(engine::AudioCall::Kind::StopMusic), 0);
  // The one start comes from opening the menu with sound on; neither tap adds another, as both
  // change the volume alone.
  EXPECT_EQ(musicCalls(engine::AudioCall::Kind::PlayMusic), 1);
}

TEST_F(HelloWorldTest, AMenuMadeWithSoundOffShowsMuteAndStartsNoMusic) {
  MUSIC = 0;
  HelloWorld* menu = open();
  EXPECT_TRUE(showsImage(menu->soundButton, "mainscreen_mute.png"));
  EXPECT_EQ(musicCalls(engine::AudioCall::Kind::PlayMusic), 0);
  tapDesign(397, 60);
  EXPECT_EQ(MUSIC, 1);
  EXPECT_EQ(musicCalls(engine::AudioCall::Kind::PlayMusic), 0) << "turning sound on only sets the volume";
}

TEST_F(HelloWorldTest, TheBackKeyEndsTheGameThroughTheHost) {
  open();
  director().injectKeyReleased(engine::KeyCode::Back);
  frames(1);
  EXPECT_TRUE(logged("glimmora: you pressed keyback"));
  // Has to be an ASSERT: the next line reads the last host call, which must exist.
  ASSERT_EQ(hostCallCount("exitByBackKey"), 1);
  EXPECT_EQ(hostCalls.back().classPath, shell::kHostActivityClass);
}

TEST_F(HelloWorldTest, TheBackKeyWithoutAHostDoesNothing) {
  director().hostBridge().clear();
  open();
  director().injectKeyReleased(engine::KeyCode::Back);
  // The key has had its frames to act, yet the menu still runs and the game has not ended.
  frames(2);
  EXPECT_EQ(runningName(), "HelloWorld");
  EXPECT_FALSE(director().hasEnded());
}

TEST_F(HelloWorldTest, MoreGamesHidesTheBannerAndSpinsOnce) {
  HelloWorld* menu = open();
  advance(0.5);  // inside the wobble's opening delay
  tapDesign(58, 60);
  EXPECT_EQ(hostCallCount("HideBannerAd"), 1);
  advance(1.1);
  // The turn is complete within 1.1 seconds and the angle rests at 360 instead of going back to 0.
  EXPECT_FLOAT_EQ(menu->moreGamesButton->rotation(), 360.0f);
  EXPECT_EQ(runningName(), "HelloWorld");
}

TEST_F(HelloWorldTest, ATouchEndLogsItsPointInTheLayer) {
  open();
  tap({300, 200});
  // The scale names are logged as literal text; just the two numbers come from the touch.
  EXPECT_TRUE(logged("glimmora: Point(SCALE_RATIO_X *300,SCALE_RATIO_Y *200)"));
}

TEST_F(HelloWorldTest, ATouchMissingEveryButtonIsClaimedAndDoesNothing) {
  open();
  tapDesign(700, 700);
  // Longer than the one second Play waits before changing the scene, so a delayed change would
  // show up too.
  advance(1.5);
  EXPECT_EQ(runningName(), "HelloWorld");
  EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(HelloWorldTest, AnotherVisibleSizeScalesPositionsAndSprites) {
  director().setVisibleSize({1280, 720});
  HelloWorld* menu = open();
  // The design is 1024 x 768 points: 1280 / 1024 is 1.25 and 720 / 768 is 0.9375. Positions and
  // the background use a ratio per axis, so the background fills the screen. The play button takes
  // the mean, 1.09375, on both axes and keeps its proportions.
  const float sx = 1.25f;
  const float sy = 0.9375f;
  const float mean = (sx + sy) / 2;
  EXPECT_EQ(menu->background->position(), engine::Vec2(640, 360));
  EXPECT_FLOAT_EQ(menu->background->scaleX(), sx);
  EXPECT_FLOAT_EQ(menu->background->scaleY(), sy);
  EXPECT_EQ(menu->playButton->position(), engine::Vec2(178 * sx, 541 * sy));
  EXPECT_FLOAT_EQ(menu->playButton->scaleX(), mean);
  EXPECT_FLOAT_EQ(menu->playButton->scaleY(), mean);
  EXPECT_EQ(menu->car1Sprite->position(), engine::Vec2(-100 * sx, 270 * sy));
  advance(5.1);
  // The drive's end point is scaled as well as its start: 796 becomes 995 and 163 becomes
  // 152.8125.
  EXPECT_EQ(menu->car2Sprite->position(), engine::Vec2(796 * sx, 163 * sy));
  // Tapping play where it is drawn on this screen works.
  tapDesign(178, 541);
  advance(1.1);
  EXPECT_EQ(runningName(), "LoadingScreen");
}

}  // namespace
