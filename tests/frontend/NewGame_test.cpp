/*
 * Follows a new game from the title's button through the confirmation and the port picker to the
 * hub scene, and checks the saved state at each stage. NewGameRig wires a MainMenu, a
 * SettingsControl and a NewGame picker together in one world, since pressing play in the picker
 * also locks the other two. The store is compared as a whole through snapshot and asSnapshot,
 * which turn it and the expected state into maps of the same form. The usual order of calls is
 * start, NewGame, ConfirmNewGame if a game is saved, a port, then PlayGame.
 */
#include "frontend/NewGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/keys.h"
#include "frontend/MainMenu.h"
#include "frontend/NGbutton.h"
#include "frontend/SettingsControl.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::hidden;
using testrig::played;
using testrig::shortClip;

// The saved state right after a new game, written out the way the game documents it.
std::vector<std::pair<std::string, int32_t>> documentedInitialState(int32_t dock, int32_t language) {
    // The sequence of the entries counts as much as their values, because one test compares this
    // list directly with initialState. The list has 6 + 14 + 6 + 14 + 14 + 3 = 57 entries.
    std::vector<std::pair<std::string, int32_t>> s{{"rewardtime", 180}, {"totalboats", 3},      {"dock", dock},
                                                   {"newgame", 1},      {"language", language}, {"boat1", 1}};
    // The number sits inside these names, so n = 1 gives "b1flagid", whereas the fuel and damage
    // keys below end in it.
    for (int n = 1; n <= 14; ++n) s.push_back({"b" + std::to_string(n) + "flagid", 1});
    s.insert(s.end(),
             {{"cash", 5000}, {"coins", 1}, {"level", 1}, {"xp", 0}, {"resolutiontype", 0}, {"graphictype", 1}});
    for (int n = 1; n <= 14; ++n) s.push_back({"fuel" + std::to_string(n), 100});
    for (int n = 1; n <= 14; ++n) s.push_back({"damage" + std::to_string(n), 100});
    s.insert(s.end(), {{"nextpay1", 900}, {"nextpay2", 1200}, {"nextpay3", 2100}});
    return s;
}

// Every key of the store with its value (ints; anything else shows as a marker).
std::map<std::string, std::string> snapshot(const Store& store) {
    // The stored type goes in front of each value, so an int 1 and a string "1" do not compare
    // equal. The map sorts by key, which makes the comparison independent of the order in which
    // the store returns its keys.
    std::map<std::string, std::string> m;
    for (auto& k : store.keys()) {
        const StoreValue* v = store.find(k);
        if (auto* i = std::get_if<int32_t>(v))
            m[k] = "int " + std::to_string(*i);
        else if (auto* f = std::get_if<float>(v))
            m[k] = "float " + std::to_string(*f);
        else
            m[k] = "string " + std::get<std::string>(*v);
    }
    return m;
}

std::map<std::string, std::string> asSnapshot(const std::vector<std::pair<std::string, int32_t>>& state) {
    std::map<std::string, std::string> m;
    // Uses the same "int " prefix as snapshot; the two have to change together, or equal states
    // would stop matching.
    for (auto& [k, v] : state) m[k] = "int " + std::to_string(v);
    return m;
}

// The title's new-game flow: the menu with its confirmation and the title music, the picker
// with its markers, name, play button and the loading screen's tip panels and rudder.
struct NewGameRig {
    // Declared first because the members below are references to objects and components made from
    // it.
    World world;
    Object& canvas = world.createObject("Canvas");
    AudioSource& menuSource = canvas.add<AudioSource>();
    MainMenu& menu = canvas.add<MainMenu>();
    SettingsControl& settings = canvas.add<SettingsControl>();
    Object& sursaveche = world.createObject("sursaveche");
    AudioSource& music = sursaveche.add<AudioSource>();
    Object& ngmenuconfirm = hidden(world, "ngmenuconfirm");
    Object& ngmenu = world.createObject("ngmenu");
    AudioSource& pickerSource = ngmenu.add<AudioSource>();
    NewGame& picker = ngmenu.add<NewGame>();
    Object& choosetext = world.createObject("choosetext", &ngmenu);
    Object& pnameselected = hidden(world, "pnameselected", &ngmenu);
    Object& nameselected = world.createObject("nameselected", &pnameselected);
    Object& playbutton = hidden(world, "playbtn", &ngmenu);
    Object& rudder = hidden(world, "rudder");
    std::array<Object*, 5> panels{&hidden(world, "panel"), &hidden(world, "panel2"), &hidden(world, "panel3"),
                                  &hidden(world, "panel4"), &hidden(world, "panel5")};
    std::array<Object*, 15> markers{};

