// The particle emitter stepped through the real director with a fixed frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/null/null_renderer.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "support/director_fixture.h"

namespace {

using engine::ParticleDescription;
using engine::ParticleEmitter;
using engine::Vec2;

// Multiplying by this turns degrees into radians, which std::cos and std::sin expect; descriptions
// give their angles in degrees.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// An empty name yields the particle folder itself, which is how SetUp gets its search path.
std::string fixture(const std::string& name) { return std::string(GLIMMORA_TEST_DATA_DIR) + "/particles/" + name; }

// Still white particles, 50 a second, living 2 s, no variance: each test changes what it looks at.
ParticleDescription calm() {
  // The emission rate is not set directly: it follows from maxParticles / lifespan, so a test that
  // changes either one also changes how many particles are born per second.
  ParticleDescription d;
  d.type = engine::EmitterType::Gravity;
  d.maxParticles = 100;
  d.lifespan = 2.0f;
  // A negative duration keeps the emitter going without end; tests about finishing set their own.
  d.duration = -1.0f;
  d.startSize = 8.0f;
  // -1 is a marker, not a size: each particle keeps the size it was born with.
  d.finishSize = -1.0f;
  d.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
  d.finishColor = {1.0f, 1.0f, 1.0f, 1.0f};
  return d;
}

// Keeps every quad it is given.
class RecordingRenderer : public engine::NullRenderer {
 public:
  struct Drawn {
    engine::Quad quad;
    engine::TextureHandle texture;
    engine::BlendMode blend;
  };
  // Stores a copy of the quad, so the corners can be examined after the visit has returned.
  void drawQuad(const engine::Quad& quad, engine::TextureHandle texture, engine::BlendMode blend) override {
    drawn.push_back({quad, texture, blend});
  }
  // Grows across visits, so a test that draws twice has to clear it in between.
  std::vector<Drawn> drawn;
};

class ParticleEmitterTest : public testing_support::DirectorTest {
 protected:
  // The base SetUp runs first because the lines after it already use the director.
  void SetUp() override {
    DirectorTest::SetUp();
    // Lets a test name a particle file without its folder.
    director().fileUtils().setSearchPaths({fixture("")});
    auto scene = std::make_unique<engine::Scene>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
    scene_ = scene.get();
    director().runWithScene(std::move(scene));
  }
  // Attaches the emitter to the scene unless a parent is given. The position is in the parent's
  // space and is set before any frame runs, so no particle is born at the default place. The
  // returned pointer does not own the emitter; its parent does.
  ParticleEmitter* add(const ParticleDescription& d, Vec2 position = {512.0f, 384.0f}, engine::Node* parent = nullptr) {
    ParticleEmitter* emitter = (parent != nullptr ? parent : scene_)->addChild(ParticleEmitter::create(d));
    emitter->setPosition(position);
    return emitter;
  }
  // Gives -1 when the renderer is not a NullRenderer. No particle count equals that, so a
  // comparison then fails instead of passing by accident.
  int quadsLastFrame() {
    auto* renderer = dynamic_cast<engine::NullRenderer*>(&director().renderer());
    return renderer != nullptr ? renderer->quadsLastFrame() : -1;
  }
  // Counts the lines that begin with the prefix; rfind with position 0 can match only at the very
  // start of a line.
  int particleLogLines() const {
    int count = 0;
    for (const std::string& line : logLines_) count += line.rfind("particle: ", 0) == 0 ? 1 : 0;
    return count;
  }

