// The sea around the boat through the console: maps, minimap, cameras, the pause menu and both
// ways back to port, the clock into the night, the radio against a local server, the
// background boats' rounds.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/ports.h"
#include "platform/sim/navigation.h"
#include "platform/sim/physics.h"
#include "platform/core/world.h"
#include "sailing/cameras/CameraCMove.h"
#include "sailing/cameras/CameraMovee1.h"
#include "sailing/sea/PlayRadio.h"
#include "sailing/sea/SetLightIntensity.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "scenes/ocean.h"
#include "support/LoopbackHttpServer.h"
#include "support/sceneRig.h"
#include "support/mpegFixture.h"

namespace {

using platform::Object;

struct Sea : testrig::SceneRig {
    testsupport::LoopbackHttpServer server;
    Sea() {
        // Set before open() loads a scene, so that the radio asks the loopback server for its
        // songs.
        scenes::config().musicServer = server.url("/");
        for (int n = 1; n <= 64; ++n) {
            testsupport::LoopbackHttpServer::Response r;
            r.body = testrig::silentMpeg(200);  // about 5 s
            r.headers = {{"Content-Type", "audio/mpeg"}};
            server.respond("/muzica/" + std::to_string(n) + ".mp3", r);
        }
    }
    // Sails boat 3 from the dock and clears the way for a test: the job board is closed, and the
    // boat leaves its berth if portInfo knows the dock. The last two frames let the scene take in
    // the change.
    void open(int dock) {
        world.store.setInt("language", 1);
        sailFrom(3, dock);
        (*this)("wait 0.5");
        closeJobBoard();
        if (game::portInfo(dock)) clearOfBerth(dock);
        (*this)("frames 2");
    }
    template <class C>
    C& component(const std::string& name) {
        Object* o = world.findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get<C>();
    }
    // Frames without game time until the radio's fetch in flight is answered (bounded).
    void settleRadio() {
        // A delay of 1 marks a request in flight. The server answers in real time, so the limit
        // uses the steady clock, while frames of length 0 pick the answer up without moving game
        // time on.
        auto& r = component<game::PlayRadio>("PlayRadio");
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (r.delay == 1 && std::chrono::steady_clock::now() < end) {
            world.frame(0);
            std::this_thread::yield();
        }
        ASSERT_EQ(r.delay, 0) << "the song request was never answered";
    }
    std::string text(const std::string& path) {
        Object* o = world.findAny(path);
        // A missing object and one without a Text both give the same placeholder, so a comparison
        // fails with a readable value instead of a crash.
        return o && o->get<platform::Text>() ? o->get<platform::Text>()->text : "<none>";
    }
};

}  // namespace

TEST(Sea, MapsMinimapAndCameras) {
    Sea s;
    s.open(2);
    s("press MapManager.ShowMap");
    EXPECT_EQ(s("timescale"), "0\n");
    EXPECT_TRUE(s.world.findAny("Menus/bigmap")->activeSelf());
    s("press MapManager.HideMap");
    EXPECT_EQ(s("timescale"), "1\n");

    auto* mini = s.world.findAny("minimap")->get<platform::Camera>();
    // The minimap starts at level 2, the camera's starting 500; every press changes what it shows.
    EXPECT_EQ(mini->orthographicSize, 500);
    // The sizes in order are 300, 500 and 800: one step in from 500, then two out through 500 to
    // 800.
    s("press minimap.ZoomIn");
    EXPECT_EQ(mini->orthographicSize, 300);
    s("press minimap.ZoomOut");
    s("press minimap.ZoomOut");
    EXPECT_EQ(mini->orthographicSize, 800);

    EXPECT_TRUE(s.world.find("cam1"));
    // find passes over objects that are switched off, whereas findAny returns them too; that is
    // how this tells which camera is on.
    EXPECT_FALSE(s.world.find("cam2"));
    s("press ChangeCamera.ChangeCam");
    EXPECT_FALSE(s.world.find("cam1"));
    EXPECT_TRUE(s.world.find("cam2"));
    // Camera 5's views are stepped from the HUD while it is the camera on, and only then.
    EXPECT_EQ(s("buttons").find("CameraCMove.ChangeCam"), std::string::npos);
    // cam2 is on here, so three presses reach cam5. With the one before and the three after, seven
    // presses make the full round back to cam1.
    for (int k = 0; k < 3; ++k) s("press ChangeCamera.ChangeCam");
    ASSERT_TRUE(s.world.find("cam5"));
    s("press CameraCMove.ChangeCam");
    EXPECT_EQ(s.component<game::CameraCMove>("cam5").camid, 1);
    s("press ChangeCamera.ChangeCam");
    EXPECT_EQ(s("buttons").find("CameraCMove.ChangeCam"), std::string::npos);
    for (int k = 0; k < 2; ++k) s("press ChangeCamera.ChangeCam");
    EXPECT_TRUE(s.world.find("cam1"));
    EXPECT_EQ(s.text("Canvas/camerabutton"), "1");

    auto& orbit = s.component<game::CameraMovee1>("cam1");
    s("wait 0.5");
    const float x = orbit.x, d = orbit.distance;
    s("drag 600 300 20 0");
    EXPECT_GT(orbit.x, x);
    s("pinch 600 300 200");
    EXPECT_GT(orbit.distance, d);

    s("press ChangerCamera.ChangeCamera");
    EXPECT_EQ(s.text("Canvas/deckcamera"), "2");
    EXPECT_TRUE(s.world.find("b3/v3/deck2"));
}

