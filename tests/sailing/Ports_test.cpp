/*
 * Puts a boat at chosen distances from ports and checks what appears or vanishes as it crosses
 * their radius. PortRig supplies the world and the tagged boat, and port() adds a manager of
 * either type with its scenery attached. A new position counts only at the next periodic look,
 * about 3 s for ports and 5 s for the banner, so a move is followed by a run of about that length.
 * Draws are scripted before the approach that uses them.
 */
#include <gtest/gtest.h>

#include "sailing/sea/PortManager.h"
#include "sailing/sea/PortManager2.h"
#include "sailing/sea/WelcomeCountry.h"
#include "support/gameRig.h"

using platform::Object;
using testrig::kFrame;

namespace {

struct PortRig : testrig::Rig {
    Object* boat = nullptr;
    PortRig() {
        boat = &world.createObject("boat");
        boat->setTag("Player");
    }
    void at(float x) { boat->transform.setPosition({x, 0, 0}); }
};

// Serves both PortManager and PortManager2, so it may touch only fields that the two share.
// Nothing is moved from the origin, so the x given to at() is the distance to the port.
template <class P>
P& port(PortRig& rig, const char* name) {
    auto& o = rig.world.createObject(name);
    auto& p = o.template add<P>();
    p.availableDistance = 100;
    p.cp = &rig.world.createObject("cp");
    p.portulmeu = &testrig::hidden(rig.world, "scenery");
    p.barcilemele = &testrig::hidden(rig.world, "moored");
    p.delfini = &testrig::hidden(rig.world, "dolphins");
    p.portname = &rig.world.createObject("portname").add<platform::Text>();
    // The reference to the pointer fills the manager's own array. The boats are children of the
    // moored group, and each keeps an active flag of its own beneath the group's.
    for (auto*& b : p.barca) b = &rig.world.createObject("barca", p.barcilemele);
    return p;
}

}  // namespace

TEST(Ports, ScenerySwitchesStrictlyInsideAndOutsideTheRadius) {
    PortRig rig;
    rig.at(50);  // the boat lies at the port when the sea loads
    auto& p = port<game::PortManager2>(rig, "Porto");
    rig.world.frame(kFrame);
    EXPECT_EQ(p.spawnat, 1);  // at once, before the first 3 s
    EXPECT_TRUE(p.portulmeu->activeSelf());
    EXPECT_TRUE(p.delfini->activeSelf());
    EXPECT_EQ(p.portname->text, "Porto");
    struct Step {
        float x;
        int spawnat;
    };
    // At exactly 100 the state stays as it was: 1 when coming from inside, 0 after 100.5 has
    // switched the port off.
    for (Step s : {Step{100, 1}, Step{100.5f, 0}, Step{100, 0}, Step{99.5f, 1}, Step{500, 0}}) {
        rig.at(s.x);
        rig.world.run(3.05);
        EXPECT_EQ(p.spawnat, s.spawnat) << s.x;
        EXPECT_EQ(p.portulmeu->activeSelf(), s.spawnat == 1) << s.x;
        EXPECT_EQ(p.barcilemele->activeSelf(), s.spawnat == 1) << s.x;
        EXPECT_EQ(p.portname->text, s.spawnat ? "Porto" : "") << s.x;
    }
    EXPECT_TRUE(p.delfini->activeSelf());  // the dolphins stay
}

TEST(Ports, MooredBoatsAreArrangedAfreshOnEveryApproach) {
    PortRig rig;
    rig.at(1000);
    auto& p = port<game::PortManager2>(rig, "Rio");
    rig.world.frame(kFrame);
    // Three approaches drawing 0, 1, 2: each shows only what its own draw leaves.
    const std::vector<std::vector<int>> hidden{{2, 3, 5}, {4, 8, 5}, {8, 7}};
    // Draw 0 hides boats 2 and 3 and draw 1 must show them again, so anything left over from the
    // visit before would fail here.
    for (int r = 0; r < 3; ++r) {
        rig.world.random.scriptInts({r});
        rig.at(0);
        rig.world.run(3.3);
        for (int n = 2; n <= 8; ++n) {
            const bool off = std::find(hidden[r].begin(), hidden[r].end(), n) != hidden[r].end();
            EXPECT_EQ(p.boat(n)->activeSelf(), !off) << "draw " << r << " boat " << n;
        }
        // Going out of range makes the next at(0) a new approach, which is what takes a new draw.
        rig.at(1000);
        rig.world.run(3.0);
    }

    PortRig rig1;
    rig1.at(0);
    auto& q = port<game::PortManager>(rig1, "Dakar");
    // Six different values reveal which pair was used: draw 1 takes x2 and z2, so the first boat
    // lies at 3 and 4, at height -7.
    q.x1 = 1, q.z1 = 2, q.x2 = 3, q.z2 = 4, q.x3 = 5, q.z3 = 6;
    rig1.world.random.scriptInts({1});
    rig1.world.frame(kFrame);
    rig1.world.run(0.25);
    EXPECT_EQ(q.barca[0]->transform.position(), (platform::Vec3{3, -7, 4}));
    EXPECT_FALSE(q.barca[5]->activeSelf());
    EXPECT_FALSE(q.barca[4]->activeSelf());
    EXPECT_TRUE(q.barca[2]->activeSelf());
}

