// Every harbour of the sea scene works for every boat: a boat that starts at a berth starts clear
// of everything solid with its exit lane open, a boat steered in from the open sea reaches the
// load point without touching anything, and the tutorial's parking pose ends the first trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/player.h"
#include "common/ports.h"
#include "platform/core/world.h"
#include "platform/sim/navigation.h"
#include "platform/sim/physics.h"
#include "platform/sim/ship.h"
#include "sailing/sea/PortManager.h"
#include "sailing/voyage/InitTutorial.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"

namespace {

using platform::Object;
using platform::Vec3;

constexpr float kDeg = 3.14159265f / 180.0f;

struct Sea : testrig::SceneRig {
    // At sea with boat N, no berth, the tutorial done, steering by the wheel.
    Object& launch(int boat) {
        return *launchAtSea(boat, 1);
    }
};

// Counts the hull's hits on anything solid.
class HitProbe : public platform::Component {
 public:
    int hits = 0;
    std::string last;
    void OnCollisionEnter(platform::Collision& c) override {
        if (c.collider && c.collider->isTrigger) return;
        ++hits;
        last = c.gameObject ? c.gameObject->name() : "?";
    }
};

// A box on the water plane: centre, half sizes along its own axes, heading.
struct Footprint {
    Vec3 center;
    float halfX, halfZ;
    float heading;  // degrees
    std::string name;
};

Footprint footprint(const Object& o, const platform::BoxCollider& box) {
    const Vec3 c = o.transform.transformPoint(box.center);
    std::string name = o.name();
    for (const Object* p = o.parent(); p; p = p->parent()) name = p->name() + "/" + name;
    return {c, box.size.x / 2, box.size.z / 2, o.transform.eulerAngles().y, name};
}

// Separating axes of two turned rectangles.
bool overlap(const Footprint& a, const Footprint& b) {
    auto axes = [](const Footprint& f, Vec3& x, Vec3& z) {
        x = {std::cos(f.heading * kDeg), 0, -std::sin(f.heading * kDeg)};
        z = {std::sin(f.heading * kDeg), 0, std::cos(f.heading * kDeg)};
    };
    Vec3 ax, az, bx, bz;
    axes(a, ax, az);
    axes(b, bx, bz);
    const Vec3 d = b.center - a.center;
    for (const Vec3& n : {ax, az, bx, bz}) {
        const float ra = a.halfX * std::fabs(Vec3::dot(ax, n)) + a.halfZ * std::fabs(Vec3::dot(az, n));
        const float rb = b.halfX * std::fabs(Vec3::dot(bx, n)) + b.halfZ * std::fabs(Vec3::dot(bz, n));
        if (std::fabs(Vec3::dot(Vec3{d.x, 0, d.z}, n)) > ra + rb) return false;
    }
    return true;
}

bool underPlayer(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (game::isPlayerBoat(p)) return true;
    return false;
}

// Every solid box of the scene (shown or not, as moored boats come and go) but the player boats'.
std::vector<Footprint> solids(platform::World& world) {
    std::vector<Footprint> out;
    world.forEachObject([&](Object& o) {
        auto* box = o.get<platform::BoxCollider>();
        if (box && !box->isTrigger && !underPlayer(o)) out.push_back(footprint(o, *box));
    });
    return out;
}

// Boat 1 of a port that rearranges its moored boats moves between three places; each counts.
void addMooringPlaces(platform::World& world, std::vector<Footprint>& out) {
    for (const game::PortInfo& p : game::kPorts) {
        Object* port = world.findAny(std::string(p.displayName));
        auto* pm = port ? port->get<game::PortManager>() : nullptr;
        Object* hull = port ? world.findAny(std::string(p.displayName) + "/barcilemele/barca1/hull") : nullptr;
        if (!pm || !hull) continue;
        const Footprint f = footprint(*hull, *hull->get<platform::BoxCollider>());
        for (auto [x, z] : {std::pair{pm->x1, pm->z1}, {pm->x2, pm->z2}, {pm->x3, pm->z3}}) {
            Footprint moved = f;
            moved.center = {x, 0, z};
            moved.name += " of " + std::string(p.displayName) + " moved";
            out.push_back(moved);
        }
    }
}

}  // namespace