    NewGameRig() {
        world.scenes.add(2, "MainMenu2", [](World& w) { w.createObject("hub"); });
        ngmenu.add<Animator>().controlsVisibility = true;
        nameselected.add<Text>();
        // The title music is already playing before the first frame, so that a test can see the
        // confirmation pause it.
        music.clip = shortClip("titlemusic");
        music.loop = true;
        music.play();
        menu.ngmenu = &ngmenu;
        menu.ngmenuconfirm = &ngmenuconfirm;
        menu.sursaveche = &sursaveche;
        menu.click = shortClip("click");
        menu.ngmenumusic = shortClip("ngmenumusic");
        // Lets the menu reach the settings: one of the tests expects the settings to be marked as
        // leaving along with the menu.
        menu.settingscontrol = &settings;
        picker.click = shortClip("portclick");
        picker.click2 = shortClip("playclick");
        picker.choosetext = &choosetext;
        picker.pnameselected = &pnameselected;
        picker.nameselected = &nameselected;
        picker.playbutton = &playbutton;
        picker.ngmenu = &ngmenu;
        picker.rudder = &rudder;
        picker.panel = panels[0];
        picker.panel2 = panels[1];
        picker.panel3 = panels[2];
        picker.panel4 = panels[3];
        picker.panel5 = panels[4];
        picker.mainmenu = &menu;
        // Pointers to the picker's marker members, listed in port order, so that one loop can
        // create and assign them. Entry i receives "marker" plus i + 1: index 12 is porto, which
        // gets "marker13". Swapping two entries would make the marker checks fail for both ports.
        Object* NewGame::*fields[15] = {
            &NewGame::quebec,  &NewGame::ny,        &NewGame::miami,    &NewGame::belem,     &NewGame::salvador,
            &NewGame::rio,     &NewGame::buenos,    &NewGame::capetown, &NewGame::dakar,     &NewGame::walvis,
            &NewGame::abidjan, &NewGame::barcelona, &NewGame::porto,    &NewGame::liverpool, &NewGame::reykjavic};
        for (size_t i = 0; i < 15; ++i) {
            markers[i] = &hidden(world, "marker" + std::to_string(i + 1), &ngmenu);
            picker.*fields[i] = markers[i];
        }
    }
    void start() { world.frame(1.0 / 60); }
    // Returns port numbers counted from 1, not array indexes, so the result can be compared
    // directly with portid and the saved dock.
    std::vector<int> shownMarkers() const {
        std::vector<int> out;
        for (size_t i = 0; i < 15; ++i)
            if (markers[i]->activeSelf()) out.push_back(int(i) + 1);
        return out;
    }
    std::string nameShown() const { return nameselected.get<Text>()->text; }
};

// The fifteen port buttons in port order.
#define PORT(m) [](NewGame& g) { g.m(); }
// Each entry is a lambda without captures, which converts to a plain function pointer. The index
// is one less than the port number, so entry 0 presses Quebec, port 1, and entry 12 presses Porto,
// port 13.
const std::array<void (*)(NewGame&), 15> kPortButtons{PORT(Quebec),   PORT(NY),    PORT(Miami),     PORT(Belem),
                                                      PORT(Salvador), PORT(Rio),   PORT(Buenos),    PORT(CapeTown),
                                                      PORT(Dakar),    PORT(Walvis), PORT(Abidjan),  PORT(Barcelona),
                                                      PORT(Porto),    PORT(Liverpool), PORT(Reykjavic)};
