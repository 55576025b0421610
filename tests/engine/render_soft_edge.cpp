// A bar whose fill fades out past its growing end instead of stopping at a hard line.
#include "render_support.h"

namespace {

using render_support::pixelUp;
using render_support::solidImage;

class SoftEdgeTest : public render_support::RenderTest {};

TEST_F(SoftEdgeTest, TheFillFadesOverItsDepthBeyondTheLineAndEndsClear) {
  struct Case {
    const char* name;
    engine::Vec2 midpoint;  // where the bar starts
    bool downwards;         // the growing end is below the fill
  };
  for (const Case c : {Case{"filling down", {0, 1}, true}, Case{"filling up", {0, 0}, false}}) {
    SCOPED_TRACE(c.name);
    engine::Scene* scene = runScene();
    writeImage("white.png", solidImage(100, 200, render_support::kWhite));
    auto bar = engine::ProgressBar::create(engine::Sprite::create("white.png"));
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(50);
    bar->setSoftEdge(40);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(50, 20);
    scene->addChild(std::move(bar));
    const engine::Image frame = drawFrame();
    // The image spans y 20..220; the fill line is at 120. Distance d past it towards the end.
    auto past = [&](int d) { return pixelUp(frame, 100, c.downwards ? 120 - d : 120 + d).r; };
    EXPECT_GE(past(-5), 254) << "the fill itself";
    EXPECT_GT(past(5), past(20));
    EXPECT_GT(past(20), past(35));
    EXPECT_GT(past(5), 170);
    EXPECT_LT(past(35), 60);
    EXPECT_EQ(past(45), 0) << "clear beyond the depth";
  }
}

}  // namespace
