/*
 * Checks the pause menu at sea, the saving and restoring of the game clock, and the clock,
 * temperature and icon of the weather display. The menu tests load a sea scene and an empty hub,
 * press buttons as method calls and let time run between presses, because opening, closing and
 * leaving finish some time after the press. What they compare is the end state: the active scene,
 * the time scale, the stored keys and the radio's volume. The clock and weather tests need no
 * scene: they set the hour by hand and run single frames.
 */
#include "sailing/sea/PauseButton.h"

#include <gtest/gtest.h>

#include "sailing/sea/LastTime.h"
#include "sailing/sea/WeatherHud.h"
#include "support/gameRig.h"

using game::PauseButton;
using platform::AudioSource;
using platform::Object;
using testrig::kFrame;

namespace {

// The sea with its pause menu, and a hub to leave for at build position 2.
struct PauseRig : testrig::Rig {
    PauseRig() {
        world.scenes.add(2, "MainMenu2", [](platform::World&) {});
        world.scenes.add(3, "Ocean1", [this](platform::World& w) { build(w); });
        world.scenes.loadScene("Ocean1");
        world.frame(kFrame);
    }
    void build(platform::World& w) {
        auto& radio = w.createObject("radiobutton");
        // 0.32 differs from both volumes the menu sets, 0 while open and 0.6 after a resume, so an
        // untouched radio can be recognised.
        radio.add<AudioSource>().volume = 0.32f;
        auto& o = w.createObject("pause");
        o.add<AudioSource>();
        auto& p = o.add<PauseButton>();
        p.radiomusic = &radio;
        p.click = testrig::shortClip("click");
        p.music = testrig::clip("music");
        p.music1 = testrig::clip("music1");
        p.panelpause = &testrig::hidden(w, "panelpause");
        p.panelpause->add<platform::Animator>();
        p.confirmpanel = &testrig::hidden(w, "confirmpanel");
        p.panel = &testrig::hidden(w, "loading");
        // The five tips share one name, so they can be told apart only through the menu's own
        // pointers.
        for (Object** t : {&p.panel1, &p.panel2, &p.panel3, &p.panel4, &p.panel5}) *t = &testrig::hidden(w, "tip");
        p.rudder = &testrig::hidden(w, "rudder");
        p.soundon = &w.createObject("soundon");
        p.soundoff = &w.createObject("soundoff");
        p.graphtext = &w.createObject("graphtext").add<platform::Text>();
        p.restext = &w.createObject("restext").add<platform::Text>();
    }
    // Looks the menu up afresh on each call and returns null once the hub has replaced the sea. A
    // pointer kept across that change would dangle.
    PauseButton* menu() const {
        Object* o = world.findAny("pause");
        return o ? o->get<PauseButton>() : nullptr;
    }
    float radioVolume() const { return world.findAny("radiobutton")->get<AudioSource>()->volume; }
    // Presses a button of the menu by its method; nothing once the sea is gone.
    void press(void (PauseButton::*m)()) {
        if (PauseButton* p = menu()) (p->*m)();
    }
};

}  // namespace

