#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Console.h"
#include "frontend/LoadingPanel.h"
#include "frontend/NGLanguageUpdate.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/LoopbackHttpServer.h"
#include "support/sceneRig.h"

namespace {

// A scene of the game opened directly on an in-memory save, driven through the console.
struct Scene : testrig::SceneRig {
    void open(const char* name) {
        world.scenes.loadScene(name);
        world.frame(1.0 / 60);
        world.frame(1.0 / 60);
    }
};

// The English words of a screen: all there in English, none left in any other language.
void expectOnlyInEnglish(const char* sceneName, int32_t policy, const std::vector<std::string>& english) {
    for (int32_t language = 1; language <= 8; ++language) {
        SCOPED_TRACE(language);
        Scene s;
        s.world.store.setInt("newgame", 1);
        s.world.store.setInt("language", language);
        s.world.store.setInt("policyy", policy);
        s.open(sceneName);
        s("wait 0.6");  // the title's settings texts are set at their first tick
        const std::vector<std::string> texts = s.allTexts();
        for (const std::string& word : english) EXPECT_EQ(Scene::contains(texts, word), language == 1) << word;
    }
}

// Each settings row through the title's panel: its arrows, the stored value, and the one
// indicator shown.
TEST(TitleScene, EverySettingsRowCyclesThroughItsValuesAndShowsOnlyTheStoredOne) {
    struct Row {
        const char *left, *right, *key, *path;
        const char* indicators[3];
    };
    const Row rows[] = {
        {"LeftControl", "RightControl", "controltype", "Canvas/psettings/controls/", {"classic", "rudder", "tilt"}},
        {"LeftGraphic", "RightGraphic", "graphictype", "Canvas/psettings/graphics/", {"medium", "high", "low"}},
        {"LeftResolution",
         "RightResolution",
         "resolutiontype",
         "Canvas/psettings/resolution/",
         {"mediumm", "highh", "loww"}},
        {"LeftUnits", "RightUnits", "unitstype", "Canvas/psettings/units/", {"knots", "kmh", "mph"}},
    };
    Scene s;
    s.returningPlayer(1);
    s.open("MainMenu");
    s("press SettingsControl.ShowPanel");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // Right: 0 -> 1 -> 2 -> 0, then left: 0 -> 2.
        for (int expected : {1, 2, 0, -2}) {
            s(std::string("press SettingsControl.") + (expected == -2 ? r.left : r.right));
            const int value = expected == -2 ? 2 : expected;
            EXPECT_EQ(s(std::string("get ") + r.key), std::string(r.key) + " = " + std::to_string(value) + "\n");
            std::string texts = s("texts");
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(texts.find(std::string(r.path) + r.indicators[i] + ":") != std::string::npos, i == value)
                    << r.indicators[i] << "\n"
                    << texts;
        }
    }
    // What applies at once: the last graphics value (2, low) and resolution value (2, 800x480).
    EXPECT_EQ(s.world.quality.level(), 0);
    EXPECT_EQ(s.world.screen.width, 800);
    EXPECT_EQ(s.world.screen.height, 480);
}

TEST(TitleScene, TheSoundButtonsAndTheLanguageArrowsApplyAtOnce) {
    Scene s;
    s.returningPlayer(8);
    s.open("MainMenu");
    s("press SettingsControl.ShowPanel");
    s("press SettingsControl.SoundOn");  // the button shown while sound is on mutes
    EXPECT_EQ(s("get sounds"), "sounds = 1\n");
    EXPECT_EQ(s.world.audio.volume, 0.0f);
    s("press SettingsControl.SoundOff");
    EXPECT_EQ(s("get sounds"), "sounds = 0\n");
    EXPECT_EQ(s.world.audio.volume, 1.0f);

    s("press SettingsControl.RightLanguage");  // 8 wraps to 1
    EXPECT_EQ(s("get language"), "language = 1\n");
    std::string screen = s("screen");
    EXPECT_TRUE(Scene::shows(screen, "image Canvas/continuebutton: Images/Buttons/Continue/continue rgba(1,1,1,1)"))
        << screen;
    s("wait 0.6");
    EXPECT_TRUE(Scene::shows(s("texts"), "Canvas/psettings/o1: Settings"));
    s("wait 1");
    s("press MainMenu.CloseSettings");
    EXPECT_EQ(s("texts").find("Canvas/psettings/"), std::string::npos);
}

