// The port table: order, names, sides, dock poses and the load points' reach.
#include "common/ports.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game {
namespace {

TEST(Ports, RowsFollowThePortNumbersAndNames) {
    for (int32_t id = 1; id <= 15; ++id) {
        const PortInfo* p = portInfo(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p->portid, id);
        EXPECT_EQ(p->displayName, portName(id));
        EXPECT_EQ(p->side, *portSide(id));
    }
    for (int32_t bad : {0, -1, 16, 1000}) EXPECT_EQ(portInfo(bad), nullptr) << bad;
}

TEST(Ports, TheIrregularNamesAreKept) {
    // The names that do not follow their row's stem are the ones a lookup gets wrong.
    EXPECT_EQ(portInfo(2)->markerD, "nyd");
    EXPECT_EQ(portInfo(2)->markerSh, "newyorksh");
    EXPECT_EQ(portInfo(2)->loadPoint, "loadny");
    EXPECT_EQ(portInfo(6)->hudName, "RioDeJaneiro");
    EXPECT_EQ(portInfo(8)->rowStem, "cape");
    EXPECT_EQ(portInfo(8)->portObject, "capetown");
    EXPECT_EQ(portInfo(1)->goodsField, "marfatype");
    EXPECT_EQ(portInfo(7)->goodsField, "marfatype6");
    EXPECT_EQ(portInfo(8)->goodsField, "marfatype8");  // there is no marfatype7
    EXPECT_EQ(portInfo(12)->loadPoint, "loadbarcelona");
    EXPECT_EQ(portInfo(15)->acceptButton, "CursaReyk");

    std::set<std::string> objects;
    for (const PortInfo& p : kPorts) {
        for (auto n : {p.markerD, p.markerSh, p.loadPoint, p.acceptButton}) objects.insert(std::string(n));
    }
    EXPECT_EQ(objects.size(), 60u) << "every port has its own markers, load point and button";
}

TEST(Ports, DockPosesAndLoadPoints) {
    EXPECT_FLOAT_EQ(portInfo(1)->dock.position.x, -1546.118f);
    EXPECT_FLOAT_EQ(portInfo(15)->dock.euler.y, -75.87901f);
    EXPECT_FLOAT_EQ(portInfo(9)->dock.position.z, -48.78459f);
    for (const PortInfo& p : kPorts) {
        // West ports lie at negative x, east ports at positive x.
        EXPECT_EQ(p.dock.position.x < 0, p.side == Side::West) << p.portid;
        platform::Vec3 load = loadPointPosition(p);
        EXPECT_TRUE(withinReach(p.dock.position, load)) << p.portid;
        // Ahead of the docked boat, not behind it.
        EXPECT_GT(platform::Vec3::dot(load - p.dock.position, dockForward(p)), 0.0f) << p.portid;
    }
}

TEST(Ports, WithinReachIsStrictlyBelowTwenty) {
    platform::Vec3 load{100, 0, 100};
    EXPECT_TRUE(withinReach({119.99f, 0, 100}, load));
    EXPECT_FALSE(withinReach({120, 0, 100}, load));
    EXPECT_FALSE(withinReach({100, 0, 130}, load));
}

}  // namespace
}  // namespace game
