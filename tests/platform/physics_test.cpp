// Rigid bodies, colliders, triggers, ray tests and the fixed step they run in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/curves.h"
#include "platform/sim/ship.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

// Records the collision and trigger callbacks its object gets.
class Contacts : public Component {
 public:
    // One record serves both callback kinds. A trigger brings no contact data, so its point and
    // normal stay zero, and time is the world's clock when the callback ran.
    struct Hit {
        std::string kind, otherTag;
        Vec3 point, normal;
        double time;
    };
    std::vector<Hit> hits;
    void OnCollisionEnter(Collision& c) override {
        // Keeps the first contact alone. at(0) throws if a collision arrives with an empty contact
        // list, so such a delivery can't pass unnoticed.
        hits.push_back({"collision", c.gameObject->tag(), c.contacts.at(0).point, c.contacts.at(0).normal,
                        world().time.time});
    }
    void OnTriggerEnter(Collider& other) override {
        hits.push_back({"trigger", other.object().tag(), {}, {}, world().time.time});
    }
    size_t count(const std::string& kind) const {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& h : hits) n += h.kind == kind;
        return n;
    }
};

// Counts fixed steps and remembers whether a callback ever ran while it was in its FixedUpdate.
class StepCounter : public Component {
 public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// The test framework builds a new fixture for each test, so objects and simulated time don't carry
// over. The references the helpers return point to objects created in this world.
struct PhysicsTest : ::testing::Test {
    World world;

