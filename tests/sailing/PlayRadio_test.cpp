/*
 * Plays the radio through its turns on a simulated clock, with scripted draws and a local HTTP
 * server, and checks what sounds, what is shown and which requests went out. A song turn is driven
 * in a fixed order: script the draws, hold the answers, run game time until the request is out,
 * release, then call settle() so that the answer lands without the game clock moving. Game time
 * and the server's real time are separate, so a test has to advance one and wait for the other. A
 * new RadioRig per scene keeps request counts and leftover draws apart.
 */
#include "sailing/sea/PlayRadio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sailing/sea/seaKit.h"
#include "support/LoopbackHttpServer.h"
#include "support/gameRig.h"
#include "support/mpegFixture.h"

using game::PlayRadio;
using platform::AudioSource;
using testrig::kFrame;
using testsupport::LoopbackHttpServer;

namespace {

// The defaults decode as they stand. The failure cases change one argument at a time, so the
// status or the type alone causes the refusal.
LoopbackHttpServer::Response song(int frames = 20, std::string type = "audio/mpeg", int status = 200) {
    LoopbackHttpServer::Response r;
    r.status = status;
    r.body = testrig::silentMpeg(frames);
    r.headers = {{"Content-Type", std::move(type)}};
    return r;
}

struct RadioRig : testrig::Rig {
    LoopbackHttpServer server;
    PlayRadio* radio = nullptr;
    AudioSource* source = nullptr;

    // With jingles at 0 each turn is a song turn, so a request goes out after the first 3 s. The
    // network state is set before any frame runs, so the radio meets it from its start.
    explicit RadioRig(bool online = true, int jingles = 1) {
        world.network.online = online;
        auto& button = world.createObject("radiobutton");
        source = &button.add<AudioSource>();
        button.add<platform::Image>();
        auto& o = world.createObject("radio");
        radio = &o.add<PlayRadio>();
        radio->radiobutton = &button;
        for (int k = 0; k < jingles; ++k) radio->jingles.push_back(testrig::clip("jingle" + std::to_string(k), 2.0));
        radio->noconection = &testrig::hidden(world, "noconection");
        radio->songtitle = &world.createObject("songtitle");
        radio->songtext = &world.createObject("songtext").add<platform::Text>();
        radio->musicServer = server.url("/");
        radio->fetchTimeoutSeconds = 5.0;  // a loaded machine still answers in time; the timeout case sets its own
    }
    // Frames without game time until the song request in flight is answered (bounded).
    void settle() {
        // The limit is on the real clock because frame(0) adds no game time. Its 10 s leave room
        // for the 5 s fetch timeout to end a request by itself.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        world.frame(0);
        while (radio->delay == 1 && std::chrono::steady_clock::now() < end) {
            world.frame(0);
            std::this_thread::yield();
        }
        // A failed ASSERT leaves settle() only; the calling test carries on with its own checks.
        ASSERT_EQ(radio->delay, 0);
    }
    std::string caption() const { return radio->songtext->text; }
    platform::Color radiobuttonColor() const { return radio->radiobutton->get<platform::Image>()->color; }
};

}  // namespace

TEST(PlayRadio, DrawTableAndRemaps) {
    struct Case {
        int d, lo, hi;
    };
    // The upper end is exclusive when a number is drawn: d 1 gives 1 to 24.
    for (Case c : {Case{1, 1, 25}, Case{2, 34, 65}, Case{3, 20, 40}, Case{4, 10, 25}, Case{5, 40, 50}, Case{6, 1, 10},
                   Case{7, 10, 24}, Case{8, 50, 65}, Case{9, 35, 45}}) {
        game::SongRange r;
        ASSERT_TRUE(game::songRangeFor(c.d, r)) << c.d;
        EXPECT_EQ(r.lo, c.lo) << c.d;
        EXPECT_EQ(r.hi, c.hi) << c.d;
    }
    game::SongRange r;
    // 0 and 10 lie just outside the table. A draw without a range leaves the song number as it
    // was, which the repeat test below uses.
    EXPECT_FALSE(game::songRangeFor(0, r));
    EXPECT_FALSE(game::songRangeFor(10, r));
    // The mapping is applied once and not chained: 64 plays file 2, although number 2 itself plays
    // file 17.
    EXPECT_EQ(game::songFileFor(2), 17);
    EXPECT_EQ(game::songFileFor(33), 17);
    EXPECT_EQ(game::songFileFor(64), 2);
    EXPECT_EQ(game::songFileFor(17), 17);
    EXPECT_EQ(game::songUrl("http://h/", 9), "http://h/muzica/9.mp3");
    PlayRadio p;
    // Captions go by the drawn number, not by the file: 64 plays file 2 but has its own caption. A
    // number without one, such as 99, shows the station name.
    EXPECT_EQ(p.captionFor(33), p.captionFor(17));
    EXPECT_NE(p.captionFor(64), p.captionFor(2));
    EXPECT_EQ(p.captionFor(99), PlayRadio::kStation);
}

