// The title side as a player meets it, screen by screen: the splash, the first run's terms and
// language panel, the title in three scripts, settings, the online menu, the exit and new-game
// dialogs, the port picker, the loading screen, the update prompt, the video panel and the
// leaderboards and achievements screens. Every shown control is placed on the screen and a click
// at its middle reaches it, unless a dialog lies over it on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"
#include "support/layoutCheck.h"

namespace {

struct Title : testrig::SceneRig {
    Title() {
        scenes::config().musicServer = "";
    }
};

// The title's own buttons and corners, which the dialogs lie over.
const std::vector<std::string> kUnderDialogs = {"Canvas/logo",   "Canvas/newgame",  "Canvas/continuebutton",
                                                "Canvas/settings", "Canvas/exit",   "Canvas/online/onlinebtn",
                                                "Canvas/links/"};

struct Case {
    const char* name;
    int language;  // 0: a first run, nothing chosen yet
    int policy;    // the terms already accepted
    int saved;     // a saved game exists
    std::vector<std::string> commands;
    std::function<void(platform::World&)> then;  // what the console cannot open (a service's own screen)
    const char* shown;                           // an object of the screen, to know it was reached
    std::vector<std::string> covered;
};

TEST(TitleLayout, EveryTitleScreenIsPlacedOnScreenAndClickable) {
    auto services = [](void (platform::GameServices::*show)()) {
        return [show](platform::World& w) { (w.gameServices.*show)(); };
    };
    std::vector<std::string> underPicker = kUnderDialogs;
    underPicker.push_back("Canvas/newgame1");
    const std::vector<Case> cases = {
        {"splash", -1, 0, 0, {"wait 4.5"}, nullptr, "Canvas/tidemoor/title", {}},
        {"first run: the terms over the language panel", 0, 0, 0, {}, nullptr, "ConsentDialog/Close", {"Canvas/"}},
        {"first run: the language panel", 0, 0, 0, {"press ConsentDialog.Close"}, nullptr, "Canvas/languagepanel/Rusa",
         underPicker},
        {"title", 1, 1, 1, {}, nullptr, "Canvas/continuebutton", {}},
        {"title in Russian", 5, 1, 1, {}, nullptr, "Canvas/newgame", {}},
        {"title in Chinese, first game", 6, 1, 0, {}, nullptr, "Canvas/newgame1", {}},
        {"settings in Chinese", 6, 1, 1, {"press SettingsControl.ShowPanel"}, nullptr, "Canvas/psettings/close",
         kUnderDialogs},
        {"settings in Russian, sound off", 5, 1, 1, {"press SettingsControl.ShowPanel", "press SettingsControl.SoundOn"},
         nullptr, "Canvas/psettings/sounds/soundoff", kUnderDialogs},
        {"online menu", 1, 1, 1, {"press ShowAchievs.ShowMenu"}, nullptr, "Canvas/online/menu/close", kUnderDialogs},
        {"exit panel", 1, 1, 1, {"press ExitManager.ExitPanel"}, nullptr, "Canvas/exitpanel/quit", kUnderDialogs},
        {"new-game confirmation", 5, 1, 1, {"press MainMenu.NewGame"}, nullptr, "Canvas/ngmenuconfirm/yes",
         kUnderDialogs},
        {"port picker, a port chosen", 6, 1, 0, {"press MainMenu.NewGame", "press NewGame.Porto"}, nullptr,
         "Canvas/ngmenu/playbtn", underPicker},
        {"loading screen", 5, 1, 1, {"press MainMenu.Continue"}, nullptr, "Canvas/loadingpanel/loading", underPicker},
        {"update prompt", 1, 1, 1, {},
         [](platform::World& w) { w.findAny("Canvas/newVersionAvailable")->setActive(true); },
         "Canvas/newVersionAvailable/update", kUnderDialogs},
        {"video panel", 1, 1, 1, {},
         [](platform::World& w) {
             w.ads.setReady("video", true);
             w.ads.show("video");
         },
         "AdVideo/Skip", {"Canvas/"}},
        {"leaderboards", 1, 1, 1, {}, services(&platform::GameServices::showLeaderboardsUI), "GameServicesScreen/Close",
         {"Canvas/"}},
        {"achievements", 1, 1, 1, {}, services(&platform::GameServices::showAchievementsUI), "GameServicesScreen/Close",
         {"Canvas/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Title t;
        if (c.language >= 0) {
            t.world.store.setInt("language", c.language);
            t.world.store.setInt("policyy", c.policy);
            t.world.store.setInt("newgame", c.saved);
            t.world.scenes.loadScene("MainMenu");
        } else {
            t.world.scenes.loadScene(0);
        }
        t("frames 2");
        for (const auto& command : c.commands) t(command);
        if (c.then) c.then(t.world);
        const platform::Object* shown = t.world.findAny(c.shown);
        ASSERT_NE(shown, nullptr) << c.shown;
        EXPECT_TRUE(platform::isShown(*shown)) << c.shown << "\n" << t("screen");
        const testrig::LayoutFaults faults = testrig::layoutFaults(t.world, c.covered);
        EXPECT_TRUE(faults.empty()) << testrig::describe(faults);
    }
}

// A dialog lies over the title: what it blocks cannot be clicked through it.
TEST(TitleLayout, TheDialogsCoverTheTitleButtons) {
    for (const char* open : {"press SettingsControl.ShowPanel", "press ExitManager.ExitPanel", "press ShowAchievs.ShowMenu"}) {
        SCOPED_TRACE(open);
        Title t;
        t.world.store.setInt("language", 1);
        t.world.store.setInt("policyy", 1);
        t.world.store.setInt("newgame", 1);
        t.world.scenes.loadScene("MainMenu");
        t("frames 2");
        EXPECT_TRUE(testrig::layoutFaults(t.world).empty());
        t(open);
        const auto faults = testrig::layoutFaults(t.world);
        for (const char* under : {"Canvas/continuebutton", "Canvas/newgame", "Canvas/links/social"})
            EXPECT_NE(std::find(faults.unreachable.begin(), faults.unreachable.end(), under), faults.unreachable.end())
                << under << " can be clicked through the dialog";
    }
}

}  // namespace