// A boat of each of the 14 models at each of the 15 berths: nothing solid under it, nothing in
// the lane it leaves by (straight ahead, as wide as the widest hull and then some).
TEST(Harbours, EveryBoatStartsClearAtEveryBerthWithItsExitLaneOpen) {
    Sea sea;
    sea.launch(1);
    // Moored boats come and go with the port's draw: every place any of them may take counts.
    std::vector<Footprint> all = solids(sea.world);
    addMooringPlaces(sea.world, all);
    int moored = 0;
    sea.world.forEachObject([&](Object& o) {
        const Object* boat = o.parent();
        if (o.name() != "hull" || !boat || !boat->parent() || boat->parent()->name() != "barcilemele") return;
        ++moored;
        EXPECT_NE(o.get<platform::BoxCollider>(), nullptr) << o.parent()->name() << " is solid";
    });
    EXPECT_EQ(moored, 8 * 6 + 7 * 7);  // six at each odd port, seven at each even one
    ASSERT_GT(all.size(), 15u * 6);
    for (const game::PortInfo& p : game::kPorts) {
        SCOPED_TRACE(std::string(p.displayName));
        const float heading = p.dock.euler.y;
        const Vec3 fwd = game::dockForward(p);
        for (int boat = 1; boat <= 14; ++boat) {
            Object* model = sea.world.findAny("b" + std::to_string(boat));
            ASSERT_NE(model, nullptr);
            const auto* box = model->get<platform::BoxCollider>();
            const Footprint hull{p.dock.position, box->size.x / 2, box->size.z / 2, heading, "boat"};
            for (const Footprint& f : all) EXPECT_FALSE(overlap(hull, f)) << "boat " << boat << " on " << f.name;
        }
        const Footprint lane{p.dock.position + fwd * 100, 8, 100, heading, "lane"};
        for (const Footprint& f : all) EXPECT_FALSE(overlap(lane, f)) << "in the exit lane: " << f.name;
    }
}

// From 250 units out on each port's open-sea side, steered straight at the load point at full
// throttle and slowed for the last 100: within reach, without a hit, for a small, a middling and
// the longest hull. The background boats keep to their anchorages here: this is about the land.
TEST(Harbours, EveryPortIsReachedFromTheOpenSeaWithoutAHit) {
    for (int boat : {1, 10, 14}) {
        Sea sea;
        Object& player = sea.launch(boat);
        for (Object* o : sea.world.findAllWithTag("boats")) o->setActive(false);
        auto& probe = player.add<HitProbe>();
        auto& sc = *player.get<platform::ShipController>();
        auto* body = player.get<platform::Rigidbody>();
        for (const game::PortInfo& p : game::kPorts) {
            SCOPED_TRACE("boat " + std::to_string(boat) + " into " + std::string(p.displayName));
            const Vec3 load = game::loadPointPosition(p);
            const Vec3 start = load + game::seaward(p) * 250;
            // The way in comes from the open sea: clear water for 800 units out.
            platform::RaycastHit hit;
            if (sea.world.physics.raycast(load + Vec3{0, 1, 0}, game::seaward(p), 800, &hit))
                ADD_FAILURE() << "land " << hit.distance << " out: " << hit.object()->name();
            const Vec3 in = load - start;
            body->teleport({start.x, 1.12f, start.z}, platform::Quat::euler(0, std::atan2(in.x, in.z) / kDeg, 0),
                           false);
            body->setVelocity({});
            body->setAngularVelocity({});
            sea.world.frame(0.02);
            probe.hits = 0;
            bool arrived = false;
            for (int step = 0; step < 900 && !arrived; ++step) {  // 90 s at most
                const Vec3 at = player.transform.position();
                const Vec3 to{load.x - at.x, 0, load.z - at.z};
                const float distance = to.length();
                arrived = game::withinReach(at, load);
                float error = std::atan2(to.x, to.z) / kDeg - player.transform.eulerAngles().y;
                while (error > 180) error -= 360;
                while (error < -180) error += 360;
                sc.input->rudder = std::clamp(error / 15.0f, -1.0f, 1.0f);
                sc.input->throttle = distance > 100 ? 1.0f : 0.35f;
                sea.world.frame(0.1);
            }
            EXPECT_TRUE(arrived) << sea("timescale") << sea("boat") << "ended " << Vec3::distance(player.transform.position(), load) << " away";
            EXPECT_EQ(probe.hits, 0) << "hit " << probe.last;
            sea.closeJobBoard();  // the port's job board opened on arrival: declined, on to the next port
            ASSERT_EQ(sea("timescale"), "1\n");
        }
    }
}