// Under the new-game confirmation and the port picker the title's own buttons are out of reach:
// nothing can close the picker again, reset the progress twice or continue a half-reset game.
TEST(TitleScene, TheConfirmationAndThePickerPutTheTitleButtonsOutOfReach) {
    Scene s;
    s.returningPlayer(1);
    s.world.store.setInt("cash", 900);
    s.open("MainMenu");
    const char* under[] = {"MainMenu.NewGame", "MainMenu.Continue", "SettingsControl.ShowPanel"};
    auto reachable = [&](const char* binding) { return s("buttons").find(std::string(": ") + binding) != std::string::npos; };

    s("press MainMenu.NewGame");
    for (const char* b : under) EXPECT_FALSE(reachable(b)) << b;
    s("press MainMenu.CancelNewGame");
    for (const char* b : under) EXPECT_TRUE(reachable(b)) << b;

    s("press MainMenu.NewGame");
    s("press MainMenu.ConfirmNewGame");
    EXPECT_EQ(s("get cash"), "cash = 0\n");
    s.world.store.setInt("cash", 55);  // what a second confirmation would reset
    for (const char* b : under) EXPECT_TRUE(s.pressFails(b)) << b;
    s("wait 3");
    EXPECT_EQ(s("get cash"), "cash = 55\n");
    EXPECT_EQ(s("scene"), "MainMenu\n");
    EXPECT_TRUE(reachable("NewGame.Porto"));  // the picker is still open
}

// The picker's legend and the loading panel's tip are each written by two components; in every
// language they show their owner's words from the first refresh on, and the settings panel's
// language arrow brings the next language's words at its next tick.
TEST(TitleScene, ThePickerLegendAndTheLoadingTipKeepOneTextInEveryLanguage) {
    for (int32_t language = 1; language <= 8; ++language) {
        SCOPED_TRACE(language);
        Scene s;
        s.returningPlayer(language);
        s.open("MainMenu");
        const auto& legend = s.world.findAny("Canvas/ngmenu/info/t4")->get<platform::Text>()->text;
        const auto& tip = s.world.findAny("Canvas/loadingpanel/loading")->get<platform::Text>()->text;
        const std::string_view owner = language == 1 ? game::pickerEnglish()[3] : (*game::pickerTexts(language))[3];
        const auto& tips = game::loadingTexts(language)->tips;
        for (const char* wait : {"wait 0.1", "wait 0.5", "wait 1.5", "wait 1"}) {
            SCOPED_TRACE(wait);
            s(wait);
            EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
            if (std::string(wait) != "wait 0.1") { EXPECT_EQ(legend, owner); }
        }
        if (language != 8) continue;
        s("press SettingsControl.ShowPanel");
        s("press SettingsControl.RightLanguage");  // French to English
        s("wait 0.6");
        EXPECT_EQ(legend, "Other ports");
        EXPECT_EQ(s.world.findAny("Canvas/ngmenu/info/t2")->get<platform::Text>()->text, "Information");
    }
}

// The words the title's own scene gives its settings indicators, prompts and loading line are
// the player's language's, as the rest of the screen is.
TEST(TitleScene, TheIndicatorsThePromptsAndTheLoadingLineSpeakThePlayersLanguage) {
    expectOnlyInEnglish("MainMenu", 0,
                        {"Arrows", "Wheel", "Tilt", "On", "Off", "Medium", "High", "Low", "knots",
                         "A new version is available!", "Update", "Store page", "Terms of Service", "Privacy Policy",
                         "Close", "While we get your ship ready, here is a tip:"});
}

TEST(TitleScene, TheExitPanelThanksInTheLanguageOpensTheOtherAppAndQuits) {
    Scene s;
    s.world.store.setInt("language", 3);
    s.world.store.setInt("policyy", 1);
    s.open("MainMenu");
    EXPECT_TRUE(s.pressFails("MainMenu.QuitGame"));  // on the panel, which is closed
    s("press ExitManager.ExitPanel");
    EXPECT_TRUE(Scene::shows(
        s("texts"), "Canvas/exitpanel/text: Vielen Dank! \\nBitte probieren Sie weitere Spiele von Quenloft aus:"));
    s("press ExitManager.OpenVellomir");
    ASSERT_EQ(s.world.links.opened().size(), 1u);
    EXPECT_EQ(s.world.links.opened()[0], scenes::config().otherAppStorePage);
    s("press ExitManager.Resume");
    EXPECT_TRUE(s.pressFails("ExitManager.Resume"));
    s("wait 2.1");
    s("press ExitManager.ExitPanel");
    EXPECT_EQ(s("press MainMenu.QuitGame"), "ok\nthe game quit\n");
    EXPECT_TRUE(s.world.app.quitRequested());
}

TEST(TitleScene, TheConsentDialogShowsUntilClosedOnce) {
    Scene s;
    s.open("MainMenu");
    s("press ConsentDialog.Close");
    EXPECT_EQ(s("get policyy"), "policyy = 1\n");
    s.world.scenes.loadScene("MainMenu");
    s("frames 2");
    EXPECT_TRUE(s.pressFails("ConsentDialog.Close"));
}

