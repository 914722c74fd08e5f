/*
 * Drives the hub and the sea scene by console commands and checks the replies, the stored keys and
 * the materials and texts on the boat models. The long flow test plays from a new game to the sea,
 * so each step relies on the money, keys and open menu left by the one before. The other tests
 * write their keys to the store first and only then open a scene, so that it starts from them.
 * Waits between presses let menus and counters finish moving before the next command or check.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Console.h"
#include "common/player.h"
#include "fleet/colorText.h"
#include "platform/core/world.h"
#include "platform/gfx/layout.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"

namespace {

using platform::Color;
using platform::Object;
using platform::Renderer;
using platform::Text;

// The game on an in-memory save, driven through the console as a player would.
struct Game : testrig::SceneRig {
    // Keys a scene reads at its start must be in the store before this call. It runs two frames; a
    // test whose checks depend on later passes has to run more itself, as the last test does with
    // `frames 15`.
    void open(const char* scene) {
        world.scenes.loadScene(scene);
        world.frame(1.0 / app::Console::kFps);
        world.frame(1.0 / app::Console::kFps);
    }
    Object& at(const std::string& path) {
        Object* o = world.findAny(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // A slot past the end is recorded as a failure and gives a default colour, so the remaining
    // checks of the test still run.
    Color hullColour(const std::string& hull, size_t slot) {
        auto& mats = at(hull).get<Renderer>()->materials();
        EXPECT_LT(slot, mats.size()) << hull;
        return slot < mats.size() ? mats[slot]->color : Color{};
    }
};

// The parse result is dereferenced directly, so the text must be a valid hex colour such as
// FF8000.
Color colourOf(const char* text) { return *game::HexToColor(text); }

TEST(FleetFlow, ANewGameBuysRepaintsAndNamesABoatAndSailsItToSea) {
    Game g;
    g.newGameFrom("Liverpool");
    ASSERT_EQ(g("scene"), "MainMenu2\n");
    // The new game's purse is too small for a boat: a season's earnings stand in for the trips.
    g("set int cash 450000");
    // The purchases below add up against these two sums: 450,000 - 400,000 leaves 50,000 cash, and
    // 400 - 40 - 200 - 50 - 35 leaves 75 coins. Changing either sum or a price shifts the later
    // figures.
    g("set int coins 400");
    // The cash text is read only after this wait, as it is again after the purchase; the stored
    // value can be read at once with `get`.
    g("wait 2.1");
    EXPECT_TRUE(g.shows(g("texts"), "Canvas/header/cashtext: 450,000"));

    // The boat list opens on the last category; a tab shows its first boat with its figures. The
    // first tanker waits for level 5: a lock without a price.
    g("press InitAnims.ChangeBoat");
    g("wait 0.5");
    g("press ChangeBoatMenu.SetTanker");
    g("wait 1");
    std::string screen = g("screen");
    for (const char* line : {"text Canvas/boatlistmenu/categoryname: tanker",
                             "text Canvas/boatlistmenu/statsboatlist/speed/i: 23 kts",
                             "image Canvas/locked: Images/lock rgba(1,1,1,1)", "text boats/tanker/boat6/t1t: QUENLOFT"})
        EXPECT_TRUE(g.shows(screen, line)) << line << "\n" << screen;
    EXPECT_EQ(screen.find("BuyBoats.BuyBoat"), std::string::npos) << screen;
    g("wait 1");
    g("press InitAnims.BackMenu");
    g("wait 0.5");

    // The mode menu, cargo, and the boat-select panel on boat 1 with its figures.
    g("press StartGame.StartMenu");
    g("wait 0.6");
    g("press StartGame.PlayCargo");
    g("wait 0.7");
    EXPECT_EQ(g("get gamemode"), "gamemode = 1\n");
    std::string texts = g("texts");
    EXPECT_TRUE(g.shows(texts, "Canvas/selectboat/statsplay/speed/i: 25 kts")) << texts;
    EXPECT_TRUE(g.shows(texts, "Canvas/selectboat/statsplay/earnings/i: x1.10")) << texts;

    // Boat 2 is for sale: the lock, its price and figures, no play button.
    g("press BSelectFunctions.Next");
    g("wait 1");
    screen = g("screen");
    for (const char* line :
         {"text Canvas/selectboat/statsplay/speed/i: 28 kts", "text Canvas/selectboat/buycash/cashprice: 400,000",
          "image Canvas/locked: Images/lock rgba(1,1,1,1)", "text boats/cargo/boat2/c2t: QUENLOFT"})
        EXPECT_TRUE(g.shows(screen, line)) << line << "\n" << screen;
    // The play button must be missing before the purchase so that its appearance afterwards shows
    // that the purchase brought it.
    EXPECT_EQ(g("buttons").find("ButtonsSelection.BackToPlay"), std::string::npos);

    g("press BuyBoats.BuyBoat");
    EXPECT_EQ(g("get boat2"), "boat2 = 1\n");
    EXPECT_EQ(g("get totalboats"), "totalboats = 4\n");
    g("wait 2.1");
    texts = g("texts");
    EXPECT_TRUE(g.shows(texts, "Canvas/header/cashtext: 50,000")) << texts;
    std::string buttons = g("buttons");
    EXPECT_TRUE(g.shows(buttons, "Canvas/selectboat/playbutton: ButtonsSelection.BackToPlay")) << buttons;
    EXPECT_EQ(buttons.find("BuyBoats.BuyBoat"), std::string::npos) << buttons;

    // The hull: a live preview on the boat on show, kept for 40 coins.
    g("press CustomizeMenu.ShowCustomizeFromPlay");
    g("wait 1.8");
    g("press ChangeColor.ChangeColorr");
    g("wait 2.1");
    // The four numbers are red, green, blue and alpha from 0 to 1.
    g("color ChangeColor.OnColorChanged 1 0.5 0 1");
    EXPECT_EQ(g.hullColour("boats/cargo/boat2/b2", 0), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(g("get coins"), "coins = 400\n");  // a preview is free
    g("press ChangeColor.SaveColor");
    EXPECT_EQ(g("get coins"), "coins = 360\n");
    // Saving turns the colour into eight-bit hex: 1 becomes FF, and 0.5 of 255 is 127.5, stored as
    // 80 (128). Later hull checks therefore compare with the parsed FF8000 and not with the 0.5 of
    // the preview.
    EXPECT_EQ(g("get mat2"), "mat2 = FF8000\n");
    EXPECT_EQ(g("get smat2"), "smat2 = 1\n");

    // The flag: a tap on a locked boat offers the unlock; once paid, any flag is free.
    g("wait 2.1");
    g("press ChangeFlag.ShowFlag");
    g("wait 2.1");
    g("press ChangeFlag.Flag7");
    // The tap on flag 7 leaves the stored flag at 1, because the boat's flags are still locked.
    EXPECT_EQ(g("get b2flagid"), "b2flagid = 1\n");
    g("press ChangeFlag.BuyFlag");
    // The unlock costs 200 coins, 360 - 200 = 160. It is recorded in b2flags, apart from the
    // chosen flag, which is why flag 9 can be picked next with the coins unchanged.
    EXPECT_EQ(g("get coins"), "coins = 160\n");
    EXPECT_EQ(g("get b2flags"), "b2flags = 1\n");
    g("press ChangeFlag.Flag9");
    EXPECT_EQ(g("get b2flagid"), "b2flagid = 9\n");
    EXPECT_EQ(g("get coins"), "coins = 160\n");
    g("press ChangeFlag.HideFlagMenu");

    // The name, previewed on both plates as typed, then paid; its colour on a picker of its own.
    g("wait 2.1");
    g("press ChangeTextCustomize.ShowFlag");
    g("wait 2.1");
    // Everything after the handler's name is the typed text, including the space.
    g("type ChangeTextCustomize.OnEdit SEA WITCH");
    g("wait 0.3");
    texts = g("texts");
    EXPECT_TRUE(g.shows(texts, "boats/cargo/boat2/c2t: SEA WITCH")) << texts;
    EXPECT_TRUE(g.shows(texts, "boats/cargo/boat2/c2tt: SEA WITCH")) << texts;
    g("press ChangeTextCustomize.SaveText");
    EXPECT_EQ(g("get b2text"), "b2text = SEA WITCH\n");
    // The name costs 50 coins: 160 - 50 = 110.
    EXPECT_EQ(g("get coins"), "coins = 110\n");
    g("color ChangeTextCustomize.OnColorChanged 0 0 1 1");
    g("press ChangeTextCustomize.SaveColor");
    EXPECT_EQ(g("get b2color"), "b2color = 0000FF\n");
    // The name's colour is paid for separately, at 35 coins: 110 - 35 = 75.
    EXPECT_EQ(g("get coins"), "coins = 75\n");
    EXPECT_EQ(g.hullColour("boats/cargo/boat2/b2", 0), colourOf("FF8000"));  // the name's pick left the hull
    g("wait 1.5");
    g("press ChangeTextCustomize.HideFlagMenu");
    g("wait 2.1");
    g("press CustomizeMenu.HideCustomize");
    g("wait 1.9");
    // The hub's model wears what was bought.
    EXPECT_EQ(g.at("boats/cargo/boat2/f2").get<Renderer>()->sharedMaterials.front(),
              g.world.resources.loadMaterial("Flags/flag9"));
    EXPECT_EQ(g.at("boats/cargo/boat2/c2t").get<Text>()->color, colourOf("0000FF"));

    g("press ButtonsSelection.BackToPlay");
    // The hub leaves its choice in vaporr, and the sea scene takes the boat from there: the last
    // test in this namespace sets only that key before it opens Ocean1. The vapor key reads 2 once
    // the sea scene is up.
    EXPECT_EQ(g("get vaporr"), "vaporr = 2\n");
    EXPECT_TRUE(g.shows(g("texts"), "Canvas/loadingpanel/loadingtext: loading..."));
    g("wait 0.5");
    // The checks from here on look up objects of the sea scene, so the test stops if it has not
    // loaded.
    ASSERT_EQ(g("scene"), "Ocean1\n");
    EXPECT_EQ(g("get vapor"), "vapor = 2\n");
    texts = g("texts");
    EXPECT_TRUE(g.shows(texts, "b2/text1: SEA WITCH")) << texts;
    EXPECT_TRUE(g.shows(texts, "b2/text2: SEA WITCH")) << texts;

    Object* player = game::playerBoat(g.world);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "b2");
    // Exactly one object may carry the tag, so a second boat left tagged as the player's would
    // fail here.
    EXPECT_EQ(g.world.findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(g.hullColour("b2/bb2", 0), colourOf("FF8000"));
    EXPECT_EQ(g.at("b2/cc2/f2").get<Renderer>()->sharedMaterials.front(), g.world.resources.loadMaterial("Flags/flag9"));
    for (const char* plate : {"b2/text1", "b2/text2"}) EXPECT_EQ(g.at(plate).get<Text>()->color, colourOf("0000FF"));
}

// Tapping the tanker at level 1 only says why: the menu stays, nothing is picked, the music goes on.
TEST(FleetFlow, ARefusedTankerPickAtLevelOneChangesNothingButTheHint) {
    Game g;
    g.world.store.setInt("language", 1);
    g.world.store.setInt("level", 1);
    g.world.store.setInt("boat1", 1);
    g.world.store.setInt("gamemode", 1);
    g.open("MainMenu2");
    g("press StartGame.StartMenu");
    g("wait 1.1");  // the menu is in, and the frame-rate readout up
    // The whole screen is kept, not just the hint, so that a change anywhere in it shows up in the
    // comparison after the press.
    const std::string before = g("screen");
    const std::string hint = "text Canvas/startmenu/levelinfo: You can choose a game mode depending on your level!";
    ASSERT_TRUE(g.shows(before, hint)) << before;
    EXPECT_TRUE(g.shows(g("buttons"), "Canvas/startmenu/paneltext3/oili: StartGame.PlayOil"));  // the lock

    g("press StartGame.PlayOil");
    g("wait 1");
    std::string expected = before;
    // Only the hint is swapped in the expected text; everything else must match the earlier screen
    // character for character. The assert on the hint has to come first, since `replace` throws
    // when `find` gives npos.
    expected.replace(expected.find(hint), hint.size(),
                     "text Canvas/startmenu/levelinfo: You must have minimum level 5 to choose this mode!");
    EXPECT_EQ(g("screen"), expected);
    EXPECT_EQ(g("get gamemode"), "gamemode = 1\n");
    EXPECT_EQ(g("get menusection"), "menusection = 0\n");
    EXPECT_EQ(g("get boatid"), "boatid = 0\n");
    EXPECT_EQ(g("get boatmenu"), "boatmenu = 0\n");  // the shop stays idle
    EXPECT_TRUE(g.at("music").get<platform::AudioSource>()->isPlaying());

    // A click on a locked tile's corner, away from its badge, answers as the badge does.
    const int w = g.world.screen.width, h = g.world.screen.height;
    // The boxes are laid out once, before the click, in the pixels of the current screen size. The
    // click lands nine tenths of the way across and down: a box at x 100 with width 200 is clicked
    // at x 280.
    for (const platform::gfx::Box& b : platform::gfx::layoutInterface(g.world, w, h)) {
        if (b.object->name() != "paneltext4") continue;
        g("click " + std::to_string(int(b.x + b.w * 0.9f)) + " " + std::to_string(int(b.y + b.h * 0.9f)));
    }
    EXPECT_TRUE(g.shows(g("texts"), "Canvas/startmenu/levelinfo: You must have minimum level 10 to choose this mode!"));
}

// A mode pick chooses the category too: the boat list opened after it names that category and
// highlights its tab, next to that category's boat.
TEST(FleetScenes, TheBoatListAfterAModePickNamesThePickedCategory) {
    Game g;
    g.world.store.setInt("language", 1);
    // Level 10 is above the minimum of 5 for the oil mode, so the pick is accepted here, unlike in
    // the test before.
    g.world.store.setInt("level", 10);
    g.world.store.setInt("boat1", 1);
    g.open("MainMenu2");
    g("wait 0.5");
    g("press StartGame.StartMenu");
    g("wait 1.1");
    g("press StartGame.PlayOil");
    g("wait 1");
    // The way back goes one menu at a time, first to the modes and then to the hub, since the boat
    // list is opened from the hub.
    g("press StartGame.BackToMode");
    g("wait 1.5");
    g("press StartGame.BackToMenu");
    g("wait 2.5");
    g("press InitAnims.ChangeBoat");
    g("wait 2.5");
    const std::string screen = g("screen");
    EXPECT_TRUE(g.shows(screen, "text Canvas/boatlistmenu/categoryname: tanker")) << screen;
    // The search stops at the colon, so it asks whether the highlight is drawn at all, whatever
    // picture it uses. The cargo highlight must be absent too, or two tabs would look chosen.
    EXPECT_NE(screen.find("image Canvas/boatlistmenu/tankertab/tankeractive:"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("image Canvas/boatlistmenu/cargotab/cargoactive:"), std::string::npos) << screen;
    EXPECT_EQ(g("get menusection"), "menusection = 1\n");
}

// After a name bought for one boat, the next boat's name sells at once, even saved as it opens.
TEST(FleetScenes, ANameBoughtForOneBoatLeavesTheNextBoatsNameForSale) {
    Game g;
    g.world.store.setInt("language", 1);
    g.world.store.setInt("boat1", 1);
    g.world.store.setInt("boat2", 1);
    // A name costs 50 coins, so 100 pays for exactly two. The final 0 shows that both boats were
    // charged.
    g.world.store.setInt("coins", 100);
    g.open("MainMenu2");
    g("wait 0.5");
    g("press InitAnims.ChangeBoat");
    g("wait 2.1");
    // Each pass ends with a step to the next boat, so the first pass names boat 1 and the second
    // works on boat 2. The empty string stands for typing nothing: the second name is saved as the
    // panel opened.
    for (const char* name : {"ONE", ""}) {
        g("press CustomizeMenu.ShowCustomizeFromList");
        g("wait 2.1");
        g("press ChangeTextCustomize.ShowFlag");
        g("wait 2.1");
        if (*name) g(std::string("type ChangeTextCustomize.OnEdit ") + name);
        g("press ChangeTextCustomize.SaveText");
        g("wait 1.5");
        g("press ChangeTextCustomize.HideFlagMenu");
        g("wait 1.5");
        g("press CustomizeMenu.HideCustomize");
        g("wait 2.1");
        g("press BSelectFunctions.Next");
        g("wait 0.5");
    }
    EXPECT_EQ(g("get b1text"), "b1text = ONE\n");
    // With nothing typed, the text saved for boat 2 is the panel's own "text...".
    EXPECT_EQ(g("get b2text"), "b2text = text...\n");
    EXPECT_EQ(g("get coins"), "coins = 0\n");
}

TEST(FleetScenes, EachSidePanelPutsTheOtherOneOutOfReach) {
    Game g;
    g.world.store.setInt("language", 1);
    g.open("MainMenu2");
    g("wait 0.5");
    std::string buttons = g("buttons");
    // Both buttons have to be there at first; otherwise their absence later would prove nothing
    // about the panels.
    ASSERT_TRUE(g.shows(buttons, "Canvas/buttons/menuleft/changeboat: InitAnims.ChangeBoat")) << buttons;
    ASSERT_TRUE(g.shows(buttons, "Canvas/buttons/menuleft/playbtn: StartGame.StartMenu")) << buttons;

    g("press StartGame.StartMenu");
    g("wait 2.5");
    buttons = g("buttons");
    EXPECT_EQ(buttons.find("InitAnims.ChangeBoat"), std::string::npos) << buttons;
    EXPECT_EQ(buttons.find("ButtonsSelection.HomeMenu"), std::string::npos) << buttons;
    // The first panel is closed again before the other is opened, so each absence below is the
    // work of one panel alone.
    g("press StartGame.BackToMenu");
    g("wait 2.5");

    g("press InitAnims.ChangeBoat");
    g("wait 2.5");
    buttons = g("buttons");
    EXPECT_EQ(buttons.find("StartGame.StartMenu"), std::string::npos) << buttons;
    EXPECT_EQ(buttons.find("ButtonsSelection.HomeMenu"), std::string::npos) << buttons;
}

TEST(FleetScenes, TheQuestProgressGivesWayFromTenDeliveries) {
    for (int consecutive : {9, 10}) {
        SCOPED_TRACE(consecutive);
        // Each count gets a new game, so nothing from the pass with 9 deliveries reaches the pass
        // with 10.
        Game g;
        g.world.store.setInt("language", 1);
        g.world.store.setInt("consecutive", consecutive);
        g.open("MainMenu2");
        g("press StartGame.StartMenu");
        g("wait 1.1");
        const std::string texts = g("texts");
        // Comparing with `consecutive == 9` tests both directions: at 9 the two lines must be
        // there, at 10 they must not. The second check looks for the path alone, so it holds for
        // any text on that line.
        EXPECT_EQ(g.shows(texts, "Canvas/startmenu/qprog: QUEST: 9/10"), consecutive == 9) << texts;
        EXPECT_EQ(texts.find("Canvas/startmenu/qinfo:") != std::string::npos, consecutive == 9) << texts;
    }
}

// Every boat's hub model and sea model is bound where its keys say: hull slot, flag, name.
TEST(FleetScenes, EveryBoatWearsItsStoredCustomisationInTheHubAndAtSea) {
    Game g;
    auto& store = g.world.store;
    // The colours all differ, so a hull that took another boat's key would fail its comparison.
    const char* colours[] = {"102030", "405060", "708090", "A0B0C0", "D0E0F0", "112233", "445566",
                             "778899", "AABBCC", "DDEEFF", "123456", "654321", "ABCDEF"};
    store.setInt("language", 1);
    for (int n = 1; n <= 14; ++n) {
        const std::string num = std::to_string(n);
        // Boat 14 gets no hull colour here, and the hull checks below leave it out in the same
        // way; its flag and name are still tested.
        if (n <= 13) {
            store.setInt("smat" + num, 1);
            store.setString("mat" + num, colours[n - 1]);
        }
        // Flags run from 11 for boat 1 to 24 for boat 14, one of its own for each boat.
        store.setInt("b" + num + "flagid", n + 10);
        store.setInt("cs" + num, 1);
        store.setString("b" + num + "text", "boat " + num);
        // The boat's number forms the last two hex digits, padded to keep six in all: boat 3 gets
        // 00FF03 and boat 12 gets 00FF12.
        store.setString("b" + num + "color", "00FF" + std::string(num.size() == 1 ? "0" : "") + num);
    }
    // The material slot that takes the hull colour, by boat number less one: boat 10 uses slot 1,
    // boat 13 slot 3 and the others slot 0. The same slots hold for the hub and the sea models.
    const size_t slots[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 3};
    const char* containers[] = {"cargo", "tanker", "passenger"};
    const char* platePrefix[] = {"c", "t", "cr"};

    g.open("MainMenu2");
    // With 14 boats at one a frame, 15 frames on top of the two in `open` reach the last boat.
    g("frames 15");  // the hub puts the flags on one boat a frame
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE("hub boat " + std::to_string(n));
        const std::string num = std::to_string(n);
        // Boats are grouped in fives. Boat 7 gives section 6 / 5 = 1 and slot 6 % 5 = 1, so its
        // plates are boats/tanker/boat7/t2t and t2tt. Hull and flag names use the boat's full
        // number, while plates count from 1 within the category.
        const int section = (n - 1) / 5, slot = (n - 1) % 5;
        const std::string model = std::string("boats/") + containers[section] + "/boat" + num;
        if (n <= 13) {
            EXPECT_EQ(g.hullColour(model + "/b" + num, slots[n - 1]), colourOf(colours[n - 1]));
        }
        EXPECT_EQ(g.at(model + "/f" + num).get<Renderer>()->sharedMaterials.front(),
                  g.world.resources.loadMaterial("Flags/flag" + std::to_string(n + 10)));
        for (const char* end : {"t", "tt"}) {
            Text* plate = g.at(model + "/" + platePrefix[section] + std::to_string(slot + 1) + end).get<Text>();
            EXPECT_EQ(plate->text, "boat " + num);
            EXPECT_EQ(plate->color, colourOf(store.getString("b" + num + "color").c_str()));
        }
    }

    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE("sea boat " + std::to_string(n));
        const std::string num = std::to_string(n);
        // The choice must be stored before the scene opens. The same game reloads the sea for each
        // boat, so the tag count below also shows that the previous boat is no longer the
        // player's.
        store.setInt("vaporr", n);
        g.open("Ocean1");
        g("frames 2");  // the hull and plate passes follow the builder's start
        Object* player = game::playerBoat(g.world);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->name(), "b" + num);
        EXPECT_EQ(g.world.findAllWithTag("Player").size(), 1u);
        if (n <= 13) {
            // Sea models are named differently from hub models: for boat 7 the hull is b7/bb7, the
            // flag b7/cc7/f7 and the plates b7/text1 and b7/text2.
            EXPECT_EQ(g.hullColour("b" + num + "/bb" + num, slots[n - 1]), colourOf(colours[n - 1]));
        }
        EXPECT_EQ(g.at("b" + num + "/cc" + num + "/f" + num).get<Renderer>()->sharedMaterials.front(),
                  g.world.resources.loadMaterial("Flags/flag" + std::to_string(n + 10)));
        for (const char* plate : {"/text1", "/text2"}) {
            EXPECT_EQ(g.at("b" + num + plate).get<Text>()->text, "boat " + num);
            EXPECT_EQ(g.at("b" + num + plate).get<Text>()->color, colourOf(store.getString("b" + num + "color").c_str()));
        }
    }
}

}  // namespace