// Every way through the menu ends either playing unfrozen or in the hub, never frozen without a
// menu or stuck behind the loading screen.
TEST(PauseButton, EveryPathEndsPlayingOrInTheHub) {
    using P = PauseButton;
    struct Step {
        void (P::*press)();
        double after;  // seconds run after the press
    };
    // One way through the menu and the state it must end in. The field trip stores a destination,
    // which makes Confirm raise a warning instead of leaving. The field pausedKey is the stored
    // key, not the menu's own paused member: with the menu open the key is 0 and the member is 1.
    // The steps must not be empty, since the loop reads the first one.
    struct Case {
        const char* name;
        bool trip;
        std::vector<Step> steps;
        const char* scene;
        double timeScale;
        bool menuShown;
        int pausedKey;
        bool playtime;
    };
    // Many rows press again while the last action is still under way. Resuming 0.4 s after opening
    // and then running 2 s would expose a freeze that arrives late. Reopening 0.3 s after a resume
    // would expose a closing that hides the new menu. The pause button pressed 0.5 s into leaving
    // must not stop the trip to the hub. On a trip, a second Confirm only keeps the warning up,
    // and it is Pause that leaves.
    const Case cases[] = {
        {"open", false, {{&P::Pause1, 1.2}}, "Ocean1", 0, true, 0, false},
        {"open twice", false, {{&P::Pause1, 0.5}, {&P::Pause1, 1.0}}, "Ocean1", 0, true, 0, false},
        {"resume", false, {{&P::Pause1, 1.2}, {&P::ResumePlay, 1.0}}, "Ocean1", 1, false, 0, false},
        {"resume within the first second", false, {{&P::Pause1, 0.4}, {&P::ResumePlay, 2.0}}, "Ocean1", 1, false, 0, false},
        {"resume then reopen within 0.7 s", false, {{&P::Pause1, 1.2}, {&P::ResumePlay, 0.3}, {&P::Pause1, 1.5}},
         "Ocean1", 0, true, 0, false},
        {"resume while closed", false, {{&P::ResumePlay, 1.0}}, "Ocean1", 1, false, 0, false},
        {"go to port within the first second", false, {{&P::Pause1, 0.3}, {&P::Confirm, 2.0}}, "MainMenu2", 1, false, 1, true},
        {"go to port", false, {{&P::Pause1, 1.2}, {&P::Confirm, 2.0}}, "MainMenu2", 1, false, 1, true},
        {"go to port, then the pause button", false, {{&P::Pause1, 1.2}, {&P::Confirm, 0.5}, {&P::Pause1, 2.0}},
         "MainMenu2", 1, false, 1, true},
        {"trip: warning", true, {{&P::Pause1, 1.2}, {&P::Confirm, 1.0}, {&P::Confirm, 1.0}}, "Ocean1", 0, true, 0, false},
        {"trip: leave", true, {{&P::Pause1, 1.2}, {&P::Confirm, 0.5}, {&P::Pause, 0.1}}, "MainMenu2", 1, false, 1, true},
        {"trip: leave within the first second", true, {{&P::Pause1, 0.2}, {&P::Confirm, 0.1}, {&P::Pause, 2.0}},
         "MainMenu2", 1, false, 1, true},
        {"trip: stay, resume", true, {{&P::Pause1, 1.2}, {&P::Confirm, 0.5}, {&P::CancelConfirm, 0.5}, {&P::ResumePlay, 1}},
         "Ocean1", 1, false, 0, false},
        {"trip: resume past the warning", true, {{&P::Pause1, 1.2}, {&P::Confirm, 0.5}, {&P::ResumePlay, 1.0}},
         "Ocean1", 1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PauseRig rig;
        rig.world.time.timeScale = 1;
        rig.set(game::keys::cursa, c.trip ? 4 : 0);
        // Two seconds of play are more than the 1.5 checked below. The rows that stay at sea
        // expect the stored time to remain under that, so the play time is written on leaving and
        // not during play.
        rig.world.run(2.0);  // some play before the menu
        for (const Step& s : c.steps) {
            rig.press(s.press);
            rig.world.run(s.after);
        }
        EXPECT_EQ(rig.world.scenes.activeName(), c.scene);
        EXPECT_EQ(rig.world.time.timeScale, c.timeScale);
        EXPECT_EQ(rig.get(game::keys::paused), c.pausedKey);
        EXPECT_EQ(game::keys::get(rig.world.store, game::keys::playtime) > 1.5f, c.playtime);
        // The menu's own state can be checked only while the sea is loaded. For the rows that end
        // in the hub the lookup gives null, and the scene name and the keys have to be enough.
        if (PauseButton* p = rig.menu()) {
            EXPECT_EQ(p->panelpause->activeSelf(), c.menuShown);
            EXPECT_EQ(p->paused, c.menuShown ? 1 : 0);
            const bool opened = c.steps.front().press == &P::Pause1;
            // Three outcomes: silent while the menu is up, 0.6 after an opened menu was resumed,
            // and the original 0.32 when resume was pressed with the menu never opened.
            EXPECT_FLOAT_EQ(rig.radioVolume(), c.menuShown ? 0.0f : opened ? 0.6f : 0.32f);
            // The warning must not outlive the menu, so resuming straight past it has to hide it
            // too.
            EXPECT_EQ(p->confirmpanel->activeSelf(), c.trip && c.menuShown);
        }
    }
}

TEST(PauseButton, LeavingSavesTheClockAndShowsTheLoadingScreen) {
    PauseRig rig;
    rig.world.weather.setTime(21, 7);
    rig.press(&PauseButton::Pause1);
    rig.world.run(1.2);
    // Scripts the next random draw. The tips are counted from 0, so a draw of 4 shows the fifth
    // one, panel5.
    rig.world.random.scriptInts({4});
    rig.press(&PauseButton::Confirm);
    // This reference is good only while the sea is loaded. Its last use comes 0.25 s after the
    // press, before the hub takes over.
    PauseButton& p = *rig.menu();
    EXPECT_EQ(rig.get(game::keys::ora), 21);
    EXPECT_EQ(rig.get(game::keys::minute), 7);
    EXPECT_FLOAT_EQ(rig.radioVolume(), 0);
    EXPECT_TRUE(p.panel->activeSelf());
    EXPECT_TRUE(p.panel5->activeSelf());
    EXPECT_TRUE(testrig::played(*p.source, "oneshot music"));
    EXPECT_FALSE(p.rudder->activeSelf());
    rig.world.run(0.25);
    EXPECT_TRUE(p.rudder->activeSelf());
    EXPECT_EQ(rig.world.scenes.activeName(), "Ocean1");  // the hub comes after 1.5 s
    // 0.25 s and 1.5 s make 1.75 s since the press, just past the 1.5 s delay.
    rig.world.run(1.5);
    EXPECT_EQ(rig.world.scenes.activeName(), "MainMenu2");
}

TEST(PauseButton, SettingsRowsCycleAndApply) {
    PauseRig rig;
    PauseButton& p = *rig.menu();
    rig.set(game::keys::sounds, 1);
    rig.set(game::keys::graphictype, 0);
    rig.set(game::keys::resolutiontype, 1);
    // No frame is run after this call, so the labels and the sound buttons must be filled in by
    // Pause1 itself.
    p.Pause1();
    EXPECT_TRUE(p.soundoff->activeSelf());
    EXPECT_FALSE(p.soundon->activeSelf());
    EXPECT_EQ(p.graphtext->text, "medium");
    EXPECT_EQ(p.restext->text, "high");

    // The key counts the other way round from what the method names suggest: 1 is muted. SoundOff
    // belongs to the button shown while muted, so it stores 0 and brings the volume to 1, and
    // SoundOn stores 1 and mutes.
    p.SoundOff();
    EXPECT_EQ(rig.get(game::keys::sounds), 0);
    EXPECT_EQ(rig.world.audio.volume, 1);
    p.SoundOn();
    EXPECT_EQ(rig.get(game::keys::sounds), 1);
    EXPECT_EQ(rig.world.audio.volume, 0);

    // The stored types run 0 medium, 1 high, 2 low, not in order of quality. Left from 0 wraps to
    // 2, which is low and sets quality level 0. Right from 2 wraps to 0, which is medium and sets
    // level 1.
    p.LeftGraphic();
    EXPECT_EQ(rig.get(game::keys::graphictype), 2);
    EXPECT_EQ(p.graphtext->text, "low");
    EXPECT_EQ(rig.world.quality.level(), 0);
    p.RightGraphic();
    EXPECT_EQ(p.graphtext->text, "medium");
    EXPECT_EQ(rig.world.quality.level(), 1);

    p.RightResolution();  // 1 -> 2
    EXPECT_EQ(p.restext->text, "low");
    EXPECT_EQ(rig.world.screen.width, 800);
    rig.set(game::keys::resolutiontype, 0);
    // Left from 0 wraps to 2 as well, but this arrow writes "Low" with a capital where the right
    // arrow writes "low". The two spellings are compared exactly.
    p.LeftResolution();  // 0 -> 2
    EXPECT_EQ(p.restext->text, "Low");

    rig.set(game::keys::graphictype, 7);
    p.RightGraphic();  // out of range: only the click
    // A stored value outside 0 to 2 is neither corrected nor wrapped, and the label keeps the text
    // of the last valid change.
    EXPECT_EQ(rig.get(game::keys::graphictype), 7);
    EXPECT_EQ(p.graphtext->text, "medium");

    // In Russian the levels are Russian words, the left arrow's capital included.
    rig.set(game::keys::language, 5);
    rig.set(game::keys::graphictype, 0);
    p.RightGraphic();
    EXPECT_EQ(p.graphtext->text, "высокое");
    rig.set(game::keys::resolutiontype, 0);
    p.LeftResolution();
    EXPECT_EQ(p.restext->text, "низкое");
    EXPECT_EQ(game::settingLabel(0, 6), "中");
    // A language without words of its own falls back to English, while a level that does not exist
    // gives no label at all.
    EXPECT_EQ(game::settingLabel(0, 9), "medium");
    EXPECT_EQ(game::settingLabel(3, 5), std::nullopt);
}

TEST(LastTime, RestoresAValidClockSavesItAndMovesTheMoon) {
    struct Case {
        int ora, minute, hour, min;
    };
    // Hour and minute are checked separately: 24:30 loses only its hour and becomes 0:30, while -1
    // and 60 both become 0. The row 23:59 shows that the upper ends are still accepted.
    for (Case c : {Case{7, 5, 7, 5}, Case{24, 30, 0, 30}, Case{-1, 60, 0, 0}, Case{23, 59, 23, 59}}) {
        testrig::Rig rig;
        rig.set(game::keys::ora, c.ora);
        rig.set(game::keys::minute, c.minute);
        rig.world.createObject("clock").add<game::LastTime>();
        rig.world.frame(kFrame);
        EXPECT_EQ(rig.world.weather.hour(), c.hour) << c.ora;
        EXPECT_EQ(rig.world.weather.minute(), c.min) << c.minute;
    }

    testrig::Rig rig;
    rig.set(game::keys::ora, 21);
    rig.set(game::keys::language, 6);
    auto& moon = rig.world.createObject("moon");
    auto& lt = rig.world.createObject("clock").add<game::LastTime>();
    lt.moon = &moon;
    lt.buy = &rig.world.createObject("buy").add<platform::Text>();
    lt.watchad = &rig.world.createObject("watchad").add<platform::Text>();
    rig.world.frame(kFrame);
    EXPECT_EQ(lt.buy->text, "15-买");
    EXPECT_TRUE(moon.activeSelf());  // a night start leaves the moon up
    rig.world.weather.setTime(8, 0);
    rig.world.frame(kFrame);
    EXPECT_FALSE(moon.activeSelf());
    // The moon's evening change lies between 18:30, when it is still hidden, and 18:46, when it is
    // up, so testing the hour alone would not do.
    rig.world.weather.setTime(18, 30);
    rig.world.frame(kFrame);
    EXPECT_FALSE(moon.activeSelf());
    rig.world.weather.setTime(18, 46);
    rig.world.frame(kFrame);
    EXPECT_TRUE(moon.activeSelf());
    // Nothing is pressed here: the clock stores itself while the game runs, and 5.1 s must be
    // enough for a save to happen.
    rig.world.run(5.1);
    EXPECT_EQ(rig.get(game::keys::ora), 18);
    EXPECT_EQ(rig.get(game::keys::minute), 46);
}

TEST(WeatherHud, ClockAndTemperatureTexts) {
    // The hour is written without a leading zero, the minute always with two digits.
    EXPECT_EQ(game::clockText(7, 5), "7:05");
    EXPECT_EQ(game::clockText(0, 0), "0:00");
    EXPECT_EQ(game::clockText(23, 59), "23:59");
    struct Case {
        int t;
        const char* shown;
    };
    // 100 / 3.38 = 29.59; 5 / 3.38 = 1.48; 1.69 is half a degree (away from zero); just under 0.
    for (Case c : {Case{100, "30°c"}, Case{5, "1°c"}, Case{0, "0°c"}, Case{-1, "0°c"}, Case{-2, "-1°c"},
                   Case{-5, "-1°c"}, Case{-6, "-2°c"}}) {
        // Below zero the rounding mirrors the positive side: -2 / 3.38 is -0.59 and shows -1, -5
        // gives -1.48 and also shows -1, and -6 gives -1.78 and shows -2. At -1 the result is
        // -0.30, which must read 0 without a minus sign.
        EXPECT_EQ(game::temperatureText(c.t), c.shown) << c.t;
    }
}

TEST(WeatherHud, DayIconAndOneNightIconPerNight) {
    testrig::Rig rig;
    auto moon = rig.world.resources.addTexture("mooncloud");
    auto& hud = rig.world.createObject("hud").add<game::WeatherHud>();
    hud.HudTime = &rig.world.createObject("time").add<platform::Text>();
    hud.HudTemperature = &rig.world.createObject("temp").add<platform::Text>();
    hud.HudWeatherIcon = &rig.world.createObject("icon").add<platform::RawImage>();
    rig.world.frame(kFrame);  // a new game: 0:00
    EXPECT_EQ(hud.HudTime->text, "0:00");
    EXPECT_EQ(hud.HudWeatherIcon->texture, moon);
    // Clearing the texture by hand is what makes a second write visible. If the icon were set on
    // every night frame, the moon would be back after the next one.
    hud.HudWeatherIcon->texture = nullptr;
    rig.world.frame(kFrame);
    EXPECT_EQ(hud.HudWeatherIcon->texture, nullptr);  // set once a night
    // 6 and 18 are the edges of the day seen here, since 19 already counts as night. These frames
    // also have to end the old night, or the moon would not be set again at 19.
    for (int h : {6, 12, 18}) {
        rig.world.weather.setTime(h, 0);
        rig.world.frame(kFrame);
        EXPECT_EQ(hud.HudWeatherIcon->texture, rig.world.weather.icon()) << h;
    }
    rig.world.weather.setTime(19, 0);
    rig.world.frame(kFrame);
    EXPECT_EQ(hud.HudWeatherIcon->texture, moon);
    // Only the unit is checked, because the number depends on the weather's own temperature.
    EXPECT_NE(hud.HudTemperature->text.find("°c"), std::string::npos);
}
