// Frames drawn by the headless SDL renderer, checked pixel by pixel.
#include <functional>

#include "engine/action/actions.h"
#include "render_support.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using render_support::colorNear;
using render_support::fillRect;
using render_support::kBlack;
using render_support::kBlue;
using render_support::kGreen;
using render_support::kRed;
using render_support::kWhite;
using render_support::pixelUp;
using render_support::solidImage;

// Fixture for tests that compose a small scene, draw one frame and compare chosen pixels with
// colours worked out by hand. SetUp writes plain-coloured images of known size, and add and addBar
// place them so that their edges fall on whole pixels. Probes read through pixelUp count y from
// the bottom, as scene positions do, while image rows and the tests that read frame.pixel count
// from the top. Tests that change the output size call useHeadless before building their scene,
// because it replaces the renderer.
class RenderFrameTest : public render_support::RenderTest {
 public:
  // Runs before each test, with the base set up first because writeImage comes from it.
  void SetUp() override {
    RenderTest::SetUp();
    writeImage("red.png", solidImage(20, 10, kRed));
    writeImage("green.png", solidImage(16, 16, kGreen));
    writeImage("white.png", solidImage(16, 16, kWhite));
    // Mid grey keeps a tint readable: a full channel leaves 128 and a zero channel gives 0.
    writeImage("grey.png", solidImage(16, 16, {128, 128, 128, 255}));
    // One texel, so the scale given to a sprite of it is its size in points.
    writeImage("dot.png", solidImage(1, 1, kWhite));
    writeImage("bar.png", solidImage(40, 40, kWhite));
    writeImage("screen.png", solidImage(kWidth, kHeight, kBlue));
    engine::Image halves = solidImage(20, 10, kRed);  // left half red, right half blue
    fillRect(halves, 10, 0, 10, 10, kBlue);
    writeImage("halves.png", halves);
    engine::Image stack = solidImage(10, 20, kRed);  // top half red, bottom half blue
    // Image rows run down from the top, so rows 10 to 19 are the lower half, the reverse of how
    // probes count.
    fillRect(stack, 0, 10, 10, 10, kBlue);
    writeImage("stack.png", stack);
  }

  // Adds a sprite of `file` centred at `position`.
  engine::Sprite* add(engine::Node* parent, const std::string& file, Vec2 position, int z = 0) {
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(position);
    // The parent takes ownership. The plain pointer handed back lets a case go on setting colour,
    // scale or rotation after the move.
    return parent->addChild(std::move(sprite), z);
  }
  // Places a 40 x 40 bar. The midpoint is the spot the visible part grows from, and the rate says
  // along which axis the percentage cuts: {1, 0} cuts the width and leaves the height whole.
  engine::ProgressBar* addBar(engine::Node* parent, Vec2 midpoint, Vec2 rate, float percentage) {
    auto bar = engine::ProgressBar::create(engine::Sprite::create("bar.png"));
    bar->setPosition(60, 180);  // covers x 40..80, y 160..200
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate(rate);
    bar->setPercentage(percentage);
    return parent->addChild(std::move(bar));
  }
};

// One pixel to check. Cases put probes in pairs just inside and just outside an edge, so a shift
// of a single pixel fails.
struct Probe {
  int x;  // pixel, from the left
  int y;  // pixel, from the bottom
  Color4B expected;
  // Zero where the colour should come out exact; cases allow 1 or 2 where a multiplication by tint
  // or opacity may round either way.
  int tolerance = 0;
};

// One row of the table: a scene to build and the pixels it must give.
struct FrameCase {
  const char* name;
  // Takes the fixture as an argument because the lambdas capture nothing and still need add and
  // addBar.
  std::function<void(RenderFrameTest&, engine::Scene*)> build;
  std::vector<Probe> probes;
};

