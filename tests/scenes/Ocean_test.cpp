// The sea scene's world: every port on a coast facing open water, its load point within reach of
// its berth, every port reachable by sea from every other, and the boats ready to sail.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "app/Console.h"
#include "common/player.h"
#include "common/ports.h"
#include "platform/core/world.h"
#include "platform/sim/ship.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"

namespace {

using platform::Object;
using platform::Vec3;

struct Sea : testrig::SceneRig {
    void open(int boat, int dock) {
        world.store.setInt("vaporr", boat);
        world.store.setInt("dock", dock);
        world.store.setInt("tutorial", 1);
        world.scenes.loadScene("Ocean1");
        world.frame(1.0 / 60);
        world.frame(1.0 / 60);
    }
    // Solid ground (not a trigger) under a point of the sea, down to the sea bed.
    bool land(float x, float z) { return world.physics.raycast({x, 30, z}, {0, -1, 0}, 40); }
};

TEST(Ocean, EveryPortHasItsObjectsOnACoastFacingOpenWater) {
    Sea s;
    s.open(1, 0);
    for (const game::PortInfo& p : game::kPorts) {
        SCOPED_TRACE(std::string(p.displayName));
        Object* port = s.world.find(std::string(p.portObject));
        Object* load = s.world.find(std::string(p.loadPoint));
        ASSERT_NE(port, nullptr);
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(port->tag(), "ports");
        const Vec3 berth = p.dock.position;
        EXPECT_TRUE(game::withinReach(berth, load->transform.position()));
        EXPECT_FALSE(s.land(load->transform.position().x, load->transform.position().z)) << "load point in open water";
        // Open water for a good way ahead of the berth, the shore close astern (or alongside,
        // where the way out to the open sea lies astern).
        const Vec3 fwd = game::dockForward(p);
        EXPECT_FALSE(s.world.physics.raycast({berth.x, 0, berth.z}, fwd, 200)) << "clear ahead";
        const Vec3 right{fwd.z, 0, -fwd.x};
        const game::Shore side = game::berthShore(p);
        const Vec3 shore = side == game::Shore::Astern ? -fwd : side == game::Shore::Starboard ? right : -right;
        platform::RaycastHit hit;
        ASSERT_TRUE(s.world.physics.raycast({berth.x, 0, berth.z}, shore, 100, &hit)) << "a shore close by";
        EXPECT_LT(hit.distance, 40.0f);
        if (side == game::Shore::Astern) {
            EXPECT_EQ(hit.object()->tag(), "Terrain");
            EXPECT_GT(hit.distance, 26.0f) << "clear of the longest hull's stern";
        } else {
            EXPECT_EQ(hit.object()->name(), "quay") << "the wharf along the shore";
            EXPECT_GT(hit.distance, 12.0f) << "clear of the widest hull's side";
        }
    }
}

// A flood over a grid of the ocean: every load point is reached from the first one by water,
// keeping a berth's width from the land.
TEST(Ocean, EveryPortIsReachableBySeaFromEveryOther) {
    Sea s;
    s.open(1, 0);
    constexpr float kCell = 30, kX0 = -3400, kZ0 = -2300;
    constexpr int kCols = 240, kRows = 160;
    auto free = [&](int c, int r) {
        const float x = kX0 + float(c) * kCell, z = kZ0 + float(r) * kCell;
        for (auto [dx, dz] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {-10.f, 0.f}, {0.f, 10.f}, {0.f, -10.f}})
            if (s.land(x + dx, z + dz)) return false;
        return true;
    };
    std::vector<int> seen(kCols * kRows, 0);
    auto cellOf = [&](Vec3 p) {
        return std::pair{int(std::lround((p.x - kX0) / kCell)), int(std::lround((p.z - kZ0) / kCell))};
    };
    std::deque<std::pair<int, int>> todo{cellOf({0, 0, 0})};  // mid-ocean
    seen[todo.front().second * kCols + todo.front().first] = 1;
    while (!todo.empty()) {
        auto [c, r] = todo.front();
        todo.pop_front();
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nc = c + dc, nr = r + dr;
            if (nc < 0 || nr < 0 || nc >= kCols || nr >= kRows || seen[nr * kCols + nc]) continue;
            seen[nr * kCols + nc] = free(nc, nr) ? 1 : 2;
            if (seen[nr * kCols + nc] == 1) todo.push_back({nc, nr});
        }
    }
    // The cells next to a load point may touch its quay; one reached cell beside it will do.
    auto reached = [&](Vec3 p) {
        auto [c, r] = cellOf(p);
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (seen[(r + dr) * kCols + c + dc] == 1) return true;
        return false;
    };
    for (const game::PortInfo& p : game::kPorts) EXPECT_TRUE(reached(game::loadPointPosition(p))) << p.displayName;
}

TEST(Ocean, TheBoatInUseFloatsAtItsBerthReadyToSail) {
    for (int boat : {1, 14}) {
        Sea s;
        s.open(boat, 5);
        SCOPED_TRACE(boat);
        Object* player = game::playerBoat(s.world);
        ASSERT_NE(player, nullptr);
        auto* sc = player->get<platform::ShipController>();
        ASSERT_NE(sc, nullptr);
        EXPECT_EQ(sc->engines.size(), 1u);
        ASSERT_NE(player->findChild("luminibarca"), nullptr);
        EXPECT_FALSE(player->findChild("luminibarca")->activeSelf()) << "the lights start off";
        s.world.run(5);
        EXPECT_NEAR(player->transform.position().y, sc->hydro.restHeight, 0.05f);
        EXPECT_LT(sc->body()->velocity().length(), 0.1f) << "at rest, touching nothing";
    }
}

}  // namespace