TEST(PlayRadio, JingleThenSongFromTheServerWithItsCaption) {
    RadioRig rig;
    // 40 frames instead of the default 20, so the length check below shows that the clip came from
    // this body.
    rig.server.respond("/muzica/7.mp3", song(40));
    rig.world.frame(kFrame);
    EXPECT_FLOAT_EQ(rig.source->volume, PlayRadio::kStartVolume);
    EXPECT_EQ(rig.caption(), PlayRadio::kStation);
    // One frame plus 2.9 s stays just short of the first turn at 3 s; the next 0.2 s pass it.
    rig.world.run(2.9);
    EXPECT_FALSE(rig.source->isPlaying());
    rig.world.run(0.2);
    ASSERT_TRUE(rig.source->isPlaying());
    EXPECT_EQ(rig.source->clip->name, "jingle0");
    rig.radio->draws.scriptInts({6, 7});  // d 6: [1, 10) -> 7
    // Holding the answers keeps the request in flight, so delay can be seen at 1. A local answer
    // could otherwise arrive within the same run.
    rig.server.holdAnswers();
    rig.world.run(3.0);  // the jingle has ended: a song turn
    EXPECT_EQ(rig.radio->delay, 1);
    EXPECT_EQ(rig.radio->lastsong, 7);
    rig.server.releaseAnswers();
    rig.settle();
    EXPECT_EQ(rig.server.requests("/muzica/7.mp3"), 1u);
    ASSERT_TRUE(rig.source->isPlaying());
    EXPECT_EQ(rig.source->clip->name, "7.mp3");
    EXPECT_NEAR(rig.source->clip->length, testrig::mpegSeconds(40), 0.1);
    EXPECT_EQ(rig.caption(), rig.radio->captionFor(7));
    EXPECT_EQ(rig.radio->jormusic, 0);  // a jingle next
}

TEST(PlayRadio, RemappedNumbersFetchTheirFileAndKeepTheDrawnNumberAsLast) {
    struct Case {
        int drawn, file;
    };
    for (Case c : {Case{33, 17}, Case{64, 2}}) {
        RadioRig rig(true, 0);  // songs only
        rig.server.respond("/muzica/" + std::to_string(c.file) + ".mp3", song());
        rig.radio->draws.scriptInts({c.drawn == 33 ? 3 : 2, c.drawn});  // d 3: [20, 40); d 2: [34, 65)
        rig.world.run(3.1);
        rig.settle();
        EXPECT_EQ(rig.server.requests("/muzica/" + std::to_string(c.file) + ".mp3"), 1u) << c.drawn;
        EXPECT_EQ(rig.radio->songid, c.file);
        EXPECT_EQ(rig.radio->lastsong, c.drawn);
        // Case 64 is the one that tells drawn number and file apart here, since 33 and 17 share a
        // caption.
        EXPECT_EQ(rig.caption(), rig.radio->captionFor(c.drawn));
    }
}

TEST(PlayRadio, TheSameNumberNeverStartsTwiceInARow) {
    RadioRig rig(true, 0);
    rig.server.respond("/muzica/8.mp3", song());
    rig.radio->songid = 7;
    rig.radio->lastsong = 7;
    // Draw 0 has no range, so songid stays 7 and equals lastsong; 6 and 7 give 7 again; 6 and 8
    // give a number that may start. A single request shows that the rejected numbers never reached
    // the server.
    rig.radio->draws.scriptInts({0, 6, 7, 6, 8});  // keep 7, then 7 again, then 8
    rig.world.run(3.1);
    rig.settle();
    EXPECT_EQ(rig.server.requests(), 1u);
    EXPECT_EQ(rig.server.requests("/muzica/8.mp3"), 1u);
}