// Each case gets a fresh scene and one frame. Ranges in the notes leave out their upper end: x
// 40..60 means pixels 40 to 59.
TEST_F(RenderFrameTest, ScenesLandOnTheExpectedPixels) {
  const std::vector<FrameCase> cases = {
      {"placed by its anchor, y up",
       [](RenderFrameTest& t, engine::Scene* s) {
         t.add(s, "red.png", {50, 40});
       },  // x 40..60, y 35..45
       {{40, 35, kRed}, {59, 44, kRed}, {39, 35, kBlack}, {60, 44, kBlack}, {40, 34, kBlack}, {59, 45, kBlack}}},
      {"z-order first, then insertion order",
       [](RenderFrameTest& t, engine::Scene* s) {
         // Drawn as red, white, green: red has the lowest z, and green follows white at the same
         // z. Red is 20 wide against 16, so it still shows at x 90 and 109.
         t.add(s, "white.png", {100, 100}, 1);
         t.add(s, "red.png", {100, 100}, 0);
         t.add(s, "green.png", {100, 100}, 1);
       },
       {{100, 100, kGreen}, {90, 100, kRed}, {109, 100, kRed}}},
      {"tint multiplies the image",
       [](RenderFrameTest& t, engine::Scene* s) {
         // Each channel is multiplied as a fraction of 255: 128 x 255 / 255 stays 128 and 128 x 0
         // is 0.
         t.add(s, "grey.png", {100, 100})->setColor({255, 0, 255});
       },
       {{100, 100, {128, 0, 128, 255}, 1}}},
      {"opacity lets what lies below show through",
       [](RenderFrameTest& t, engine::Scene* s) {
         t.add(s, "red.png", {100, 100});
         // Red is 255 in both layers and stays 255; green and blue become 255 x 128 / 255 = 128
         // over red's 0. Pixel 91 lies in the red, just left of the white square at 92..108.
         t.add(s, "white.png", {100, 100})->setOpacity(128);
       },
       {{100, 100, {255, 128, 128, 255}, 2}, {91, 100, kRed}}},
      {"flipped x mirrors the image in place",
       [](RenderFrameTest& t, engine::Scene* s) {
         // The sprite covers x 150..170 either way; mirroring moves the blue half to 150..160
         // without moving the sprite.
         t.add(s, "halves.png", {160, 120})->setFlippedX(true);
       },
       {{150, 120, kBlue}, {159, 120, kBlue}, {160, 120, kRed}, {169, 124, kRed}, {170, 120, kBlack}}},
      {"a negative y scale turns the image upside down",
       [](RenderFrameTest& t, engine::Scene* s) {
         // Covers y 110..130. Upright, the red half would be at 120..130; the negative scale puts
         // blue there.
         t.add(s, "stack.png", {160, 120})->setScaleY(-1.0f);
       },
       {{160, 129, kBlue},
        {160, 120, kBlue},
        {160, 119, kRed},
        {160, 110, kRed},
        {160, 109, kBlack},
        {160, 130, kBlack}}},
      {"a quarter turn clockwise puts the left half on top",
       [](RenderFrameTest& t, engine::Scene* s) {
         // The 20 x 10 image becomes 10 wide and 20 tall about the same centre: x 195..205, y
         // 90..110, with red above y 100.
         t.add(s, "halves.png", {200, 100})->setRotation(90.0f);
       },
       // A turned copy (or the triangles) may put the seam a texel off; probe clear of it.
       {{195, 109, kRed},
        {204, 102, kRed},
        {195, 97, kBlue},
        {204, 90, kBlue},
        {194, 100, kBlack},
        {205, 100, kBlack},
        {200, 89, kBlack},
        {200, 110, kBlack}}},
      {"an eighth turn stands the square on a corner",
       [](RenderFrameTest& t, engine::Scene* s) {
         // Half the diagonal is 8 x 1.414, about 11.3, so the pixel 9 above the centre is now
         // covered. The pixels near (253, 53) and (267, 67), inside the square before the turn,
         // are cut off.
         t.add(s, "white.png", {260, 60})->setRotation(45.0f);
       },
       {{260, 60, kWhite}, {260, 69, kWhite}, {253, 53, kBlack}, {267, 67, kBlack}}},
      {"a scaled sprite grows about its anchor",
       [](RenderFrameTest& t, engine::Scene* s) {
         // 16 x 2 = 32 points about the centre, hence x and y 84..116.
         t.add(s, "white.png", {100, 100})->setScale(2.0f);
       },
       {{84, 84, kWhite}, {115, 115, kWhite}, {83, 100, kBlack}, {116, 100, kBlack}}},
      {"a bar from the left shows its left part",
       [](RenderFrameTest& t, engine::Scene* s) {
         // A quarter of 40 is 10, so x 40..50 shows over the full height.
         t.addBar(s, {0.0f, 0.5f}, {1.0f, 0.0f}, 25.0f);
       },
       {{40, 160, kWhite}, {49, 199, kWhite}, {50, 180, kBlack}, {39, 180, kBlack}}},
      {"a bar from the bottom grows upwards",
       [](RenderFrameTest& t, engine::Scene* s) {
         // Half of 40 is 20, so y 160..180 shows.
         t.addBar(s, {0.5f, 0.0f}, {0.0f, 1.0f}, 50.0f);
       },
       {{40, 160, kWhite}, {79, 179, kWhite}, {60, 180, kBlack}, {60, 159, kBlack}}},
      {"a bar from the top grows downwards",
       [](RenderFrameTest& t, engine::Scene* s) {
         // The midpoint at the top keeps the upper edge fixed: the 10 visible rows are y 190..200.
         t.addBar(s, {0.5f, 1.0f}, {0.0f, 1.0f}, 25.0f);
       },
       {{40, 199, kWhite}, {79, 190, kWhite}, {60, 189, kBlack}, {60, 200, kBlack}}},
      {"a screen-sized image covers every edge pixel",
       [](RenderFrameTest& t, engine::Scene* s) {
         t.add(s, "screen.png", {kWidth / 2.0f, kHeight / 2.0f});
       },
       {{0, 0, kBlue}, {kWidth - 1, 0, kBlue}, {0, kHeight - 1, kBlue}, {kWidth - 1, kHeight - 1, kBlue}}},
      {"a dot stretched over the screen covers every edge pixel",
       [](RenderFrameTest& t, engine::Scene* s) {
         t.add(s, "dot.png", {kWidth / 2.0f, kHeight / 2.0f})->setScale(float(kWidth), float(kHeight));
       },
       {{0, 0, kWhite}, {kWidth - 1, 0, kWhite}, {0, kHeight - 1, kWhite}, {kWidth - 1, kHeight - 1, kWhite}}},
      {"a screen-sized image turned half round still covers the screen",
       [](RenderFrameTest& t, engine::Scene* s) {
         // A half turn maps the screen onto itself, so rounding in the turned path must not leave
         // an edge row or column bare.
         t.add(s, "screen.png", {kWidth / 2.0f, kHeight / 2.0f})->setRotation(180.0f);
       },
       {{0, 0, kBlue}, {kWidth - 1, 0, kBlue}, {0, kHeight - 1, kBlue}, {kWidth - 1, kHeight - 1, kBlue}}},
      {"quads on the edges and half off the screen",
       [](RenderFrameTest& t, engine::Scene* s) {
         // With the anchor at its bottom-left corner the sprite covers x 0..20, y 0..10 from the
         // screen's corner.
         t.add(s, "red.png", {0, 0})->setAnchorPoint({0, 0});
         // Anchored by its top-right corner, it fills the last 16 columns and rows; column kWidth
         // - 17 is the first one outside.
         t.add(s, "green.png", {kWidth, kHeight})->setAnchorPoint({1, 1});
         t.add(s, "white.png", {kWidth, 120});                 // x 312..328
         // Straight above its centre the turned square reaches 8 / cos 30, about 9.2 points, so y
         // 5 is lit. Its highest corner is about 10.9 up, so y 12 is black.
         t.add(s, "white.png", {100, 0})->setRotation(30.0f);  // turned, half below the bottom
       },
       {{0, 0, kRed},
        {19, 9, kRed},
        {20, 0, kBlack},
        {kWidth - 1, kHeight - 1, kGreen},
        {kWidth - 16, kHeight - 16, kGreen},
        {kWidth - 17, kHeight - 1, kBlack},
        {312, 120, kWhite},
        {kWidth - 1, 120, kWhite},
        {311, 120, kBlack},
        {100, 0, kWhite},
        {100, 5, kWhite},
        {100, 12, kBlack}}},
      {"additive blending adds light",
       [](RenderFrameTest& t, engine::Scene* s) {
         t.add(s, "red.png", {100, 100});
         // Red and green add up to yellow instead of green replacing red.
         t.add(s, "green.png", {100, 100})->setBlendMode(engine::BlendMode::Additive);
         t.add(s, "red.png", {200, 100});
         auto* half = t.add(s, "green.png", {200, 100});
         half->setBlendMode(engine::BlendMode::Additive);
         // Opacity scales the light that is added: 255 x 128 / 255 = 128 of green over full red.
         half->setOpacity(128);
         t.add(s, "red.png", {280, 100})->setRotation(30.0f);  // turned: a copy with an angle
         auto* turned = t.add(s, "green.png", {280, 100});
         turned->setRotation(30.0f);
         turned->setBlendMode(engine::BlendMode::Additive);
       },
       {{100, 100, {255, 255, 0, 255}},
        {200, 100, {255, 128, 0, 255}, 2},
        {91, 100, kRed},
        {280, 100, {255, 255, 0, 255}}}},
      {"tints of one texture stay apart and a turned copy is not tinted",
       [](RenderFrameTest& t, engine::Scene* s) {
         t.add(s, "white.png", {40, 120})->setColor({255, 0, 0});
         t.add(s, "white.png", {80, 120})->setColor({0, 0, 255});
         // Untinted and between two tinted sprites of the same texture: a tint left over from the
         // blue one would show here.
         t.add(s, "white.png", {120, 120})->setRotation(30.0f);
         t.add(s, "white.png", {160, 120})->setColor({0, 255, 0});
       },
       {{40, 120, kRed}, {80, 120, kBlue}, {120, 120, kWhite}, {160, 120, kGreen}}},
      {"turned quads keep their order across textures",
       [](RenderFrameTest& t, engine::Scene* s) {
         // The textures alternate, so drawing all reds together and then all greens would leave
         // green on top at (100, 100), where the last quad added is red.
         t.add(s, "red.png", {100, 100})->setRotation(10.0f);
         t.add(s, "green.png", {100, 100})->setRotation(10.0f);
         t.add(s, "red.png", {100, 100})->setRotation(10.0f);
         t.add(s, "green.png", {200, 100})->setRotation(10.0f);
         t.add(s, "red.png", {200, 100})->setRotation(10.0f);
         t.add(s, "green.png", {200, 100})->setRotation(10.0f);
       },
       {{100, 100, kRed}, {200, 100, kGreen}}},
      {"a turned, tinted and faded quad is tinted and faded once",
       [](RenderFrameTest& t, engine::Scene* s) {
         auto* sprite = t.add(s, "white.png", {100, 100});
         sprite->setRotation(20.0f);
         sprite->setColor({255, 0, 0});
         // Once gives 255 x 128 / 255 = 128 of red over black; applying the fade twice would give
         // about 64.
         sprite->setOpacity(128);
       },
       {{100, 100, {128, 0, 0, 255}, 2}}},
      {"children move with their parent",
       [](RenderFrameTest& t, engine::Scene* s) {
         auto* parent = t.add(s, "white.png", {100, 100});
         // The 20 x 10 red covers x 82..102, y 87..97, so (101, 96) is its last corner pixel and
         // (92, 98) shows the parent again.
         t.add(parent, "red.png", {0, 0});  // the parent's bottom-left corner: (92, 92)
       },
       {{92, 92, kRed}, {101, 96, kRed}, {92, 98, kWhite}, {100, 100, kWhite}}},
  };
  for (const FrameCase& frameCase : cases) {
    SCOPED_TRACE(frameCase.name);
    // Clears the previous case's scene, so that nothing from it reaches this frame.
    director().reset();
    frameCase.build(*this, runScene());
    const engine::Image frame = drawFrame();
    // The size is asserted before any probe, as probes count from the frame's edges. A failure
    // here ends the whole test, whereas a failed probe lets the rest run.
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    for (const Probe& probe : frameCase.probes) {
      EXPECT_TRUE(colorNear(pixelUp(frame, probe.x, probe.y), probe.expected, probe.tolerance))
          << "at (" << probe.x << ", " << probe.y << ")";
    }
  }
}

