/*
 * Checks that a handle to a scene node reads as that node while it is in the tree and as null once
 * it is not. The fixture gives the director a fresh scene before each test and keeps a plain
 * pointer to it, so the tests hang nodes on that scene and step frames to move time on. The node
 * is then lost in different ways (removal, a new scene, a director reset, a particle burst that
 * ends) and the handle is read afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/node_handle.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/director_fixture.h"

namespace {

using engine::Node;
using engine::NodeHandle;
using engine::Sprite;

class NodeHandleTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    auto scene = std::make_unique<engine::Scene>();
    // Taken before the move, which leaves the unique_ptr empty; the director owns the scene from
    // then on.
    scene_ = scene.get();
    director().runWithScene(std::move(scene));
  }
  engine::Scene* scene_ = nullptr;
};

TEST_F(NodeHandleTest, ANullHandleReadsNull) {
  const NodeHandle<Sprite> unset;
  const NodeHandle<Sprite> fromNull(nullptr);
  for (const NodeHandle<Sprite>* handle : {&unset, &fromNull}) {
    EXPECT_FALSE(*handle);
    EXPECT_EQ(handle->get(), nullptr);
    EXPECT_EQ(handle->operator->(), nullptr);
  }
}

TEST_F(NodeHandleTest, AHandleReadsItsNodeWhileTheNodeIsInTheTree) {
  Sprite* sprite = scene_->addChild(Sprite::create());
  const NodeHandle<Sprite> handle(sprite);
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle.get(), sprite);
  handle->setOpacity(150);
  EXPECT_EQ(sprite->opacity(), 150);
  frames(3);
  EXPECT_EQ(handle.get(), sprite);
}

TEST_F(NodeHandleTest, ARemovedNodeReadsNullAtOnceAndAfterItIsFreed) {
  Node* parent = scene_->addChild(std::make_unique<Node>());
  Sprite* child = parent->addChild(Sprite::create());
  const NodeHandle<Node> parentHandle(parent);
  const NodeHandle<Sprite> childHandle(child);
  parent->removeFromParent();
  // Still in memory until the frame ends, but already gone for the game, subtree included.
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);
  frames(1);
  EXPECT_EQ(parentHandle.get(), nullptr);
  EXPECT_EQ(childHandle.get(), nullptr);
}

TEST_F(NodeHandleTest, NodesDestroyedWithTheirSceneReadNull) {
  const NodeHandle<Sprite> handle(scene_->addChild(Sprite::create()));
  ASSERT_TRUE(handle);
  director().runWithScene(std::make_unique<engine::Scene>());
  frames(1);
  EXPECT_FALSE(handle);
  const NodeHandle<Sprite> other(director().runningScene()->addChild(Sprite::create()));
  // Unlike the scene change above, no frame is stepped between the reset and the read.
  director().reset();
  EXPECT_EQ(other.get(), nullptr);
}

TEST_F(NodeHandleTest, CopiesFollowTheSameNodeAndResetForgetsIt) {
  Sprite* sprite = scene_->addChild(Sprite::create());
  NodeHandle<Sprite> first(sprite);
  NodeHandle<Sprite> copy = first;
  NodeHandle<Sprite> assigned;
  assigned = first;
  EXPECT_EQ(copy.get(), sprite);
  first.reset();
  EXPECT_FALSE(first);
  EXPECT_EQ(copy.get(), sprite) << "resetting one handle leaves the others";
  sprite->removeFromParent();
  EXPECT_FALSE(copy);
  EXPECT_FALSE(assigned);
}

TEST_F(NodeHandleTest, AHandleOnABurstGoesNullWhenTheBurstRemovesItself) {
  engine::ParticleDescription burst;
  burst.maxParticles = 10;
  burst.duration = 0.1f;
  burst.lifespan = 0.2f;
  burst.startSize = 4.0f;
  auto emitter = engine::ParticleEmitter::create(burst);
  ASSERT_TRUE(emitter->isValid());
  emitter->setAutoRemoveOnFinish(true);
  const NodeHandle<engine::ParticleEmitter> handle(scene_->addChild(std::move(emitter)));
  frames(3);
  EXPECT_TRUE(handle);
  EXPECT_GT(handle->particleCount(), 0);
  // With 0.1 s of emission and a lifespan of 0.2 s the burst is over after about 0.3 s, so this
  // step goes past its end and the emitter takes itself out of the scene.
  advance(0.5);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(scene_->children().empty());
}

}  // namespace