TEST(Sea, TheResetButtonAsksBeforeItReloadsTheScene) {
    Sea s;
    s.open(1);
    // Opening the sea has already counted as a load, so the test compares with this number instead
    // of zero.
    const uint64_t loads = s.world.scenes.switches();
    EXPECT_EQ(s.console.execute("press GUIHandler.ResetScene"), app::Console::Result::Error)
        << "the reload is on the question, not on the HUD";
    s("press GUIHandler.AskResetScene");
    s("frames 1");
    EXPECT_EQ(s.world.scenes.switches(), loads) << "a stray click loses nothing";
    s("press GUIHandler.CancelResetScene");
    s("frames 2");
    EXPECT_EQ(s.world.scenes.switches(), loads);
    EXPECT_EQ(s.console.execute("press GUIHandler.CancelResetScene"), app::Console::Result::Error)
        << "the question is closed";
    s("press GUIHandler.AskResetScene");
    // The question was asked twice but confirmed once, so the count rises by exactly one.
    s("press GUIHandler.ResetScene");
    s("frames 2");
    EXPECT_EQ(s.world.scenes.switches(), loads + 1);
    EXPECT_EQ(s("scene"), "Ocean1\n");
}

TEST(Sea, PauseSettingsResumeAndBothWaysToPort) {
    Sea s;
    s.open(4);
    s("set int graphictype 0");
    s("press PauseButton.Pause1");
    s("wait 1.2");
    EXPECT_EQ(s("timescale"), "0\n");
    s("press PauseButton.RightGraphic");
    EXPECT_EQ(s("get graphictype"), "graphictype = 1\n");
    EXPECT_EQ(s.text("Menus/panelpause/graphtext"), "high");
    // A stored 1 means muted: the title's sound buttons turn the volume to 0 along with it.
    s("press PauseButton.SoundOn");
    EXPECT_EQ(s("get sounds"), "sounds = 1\n");
    s("press PauseButton.SoundOff");
    s("press PauseButton.ResumePlay");
    EXPECT_EQ(s("timescale"), "1\n");
    s("wait 1");
    EXPECT_FALSE(s.world.findAny("Menus/panelpause")->activeSelf());

    // The hour set here must survive the way to port, where ora is read back as 20.
    s("clock 20 15");
    s("press PauseButton.Pause1");
    s("press PauseButton.Confirm");  // no trip: straight to port, even within the first second
    s("wait 2");
    EXPECT_EQ(s("scene"), "MainMenu2\n");
    EXPECT_EQ(s("timescale"), "1\n");
    EXPECT_EQ(s("get ora"), "ora = 20\n");

    s.open(4);
    s("set int cursa 9");  // with a trip: through the warning
    s("press PauseButton.Pause1");
    s("wait 1.2");
    s("press PauseButton.Confirm");
    EXPECT_TRUE(s.world.findAny("Menus/confirmpanel")->activeSelf());
    // Backing out and asking again shows that the cancel leaves the menu usable. Pause then
    // accepts the warning and goes to port, with cursa still 9 and paused at 1.
    s("press PauseButton.CancelConfirm");
    s("press PauseButton.Confirm");
    s("press PauseButton.Pause");
    s("frames 2");
    EXPECT_EQ(s("scene"), "MainMenu2\n");
    EXPECT_EQ(s("get cursa"), "cursa = 9\n");
    EXPECT_EQ(s("get paused"), "paused = 1\n");
}