// Puts one node for each reason not to draw into a single scene, then demands an entirely black
// frame and no draw calls.
TEST_F(RenderFrameTest, HiddenTransparentAndOffScreenNodesDrawNothing) {
  engine::Scene* scene = runScene();
  add(scene, "white.png", {100, 100})->setVisible(false);
  add(scene, "white.png", {120, 100})->setOpacity(0);
  auto* hiddenParent = add(scene, "white.png", {140, 100});
  hiddenParent->setVisible(false);
  // Visible itself, and placed at (140, 100) on the screen: it must vanish because its parent is
  // hidden.
  add(hiddenParent, "red.png", {8, 8});
  add(scene, "white.png", {-20, 100});
  add(scene, "white.png", {kWidth + 20.0f, 100});
  // The turned square's corners reach about 10.9 points from its centre, so its top stays near y
  // -9, below the screen.
  add(scene, "white.png", {100, -20})->setRotation(30.0f);
  // The image is 10 high, so its lower edge is 5 points above the screen.
  add(scene, "red.png", {160, kHeight + 10.0f});
  auto bar = engine::ProgressBar::create(engine::Sprite::create("bar.png"));
  bar->setPosition(200, 100);
  bar->setMidpoint({0, 0});
  // At zero per cent no part of the bar is left to draw.
  bar->setPercentage(0.0f);
  scene->addChild(std::move(bar));

  const engine::Image frame = drawFrame();
  int lit = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!(pixelUp(frame, x, y) == kBlack)) ++lit;
    }
  }
  EXPECT_EQ(lit, 0);
  // A black frame alone could hide invisible draws; the count shows that the nodes were dropped
  // before drawing.
  EXPECT_EQ(renderer_->drawCallsLastFrame(), 0);
}