// The tutorial parks the boat at the destination: the trip component takes that as the arrival.
TEST(Harbours, TheTutorialParkingEndsTheFirstTripAtEveryPort) {
    for (const game::PortInfo& p : game::kPorts) {
        SCOPED_TRACE(std::string(p.displayName));
        const auto pose = game::parkingPose(p.portid);
        ASSERT_TRUE(pose.has_value());
        Sea sea;
        Object& player = sea.launch(1);
        Object* load = sea.world.findAny(std::string(p.loadPoint));
        ASSERT_NE(load, nullptr);
        EXPECT_TRUE(game::withinReach(pose->position, load->transform.position()));
        sea.world.store.setInt("cursa", p.portid);
        player.get<platform::Rigidbody>()->teleport(pose->position, platform::Quat::euler(pose->euler), false);
        sea("wait 2");  // the trip loop looks once a second; the arrival lands 0.1 s later
        EXPECT_EQ(sea.world.store.getInt("dock"), p.portid) << "the trip ended there";
    }
}

// A background boat sent head-on at the player's boat, which keeps full throttle and its course:
// the background boat stands aside, the player's boat is never carried backwards, and any touch
// is over within a second and costs the hull once at most.
TEST(Harbours, ABackgroundBoatMeetingThePlayerHeadOnGivesWay) {
    Sea sea;
    Object& player = sea.launch(10);
    auto& probe = player.add<HitProbe>();
    auto& sc = *player.get<platform::ShipController>();
    player.get<platform::Rigidbody>()->teleport({0, 1.12f, -1500}, platform::Quat::euler(0, 0, 0), false);
    Object* other = sea.world.findAny("autoboat1");
    ASSERT_NE(other, nullptr);
    sea("wait 1");  // its first move has gone out
    other->transform.setPosition({0, 0.5f, -1000});
    auto* agent = other->get<platform::NavMeshAgent>();
    ASSERT_TRUE(agent->setDestination({0, 0, -1900}));
    sc.input->throttle = 1;
    sc.input->rudder = 0;
    float furthest = player.transform.position().z, lostMost = 0;
    double touching = 0, longestTouch = 0, closest = 1e9;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        sea.world.frame(1.0 / 60);
        const float z = player.transform.position().z;
        furthest = std::max(furthest, z);
        lostMost = std::max(lostMost, furthest - z);
        const Vec3 d = other->transform.position() - player.transform.position();
        const double apart = std::hypot(d.x, d.z);
        closest = std::min(closest, apart);
        touching = apart < 25 ? touching + 1.0 / 60 : 0;
        longestTouch = std::max(longestTouch, touching);
    }
    EXPECT_GT(player.transform.position().z, -1500 + 400) << "it sailed on";
    EXPECT_LT(lostMost, 2.0f) << "never carried backwards";
    EXPECT_LE(probe.hits, 1);
    EXPECT_LT(longestTouch, 1.0) << "closest " << closest;
    EXPECT_LT(other->transform.position().z, -1000) << "and the other boat went on its way";
}
