#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "shell/design_layer.h"

// The main menu: two cars drive in with turning wheels, the title breathes, the play button
// wags; play leads on through the loading screen, sound toggles MUSIC, more games hides the
// banner, and the back key ends the game.
class HelloWorld : public shell::DesignLayer {
 public:
  static std::unique_ptr<HelloWorld> create();
  static std::unique_ptr<engine::Scene> createScene();
  const char* className() const override { return "HelloWorld"; }
  bool init() override;
  // Every image the menu shows at once, for decoding ahead (see TextureCache::prefetch).
  static std::vector<std::string> imageFiles();

  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  void onKeyReleased(engine::KeyCode key);

  // Plays "tapbutton.mp3" while sound is on.
  void TapSound();
  // Replaces the menu with the loading screen, no transition; LEVELNO stays as it is. Does
  // nothing while another scene change is pending or fading.
  void GotoLevelScreen(float dt);
  // Asks the host to end the application.
  void call_java_func();

  engine::Sprite* background = nullptr;
  engine::Sprite* car1Sprite = nullptr;
  std::array<engine::Sprite*, 2> car1Wheels{};
  std::array<engine::Sprite*, 2> car1Ornaments{};
  engine::Sprite* car2Sprite = nullptr;
  std::array<engine::Sprite*, 2> car2Wheels{};
  std::array<engine::Sprite*, 3> car2Ornaments{};
  engine::Sprite* moreGamesButton = nullptr;
  engine::Sprite* soundButton = nullptr;
  // Opacity 255 = enabled, 254 = already tapped.
  engine::Sprite* playButton = nullptr;
  engine::Sprite* titleSprite = nullptr;

 private:
  void runPressPulse(engine::Sprite* button);
};