TEST_F(RenderFrameTest, AMissingImageDrawsThePlaceholderAndSaysSo) {
  engine::Scene* scene = runScene();
  add(scene, "no-such-image.png", {160, 120});  // the 64 x 64 placeholder: x 128..192, y 88..152
  const engine::Image frame = drawFrame();
  // The checker's top-left square is magenta, its neighbours black.
  EXPECT_TRUE(colorNear(pixelUp(frame, 128, 151), {255, 0, 255, 255}, 0));
  // The checker changes every 8 pixels: one step right or down from the top-left square is black,
  // and one step both ways is magenta again.
  EXPECT_TRUE(colorNear(pixelUp(frame, 136, 151), kBlack, 0));
  EXPECT_TRUE(colorNear(pixelUp(frame, 128, 143), kBlack, 0));
  EXPECT_TRUE(colorNear(pixelUp(frame, 136, 143), {255, 0, 255, 255}, 0));
  int errors = 0;
  for (const std::string& line : logLines_) {
    if (line.find("no-such-image.png") != std::string::npos) ++errors;
  }
  // Exactly one log line may name the file: silence and repeated reports both fail.
  EXPECT_EQ(errors, 1);
}

// Checks that the overlay reaches the corners as well as the middle, with the same strength.
TEST_F(RenderFrameTest, TheFadeOverlayDarkensTheWholeScreen) {
  engine::Scene* scene = runScene();
  add(scene, "dot.png", {kWidth / 2.0f, kHeight / 2.0f})->setScale(float(kWidth), float(kHeight));
  // A quarter into a one-second change, the outgoing scene is half covered by black.
  director().replaceScene(std::make_unique<engine::Scene>(), 1.0f);
  // The first half second fades the old scene out, so 0.25 is halfway through it and white drops
  // to about 128. The step draws the frame that readFrame then fetches.
  director().step(0.25);
  const std::optional<engine::Image> frame = renderer_->readFrame();
  ASSERT_TRUE(frame.has_value());
  for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 2}, {0, kHeight - 1}}) {
    EXPECT_TRUE(colorNear(pixelUp(*frame, x, y), {128, 128, 128, 255}, 2)) << "at (" << x << ", " << y << ")";
  }
}

