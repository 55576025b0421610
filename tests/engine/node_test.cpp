/*
 * Checks where nodes end up and how the tree keeps them. The geometry tests build plain nodes
 * without a director and compare boxes and converted points with values worked out by hand. The
 * tree tests use the director fixture because they need its texture cache, visible size, frame
 * steps or captured log, and they cover draw order, node lifetime, sprite sizes, the placeholder
 * image, layers and progress bars.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/director_fixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Compares the lower corner and the size within 0.001, since scaling and rotation go through float
// arithmetic and seldom land on the exact value.
void expectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3f);
  EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3f);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

struct BoxCase {
  std::string name;
  Vec2 anchor;
  float scaleX;
  float scaleY;
  float rotation;
  bool ignoreAnchor;
  Rect expected;
};

// The quarter turn swaps the sides about the centre: 40 wide and 100 tall round (500, 300) puts
// the corner at (480, 250). Scaling by 2 and 0.5 gives 200 x 20 with its corner at (400, 290). A
// negative x scale flips the node to the left of its anchor, and the box then starts at x 400 with
// its width still positive.
TEST(NodeGeometry, BoundingBoxFollowsAnchorScaleAndRotation) {
  // A 100 x 40 node at (500, 300).
  const std::vector<BoxCase> cases = {
      {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, {450, 280, 100, 40}},
      {"bottom-left anchor", {0, 0}, 1, 1, 0, false, {500, 300, 100, 40}},
      {"anchor at the bottom centre", {0.5f, 0}, 1, 1, 0, false, {450, 300, 100, 40}},
      {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, false, {400, 290, 200, 20}},
      {"mirrored by a negative scale", {0, 0}, -1, 1, 0, false, {400, 300, 100, 40}},
      {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, false, {480, 250, 40, 100}},
      {"ignoring the anchor puts the corner at the position", {0.5f, 0.5f}, 1, 1, 0, true, {500, 300, 100, 40}},
  };
  for (const BoxCase& row : cases) {
    SCOPED_TRACE(row.name);
    Node node;
    node.setContentSize({100, 40});
    node.setPosition(500, 300);
    node.setAnchorPoint(row.anchor);
    node.setScale(row.scaleX, row.scaleY);
    node.setRotation(row.rotation);
    node.setIgnoreAnchorPointForPosition(row.ignoreAnchor);
    expectRectNear(node.boundingBox(), row.expected);
  }
}

TEST(NodeGeometry, PositiveRotationTurnsClockwiseOnScreen) {
  Node node;
  node.setContentSize({10, 10});
  node.setAnchorPoint({0, 0});
  node.setRotation(90);
  // The node's right-pointing x axis now points down the screen.
  const Vec2 tip = node.convertToWorldSpace({10, 0});
  EXPECT_NEAR(tip.x, 0.0f, 1e-4f);
  EXPECT_NEAR(tip.y, -10.0f, 1e-4f);
}

TEST(NodeGeometry, ChildrenOfAScaledParentConvertThroughTheChain) {
  Node parent;
  parent.setContentSize({1024, 768});
  parent.setAnchorPoint({0.5f, 0.5f});
  parent.setPosition(512, 384);
  parent.setScale(0.5f, 2.0f);
  auto* child = parent.addChild(std::make_unique<Node>());
  child->setContentSize({20, 10});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(512, 384);  // the parent's centre, in the parent's own space
  // The child's box is in the parent's space: the parent's scale is not in it.
  expectRectNear(child->boundingBox(), {502, 379, 20, 10});
  // The child's far corner lies 10 right and 5 up from its anchor, which sits exactly on the
  // parent's anchor. Only those offsets are scaled, so the result is x = 512 + 5 = 517 and y = 384
  // + 10 = 394.
  const Vec2 world = child->convertToWorldSpace({20, 10});
  EXPECT_NEAR(world.x, 512 + 10 * 0.5f, 1e-3f);
  EXPECT_NEAR(world.y, 384 + 5 * 2.0f, 1e-3f);
  const Vec2 back = child->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 20.0f, 1e-3f);
  EXPECT_NEAR(back.y, 10.0f, 1e-3f);
}

// The box spans 10 to 30 on both axes. A rectangle that starts at (30, 30) shares just one corner
// and still overlaps; one that starts at x 30.1 does not.
TEST(NodeGeometry, RectsTestPointsAndOverlapsEdgesIncluded) {
  const Rect box{10, 10, 20, 20};
  EXPECT_TRUE(box.containsPoint({10, 30}));
  EXPECT_FALSE(box.containsPoint({9.9f, 20}));
  EXPECT_TRUE(box.intersectsRect({30, 30, 5, 5}));
  EXPECT_FALSE(box.intersectsRect({30.1f, 10, 5, 5}));
  EXPECT_TRUE(box.intersectsRect({0, 0, 100, 100}));
}

class NodeTreeTest : public testing_support::DirectorTest {};

TEST_F(NodeTreeTest, ChildrenDrawByZThenInsertionOrder) {
  Node root;
  std::vector<Node*> added;
  // Equal z values keep the order they were added in: z 1, 0, -15, 0, 1 must come out as indexes
  // 2, 1, 3, 0, 4.
  for (int z : {1, 0, -15, 0, 1}) added.push_back(root.addChild(std::make_unique<Node>(), z));
  const auto& ordered = root.children();
  const std::vector<Node*> expected = {added[2], added[1], added[3], added[0], added[4]};
  ASSERT_EQ(ordered.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ordered[i].get(), expected[i]) << i;
}

TEST_F(NodeTreeTest, TheLiveCountFollowsNodesUntilTheirMemoryGoes) {
  const std::size_t before = Node::liveCount();
  auto root = std::make_unique<Node>();
  Node* child = root->addChild(std::make_unique<Node>());
  child->addChild(engine::Sprite::create());
  // A progress bar owns its sprite outside the tree: two nodes.
  root->addChild(engine::ProgressBar::create(engine::Sprite::create()));
  // The root, the child, the child's sprite, the bar and the bar's own sprite make five. When the
  // frame ends the child goes with its sprite, which leaves three.
  EXPECT_EQ(Node::liveCount(), before + 5);
  // A removed subtree lives until the end of the frame.
  child->removeFromParent();
  EXPECT_EQ(Node::liveCount(), before + 5);
  director().step(testing_support::kFrame);
  EXPECT_EQ(Node::liveCount(), before + 3);
  root.reset();
  EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(NodeTreeTest, ASpriteTakesItsSizeFromItsImageAndFollowsANewOne) {
  // Pixels take four bytes each, so 4 x 2 needs 32 bytes and 8 x 6 needs 192.
  const auto small = director().textureCache().add("small", engine::Image{4, 2, std::vector<std::uint8_t>(32, 255)});
  const auto large = director().textureCache().add("large", engine::Image{8, 6, std::vector<std::uint8_t>(192, 255)});
  auto sprite = engine::Sprite::createWithTexture(small);
  EXPECT_EQ(sprite->contentSize(), engine::Size(4, 2));
  EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));
  sprite->setTexture(large);
  EXPECT_EQ(sprite->contentSize(), engine::Size(8, 6));
  auto empty = engine::Sprite::create();
  EXPECT_EQ(empty->contentSize(), engine::Size(0, 0));
}

TEST_F(NodeTreeTest, AMissingImageLogsOnceAndStandsInWithThePlaceholder) {
  auto first = engine::Sprite::create("no-such-image.png");
  auto second = engine::Sprite::create("no-such-image.png");
  ASSERT_TRUE(first->texture());
  EXPECT_TRUE(first->texture()->isPlaceholder());
  EXPECT_EQ(first->texture(), second->texture());
  int errors = 0;
  for (const std::string& line : logLines_) {
    if (line.find("no-such-image.png") != std::string::npos) ++errors;
  }
  EXPECT_EQ(errors, 1);
}

TEST_F(NodeTreeTest, LayersAndScenesCoverTheVisibleSize) {
  director().setVisibleSize({800, 600});
  engine::Layer layer;
  EXPECT_EQ(layer.contentSize(), engine::Size(800, 600));
  EXPECT_EQ(layer.boundingBox(), Rect(0, 0, 800, 600));
  EXPECT_TRUE(layer.isIgnoreAnchorPointForPosition());
}

TEST_F(NodeTreeTest, ProgressBarClampsAndSelectsTheGrowingPart) {
  auto bar = engine::ProgressBar::create(engine::Sprite::create());
  bar->setPercentage(150);
  EXPECT_FLOAT_EQ(bar->percentage(), 100.0f);
  bar->setPercentage(-3);
  EXPECT_FLOAT_EQ(bar->percentage(), 0.0f);

  struct RegionCase {
    const char* name;
    Vec2 midpoint;
    Vec2 rate;
    Rect expected;
  };
  const std::vector<RegionCase> cases = {
      {"from the left", {0, 0}, {1, 0}, {0, 0, 0.25f, 1}},
      {"from the bottom upwards", {0, 0}, {0, 1}, {0, 0, 1, 0.25f}},
      {"from the top downwards", {0, 1}, {0, 1}, {0, 0.75f, 1, 0.25f}},
  };
  // At 25 percent an axis with rate 1 shrinks to 0.25 and an axis with rate 0 stays whole. The
  // midpoint names the end that stays put, so a midpoint y of 1 starts the region at 1 - 0.25 =
  // 0.75.
  bar->setPercentage(25);
  for (const RegionCase& row : cases) {
    SCOPED_TRACE(row.name);
    bar->setMidpoint(row.midpoint);
    bar->setBarChangeRate(row.rate);
    expectRectNear(bar->visibleRegion(), row.expected);
  }
}

}  // namespace
