#include "platform/sim/navigation.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

using platform::Box;
using platform::NavMesh;
using platform::NavMeshAgent;
using platform::Vec3;

namespace {

// A sea 400 x 200 with an island wall across the middle, open only near its north end.
std::shared_ptr<NavMesh> strait() {
    Box sea{{-200, 0, -100}, {200, 0, 100}};
    return NavMesh::build(sea, {Box{{-10, 0, -100}, {10, 0, 60}}});
}

}  // namespace

TEST(Navigation, PathGoesRoundTheLandThroughOpenWater) {
    auto mesh = strait();
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->polygonCount(), 0);
    EXPECT_TRUE(mesh->walkable({-100, 0, 0}));
    EXPECT_FALSE(mesh->walkable({0, 0, 0}));
    auto path = mesh->path({-100, 0, -50}, {100, 0, -50});
    ASSERT_GE(path.size(), 3u);
    bool north = false;
    for (auto& c : path) north = north || c.z > 60;
    EXPECT_TRUE(north);  // through the gap
    EXPECT_NEAR(path.back().x, 100, 1);
    EXPECT_NEAR(path.back().z, -50, 1);
}

TEST(Navigation, DestinationOffTheWaterEndsAtTheNearestReachablePoint) {
    auto mesh = strait();
    ASSERT_TRUE(mesh);
    auto path = mesh->path({-100, 0, 0}, {-100, 0, 500});  // far beyond the north edge
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, -100, 1);
    EXPECT_GT(path.back().z, 80);
    EXPECT_LE(path.back().z, 100);
    Vec3 near;
    ASSERT_TRUE(mesh->nearestPoint({0, 0, -50}, near));  // inside the island
    EXPECT_GT(std::abs(near.x), 10);
    EXPECT_TRUE(mesh->path({0, 0, -50}, {100, 0, 0}).empty());  // an agent on land goes nowhere
}

TEST(Navigation, NothingToWalkOnBuildsNoMesh) {
    Box sea{{0, 0, 0}, {50, 0, 50}};
    EXPECT_FALSE(NavMesh::build(sea, {Box{{-10, 0, -10}, {60, 0, 60}}}));
    // Built in the background, it answers as a mesh without water.
    auto late = NavMesh::buildInBackground(sea, {Box{{-10, 0, -10}, {60, 0, 60}}});
    ASSERT_TRUE(late);
    Vec3 near;
    EXPECT_FALSE(late->nearestPoint({25, 0, 25}, near));
    EXPECT_FALSE(late->walkable({25, 0, 25}));
    EXPECT_TRUE(late->path({25, 0, 25}, {40, 0, 40}).empty());
    EXPECT_EQ(late->polygonCount(), 0);
}

TEST(Navigation, MeshBuiltInTheBackgroundAnswersAsOneBuiltAtOnce) {
    auto now = strait();
    auto late = NavMesh::buildInBackground({{-200, 0, -100}, {200, 0, 100}}, {Box{{-10, 0, -100}, {10, 0, 60}}});
    ASSERT_TRUE(now && late);
    // The first query waits for the build, whenever it finishes.
    const auto a = now->path({-100, 0, -50}, {100, 0, -50}), b = late->path({-100, 0, -50}, {100, 0, -50});
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(Vec3::distance(a[i], b[i]), 0) << i;
    EXPECT_EQ(now->polygonCount(), late->polygonCount());
    EXPECT_FALSE(late->walkable({0, 0, 0}));
}

TEST(Navigation, AgentSailsItsPathAtItsSpeedOverWaterOnly) {
    platform::World w;
    auto& boat = w.createObject("boat");
    boat.transform.setPosition({-100, 0, -50});
    auto& agent = boat.add<NavMeshAgent>();
    agent.mesh = strait();
    agent.speed = 50;
    ASSERT_TRUE(agent.setDestination({100, 0, -50}));
    const float total = agent.remainingDistance();
    EXPECT_GT(total, 200);
    w.run(1.0);
    EXPECT_NEAR(agent.remainingDistance(), total - 50, 2);
    for (int i = 0; i < 20 && agent.hasPath(); ++i) {
        w.run(0.5);
        EXPECT_TRUE(agent.mesh->walkable(boat.transform.position())) << boat.transform.position().x;
    }
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(boat.transform.position().x, 100, 1);
    EXPECT_NEAR(boat.transform.position().z, -50, 1);

    NavMeshAgent& lost = w.createObject("lost").add<NavMeshAgent>();
    EXPECT_FALSE(lost.setDestination({1, 0, 1}));  // no mesh: stays put
    w.run(0.1);
    EXPECT_EQ(lost.transform().position(), Vec3{});
}

TEST(Navigation, AnAgentPushedAsideStaysOnTheWaterAndFindsItsWayOnFromThere) {
    platform::World w;
    auto& boat = w.createObject("boat");
    boat.transform.setPosition({-30, 0, -50});  // west of the island wall, heading east through the gap
    auto& agent = boat.add<NavMeshAgent>();
    agent.mesh = strait();
    agent.speed = 50;
    ASSERT_TRUE(agent.setDestination({100, 0, -50}));

    // Aside onto the island: refused, and the boat stays where it was.
    EXPECT_FALSE(agent.move({25, 0, 0}));
    EXPECT_EQ(boat.transform.position(), (Vec3{-30, 0, -50}));
    // Aside over open water: taken, and the way on starts from the new place.
    ASSERT_TRUE(agent.move({-20, 0, 5}));
    EXPECT_EQ(boat.transform.position(), (Vec3{-50, 0, -45}));
    ASSERT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.corners().front().x, -50, 1);
    for (int i = 0; i < 20 && agent.hasPath(); ++i) {
        w.run(0.5);
        EXPECT_TRUE(agent.mesh->walkable(boat.transform.position())) << boat.transform.position().x;
    }
    EXPECT_NEAR(boat.transform.position().x, 100, 1);
    EXPECT_NEAR(boat.transform.position().z, -50, 1);
}