TEST(PlayRadio, EveryFailureLeavesTheRadioIdleAndTheNextTurnAJingle) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Response response;
        bool hang;
    };
    // The rows fail at different stages: status, type, decoding, time. The body of z's has a good
    // status and type, so decoding has to refuse it.
    std::vector<Case> cases{{"not found", song(20, "audio/mpeg", 404), false},
                            {"server error", song(20, "audio/mpeg", 500), false},
                            {"wrong type", song(20, "text/html"), false},
                            {"bad decode", {200, std::string(4000, 'z'), {{"Content-Type", "audio/mpeg"}}}, false},
                            {"timeout", {}, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadioRig rig;
        if (c.hang) {
            rig.server.hang("/muzica/5.mp3");
            // Shortened so that the hanging request gives up well before the limit in settle().
            rig.radio->fetchTimeoutSeconds = 0.5;
        } else {
            rig.server.respond("/muzica/5.mp3", c.response);
        }
        rig.radio->draws.scriptInts({0, 6, 5});  // the first jingle, then song 5
        rig.server.holdAnswers();
        rig.world.run(3.1);
        rig.world.run(3.0);  // the jingle (2 s) is over: song turn
        EXPECT_EQ(rig.radio->delay, 1);
        rig.server.releaseAnswers();
        rig.settle();
        EXPECT_EQ(rig.server.requests("/muzica/5.mp3"), 1u);
        EXPECT_FALSE(rig.source->isPlaying());
        // A failed fetch must leave the jingle's clip in place, as well as the station caption.
        EXPECT_EQ(rig.source->clip->name, "jingle0");
        EXPECT_EQ(rig.caption(), PlayRadio::kStation);
        bool logged = false;
        for (auto& l : rig.world.log.take()) logged = logged || l.text.find("radio: song 5 not played") == 0;
        EXPECT_TRUE(logged);
        rig.radio->draws.scriptInts({0});
        rig.world.run(3.0);
        EXPECT_TRUE(rig.source->isPlaying());  // back to a jingle, not stuck
        EXPECT_EQ(rig.radio->delay, 0);
    }
}

TEST(PlayRadio, ASongArrivingWhileOffIsKeptAndPlaysWhenSwitchedOn) {
    RadioRig rig(true, 0);
    rig.server.respond("/muzica/3.mp3", song());
    rig.radio->draws.scriptInts({6, 3});
    rig.server.holdAnswers();
    rig.world.run(3.1);
    rig.radio->SwitchRadio();  // off while the song is on its way
    rig.server.releaseAnswers();
    EXPECT_EQ(rig.radio->radioactive, 0);
    EXPECT_FALSE(rig.radio->songtitle->activeSelf());
    EXPECT_EQ(rig.radiobuttonColor(), game::sea::kWhite);
    rig.settle();
    EXPECT_FALSE(rig.source->isPlaying());
    // The clip is stored although the radio is off, which lets the later switch play it without a
    // second request.
    ASSERT_TRUE(rig.source->clip);
    EXPECT_EQ(rig.source->clip->name, "3.mp3");
    rig.world.run(6.0);
    EXPECT_EQ(rig.server.requests(), 1u);  // nothing new starts while off
    rig.radio->SwitchRadio();
    // No frame runs after the switch, so SwitchRadio() itself has to start the source.
    EXPECT_TRUE(rig.source->isPlaying());
    EXPECT_EQ(rig.source->clip->name, "3.mp3");
}

TEST(PlayRadio, OfflineShowsTheSignAndTheRadioComesBackWithTheNetwork) {
    RadioRig rig(false);
    // A 2 s jingle would end by itself before the last check. At 30 s it is still running when the
    // network drops, so the silence there comes from the pause.
    rig.radio->jingles[0]->length = 30;
    rig.world.run(0.2);
    EXPECT_TRUE(rig.radio->noconection->activeSelf());
    EXPECT_FALSE(rig.radio->radiobutton->activeSelf());
    EXPECT_FALSE(rig.radio->songtitle->activeSelf());
    rig.world.run(6.0);
    EXPECT_TRUE(rig.source->history().empty() || !rig.source->isPlaying());
    rig.world.network.online = true;
    rig.world.run(3.0);
    EXPECT_FALSE(rig.radio->noconection->activeSelf());
    EXPECT_TRUE(rig.radio->radiobutton->activeSelf());
    EXPECT_EQ(rig.radio->conexiune, 1);
    rig.world.run(3.0);
    EXPECT_TRUE(rig.source->isPlaying());
    rig.world.network.online = false;
    rig.world.run(3.2);
    EXPECT_FALSE(rig.source->isPlaying());
    EXPECT_TRUE(rig.source->isPaused());
    EXPECT_TRUE(rig.radio->noconection->activeSelf());
}