#undef PORT

TEST(NewGameState, PlayLeavesExactlyTheInitialStateWithTheLanguageCarriedOver) {
    struct Case {
        const char* name;
        bool storeLanguage;
        int32_t language;
    };
    // The second case stores no language, yet the expected state still holds the language key,
    // with the value 0.
    for (Case c : {Case{"language 6 stored", true, 6}, Case{"no language stored", false, 0}}) {
        SCOPED_TRACE(c.name);
        NewGameRig t;
        Store& s = t.world.store;
        // A game well under way, with settings, prompts, businesses and customisation.
        if (c.storeLanguage) keys::set(s, keys::language, c.language);
        keys::set(s, keys::newgame, 1);
        keys::set(s, keys::tutorial, 1);
        keys::set(s, keys::policyy, 1);
        keys::set(s, keys::sounds, 1);
        keys::set(s, keys::cash, 987654);
        keys::set(s, keys::biz(3), 1);
        keys::set(s, keys::boat(7), 1);
        keys::set(s, keys::mat(3), "0.1,0.2,0.3");
        keys::set(s, keys::playtime, 12.5f);
        keys::set(s, keys::curversion, "1.0");
        s.setString("ConsentService.Region", "EU");  // a platform component's own key
        t.start();
        t.menu.NewGame();
        // Needed because a saved game is present: NewGame alone would only bring up the
        // confirmation.
        t.menu.ConfirmNewGame();
        t.picker.Porto();
        t.picker.PlayGame();
        // Equality of the whole maps fails on a leftover key as well as on a missing one. This
        // also covers the dock name, which the choice of Porto writes and which must be gone after
        // play, and the platform component's key stored above.
        EXPECT_EQ(snapshot(s), asSnapshot(documentedInitialState(13, c.language)));
        // Guards the expected list itself: 57 is the sum of its groups, so dropping an entry from
        // both the code and the list would still be noticed.
        EXPECT_EQ(s.keys().size(), 57u);
    }
}

TEST(NewGameState, TheInitialStateIsWrittenInTheDocumentedOrder) {
    // Compares vectors rather than maps, so this is the check that fails when two writes merely
    // change places.
    EXPECT_EQ(initialState(4, 2), documentedInitialState(4, 2));
}

TEST(NewGameFlow, AFirstRunOpensThePickerAtOnceAndWritesNothing) {
    NewGameRig t;
    t.start();
    t.menu.NewGame();
    EXPECT_TRUE(isOpen(&t.ngmenu));
    EXPECT_FALSE(t.ngmenuconfirm.activeSelf());
    // The store was empty to begin with, so this covers the start of the components as well as the
    // press.
    EXPECT_TRUE(t.world.store.keys().empty());
    EXPECT_TRUE(played(t.menuSource, "oneshot click"));
}