// The scale is the smaller of 600 / 300 and 400 / 100, so 2. The picture is 200 pixels high, and
// the 200 left over are split evenly above and below.
TEST_F(RenderFrameTest, ThePictureLetterboxesIntoAWiderOutput) {
  // 300 x 100 points into 600 x 400 pixels: scale 2, bars of 100 pixels above and below.
  useHeadless(600, 400);
  director().setVisibleSize({300, 100});
  engine::Scene* scene = runScene();
  add(scene, "dot.png", {150, 50})->setScale(300.0f, 100.0f);
  // At scale 2 this is 40 x 20 pixels: x 0..40, rows 280..300 counted from the top. The probes at
  // x 39 and 40 and rows 279 and 280 straddle its edges.
  add(scene, "red.png", {0, 0})->setAnchorPoint({0, 0});  // 20 x 10 points at the bottom-left
  const engine::Image frame = drawFrame();
  ASSERT_EQ(frame.width, 600);
  ASSERT_EQ(frame.height, 400);
  // Reads output pixels with rows from the top, unlike pixelUp.
  auto at = [&](int x, int row) {
    const std::uint8_t* p = frame.pixel(x, row);
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  const struct {
    int x, row;  // row counted from the top
    Color4B expected;
  } probes[] = {
      {300, 100, kWhite}, {599, 100, kWhite}, {300, 299, kWhite}, {0, 299, kRed},
      {39, 280, kRed},    {40, 299, kWhite},  {0, 279, kWhite},
  };
  for (const auto& probe : probes) {
    EXPECT_TRUE(colorNear(at(probe.x, probe.row), probe.expected, 0)) << "at " << probe.x << ", row " << probe.row;
  }
  // Beside the picture the frame stays black: this scene has no backdrop.
  for (const int row : {0, 50, 99, 300, 350, 399}) {
    EXPECT_TRUE(colorNear(at(300, row), kBlack, 0)) << "row " << row;
  }
}

// Backdrops may spill into the area beside the picture; other nodes are cut at its edge. The
// parked reds lie over the blue world, so one that leaked out would show against it.
TEST_F(RenderFrameTest, BesideThePictureOnlyBackdropsDrawAndTheFadeDarkensThemToo) {
  // 300 x 100 points into 600 x 400 pixels: scale 2, 100 pixels above and below the picture.
  useHeadless(600, 400);
  director().setVisibleSize({300, 100});
  engine::Scene* scene = runScene();
  // A blue world 300 x 200 points behind the picture: it reaches 50 points above and below it.
  engine::Sprite* world = add(scene, "screen.png", {150, 50}, -1);
  // The image is kWidth x kHeight, so this makes it 300 x 200 points, y -50..150. At scale 2 that
  // is 400 pixels, the whole height of the output.
  world->setScale(300.0f / kWidth, 200.0f / kHeight);
  world->setBackdrop(true);
  // Parked just outside the picture, as the game parks tools and cars: below it, in the frame
  // beside the picture.
  add(scene, "red.png", {150, -20});
  // Its position is in the world's own unscaled points, so kWidth / 2 is the middle and y 20 lands
  // below the picture, where row 366 looks for it.
  add(world, "red.png", {kWidth / 2.0f, 20.0f});  // a backdrop's own child is no backdrop
  // Covers y 15..25, which is rows 250..270 from the top, since row = 300 - 2 x y.
  add(scene, "red.png", {150, 20});               // in the picture
  const engine::Image frame = drawFrame();
  auto at = [&](int x, int row) {
    const std::uint8_t* p = frame.pixel(x, row);
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  const struct {
    int x, row;
    Color4B expected;
  } probes[] = {
      {300, 0, kBlue},   {0, 50, kBlue},    {599, 99, kBlue},   // above the picture: the world
      {300, 300, kBlue}, {300, 339, kBlue}, {300, 366, kBlue},  // below it, where the reds are parked
      {300, 399, kBlue}, {300, 260, kRed},  {300, 150, kBlue},  // in the picture: both as placed
  };
  for (const auto& probe : probes) {
    EXPECT_TRUE(colorNear(at(probe.x, probe.row), probe.expected, 0)) << "at " << probe.x << ", row " << probe.row;
  }
  // A quarter into a one-second change the world beside the picture is half dark, as the picture is.
  director().replaceScene(std::make_unique<engine::Scene>(), 1.0f);
  director().step(0.25);
  const std::optional<engine::Image> fading = renderer_->readFrame();
  ASSERT_TRUE(fading.has_value());
  // Rows 0 and 399 are beside the picture and row 150 is inside it; all must darken alike, from
  // blue 255 to about 128.
  for (const int row : {0, 150, 399}) {
    const std::uint8_t* p = fading->pixel(300, row);
    EXPECT_TRUE(colorNear({p[0], p[1], p[2], p[3]}, {0, 0, 128, 255}, 2)) << "row " << row;
  }
}

// Draws a full 1024 x 768 frame by a plain copy, a stretch, a turn and a turn with fading, and
// probes the centre and two opposite corners.
TEST_F(RenderFrameTest, FullScreenQuadsAtGameSizeOnEveryPath) {
  useHeadless(1024, 768);
  writeImage("game-screen.png", solidImage(1024, 768, {40, 80, 120, 255}));
  // One full-screen scene. Its colour is uniform, so centre serves for the corner probes as well.
  struct Layer {
    const char* name;
    std::function<void(engine::Scene*)> build;
    Color4B centre;
  };
  const Layer layers[] = {
      {"blitted",
       [&](engine::Scene* s) {
         add(s, "game-screen.png", {512, 384});
       },
       {40, 80, 120, 255}},
      {"stretched",
       [&](engine::Scene* s) {
         add(s, "dot.png", {512, 384})->setScale(1024.0f, 768.0f);
       },
       kWhite},
      {"turned a little, past every edge",
       [&](engine::Scene* s) {
         auto* sprite = add(s, "game-screen.png", {512, 384});
         sprite->setRotation(0.5f);
         // Turned by half a degree, the image needs a half height of about 384 + 512 x 0.0087 =
         // 388.5 to cover the corners; 384 x 1.05 = 403 leaves room.
         sprite->setScale(1.05f);
       },
       {40, 80, 120, 255}},
      {"turned and faded over white",
       [&](engine::Scene* s) {
         add(s, "dot.png", {512, 384})->setScale(1024.0f, 768.0f);
         auto* sprite = add(s, "game-screen.png", {512, 384});
         sprite->setRotation(180.5f);
         sprite->setScale(1.1f);
         // Half of the image over half of the white: (40 + 255) / 2 is about 148, (80 + 255) / 2
         // about 168 and (120 + 255) / 2 about 188.
         sprite->setOpacity(128);
       },
       {148, 168, 188, 255}},
  };
  for (const Layer& layer : layers) {
    SCOPED_TRACE(layer.name);
    director().reset();
    layer.build(runScene());
    const engine::Image frame = drawFrame();
    ASSERT_EQ(frame.width, 1024);
    EXPECT_TRUE(colorNear(pixelUp(frame, 512, 384), layer.centre, 2));
    EXPECT_TRUE(colorNear(pixelUp(frame, 0, 0), layer.centre, 2));
    EXPECT_TRUE(colorNear(pixelUp(frame, 1023, 767), layer.centre, 2));
  }
  // The fade overlay over all of it: a full-screen fill.
  director().replaceScene(std::make_unique<engine::Scene>(), 1.0f);
  // Half of the one-second change is where the old scene is fully covered, so the corners must be
  // exactly black.
  director().step(0.5);
  const std::optional<engine::Image> black = renderer_->readFrame();
  ASSERT_TRUE(black.has_value());
  EXPECT_TRUE(colorNear(pixelUp(*black, 1023, 0), kBlack, 0));
  EXPECT_TRUE(colorNear(pixelUp(*black, 0, 767), kBlack, 0));
}

// A texture can outlive the renderer that made it. Drawing it on the next renderer must give
// nothing, while textures loaded since then draw as usual.
TEST_F(RenderFrameTest, TexturesOfAnEarlierRendererDrawNothing) {
  engine::Scene* scene = runScene();
  engine::Sprite* sprite = add(scene, "white.png", {100, 100});
  // The sprite keeps its texture, whose handle belonged to the renderer now gone.
  const std::shared_ptr<engine::Texture> old = sprite->texture();
  useHeadless(kWidth, kHeight);
  // Set again after the switch, so the sprite surely carries the old texture. Were its handle
  // taken for one of the new renderer's, the fresh green could turn up at (100, 100).
  sprite->setTexture(old);
  writeImage("fresh.png", solidImage(16, 16, kGreen));
  add(scene, "fresh.png", {200, 100});
  const engine::Image frame = drawFrame();
  EXPECT_TRUE(colorNear(pixelUp(frame, 100, 100), kBlack, 0));
  EXPECT_TRUE(colorNear(pixelUp(frame, 200, 100), kGreen, 0));
}

// A quad with no texture, as the fade overlay and untextured particles send it.
engine::Quad fillQuad(engine::Rect rect, float degrees, Color4B color) {
  // Read from right to left: move the centre to the origin, turn, and move back, so the rectangle
  // turns about its own middle.
  const engine::Affine turn = engine::Affine::translation(rect.midX(), rect.midY()) *
                              engine::Affine::rotationClockwise(degrees) *
                              engine::Affine::translation(-rect.midX(), -rect.midY());
  engine::Quad quad;
  // Corners go bottom-left, bottom-right, top-right, top-left, each with the same colour, which
  // gives an even fill.
  quad.corners[0] = {turn.apply({rect.minX(), rect.minY()}), color};
  quad.corners[1] = {turn.apply({rect.maxX(), rect.minY()}), color};
  quad.corners[2] = {turn.apply({rect.maxX(), rect.maxY()}), color};
  quad.corners[3] = {turn.apply({rect.minX(), rect.maxY()}), color};
  return quad;
}

// Drives the renderer directly, without a scene: quads must come between beginFrame and endFrame,
// and the frame is read back afterwards. Texture 0 stands for no texture.
TEST_F(RenderFrameTest, QuadsWithoutATextureFillWithTheirColour) {
  renderer_->beginFrame({kWidth, kHeight});
  renderer_->drawQuad(fillQuad({10, 10, 40, 20}, 0.0f, kRed), 0, engine::BlendMode::Alpha);
  // Covers x 20..60, y 15..35 over the red at x 10..50, y 10..30. At (30, 20) red keeps 255 x 127
  // / 255 = 127 and blue gets 128; at (55, 20) it lies on black.
  renderer_->drawQuad(fillQuad({20, 15, 40, 20}, 0.0f, {0, 0, 255, 128}), 0, engine::BlendMode::Alpha);
  // A diamond about (120, 120) with half diagonal 20 x 1.414, about 28.3. It reaches (120, 146)
  // but not (102, 102), which the unturned square would cover.
  renderer_->drawQuad(fillQuad({100, 100, 40, 40}, 45.0f, kGreen), 0, engine::BlendMode::Alpha);
  renderer_->drawQuad(fillQuad({100, 100, 40, 40}, 45.0f, {255, 0, 0, 255}), 0, engine::BlendMode::Additive);
  renderer_->endFrame();
  const std::optional<engine::Image> frame = renderer_->readFrame();
  ASSERT_TRUE(frame.has_value());
  EXPECT_TRUE(colorNear(pixelUp(*frame, 10, 10), kRed, 0));
  EXPECT_TRUE(colorNear(pixelUp(*frame, 30, 20), {127, 0, 128, 255}, 2));    // half blue over red
  EXPECT_TRUE(colorNear(pixelUp(*frame, 55, 20), {0, 0, 128, 255}, 2));      // half blue over black
  EXPECT_TRUE(colorNear(pixelUp(*frame, 120, 120), {255, 255, 0, 255}, 0));  // red added to green
  EXPECT_TRUE(colorNear(pixelUp(*frame, 120, 146), {255, 255, 0, 255}, 0));  // the diamond's top
  EXPECT_TRUE(colorNear(pixelUp(*frame, 102, 102), kBlack, 0));              // its corner is cut
}

}  // namespace