TEST(Sea, TheClockRunsIntoTheNightAndTheLightsComeOn) {
    Sea s;
    s.open(6);
    // A second of waiting moves the clock on by a minute, so 18:58 reaches 19:00 in two.
    s("clock 18 58");
    s("wait 2");
    EXPECT_EQ(s.text("Canvas/HudTime"), "19:00");
    auto& beacon = s.component<game::SetLightIntensity>("Rio De Janeiro/beacon");
    auto* light = beacon.object().get<platform::Light>();
    s("wait 2");
    EXPECT_TRUE(light->enabled());  // night, the boat at the port
    s("clock 9 0");
    s("wait 2");
    EXPECT_FALSE(light->enabled());
    EXPECT_NE(s.text("Canvas/HudTemperature").find("°c"), std::string::npos);
}

TEST(Sea, RadioPlaysASongAndOutlivesItsServer) {
    auto sea = std::make_unique<Sea>();
    Sea& s = *sea;
    s.open(8);
    auto& radio = s.component<game::PlayRadio>("PlayRadio");
    auto* source = radio.sursa;
    ASSERT_NE(source, nullptr);
    s("wait 3.2");
    ASSERT_TRUE(source->isPlaying());  // a jingle
    bool song = false;
    // Jingles and songs share one source and are told apart by the clip's name, as a song's holds
    // .mp3. A song need not come first, so up to ten turns are allowed, with settleRadio in each
    // so that a slow download is not mistaken for silence.
    for (int k = 0; k < 10 && !song; ++k) {
        s("wait 3");
        s.settleRadio();
        song = source->isPlaying() && source->clip->name.find(".mp3") != std::string::npos;
    }
    ASSERT_TRUE(song);
    EXPECT_EQ(s.text("Canvas/songtitle/songtext"), radio.numemelodie);
    // From here the same paths answer 503. Twelve turns of 3 s outlast the song of about 5 s that
    // may still be playing, so the radio has to ask again.
    for (int n = 1; n <= 64; ++n) s.server.respond("/muzica/" + std::to_string(n) + ".mp3", 503, "down");
    const size_t before = s.server.requests();
    for (int k = 0; k < 12; ++k) {
        s("wait 3");
        s.settleRadio();
    }
    EXPECT_GT(s.server.requests(), before);  // it kept asking
    // A failed answer must clear the in-flight mark too, or the radio would stay waiting.
    EXPECT_EQ(radio.delay, 0);
    // With no song to be had a jingle must fill in; it may fall between two looks, so up to four
    // are taken.
    bool jingle = false;
    for (int k = 0; k < 4 && !jingle; ++k) {
        s("wait 3");
        jingle = source->isPlaying() && source->clip->name.find("jingle") == 0;
    }
    EXPECT_TRUE(jingle);
    s("net off");
    s("wait 3.3");
    EXPECT_TRUE(s.world.findAny("Canvas/noconection")->activeSelf());
    EXPECT_FALSE(source->isPlaying());
}

TEST(Sea, BackgroundBoatsSailTheirRoundsOverWater) {
    Sea s;
    s.open(10);
    std::vector<Object*> boats = s.world.findAllWithTag("boats");
    ASSERT_FALSE(boats.empty());
    // One boat's agent supplies the mesh for the checks on all of them below.
    auto* agent = boats[0]->get<platform::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->mesh);
    // The land as built is the land the hub has the water's mesh made for: one build per run.
    EXPECT_EQ(agent->mesh, scenes::seaNavigation());
    const platform::Vec3 start = boats[0]->transform.position();
    s("wait 60");
    EXPECT_GT(platform::Vec3::distance(start, boats[0]->transform.position()), 100);
    // Four more minutes in half-minute steps; positions are sampled at the end of each step, not
    // along the way.
    for (int k = 0; k < 8; ++k) {
        s("wait 30");
        for (Object* b : boats) EXPECT_TRUE(agent->mesh->walkable(b->transform.position())) << b->name();
    }
    EXPECT_EQ(s("get vapor"), "vapor = 3\n");
}