  // Not owned: ownership went to the director in SetUp.
  engine::Scene* scene_ = nullptr;
};

// Checks the rate while the pool fills, then the cap while it is full. At 50 a second, 0.5 s gives
// 25 particles and 1 s gives 50; the tolerance of 1 covers a birth that falls just on either side
// of a frame boundary.
TEST_F(ParticleEmitterTest, EmitsAtMaxParticlesOverLifespanUpToThePool) {
  ParticleEmitter* emitter = add(calm());  // 100 / 2 s = 50 a second
  ASSERT_TRUE(emitter->isValid());
  EXPECT_EQ(emitter->particleCount(), 0);
  advance(0.5);
  EXPECT_NEAR(emitter->particleCount(), 25, 1);
  advance(0.5);
  EXPECT_NEAR(emitter->particleCount(), 50, 1);
  // From 2 s on the first ones die as fast as new ones come; the pool is never exceeded.
  for (int frame = 0; frame < 180; ++frame) {
    // Stepping single frames checks the limit after each one, where a single long advance would
    // show only the last state.
    frames(1);
    ASSERT_LE(emitter->particleCount(), 100);
  }
  // Steady state is 50 a second times 2 s, or 100; the slack of 2 allows for slots that have just
  // been vacated.
  EXPECT_GE(emitter->particleCount(), 98);
  EXPECT_TRUE(emitter->isActive());
}

TEST_F(ParticleEmitterTest, AFullPoolHoldsBackEmission) {
  // Lives of 0.1 to 1.9 s at 50 a second would often want more than 50 alive at once.
  ParticleDescription d = calm();
  d.maxParticles = 50;
  d.lifespan = 1.0f;
  d.lifespanVariance = 0.9f;
  ParticleEmitter* emitter = add(d);
  // Proves that the limit was really reached. Without this count the check in the loop could pass
  // with a pool that never filled.
  int fullFrames = 0;
  for (int frame = 0; frame < 300; ++frame) {
    frames(1);
    ASSERT_LE(emitter->particleCount(), 50);
    fullFrames += emitter->particleCount() == 50 ? 1 : 0;
  }
  EXPECT_GT(fullFrames, 0);
}

TEST_F(ParticleEmitterTest, DrawsOneQuadPerLiveParticle) {
  ParticleEmitter* emitter = add(calm());
  advance(0.5);
  // Keeps the comparison below from passing as zero quads for zero particles.
  ASSERT_GT(emitter->particleCount(), 0);
  EXPECT_EQ(quadsLastFrame(), emitter->particleCount());
  // Hiding is judged by the quads alone; what the particles do meanwhile is not part of this test.
  emitter->setVisible(false);
  frames(1);
  EXPECT_EQ(quadsLastFrame(), 0);
}

// Follows a finite emitter to its end: 100 a second for 0.5 s makes about 50 particles, and the
// last of them, born by 0.5 s, is gone by 1.5 s.
TEST_F(ParticleEmitterTest, AFiniteEmitterStopsAndEndsWithNoParticles) {
  ParticleDescription d = calm();
  d.duration = 0.5f;
  d.lifespan = 1.0f;  // 100 a second
  ParticleEmitter* emitter = add(d);
  advance(0.5);
  EXPECT_FALSE(emitter->isActive());
  EXPECT_NEAR(emitter->particleCount(), 50, 1);
  const int emitted = emitter->particleCount();
  advance(0.5);
  EXPECT_LE(emitter->particleCount(), emitted);  // nothing new after the duration
  // Brings the total to 1.55 s, a few frames past the last possible death.
  advance(0.55);
  EXPECT_EQ(emitter->particleCount(), 0);
  EXPECT_EQ(quadsLastFrame(), 0);
  // The game keeps finished emitters unless told otherwise.
  EXPECT_EQ(emitter->parent(), scene_);
  // One more second shows that the emitter does not start again by itself.
  advance(1.0);
  EXPECT_EQ(emitter->particleCount(), 0);
}

// Emission ends at 0.25 s and the last particle dies at about 0.75 s. At 0.5 s the emitter must
// still be in the scene, because particles are still playing out; at 1.0 s it must be gone.
TEST_F(ParticleEmitterTest, AFinishedEmitterCanRemoveItself) {
  ParticleDescription d = calm();
  d.duration = 0.25f;
  d.lifespan = 0.5f;
  ParticleEmitter* emitter = add(d);
  emitter->setAutoRemoveOnFinish(true);
  advance(0.5);
  ASSERT_EQ(scene_->children().size(), 1u);
  advance(0.5);
  // Only the scene is asked here: the emitter pointer must not be used once its owner has let it
  // go.
  EXPECT_TRUE(scene_->children().empty());
}

TEST_F(ParticleEmitterTest, StopLetsParticlesPlayOutAndResetStartsAgain) {
  ParticleEmitter* emitter = add(calm());
  advance(1.0);
  const int before = emitter->particleCount();
  emitter->stopSystem();
  EXPECT_FALSE(emitter->isActive());
  frames(1);
  // The count stands still for this frame: nothing new is born, and the oldest particle is only
  // about 1 s into its 2 s life.
  EXPECT_EQ(emitter->particleCount(), before);
  // A full lifespan after the stop, even the youngest particle has run out.
  advance(2.0);
  EXPECT_EQ(emitter->particleCount(), 0);
  emitter->resetSystem();
  EXPECT_TRUE(emitter->isActive());
  advance(0.5);
  EXPECT_NEAR(emitter->particleCount(), 25, 1);
  emitter->resetSystem();
  // Reset empties the pool at once, with no frame run in between.
  EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, ParticlesStayInWorldSpaceWhenTheEmitterMoves) {
  // A carrier node shifts the emitter: particles are born at its world position.
  engine::Node* carrier = scene_->addChild(std::make_unique<engine::Node>());
  carrier->setPosition(50.0f, 20.0f);
  ParticleEmitter* emitter = add(calm(), {100.0f, 100.0f}, carrier);
  advance(0.2);
  // Remembered so that the particles born before the move can be told from later ones by number.
  const int early = emitter->particleCount();
  ASSERT_GT(early, 0);
  for (int i = 0; i < early; ++i) {
    EXPECT_FLOAT_EQ(emitter->particle(i).position.x, 150.0f);
    EXPECT_FLOAT_EQ(emitter->particle(i).position.y, 120.0f);
  }
  // In world space this is (450, 320), because the carrier adds (50, 20).
  emitter->setPosition(400.0f, 300.0f);
  advance(0.2);
  int left = 0;
  int moved = 0;
  for (int i = 0; i < emitter->particleCount(); ++i) {
    const Vec2 p = emitter->particle(i).position;
    if (p == Vec2{150.0f, 120.0f}) ++left;
    if (p == Vec2{450.0f, 320.0f}) ++moved;
  }
  // After 0.4 s of a 2 s life none has died, so all the early particles must still be at the old
  // place.
  EXPECT_EQ(left, early);
  // Together with the check above, this leaves no particle at any third position, such as one
  // dragged part of the way.
  EXPECT_EQ(moved, emitter->particleCount() - early);
  EXPECT_GT(moved, 0);
}

// An angle in degrees paired with the unit vector it must produce; y points up, so 90 degrees is
// (0, 1).
struct Heading {
  float angle;
  Vec2 direction;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter in readable form.
void PrintTo(const Heading& heading, std::ostream* out) { *out << heading.angle << " degrees"; }

// Combines the emitter fixture with a test parameter, so the cases below can use add and the other
// helpers.
class ParticleEmitterHeadingTest : public ParticleEmitterTest, public testing::WithParamInterface<Heading> {};

TEST_P(ParticleEmitterHeadingTest, AngleAndSpeedSetTheVelocity) {
  ParticleDescription d = calm();
  d.angle = GetParam().angle;
  d.speed = 100.0f;
  ParticleEmitter* emitter = add(d, {300.0f, 300.0f});
  advance(0.5);
  ASSERT_GT(emitter->particleCount(), 10);
  for (int i = 0; i < emitter->particleCount(); ++i) {
    const ParticleEmitter::ParticleState p = emitter->particle(i);
    // The expected place comes from each particle's own age, not its index: at age 0.3 it is 30
    // units from the source along the heading.
    const Vec2 expected = Vec2{300.0f, 300.0f} + GetParam().direction * (100.0f * p.age);
    EXPECT_NEAR(p.position.x, expected.x, 1e-2f);
    EXPECT_NEAR(p.position.y, expected.y, 1e-2f);
  }
}

// The four axis headings would expose a swapped or flipped component. The diagonal has parts of
// about 0.707, so it also checks that the speed is 100 along the heading and not 100 on each axis.
INSTANTIATE_TEST_SUITE_P(Headings, ParticleEmitterHeadingTest,
                         testing::Values(Heading{0.0f, {1.0f, 0.0f}}, Heading{90.0f, {0.0f, 1.0f}},
                                         Heading{180.0f, {-1.0f, 0.0f}}, Heading{270.0f, {0.0f, -1.0f}},
                                         Heading{45.0f, {std::numbers::sqrt2_v<float> / 2, std::numbers::sqrt2_v<float> / 2}}));

// A gravity vector to test with; it must not be zero, because the test divides by its length.
struct Pull {
  Vec2 gravity;
};

void PrintTo(const Pull& pull, std::ostream* out) { *out << "(" << pull.gravity.x << ", " << pull.gravity.y << ")"; }

class ParticleEmitterGravityTest : public ParticleEmitterTest, public testing::WithParamInterface<Pull> {};

// Splits each particle's displacement into a part along gravity and a part across it, so the same
// checks serve any direction.
TEST_P(ParticleEmitterGravityTest, GravityPullsParticlesItsWay) {
  ParticleDescription d = calm();
  d.gravity = GetParam().gravity;
  ParticleEmitter* emitter = add(d, {500.0f, 400.0f});
  advance(1.0);
  ASSERT_GT(emitter->particleCount(), 10);
  const float strength = GetParam().gravity.length();
  const Vec2 unit = GetParam().gravity / strength;
  for (int i = 0; i < emitter->particleCount(); ++i) {
    const ParticleEmitter::ParticleState p = emitter->particle(i);
    const Vec2 moved = p.position - Vec2{500.0f, 400.0f};
    // Along gravity: about g t^2 / 2 (a frame's worth of Euler error allowed); across it: nothing.
    const float along = moved.x * unit.x + moved.y * unit.y;
    // (-unit.y, unit.x) is the unit vector turned a quarter circle, so this product measures
    // sideways drift.
    const float across = moved.x * -unit.y + moved.y * unit.x;
    const float expected = 0.5f * strength * p.age * p.age;
    // The tolerance grows with age, as the stepping error does. For a pull of 300 at age 0.5 the
    // expected distance is 37.5 and the allowance is 0.75 + 2.5 + 0.001, about 3.25.
    EXPECT_NEAR(along, expected, 0.02f * expected + strength * p.age / 60.0f + 1e-3f) << "age " << p.age;
    EXPECT_NEAR(across, 0.0f, 1e-3f);
  }
}

// Straight down, straight right, and a diagonal that brings both axes into play at once.
INSTANTIATE_TEST_SUITE_P(Directions, ParticleEmitterGravityTest,
                         testing::Values(Pull{{0.0f, -300.0f}}, Pull{{120.0f, 0.0f}}, Pull{{-40.0f, 40.0f}}));

TEST_F(ParticleEmitterTest, RadialPushesAwayAndTangentialTurnsCounterClockwise) {
  // Same seed, same draws: the twin without the acceleration shows where each particle would be.
  ParticleDescription plain = calm();
  plain.speed = 40.0f;
  // A variance of 180 degrees spreads the headings over the full circle, so the checks are not
  // tied to one direction.
  plain.angleVariance = 180.0f;
  ParticleDescription radial = plain;
  radial.radialAcceleration = 80.0f;
  ParticleDescription tangential = plain;
  tangential.tangentialAcceleration = 30.0f;
  const Vec2 source{512.0f, 384.0f};
  ParticleEmitter* a = add(plain, source);
  ParticleEmitter* b = add(radial, source);
  ParticleEmitter* c = add(tangential, source);
  // Seeded before the first frame, so all three emitters make their draws from the same starting
  // point.
  for (ParticleEmitter* e : {a, b, c}) e->setRandomSeed(99);
  advance(1.0);
  ASSERT_GT(a->particleCount(), 10);
  // Equal counts are needed before particles can be compared by index across the emitters.
  ASSERT_EQ(b->particleCount(), a->particleCount());
  ASSERT_EQ(c->particleCount(), a->particleCount());
  for (int i = 0; i < a->particleCount(); ++i) {
    // Young particles have not been pushed far enough to measure. The radial push is about 80 t^2
    // / 2, which is 0.4 at 0.1 s but 1.6 at 0.2 s, above the margin of 1 asked for below.
    if (a->particle(i).age < 0.2f) continue;
    const Vec2 base = a->particle(i).position - source;
    const Vec2 pushed = b->particle(i).position - source;
    const Vec2 turned = c->particle(i).position - source;
    EXPECT_GT(pushed.length(), base.length() + 1.0f);
    // A cross product near zero means both points lie on one line through the source. Scaling the
    // tolerance by both lengths makes it a limit on the angle, about 0.01 radians, whatever the
    // distance.
    EXPECT_NEAR(pushed.x * base.y - pushed.y * base.x, 0.0f, 1e-2f * pushed.length() * base.length());
    // The cross product of base then turned is positive for a counter-clockwise turn.
    EXPECT_GT(base.x * turned.y - base.y * turned.x, 0.0f);
  }
}

TEST_F(ParticleEmitterTest, RadiusModeParticlesCloseInOnTheCentreWhileTurning) {
  ParticleDescription d = calm();
  d.type = engine::EmitterType::Radius;
  d.lifespan = 1.0f;
  d.maxRadius = 100.0f;
  d.minRadius = 10.0f;
  d.rotatePerSecond = 90.0f;
  d.angle = 30.0f;
  // Where a particle of this age belongs on its shrinking, turning circle around `centre`.
  auto expected = [](const ParticleEmitter::ParticleState& p, Vec2 centre) {
    // The radius runs in a straight line from 100 at birth to 10 at death: halfway through the
    // life it is 55.
    const float radius = 100.0f + (10.0f - 100.0f) * p.age / p.lifespan;
    // The turn starts at the description's angle and grows with age: at 0.5 s it is 30 + 45 = 75
    // degrees.
    const float turn = (30.0f + 90.0f * p.age) * kDegrees;
    return centre + Vec2{std::cos(turn), std::sin(turn)} * radius;
  };
  const Vec2 centre{400.0f, 300.0f};
  ParticleEmitter* emitter = add(d, centre);
  advance(0.75);
  ASSERT_GT(emitter->particleCount(), 10);
  float oldestAge = 0.0f;
  float oldestDistance = 0.0f;
  for (int i = 0; i < emitter->particleCount(); ++i) {
    const ParticleEmitter::ParticleState p = emitter->particle(i);
    EXPECT_NEAR(p.position.x, expected(p, centre).x, 1e-2f);
    EXPECT_NEAR(p.position.y, expected(p, centre).y, 1e-2f);
    if (p.age > oldestAge) {
      oldestAge = p.age;
      oldestDistance = (p.position - centre).length();
    }
  }
  // The first particle is born one emission interval (1/100 s) in, and has closed in most.
  EXPECT_NEAR(oldestAge, 0.74f, 1e-3f);
  // With a 1 s life the expected distance is 100 - 66.6 = 33.4.
  EXPECT_NEAR(oldestDistance, 100.0f - 90.0f * 0.74f, 0.1f);

  // Moving the emitter does not drag the circles along; only new particles circle the new place.
  const Vec2 moved{100.0f, 100.0f};
  const int before = emitter->particleCount();
  emitter->setPosition(moved);
  frames(1);
  ASSERT_GT(emitter->particleCount(), before);  // none has died yet; newborns come last
  for (int i = 0; i < emitter->particleCount(); ++i) {
    const ParticleEmitter::ParticleState p = emitter->particle(i);
    // Indices from `before` onward are the newborns, which circle the new place; the older ones
    // keep the old centre.
    const Vec2 want = expected(p, i >= before ? moved : centre);
    EXPECT_NEAR(p.position.x, want.x, 1e-2f);
    EXPECT_NEAR(p.position.y, want.y, 1e-2f);
  }
}

// Compares an emitter's own uneven scale with a scale inherited from its parent; both must reach
// the particles' sizes and speeds, and the parent's also the source position.
TEST_F(ParticleEmitterTest, TheWorldScaleScalesSizesSpeedsAndOffsets) {
  ParticleDescription d = calm();
  d.speed = 100.0f;  // angle 0: to the right
  d.startSize = 8.0f;
  ParticleEmitter* own = add(d, {100.0f, 100.0f});
  // An uneven scale tells the axes apart: a size of 8 becomes 16 wide and 4 high, and the
  // rightward speed of 100 becomes 200.
  own->setScale(2.0f, 0.5f);
  engine::Node* zoomed = scene_->addChild(std::make_unique<engine::Node>());
  zoomed->setScale(3.0f);
  ParticleEmitter* inherited = add(d, {50.0f, 100.0f}, zoomed);  // world source (150, 300)
  advance(0.5);
  ASSERT_GT(own->particleCount(), 5);
  for (int i = 0; i < own->particleCount(); ++i) {
    const ParticleEmitter::ParticleState p = own->particle(i);
    EXPECT_NEAR(p.position.x, 100.0f + 2.0f * 100.0f * p.age, 1e-2f);
    EXPECT_FLOAT_EQ(p.size.width, 16.0f);
    EXPECT_FLOAT_EQ(p.size.height, 4.0f);
  }
  for (int i = 0; i < inherited->particleCount(); ++i) {
    const ParticleEmitter::ParticleState p = inherited->particle(i);
    EXPECT_NEAR(p.position.x, 150.0f + 3.0f * 100.0f * p.age, 1e-2f);
    EXPECT_NEAR(p.position.y, 300.0f, 1e-3f);
    // The parent's scale of 3 turns the size of 8 into 24.
    EXPECT_FLOAT_EQ(p.size.width, 24.0f);
  }
}

TEST_F(ParticleEmitterTest, SizeColourAndRotationFollowEachParticlesLife) {
  ParticleDescription d = calm();
  d.startSize = 10.0f;
  d.finishSize = 30.0f;
  d.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
  d.finishColor = {0.0f, 0.0f, 1.0f, 0.0f};
  d.rotationStart = 0.0f;
  d.rotationEnd = 90.0f;
  ParticleEmitter* emitter = add(d);
  advance(1.5);
  ASSERT_GT(emitter->particleCount(), 10);
  for (int i = 0; i < emitter->particleCount(); ++i) {
    const ParticleEmitter::ParticleState p = emitter->particle(i);
    // One fraction of life drives every property. At age 1 of 2 s it is 0.5: size 20, red and blue
    // 0.5 each, alpha 0.5, rotation 45 degrees.
    const float t = p.age / p.lifespan;
    EXPECT_NEAR(p.size.width, 10.0f + 20.0f * t, 1e-3f);
    EXPECT_NEAR(p.color.r, 1.0f - t, 1e-4f);
    EXPECT_NEAR(p.color.b, t, 1e-4f);
    EXPECT_NEAR(p.color.a, 1.0f - t, 1e-4f);
    EXPECT_NEAR(p.rotation, 90.0f * t, 1e-3f);
  }
}

TEST_F(ParticleEmitterTest, AFinishSizeOfMinusOneKeepsEachStartSize) {
  ParticleDescription d = calm();
  d.startSizeVariance = 5.0f;
  d.finishSize = -1.0f;
  ParticleEmitter* emitter = add(d);
  advance(0.2);
  ASSERT_GT(emitter->particleCount(), 3);
  std::vector<float> sizes;
  for (int i = 0; i < emitter->particleCount(); ++i) sizes.push_back(emitter->particle(i).size.width);
  advance(1.0);  // no particle has died yet, so indices still match
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_FLOAT_EQ(emitter->particle(static_cast<int>(i)).size.width, sizes[i]);
    // The start size of 8 with a variance of 5 can give 3 to 13.
    EXPECT_GE(sizes[i], 3.0f);
    EXPECT_LE(sizes[i], 13.0f);
  }
  EXPECT_NE(sizes.front(), sizes.back());  // the variance is drawn per particle
}

TEST_F(ParticleEmitterTest, ASeedReplaysTheSameParticles) {
  ParticleDescription d = calm();
  d.speed = 60.0f;
  d.speedVariance = 30.0f;
  d.angleVariance = 180.0f;
  d.sourcePositionVariance = {20.0f, 10.0f};
  d.lifespanVariance = 0.5f;
  ParticleEmitter* first = add(d);
  ParticleEmitter* twin = add(d);
  ParticleEmitter* other = add(d);
  first->setRandomSeed(7);
  twin->setRandomSeed(7);
  other->setRandomSeed(8);
  // Longer than the longest possible life of 2.5 s, so the replay is also checked after particles
  // have died and been replaced.
  advance(3.0);
  ASSERT_EQ(first->particleCount(), twin->particleCount());
  int differences = 0;
  for (int i = 0; i < first->particleCount(); ++i) {
    // Exact equality is wanted: the same seed and the same steps leave no room for rounding
    // differences.
    EXPECT_EQ(first->particle(i).position, twin->particle(i).position);
    // The other seed also draws other lifespans, so its count may be smaller and the index must be
    // checked first.
    if (i < other->particleCount() && !(first->particle(i).position == other->particle(i).position)) ++differences;
  }
  EXPECT_GT(differences, 0);
}

TEST_F(ParticleEmitterTest, QuadsCarryPositionSizeRotationColourAndBlend) {
  ParticleDescription d = calm();
  d.startSize = 10.0f;
  d.rotationStart = 90.0f;
  // Equal start and end rotations keep the angle at 90 degrees whatever the particle's age.
  d.rotationEnd = 90.0f;
  // Premultiplying by the alpha of 0.5 gives (0.5, 0.25, 0, 0.5), which becomes the bytes 128, 64,
  // 0, 128 after rounding.
  d.startColor = {1.0f, 0.5f, 0.0f, 0.5f};
  d.finishColor = d.startColor;
  d.blend = engine::BlendMode::Premultiplied;
  ParticleEmitter* emitter = add(d, {200.0f, 100.0f});
  advance(0.1);
  ASSERT_GT(emitter->particleCount(), 0);

  RecordingRenderer recorder;
  // Drawn through a shifted transform, as an off-screen pass might: the quads shift with it.
  const engine::Affine shift = engine::Affine::translation(10.0f, -20.0f);
  // Visiting draws without advancing time, so the particle count still matches what was recorded.
  scene_->visit(recorder, shift);
  ASSERT_EQ(static_cast<int>(recorder.drawn.size()), emitter->particleCount());
  const RecordingRenderer::Drawn& q = recorder.drawn.front();
  EXPECT_EQ(q.blend, engine::BlendMode::Premultiplied);
  // Turned 90 degrees clockwise, the image's bottom-left corner sits at the top-left.
  EXPECT_NEAR(q.quad.corners[0].position.x, 210.0f - 5.0f, 1e-3f);
  // The source (200, 100) shifted by (10, -20) puts the centre at (210, 80), and half the size of
  // 10 gives the offsets of 5.
  EXPECT_NEAR(q.quad.corners[0].position.y, 80.0f + 5.0f, 1e-3f);
  EXPECT_NEAR(q.quad.corners[2].position.x, 210.0f + 5.0f, 1e-3f);
  EXPECT_NEAR(q.quad.corners[2].position.y, 80.0f - 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(q.quad.corners[0].u, 0.0f);
  EXPECT_FLOAT_EQ(q.quad.corners[0].v, 1.0f);
  // Premultiplied: the colour is scaled by its alpha.
  EXPECT_EQ(q.quad.corners[0].color, (engine::Color4B{128, 64, 0, 128}));

  // The node's opacity fades the particles too.
  emitter->setOpacity(0);
  // This ends the life of the element that q refers to, so all checks on q have to come before it.
  recorder.drawn.clear();
  scene_->visit(recorder, engine::Affine::identity());
  EXPECT_TRUE(recorder.drawn.empty());
}

TEST_F(ParticleEmitterTest, ParticlesGrownOutOfAllProportionAreNotDrawn) {
  // Their corners would overflow the renderer's pixel arithmetic; a sane twin still draws.
  ParticleDescription huge = calm();
  huge.startSize = 1e30f;
  ParticleDescription flung = calm();
  flung.gravity = {0.0f, 3e38f};  // at infinity after a frame, then not a number
  flung.startSize = 1e30f;
  ParticleEmitter* hugeEmitter = add(huge, {100.0f, 100.0f});
  ParticleEmitter* flungEmitter = add(flung, {100.0f, 100.0f});
  ParticleEmitter* sane = add(calm(), {100.0f, 100.0f});
  advance(0.5);
  ASSERT_GT(hugeEmitter->particleCount(), 0);
  // The particles still count as alive; it is only their quads that must be left out.
  ASSERT_GT(flungEmitter->particleCount(), 0);
  RecordingRenderer recorder;
  scene_->visit(recorder, engine::Affine::identity());
  // All three emitters share one recorder, so a total equal to the sane emitter's count means the
  // other two added nothing.
  EXPECT_EQ(static_cast<int>(recorder.drawn.size()), sane->particleCount());
}

TEST_F(ParticleEmitterTest, AFileEmitterRunsWithItsTexture) {
  ParticleEmitter* emitter = scene_->addChild(ParticleEmitter::create("shower.plist"));
  emitter->setPosition(512.0f, 600.0f);
  ASSERT_TRUE(emitter->isValid());
  EXPECT_EQ(emitter->description().maxParticles, 200);
  advance(1.0);
  EXPECT_GT(emitter->particleCount(), 100);
  EXPECT_EQ(particleLogLines(), 0);
  // The message after << is evaluated only when the check fails, and then there is a line, so
  // front() is not called on an empty list.
  EXPECT_EQ(logLines_.size(), 0u) << logLines_.front();
}

TEST_F(ParticleEmitterTest, ALifeFarShorterThanAFrameFillsThePoolAndNeverStalls) {
  // 1e-30 s lives once meant more births per frame than the update could ever finish.
  ParticleEmitter* emitter = scene_->addChild(ParticleEmitter::create(fixture("tiny_lifespan.plist")));
  ASSERT_TRUE(emitter->isValid());
  for (int frame = 0; frame < 5; ++frame) {
    frames(1);
    // The pool is full after each frame even though such lives end almost as soon as they begin.
    ASSERT_EQ(emitter->particleCount(), 100);
  }
  // A frame far longer than usual births no more than the pool either.
  director().step(5.0);
  // Births are bounded by the pool and not by the time that has passed, so the long step ends with
  // the same count.
  EXPECT_EQ(emitter->particleCount(), 100);
}

TEST_F(ParticleEmitterTest, ALifeShorterThanAFrameShowsForTheFrameOfItsBirth) {
  ParticleDescription d = calm();
  d.maxParticles = 30;
  d.lifespan = 0.001f;  // 30 births a millisecond: each frame owes 500, the pool takes 30
  d.speed = 100.0f;
  ParticleEmitter* emitter = add(d, {300.0f, 300.0f});
  frames(1);
  ASSERT_EQ(emitter->particleCount(), 30);
  // A life shorter than the frame must still reach the screen once.
  EXPECT_EQ(quadsLastFrame(), 30);
  for (int i = 0; i < emitter->particleCount(); ++i) {
    const ParticleEmitter::ParticleState p = emitter->particle(i);
    // The youngest of the frame's births, each seen within its life, moved as far as it lived.
    EXPECT_LE(p.age, p.lifespan);
    EXPECT_NEAR(p.position.x, 300.0f + 100.0f * p.age, 1e-3f);
  }
  // The next frame has a new set: none of them lives into a second frame.
  frames(1);
  EXPECT_EQ(emitter->particleCount(), 30);
  EXPECT_EQ(quadsLastFrame(), 30);
}

TEST_F(ParticleEmitterTest, ALifespanOfZeroWithAVarianceSpreadsLivesFromZero) {
  // Each emitter type places its particles by its own rule, so both have to cope with a life of
  // zero.
  for (const engine::EmitterType type : {engine::EmitterType::Gravity, engine::EmitterType::Radius}) {
    ParticleDescription d = calm();
    d.type = type;
    d.maxParticles = 200;
    d.lifespan = 0.0f;
    // Draws range from -0.5 to 0.5 around zero, and the checks below require that no life comes
    // out negative.
    d.lifespanVariance = 0.5f;
    d.speed = 50.0f;
    d.maxRadius = 40.0f;
    d.finishSize = 2.0f;
    ParticleEmitter* emitter = add(d);
    ASSERT_TRUE(emitter->isValid());
    RecordingRenderer recorder;
    // These two counters show that both ends of the range really occurred. They count sightings
    // per frame, so a long-lived particle is counted more than once.
    int zeroLives = 0;
    int longLives = 0;
    for (int frame = 0; frame < 30; ++frame) {
      frames(1);
      ASSERT_LE(emitter->particleCount(), 200);
      for (int i = 0; i < emitter->particleCount(); ++i) {
        const ParticleEmitter::ParticleState p = emitter->particle(i);
        ASSERT_GE(p.lifespan, 0.0f);
        ASSERT_LE(p.lifespan, 0.5f);
        // Dividing an age of 0 by a lifespan of 0 would give a value that is not a number; these
        // checks catch it in position, size or colour.
        ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
        ASSERT_TRUE(std::isfinite(p.size.width) && std::isfinite(p.color.a));
        longLives += p.lifespan > 0.25f ? 1 : 0;
        if (p.lifespan == 0.0f) {
          // A life that ends as it begins shows its end: the finish size, at the source in radius mode.
          ++zeroLives;
          // The start size is 8, so a width of 2 can only be the end of the life.
          ASSERT_FLOAT_EQ(p.size.width, 2.0f);
        }
      }
    }
    EXPECT_GT(zeroLives, 0);
    EXPECT_GT(longLives, 0);
    scene_->visit(recorder, engine::Affine::identity());
    EXPECT_FALSE(recorder.drawn.empty());
    // The visit covers the whole scene, so an emitter left behind could satisfy the next type's
    // drawing check.
    emitter->removeFromParent();
    frames(1);
  }
}

TEST_F(ParticleEmitterTest, AnOverfullFileIsCappedAtThePool) {
  ParticleEmitter* emitter = scene_->addChild(ParticleEmitter::create(fixture("huge_count.plist")));
  ASSERT_TRUE(emitter->isValid());
  EXPECT_EQ(emitter->description().maxParticles, engine::kMaxParticlePool);
  // Lowering the count to the pool limit is reported once.
  EXPECT_EQ(particleLogLines(), 1);
  for (int frame = 0; frame < 120; ++frame) {
    frames(1);
    ASSERT_LE(emitter->particleCount(), engine::kMaxParticlePool);
  }
  // The lowered count must still leave a working emitter, not one that stays nearly empty.
  EXPECT_GT(emitter->particleCount(), engine::kMaxParticlePool / 2);
}

TEST_F(ParticleEmitterTest, ABadFileGivesAnEmitterThatDrawsNothing) {
  for (const char* file : {"no_such_effect.plist", "unknown_type.plist", "oversized.plist"}) {
    // Cleared for each file, so that the count of one log line below belongs to this file alone.
    logLines_.clear();
    // Creation from a bad file still returns an emitter, one that reports itself invalid, so
    // callers can add it without a null check.
    std::unique_ptr<ParticleEmitter> made = ParticleEmitter::create(file);
    ASSERT_NE(made, nullptr);
    ParticleEmitter* emitter = scene_->addChild(std::move(made));
    EXPECT_FALSE(emitter->isValid()) << file;
    EXPECT_FALSE(emitter->isActive());
    // A reset starts a valid emitter again but must not bring an invalid one to life.
    emitter->resetSystem();
    advance(0.5);
    EXPECT_EQ(emitter->particleCount(), 0);
    EXPECT_EQ(quadsLastFrame(), 0);
    // The count is taken after the reset and half a second of frames, so it also shows that the
    // error is not repeated.
    EXPECT_EQ(particleLogLines(), 1) << file;
    emitter->removeFromParent();
    frames(1);
  }
}

TEST_F(ParticleEmitterTest, ADescriptionBuiltInCodeIsCheckedToo) {
  ParticleDescription d = calm();
  // Zero is refused here because calm() sets no variance; with a variance the same lifespan is
  // accepted, as an earlier test shows.
  d.lifespan = 0.0f;
  ParticleEmitter* emitter = scene_->addChild(ParticleEmitter::create(d));
  EXPECT_FALSE(emitter->isValid());
  // The message uses the key names of a particle file even though this description was built in
  // code.
  EXPECT_TRUE(logged(
      "particle: error: description built in code: particleLifespan must be above 0 unless particleLifespanVariance is set"));
  advance(0.5);
  EXPECT_EQ(emitter->particleCount(), 0);
}

}  // namespace