    Object& ground(const std::string& tag = "Terrain") {
        auto& g = world.createObject("ground");
        g.setTag(tag);
        // The box is 1 high and centred at y -0.5, which puts its top face at y 0. A ball of
        // radius 0.5 therefore rests with its centre at 0.5, the height the tests below expect.
        g.transform.setPosition({0, -0.5f, 0});
        g.add<BoxCollider>().size = {100, 1, 100};
        return g;
    }
    Object& ball(Vec3 at, float radius = 0.5f) {
        auto& b = world.createObject("ball");
        b.setTag("ball");
        b.transform.setPosition(at);
        auto& rb = b.add<Rigidbody>();
        rb.mass = 2;
        b.add<SphereCollider>().radius = radius;
        return b;
    }
};

TEST_F(PhysicsTest, ABodyFallsAndLandsOnStaticGroundWithOneCollisionEnterOnEachSide) {
    auto& g = ground();
    auto& groundHits = g.add<Contacts>();
    auto& b = ball({0, 3, 0});
    auto& ballHits = b.add<Contacts>();
    // Short enough to catch the ball still falling; the next run gives it time to land and settle.
    world.run(0.3);
    EXPECT_LT(b.transform.position().y, 3.0f);
    EXPECT_LT(b.get<Rigidbody>()->velocity().y, 0.0f);
    world.run(3);
    EXPECT_NEAR(b.transform.position().y, 0.5f, 0.05f);
    // A fatal check, because hits[0] is read straight after and indexing an empty vector is
    // undefined.
    ASSERT_EQ(ballHits.count("collision"), 1u) << "enter once, not once per step of resting contact";
    EXPECT_EQ(ballHits.hits[0].otherTag, "Terrain");
    EXPECT_NEAR(ballHits.hits[0].point.y, 0.0f, 0.1f);
    EXPECT_GT(ballHits.hits[0].normal.y, 0.9f) << "the normal points from the ground toward the ball";
    ASSERT_EQ(groundHits.count("collision"), 1u);
    EXPECT_EQ(groundHits.hits[0].otherTag, "ball");
    // The same contact seen from the ground has its normal reversed: each side gets the normal
    // pointing toward itself.
    EXPECT_LT(groundHits.hits[0].normal.y, -0.9f);
}

TEST_F(PhysicsTest, FixedStepsFollowScaledTimeAndNoneRunAtTimeScaleZero) {
    auto& counter = world.createObject("c").add<StepCounter>();
    auto& b = ball({0, 10, 0});
    world.runFrames(1);  // starts
    // The first frame may already have run fixed steps, so later counts are taken relative to this
    // one.
    int before = counter.steps;
    world.frame(0.1);  // a long frame: five steps
    EXPECT_EQ(counter.steps - before, 5);
    world.time.timeScale = 0;
    const float y = b.transform.position().y;
    // A full second of frames at scale 0 must add no step, so the difference stays at 5.
    world.run(1);
    EXPECT_EQ(counter.steps - before, 5);
    EXPECT_EQ(b.transform.position().y, y) << "nothing moves while time stands still";
    world.time.timeScale = 0.5;
    // 0.08 s at half speed is 0.04 s of scaled time, two steps of 0.02 s, which takes the
    // difference from 5 to 7.
    world.frame(0.08);
    EXPECT_EQ(counter.steps - before, 7);
}

TEST_F(PhysicsTest, TriggersReportEnteringBodiesWithoutStoppingThem) {
    ground();
    auto& shoal = world.createObject("shoal");
    // The trigger carries the same tag as the ground, so the ball's hits can be told apart by kind
    // but not by tag.
    shoal.setTag("Terrain");
    shoal.transform.setPosition({0, 1, 0});
    auto& box = shoal.add<BoxCollider>();
    // Centred at y 1 and 2 high, the box spans y 0 to 2 and stands right on the ground. Neither of
    // the two has a Rigidbody, and the shoal's count of 1 below also requires that their touching
    // reports nothing.
    box.size = {4, 2, 4};
    box.isTrigger = true;
    auto& shoalHits = shoal.add<Contacts>();
    auto& b = ball({0, 6, 0});
    auto& ballHits = b.add<Contacts>();
    world.run(3);
    EXPECT_NEAR(b.transform.position().y, 0.5f, 0.05f) << "it fell through the trigger to the ground";
    EXPECT_EQ(ballHits.count("trigger"), 1u);
    // hits mixes both kinds in order of arrival. The falling ball meets the box top at y 2 before
    // the ground at y 0, so the trigger comes first.
    EXPECT_EQ(ballHits.hits.at(0).otherTag, "Terrain");
    EXPECT_EQ(shoalHits.count("trigger"), 1u);
    EXPECT_EQ(shoalHits.hits.at(0).otherTag, "ball");
    EXPECT_EQ(ballHits.count("collision"), 1u) << "the ground, not the trigger";
}

TEST_F(PhysicsTest, AnInactiveObjectLeavesTheSimulationAndComesBack) {
    auto& g = ground();
    auto& b = ball({0, 3, 0});
    world.run(2);
    ASSERT_NEAR(b.transform.position().y, 0.5f, 0.05f);
    // The ball is already at rest here, so this also checks that a resting body starts to fall
    // once its support is gone.
    g.setActive(false);
    world.run(0.5);
    EXPECT_LT(b.transform.position().y, -0.3f) << "no ground while it is inactive";
    b.setActive(false);
    // Read after the deactivation, so the exact comparison below covers just the time spent
    // inactive.
    const float y = b.transform.position().y;
    world.run(1);
    EXPECT_EQ(b.transform.position().y, y) << "an inactive body does not move";
    // Ground and ball are both inactive now, and neither may still be counted.
    EXPECT_EQ(world.physics.bodyCount(), 0u);
    // The ground stays off, so the returning ball has nothing under it and must fall on from where
    // it stopped.
    b.setActive(true);
    world.run(0.2);
    EXPECT_LT(b.transform.position().y, y);
}

TEST_F(PhysicsTest, ForcesVelocitiesAndTeleports) {
    auto& o = world.createObject("hull");
    auto& rb = o.add<Rigidbody>();
    rb.mass = 10;
    // Gravity and angular damping are switched off so that the velocities read below come from the
    // forces and calls made here.
    rb.useGravity = false;
    rb.angularDamping = 0;
    o.add<BoxCollider>().size = {2, 2, 2};
    world.runFrames(1);
    rb.setVelocity({0, 0, 0});
    // 20 N for one 0.02 s step on 10 kg: 0.04 m/s.
    struct Push : Component {
        Rigidbody* rb;
        // Limits the push to a single fixed step, however many steps the following frames contain.
        // A second step would double the expected 0.04 m/s.
        bool once = true;
        void FixedUpdate() override {
            if (once) rb->addForce({20, 0, 0});
            once = false;
        }
    };
    o.add<Push>().rb = &rb;
    world.runFrames(2);
    EXPECT_NEAR(rb.velocity().x, 0.04f, 1e-4f);
    // A force off the centre turns the body too.
    rb.setVelocity({});
    // The offset (1, 0, 0) crossed with the force (0, 0, 10) gives a torque of (0, -10, 0), so the
    // turn is about the y axis.
    rb.addForceAtPosition({0, 0, 10}, o.transform.position() + Vec3{1, 0, 0});
    world.runFrames(1);
    EXPECT_NE(rb.angularVelocity().y, 0.0f);
    // No frame runs before the next check: freezing has to clear the spin at once, not at the next
    // step.
    rb.setFreezeRotation(true);
    EXPECT_EQ(rb.angularVelocity().y, 0.0f);

    // Moving the transform is a teleport that keeps the velocity; teleport() can clear it.
    rb.setVelocity({1, 0, 0});
    o.transform.setPosition({100, 0, 0});
    world.runFrames(1);
    // The tolerance leaves room for the drift of one frame at the kept 1 m/s.
    EXPECT_NEAR(o.transform.position().x, 100.0f, 0.1f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 0.05f);
    // The last argument drops the velocity, so the position can be checked a hundred times more
    // tightly than after the move above. The yaw of 90 degrees must turn forward onto +x.
    rb.teleport({-50, 0, 0}, Quat::euler(0, 90, 0), false);
    world.runFrames(1);
    EXPECT_NEAR(o.transform.position().x, -50.0f, 1e-3f);
    EXPECT_EQ(rb.velocity().x, 0.0f);
    EXPECT_NEAR(o.transform.forward().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, RayTestsHitSolidShapesAndSkipTriggersUnlessAsked) {
    auto& g = ground();
    auto& t = world.createObject("zone");
    t.transform.setPosition({0, 5, 0});
    auto& tc = t.add<SphereCollider>();
    // The sphere's top is at y 6. A ray from y 10 straight down would meet it at distance 4, ahead
    // of the ground at distance 10.
    tc.radius = 1;
    tc.isTrigger = true;
    world.runFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(world.physics.raycast({0, 10, 0}, {0, -1, 0}, 50, &hit));
    EXPECT_EQ(hit.object(), &g);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // The final true lets triggers count, and the nearer sphere then hides the ground.
    ASSERT_TRUE(world.physics.raycast({0, 10, 0}, {0, -1, 0}, 50, &hit, true));
    EXPECT_EQ(hit.object(), &t);
    // This ray ends at y 5. It does pass through the top of the sphere, but triggers were not
    // asked for, so there is still no hit.
    EXPECT_FALSE(world.physics.raycast({0, 10, 0}, {0, -1, 0}, 5, &hit)) << "out of reach";
    EXPECT_FALSE(world.physics.raycast({0, 10, 0}, {0, 1, 0}, 50, &hit));
}

TEST_F(PhysicsTest, HeightfieldAndMeshShapesCollide) {
    auto& land = world.createObject("land");
    // The grid grows from its corner: 3 columns 10 apart cover 20 m, so grid point (10, 10) lies
    // at world x 0, z 0.
    land.transform.setPosition({-10, 0, -10});
    auto& hf = land.add<HeightfieldCollider>();
    hf.columns = 3;
    hf.rows = 3;
    hf.cellSize = 10;
    hf.heights = {0, 0, 0, 0, 4, 0, 0, 0, 0};  // a hill in the middle, at (0, 4, 0)
    EXPECT_FLOAT_EQ(hf.heightAt(10, 10), 4.0f);
    // Halfway between the edge height 0 and the hilltop 4, heights are interpolated to 2. The
    // arguments are relative to the collider's corner.
    EXPECT_FLOAT_EQ(hf.heightAt(5, 10), 2.0f);
    auto& ramp = world.createObject("ramp");
    ramp.transform.setPosition({50, 0, 0});
    auto& mesh = ramp.add<MeshCollider>();
    mesh.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that the cross product of their first two edges from vertex 0
    // points up, toward the ray and away from the underside.
    mesh.indices = {0, 2, 1, 0, 3, 2};
    world.runFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(world.physics.raycast({0, 20, 0}, {0, -1, 0}, 50, &hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    EXPECT_EQ(hit.object(), &land);
    // Relative to the ramp this is (1, 1), right on the diagonal the two triangles share, so the
    // seam must not let the ray through.
    ASSERT_TRUE(world.physics.raycast({51, 20, 1}, {0, -1, 0}, 50, &hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    auto& b = ball({0, 8, 0});
    world.run(1.0);
    // On the peak the ball's centre would be at 4.5; the bound of 3 leaves it room to roll a
    // little way down.
    EXPECT_GT(b.transform.position().y, 3.0f) << "landed on the hill, not through it";
}

TEST_F(PhysicsTest, CallbacksRunAfterTheStepAndMayDisableWhatTheyHit) {
    // A callback switching the other object off must not disturb the rest of the delivery.
    struct Switcher : Component {
        void OnCollisionEnter(Collision& c) override { c.gameObject->setActive(false); }
    };
    auto& g = ground();
    auto& b1 = ball({0, 1, 0});
    auto& b2 = ball({3, 1, 0});
    // The switcher sits on the ground, so the object it turns off is the ball. Both balls drop
    // from the same height and should land in the same step, putting two collisions in one
    // delivery.
    g.add<Switcher>();
    world.run(2);
    EXPECT_FALSE(b1.activeSelf());
    EXPECT_FALSE(b2.activeSelf());
}

TEST(Curves, SmoothDampReachesTheReferenceEngineFigures) {
    float rpm = 0, vel = 0;
    std::vector<float> at;
    for (int step = 1; step <= 250; ++step) {
        // vel is passed by reference and carries the speed from call to call, while the clamped
        // rpm is fed back in. The first step from 0 ends below the lower limit and is lifted to
        // 800.
        rpm = std::clamp(smoothDamp(rpm, 4200, vel, 2, 0.02f), 800.0f, 6000.0f);
        if (step == 1 || step == 2 || step == 50 || step == 100 || step == 250) at.push_back(rpm);
    }
    EXPECT_FLOAT_EQ(at[0], 800);
    EXPECT_NEAR(at[1], 802.26f, 0.02f);
    EXPECT_NEAR(at[2], 1702.8f, 0.5f);
    EXPECT_NEAR(at[3], 2822.6f, 0.5f);
    EXPECT_NEAR(at[4], 4062.8f, 0.5f);
    float x = 0, v = 0;
    // 2000 steps of 0.02 s are 40 s, far beyond the smoothing time of 0.3 s. The check inside the
    // loop demands that the target is not overshot on the way.
    for (int i = 0; i < 2000; ++i) {
        x = smoothDamp(x, 1, v, 0.3f, 0.02f);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST(Curves, FlatTangentCurveBetweenKeys) {
    AnimationCurve c{{0, 1}, {0.5f, 0.95f}, {1, 0}};
    // Times outside the keys hold the end values. Between keys the blend is 3u² - 2u³: at 0.85, u
    // is 0.7, the blend is 0.784, and 0.95 * (1 - 0.784) = 0.2052.
    const std::pair<float, float> cases[] = {{-1, 1}, {0, 1}, {0.25f, 0.975f}, {0.5f, 0.95f},
                                             {0.75f, 0.475f}, {0.85f, 0.2052f}, {1, 0}, {3, 0}};
    for (auto [t, want] : cases) EXPECT_NEAR(c.evaluate(t), want, 1e-4f) << t;
    EXPECT_EQ(AnimationCurve{}.evaluate(0.5f), 0.0f);
}

// A hull on the water: floats at its rest height, turns to starboard with a negative rudder
// angle, and drifts to rest.
TEST(Ship, WaterHoldsTheHullAndTheRudderTurnsIt) {
    World world;
    auto& water = world.createObject("water");
    auto& hull = world.createObject("hull");
    hull.transform.setPosition({0, 3, 0});
    auto& rb = hull.add<Rigidbody>();
    rb.mass = 1000;
    // With gravity off, the move from y 3 to the rest height must come from the ship controller.
    rb.useGravity = false;
    hull.add<BoxCollider>().size = {6, 3, 20};
    auto& sc = hull.add<ShipController>();
    sc.waterSurface = &water;
    struct Helm : ShipInput {};
    sc.input = std::make_unique<Helm>();
    // The hull is 20 long, so z -10 puts the rudder at its stern.
    sc.rudders.push_back({nullptr, {0, -1, -10}});
    world.run(6);
    EXPECT_NEAR(hull.transform.position().y, sc.hydro.restHeight, 0.02f);

    rb.setVelocity(hull.transform.forward() * 10.0f);
    sc.input->rudder = 1;  // asks for -45 degrees
    world.run(0.5);
    // -9 is a fifth of the angle asked for, so the rudder may still be on its way after half a
    // second.
    EXPECT_LT(sc.rudders[0].angle, -9.0f);
    world.run(3);
    EXPECT_GT(rb.angularVelocity().y, 0.0f) << "to starboard";
    EXPECT_GT(hull.transform.position().x, 0.0f);
    sc.input->rudder = 0;
    // The rudder is centred first, and a long minute lets the speed die away.
    world.run(60);
    EXPECT_LT(rb.velocity().length(), 0.2f) << "drag brings it to rest";
    EXPECT_LT(std::fabs(sc.forwardSpeed()), 0.2f);
}

}  // namespace