TEST(TitleScene, TheUpdatePromptShowsANewerVersionAndStoresItWhenTaken) {
    testsupport::LoopbackHttpServer server;
    server.respond("/version.txt", 200, "1.4\n");
    Scene s;
    scenes::config().versionFileUrl = server.url("/version.txt");
    s.world.store.setString("curversion", "1.3");
    s.world.store.setInt("policyy", 1);
    s.world.store.setInt("language", 1);
    s.open("MainMenu");
    // The download runs beside the game: a frame at a time until its answer is handed over (bounded).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (s("buttons").find("UpdateNow.UpdateGame") == std::string::npos && std::chrono::steady_clock::now() < end) {
        s("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(s("get curversion"), "curversion = 1.3\n");  // nothing stored before the player acts
    s("press UpdateNow.UpdateGame");
    EXPECT_EQ(s("get curversion"), "curversion = 1.4\n");
    ASSERT_FALSE(s.world.links.opened().empty());
    EXPECT_EQ(s.world.links.opened().back(), scenes::config().gameStorePage + "?gl=GB");
}

TEST(TitleScene, TheDeveloperShortcutFiresOnTheFifthTouchOfTheLogo) {
    Scene s;
    s.world.store.setInt("policyy", 1);
    s.open("MainMenu");
    for (int i = 0; i < 4; ++i) s("press Hack.Touch");
    EXPECT_EQ(s("get cash"), "cash = 0\n");
    s("press Hack.Touch");
    EXPECT_EQ(s("get cash"), "cash = 100100100\n");
    EXPECT_EQ(s("get level"), "level = 12\n");
    EXPECT_EQ(s("get consecutive"), "consecutive = 10\n");
}

// The console never shows a scene its components have not started yet: the first answer after
// the switch to the hub is already the Spanish hub.
TEST(HubScene, TheFirstLookAfterContinueShowsTheHubInThePlayersLanguage) {
    Scene s;
    s.returningPlayer(2);
    s.open("MainMenu");
    s("press MainMenu.Continue");
    for (int i = 0; i < 200 && s("scene") != "MainMenu2\n"; ++i) s("frames 1");
    ASSERT_EQ(s("scene"), "MainMenu2\n");
    const std::string texts = s("texts");
    for (const char* line : {"Canvas/buttons/menuleft/changeboat: lista de barcos", "Canvas/menuright/textbiz: comprar negocios"})
        EXPECT_TRUE(Scene::shows(texts, line)) << line << "\n" << texts;
}

TEST(HubScene, TheFleetPanelsButtonsAndTheRatePromptSpeakThePlayersLanguage) {
    expectOnlyInEnglish("MainMenu2", 1,
                        {"buy", "back", "clear", "home", "play", "buy 40 \u272A", "buy 50 \u272A", "buy 35 \u272A",
                         "Do you enjoy the game? Rate it!", "Later", "Rate"});
}

TEST(HubScene, TheHeaderTheCaptionsAndTheRatePromptFollowTheStore) {
    Scene s;
    s.world.store.setInt("language", 2);
    s.world.store.setInt("cash", 1234567);
    s.world.store.setInt("coins", 999);
    s.world.store.setInt("level", 5);
    s.world.store.setInt("xp", 1250);
    s.world.store.setInt("ratelater", 2);
    s.world.store.setInt("biztut", 3);
    s.open("MainMenu2");
    std::string texts = s("texts");
    for (const char* line :
         {"Canvas/header/cashtext: 1,234,567", "Canvas/header/coinstext: 999", "Canvas/header/leveltext: 5",
          "Canvas/header/xptext: 1,250/1,500", "Canvas/buttons/menuleft/changeboat: lista de barcos", "Canvas/menuright/textbiz: comprar negocios",
          "Canvas/menuright/textcaptain: contratar capitanes", "Canvas/menuright/mapview: estadísticas"})
        EXPECT_TRUE(Scene::shows(texts, line)) << line << "\n" << texts;
    EXPECT_TRUE(Scene::shows(s("screen"), "image Canvas/buttons/menuleft/playbtn: Images/Buttons/play/playspanish rgba(1,1,1,1)"));

    s("press RatePopUp.Later");
    EXPECT_EQ(s("get ratelater"), "ratelater = 0\n");
    EXPECT_TRUE(s.pressFails("RatePopUp.RateGame"));

    // The hub music plays from its start; the header refreshes every 2 s.
    auto* music = s.world.findAny("music")->get<platform::AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    s.world.store.setInt("cash", 10);
    s("wait 2.1");
    EXPECT_TRUE(Scene::shows(s("texts"), "Canvas/header/cashtext: 10"));
}

}  // namespace
