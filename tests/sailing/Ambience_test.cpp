/*
 * Checks the sea's sounds: random ambience, boat horns, walkie-talkie calls, buoy bells and gull
 * flocks. Scripted random draws fix which clip comes next, the clock is run just past each delay,
 * and the audio source's history shows what played. Several of these components also lower the
 * volume of one shared radio and raise it later, so the tests follow that volume as well.
 */
#include "sailing/sea/Ambience.h"

#include <gtest/gtest.h>

#include "sailing/sea/Seagulls.h"
#include "sailing/sea/WalkieTalkie.h"
#include "sailing/sea/geamandura.h"
#include "sailing/boat/horns.h"
#include "support/gameRig.h"

using platform::AudioSource;
using testrig::kFrame;

namespace {

struct SeaSounds : testrig::Rig {
    AudioSource* radio = nullptr;
    platform::Object* radioObject = nullptr;
    SeaSounds() {
        radioObject = &world.createObject("radiobutton");
        radio = &radioObject->add<AudioSource>();
        // The starting volume differs from the lowered levels (0.2 and 0.25) and from the restored
        // 0.6, so a check can tell an untouched radio from one that was lowered or restored.
        radio->volume = 0.32f;
    }
};

}  // namespace

TEST(Ambience, DrawTable) {
    game::Ambience a;
    a.seaguls1 = testrig::clip("g1");
    a.seaguls2 = testrig::clip("g2");
    a.seaguls3 = testrig::clip("g3");
    a.radio1 = testrig::clip("r1");
    a.radio2 = testrig::clip("r2");
    a.radio3 = testrig::clip("r3");
    a.radio4 = testrig::clip("r4");
    a.claxon1 = testrig::clip("c1");
    a.claxon2 = testrig::clip("c2");
    // One expected draw: the clip and its volume, whether it lowers the radio, and the clip that
    // follows after a delay in seconds. An empty follow means that no second clip is set.
    struct Row {
        const char* clip;
        float volume;
        bool ducks;
        double after;
        const char* follow;
    };
    const Row rows[10] = {{"g1", 0.31f, false, 0, ""},  {"g2", 0.45f, false, 0, ""}, {"g3", 0.41f, false, 0, ""},
                          {"g1", 0.27f, false, 0, ""},  {"r1", 0.7f, true, 5, "r3"}, {"r2", 0.7f, true, 5, "r1"},
                          {"r3", 0.7f, true, 5, "r4"},  {"r4", 0.7f, true, 0, ""},   {"c1", 0.7f, true, 7, "c2"},
                          {"c2", 0.8f, true, 9, "c1"}};
    for (int r = 0; r < 10; ++r) {
        auto d = a.drawFor(r);
        ASSERT_TRUE(d.clip) << r;
        EXPECT_EQ(d.clip->name, rows[r].clip) << r;
        EXPECT_FLOAT_EQ(d.volume, rows[r].volume) << r;
        EXPECT_EQ(d.ducks, rows[r].ducks) << r;
        EXPECT_EQ(d.followAfter, rows[r].after) << r;
        EXPECT_EQ(d.follow ? d.follow->name : "", rows[r].follow) << r;
    }
    // The opening draw has its own, quieter volumes: the gull in row 0 starts at 0.21 but plays at
    // 0.31 in later draws.
    const float start[4] = {0.21f, 0.25f, 0.21f, 0.17f};
    for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(a.startDrawFor(r).volume, start[r]);
}