TEST(NewGameFlow, WithASavedGameCancelKeepsItAndConfirmResetsTheMoneyAndLevelAtOnce) {
    NewGameRig t;
    Store& s = t.world.store;
    // The flag makes NewGame ask first. The values that follow all differ from those the
    // confirmation writes, so each reset is visible.
    keys::set(s, keys::newgame, 1);
    keys::set(s, keys::level, 9);
    keys::set(s, keys::cash, 123456);
    keys::set(s, keys::coins, 77);
    keys::set(s, keys::xp, 500);
    keys::set(s, keys::boat(2), 1);
    keys::set(s, keys::dock, 4);
    t.start();

    t.menu.NewGame();
    EXPECT_TRUE(t.ngmenuconfirm.activeSelf());
    EXPECT_FALSE(isOpen(&t.ngmenu));
    // Taken while the confirmation is open, so the comparison isolates what cancelling does.
    const auto before = snapshot(s);
    t.menu.CancelNewGame();
    EXPECT_FALSE(t.ngmenuconfirm.activeSelf());
    EXPECT_EQ(snapshot(s), before);

    t.menu.NewGame();
    t.menu.ConfirmNewGame();
    EXPECT_FALSE(t.ngmenuconfirm.activeSelf());
    EXPECT_TRUE(isOpen(&t.ngmenu));
    EXPECT_TRUE(t.music.isPaused());
    EXPECT_TRUE(played(t.menuSource, "oneshot ngmenumusic"));
    // Confirming sets the level to 1 and the money to 0. The starting cash of 5000 and the single
    // coin come only with play.
    EXPECT_EQ(keys::get(s, keys::level), 1);
    EXPECT_EQ(keys::get(s, keys::cash), 0);
    EXPECT_EQ(keys::get(s, keys::coins), 0);
    EXPECT_EQ(keys::get(s, keys::xp), 0);
    // The rest of the old game stays until play; a port choice already moves its boat.
    EXPECT_EQ(keys::get(s, keys::boat(2)), 1);
    EXPECT_EQ(keys::get(s, keys::dock), 4);
    // Moves the home port from 4 to 3 although play has not been pressed, while the old game's
    // second boat is still there.
    t.picker.Miami();
    EXPECT_EQ(keys::get(s, keys::dock), 3);
    EXPECT_EQ(keys::get(s, keys::dockname), "Miami");
    EXPECT_EQ(keys::get(s, keys::boat(2)), 1);
}

TEST(NewGamePicker, EachPortShowsItsNameAndOnlyItsMarker) {
    // In port order, index 0 being port 1. These are the names as shown and saved, so some differ
    // from the methods: NY shows "New York" and Walvis shows "Walvis Bay".
    const char* names[15] = {"Quebec",         "New York",     "Miami",     "Belem",     "Salvador",
                             "Rio De Janeiro", "Buenos Aires", "Cape Town", "Dakar",     "Walvis Bay",
                             "Abidjan",        "Barcelona",    "Porto",     "Liverpool", "Reykjavic"};
    NewGameRig t;
    t.start();
    // All ports are pressed on the same rig without a reset, so each pass also proves that the
    // marker of the port before it was hidden again.
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(names[i]);
        kPortButtons[size_t(i)](t.picker);
        EXPECT_EQ(t.picker.portid, i + 1);
        EXPECT_EQ(t.picker.oras, names[i]);
        EXPECT_EQ(keys::get(t.world.store, keys::dock), i + 1);
        EXPECT_EQ(keys::get(t.world.store, keys::dockname), names[i]);
        EXPECT_EQ(t.nameShown(), names[i]);
        EXPECT_EQ(t.shownMarkers(), std::vector<int>{i + 1});
        EXPECT_TRUE(t.pnameselected.activeSelf());
        EXPECT_FALSE(t.choosetext.activeSelf());
        EXPECT_TRUE(t.playbutton.activeSelf());
    }
    EXPECT_TRUE(played(t.pickerSource, "oneshot portclick"));
}

TEST(NewGamePicker, TheLastChoiceWins) {
    NewGameRig t;
    t.start();
    t.picker.Quebec();
    t.picker.Porto();
    EXPECT_EQ(t.shownMarkers(), std::vector<int>{13});
    EXPECT_EQ(t.nameShown(), "Porto");
    EXPECT_EQ(keys::get(t.world.store, keys::dock), 13);
    EXPECT_EQ(keys::get(t.world.store, keys::dockname), "Porto");
}