TEST(Ports, WelcomeBannerTextsSlotsAndOneTimer) {
    EXPECT_EQ(game::welcomeGreeting(8), "Bienvenue à");
    EXPECT_EQ(game::welcomeGreeting(0), "");
    EXPECT_EQ((*game::countryNames(2))[size_t(game::Country::Usa)], "America");
    EXPECT_EQ(game::countryNames(9), nullptr);
    EXPECT_EQ(game::welcomeSlots()[10].sprite, 9);
    EXPECT_TRUE(game::welcomeSlots()[3].fixedRadius);
    EXPECT_FALSE(game::welcomeSlots()[4].fixedRadius);

    PortRig rig;
    rig.set(game::keys::language, 3);
    rig.at(5000);
    auto& w = rig.world.createObject("welcomer").add<game::WelcomeCountry>();
    // Slots without a fixed radius use this 150. Slot 2 keeps its own 100, so 120 is no arrival
    // there, while 140 is one at slot 5.
    w.availableDistance = 150;
    w.welcome = &testrig::hidden(rig.world, "welcome");
    w.welcometext = &rig.world.createObject("welcometext").add<platform::Text>();
    w.countrytext = &rig.world.createObject("countrytext").add<platform::Text>();
    w.flag = &rig.world.createObject("flag");
    w.flag->add<platform::Image>();
    for (size_t k = 0; k < 9; ++k) w.i[k] = rig.world.resources.addSprite("flags/i" + std::to_string(k + 1));
    for (size_t k = 0; k < 13; ++k) {
        w.port[k] = &rig.world.createObject("port" + std::to_string(k + 1));
        // Ports 1000 apart with radii of at most 150 leave no spot where two are in reach.
        w.port[k]->transform.setPosition({float(k) * 1000, 0, 0});
    }
    rig.world.frame(kFrame);
    rig.world.frame(kFrame);
    EXPECT_EQ(w.welcometext->text, "Willkommen zu");
    EXPECT_EQ(w.countries[1], "Großbritannien");

    rig.at(1000 + 120);  // slot 2 (U.K.): radius 100, not reached
    rig.world.run(5.05);
    EXPECT_FALSE(w.welcome->activeSelf());
    rig.at(1000 + 100);  // exactly at the radius: no arrival either
    rig.world.run(5.0);
    EXPECT_FALSE(w.welcome->activeSelf());
    EXPECT_FLOAT_EQ(w.Distance[1], 100);
    rig.at(1000 + 90);
    rig.world.run(5.0);
    EXPECT_TRUE(w.welcome->activeSelf());
    EXPECT_EQ(w.countrytext->text, "Großbritannien");
    EXPECT_EQ(w.flag->get<platform::Image>()->sprite->path, "flags/i2");
    rig.at(4000 + 140);  // slot 5 (Africa), radius 150, 5 s later; leaving slot 2 does not hide it
    rig.world.run(5.0);
    EXPECT_TRUE(w.welcome->activeSelf());
    EXPECT_EQ(w.countrytext->text, "Afrika");
    // That makes 9 s since the first greeting, so a timer left running from it would have hidden
    // the banner by now.
    rig.world.run(4.0);  // the first greeting's 7 s are over, but the timer began again
    EXPECT_TRUE(w.welcome->activeSelf());
    rig.world.run(3.1);
    EXPECT_FALSE(w.welcome->activeSelf());
    rig.at(4000 + 500);  // left, back: a second greeting
    rig.world.run(5.0);
    rig.at(4000);
    rig.world.run(5.0);
    EXPECT_TRUE(w.welcome->activeSelf());
    // Only 5 s pass after the greeting, less than its 7 s, so the departure and not the timer has
    // to hide the banner.
    rig.at(4000 + 500);
    rig.world.run(5.0);
    EXPECT_FALSE(w.welcome->activeSelf());  // leaving the slot that showed it hides it
}