TEST(Ambience, ChatterDucksTheRadioForFiveSecondsAndGullsDoNot) {
    SeaSounds rig;
    auto& o = rig.world.createObject("ambience");
    auto& src = o.add<AudioSource>();
    auto& a = o.add<game::Ambience>();
    a.radiomusic = rig.radioObject;
    a.seaguls1 = testrig::clip("g1");
    a.radio1 = testrig::clip("r1");
    a.radio3 = testrig::clip("r3");
    // The draws are used in order: 0 opens with gull g1, 4 picks chatter r1 with r3 to follow, and
    // the last 0 picks g1 again. Only these three clips can come up, so the others stay unset.
    rig.world.random.scriptInts({0, 4, 0});
    rig.world.frame(kFrame);
    EXPECT_TRUE(testrig::played(src, "oneshot g1"));
    // The first regular draw comes after 40 s; the extra 0.1 s carries the clock past it.
    rig.world.run(40.1);
    EXPECT_TRUE(testrig::played(src, "oneshot r1"));
    EXPECT_FLOAT_EQ(rig.radio->volume, 0.25f);
    rig.world.run(5.0);
    EXPECT_FLOAT_EQ(rig.radio->volume, 0.6f);
    EXPECT_TRUE(testrig::played(src, "oneshot r3"));
    EXPECT_EQ(testrig::count(src, "oneshot g1"), 1u);
    // Set back by hand from the restored 0.6, so that the last check proves the gull left the
    // radio alone.
    rig.radio->volume = 0.32f;
    rig.world.run(40.0);  // the next draw, 40 s after the follow-up: a gull
    EXPECT_EQ(testrig::count(src, "oneshot g1"), 2u);
    EXPECT_FLOAT_EQ(rig.radio->volume, 0.32f);
}

TEST(Ambience, HornByBoatWithAReplyAndADeadButton) {
    EXPECT_EQ(game::ownHornFor(1), 2);
    EXPECT_EQ(game::ownHornFor(12), 1);
    EXPECT_EQ(game::ownHornFor(13), 3);
    EXPECT_EQ(game::ownHornFor(14), 5);
    EXPECT_EQ(game::ownHornFor(0), 0);
    EXPECT_EQ(game::ownHornFor(15), 0);
    // Indexed by the random draw, with 0 meaning that no horn answers.
    const int replies[10] = {0, 2, 5, 2, 5, 3, 4, 3, 4, 0};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(game::replyHornFor(r), replies[r]) << r;

    SeaSounds rig;
    // Boat 7 sounds horn 1, as the first press below shows.
    rig.set(game::keys::vaporr, 7);
    auto& o = rig.world.createObject("horn");
    auto& src = o.add<AudioSource>();
    auto& h = o.add<game::horns>();
    h.radiomusic = rig.radioObject;
    h.hornbutton = &rig.world.createObject("hornbutton");
    h.hornbutton->add<platform::Image>();
    for (auto* c : {&h.horn1, &h.horn2, &h.horn3, &h.horn4, &h.horn5})
        *c = testrig::clip("horn" + std::to_string(c - &h.horn1 + 1));
    rig.world.frame(kFrame);
    h.Horn();
    EXPECT_TRUE(testrig::played(src, "oneshot horn1"));
    EXPECT_FLOAT_EQ(rig.radio->volume, 0.2f);
    // The reply is drawn some time after the press, so queueing the value here is still early
    // enough. Draw 6 maps to horn 4 in the table above.
    rig.world.random.scriptInts({6});
    rig.world.run(4.6);
    EXPECT_TRUE(testrig::played(src, "oneshot horn4"));
    h.Horn();  // still dead
    EXPECT_EQ(testrig::count(src, "oneshot horn1"), 1u);
    // This brings the time since the press to 8.4 s, with the button still dead. The next 0.2 s
    // takes it to 8.6 s, past the point where the button, its colour and the radio come back.
    rig.world.run(3.8);
    EXPECT_EQ(h.claxon, 1);
    rig.world.run(0.2);
    EXPECT_EQ(h.claxon, 0);
    EXPECT_FLOAT_EQ(rig.radio->volume, 0.6f);
    EXPECT_EQ(h.hornbutton->get<platform::Image>()->color, platform::Color{});
}