TEST(NewGamePlay, ThePickerClosesATipShowsTheRudderFollowsAfterOneSecondAndTheHubLoadsAfterFour) {
    NewGameRig t;
    t.start();
    t.menu.NewGame();
    t.picker.Belem();
    // Set right before play, which makes the draw: 5 maps to index 2, the third panel.
    t.world.random.scriptInts({5});
    t.picker.PlayGame();
    // Everything is written in the frame of the press.
    EXPECT_EQ(keys::get(t.world.store, keys::newgame), 1);
    EXPECT_EQ(keys::get(t.world.store, keys::dock), 4);
    EXPECT_FALSE(isOpen(&t.ngmenu));
    EXPECT_TRUE(t.panels[2]->activeSelf());  // r 5: panel3
    // The check above finds the right panel; this count makes sure that no other one is shown with
    // it.
    EXPECT_EQ(std::count_if(t.panels.begin(), t.panels.end(), [](Object* p) { return p->activeSelf(); }), 1);
    EXPECT_TRUE(played(t.pickerSource, "oneshot playclick"));

    t.world.run(0.95);
    EXPECT_FALSE(t.rudder.activeSelf());
    // About 1.05 s after the press, just past the rudder's second.
    t.world.run(0.1);
    EXPECT_TRUE(t.rudder.activeSelf());
    t.world.run(2.85);  // 3.9 s
    EXPECT_FALSE(t.world.scenes.loadPending());
    EXPECT_EQ(t.world.scenes.activeName(), "");
    // About 4.2 s after the press: the load begins after four seconds and has to finish within the
    // rest.
    t.world.run(0.3);
    EXPECT_EQ(t.world.scenes.activeName(), "MainMenu2");
}

// Without a home port a new game would start nowhere: play does nothing until one is chosen.
TEST(NewGamePlay, PlayBeforeAnyPortIsChosenDoesNothing) {
    NewGameRig t;
    Store& s = t.world.store;
    keys::set(s, keys::newgame, 1);
    keys::set(s, keys::cash, 4242);
    t.start();
    t.menu.NewGame();
    t.menu.ConfirmNewGame();
    // Taken after the confirmation, which has already reset the cash. Only the effect of PlayGame
    // is left to compare.
    const auto before = snapshot(s);
    t.picker.PlayGame();
    EXPECT_EQ(snapshot(s), before);
    EXPECT_TRUE(isOpen(&t.ngmenu));
    EXPECT_FALSE(t.menu.leaving());
    // Longer than the four seconds before a hub load, so a load wrongly scheduled by the press
    // would have shown by now.
    t.world.run(5);
    EXPECT_FALSE(t.world.scenes.loadPending());
    EXPECT_EQ(t.world.scenes.activeName(), "");
}

TEST(NewGamePlay, OncePlayIsAcceptedTheTitleIgnoresEveryFurtherPress) {
    NewGameRig t;
    Store& s = t.world.store;
    t.start();
    t.menu.NewGame();
    t.picker.Porto();
    t.picker.PlayGame();
    // Accepting play in the picker locks both the menu and the settings, which is what makes the
    // presses below harmless.
    EXPECT_TRUE(t.menu.leaving());
    EXPECT_TRUE(t.settings.leaving);
    keys::set(s, keys::cash, 7);  // what a second wipe would undo
    t.picker.PlayGame();
    // Would save dock 9 if it were accepted; the check below expects Porto's 13.
    t.picker.Dakar();
    t.menu.NewGame();
    t.menu.ConfirmNewGame();
    t.menu.Continue();
    EXPECT_EQ(keys::get(s, keys::cash), 7);
    EXPECT_EQ(keys::get(s, keys::dock), 13);
    EXPECT_EQ(keys::get(s, keys::level), 1);
    EXPECT_FALSE(isOpen(&t.ngmenu));  // not toggled open again
    EXPECT_EQ(std::count(t.pickerSource.history().begin(), t.pickerSource.history().end(), "oneshot playclick"), 1);
    // The first play keeps its own timing: the ignored presses neither cancel the pending load nor
    // put it off.
    t.world.run(4.2);
    EXPECT_EQ(t.world.scenes.activeName(), "MainMenu2");
}

TEST(NewGameMark, NGbuttonWritesOnlyTheSavedGameFlag) {
    World world;
    auto& b = world.createObject("playbtn").add<NGbutton>();
    b.NewGame();
    // Compares the full list of keys, so a write to any other key would fail here too.
    EXPECT_EQ(world.store.keys(), std::vector<std::string>{"newgame"});
    EXPECT_EQ(keys::get(world.store, keys::newgame), 1);
}

}  // namespace