TEST(Ambience, WalkieCallRepliesAtFourAndSevenAndAHalfSeconds) {
    SeaSounds rig;
    auto& o = rig.world.createObject("walkie");
    auto& src = o.add<AudioSource>();
    auto& wt = o.add<game::WalkieTalkie>();
    wt.radiomusic = rig.radioObject;
    for (size_t k = 0; k < 3; ++k) wt.c[k] = testrig::clip("c" + std::to_string(k + 1));
    for (size_t k = 0; k < 15; ++k) wt.i[k] = testrig::clip("i" + std::to_string(k + 1));
    rig.world.frame(kFrame);
    // The first draw, 2, picks c3 for the call. The draws 7 and 5 pick the replies i15 and i13.
    rig.world.random.scriptInts({2, 7, 5});
    wt.WalkieChat();
    EXPECT_TRUE(testrig::played(src, "oneshot c3"));
    rig.world.run(4.05);
    EXPECT_TRUE(testrig::played(src, "oneshot i15"));
    rig.world.run(3.5);
    EXPECT_TRUE(testrig::played(src, "oneshot i13"));
    // A call made while one is still running adds nothing: the history keeps its three clips and
    // the radio stays low.
    wt.WalkieChat();
    EXPECT_EQ(src.history().size(), 3u);
    EXPECT_FLOAT_EQ(rig.radio->volume, 0.2f);
    rig.world.run(4.5);
    EXPECT_EQ(wt.apasat, 0);
    EXPECT_FLOAT_EQ(rig.radio->volume, 0.6f);
}

TEST(Ambience, BuoyRingsForThePlayerAtMostEveryTwoSeconds) {
    SeaSounds rig;
    // The bell sounds from a separate object, so the buoy itself carries no audio source.
    auto& bellSource = rig.world.createObject("bell").add<AudioSource>();
    auto& b = rig.world.createObject("buoy").add<game::geamandura>();
    b.sursasunet = &bellSource.object();
    b.bell = testrig::clip("bell");
    auto& player = rig.world.createObject("boat");
    player.setTag("Player");
    auto& other = rig.world.createObject("rock");
    rig.world.frame(kFrame);
    b.hitBy(&other);
    b.hitBy(nullptr);
    EXPECT_TRUE(bellSource.history().empty());
    b.hitBy(&player);
    // The second hit falls inside the two-second pause and stays silent.
    b.hitBy(&player);
    EXPECT_EQ(testrig::count(bellSource, "oneshot bell"), 1u);
    EXPECT_FLOAT_EQ(bellSource.volume, 0.5f);
    rig.world.run(2.05);
    b.hitBy(&player);
    EXPECT_EQ(testrig::count(bellSource, "oneshot bell"), 2u);
}

TEST(Ambience, FlocksShowOnlyStrictlyWithin450) {
    testrig::Rig rig;
    auto& boat = rig.world.createObject("boat");
    boat.setTag("Player");
    auto& s = rig.world.createObject("gulls").add<game::Seagulls>();
    const float at[7] = {100, 449.5f, 450, 450.5f, 2000, 0, 300};
    for (size_t k = 0; k < 7; ++k) {
        s.d[k] = &rig.world.createObject("d" + std::to_string(k));
        s.d[k]->transform.setPosition({at[k], 0, 0});
        s.p[k] = &rig.world.createObject("p" + std::to_string(k));
        // Even flocks start shown and odd ones hidden. Flock 4 must therefore be switched off and
        // flocks 1 and 5 switched on, while flock 2, at exactly 450, keeps its starting state.
        s.p[k]->setActive(k % 2 == 0);
    }
    rig.world.run(4.9);
    EXPECT_EQ(testrig::shownIndex(std::array<platform::Object*, 1>{s.p[1]}), -1);  // unchanged before 5 s
    // The total is now 5.1 s, just past the first distance check.
    rig.world.run(0.2);
    const bool shown[7] = {true, true, true /* exactly 450: as it was */, false, false, true, true};
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(s.p[k]->activeSelf(), shown[k]) << k;
    EXPECT_FLOAT_EQ(s.Distance[4], 2000);
}
