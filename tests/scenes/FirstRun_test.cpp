/*
 * Plays two launches of the game in one test, the second on the save file that the first one left
 * behind. Each launch is a `Game` in a block of its own, so the first has been destroyed before
 * the second attaches the same file. The fixture supplies an empty directory and changes the
 * shared scene config, which has to happen before a `Game` loads its first scene. From then on
 * each step is a console command, and its text reply is what gets compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/consoleRig.h"

namespace fs = std::filesystem;

namespace {

// One run of the game on a save file, driven through the console as a player would.
struct Game : testrig::ConsoleRig {
    // The save is attached before the scene loads, so what the scene reads at its start comes from
    // this file. A failed attach is recorded, but the constructor goes on. One frame then runs, so
    // scene 0 has started before the first command.
    explicit Game(const fs::path& save) {
        EXPECT_TRUE(world.store.attachFile(save.string()).ok);
        scenes::registerAll(world);
        world.scenes.loadScene(0);
        world.frame(1.0 / app::Console::kFps);
    }
};

struct FirstRun : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's directory.
    // `save` is built from `dir`, so `dir` must stay declared first.
    fs::path dir = fs::temp_directory_path() / ("tidemoor-firstrun-" + std::to_string(::getpid()));
    fs::path save = dir / "save.db";
    void SetUp() override {
        // A directory left by an earlier process with the same id would hold a used save, and the
        // first launch would then not be a first run.
        fs::remove_all(dir);
        fs::create_directories(dir);
        scenes::config().versionFileUrl = "";  // no version server here: the prompt stays hidden
    }
    void TearDown() override {
        // The config outlives the fixture, so the emptied URL would otherwise carry over into
        // later tests in this process.
        scenes::resetConfig();
        fs::remove_all(dir);
    }
};

TEST_F(FirstRun, AFreshSaveBootsChoosesALanguageStartsFromAPortAndTheNextRunContinues) {
    {
        Game g(save);
        EXPECT_EQ(g("scene"), "boot\n");
        g("wait 10.2");
        EXPECT_EQ(g("scene"), "MainMenu\n");

        // The first run: the consent dialog and the language panel, a new-game button, no continue.
        std::string buttons = g("buttons");
        // Each button is listed as its path, a colon and its handler; `press` takes the handler
        // part alone.
        EXPECT_TRUE(g.shows(buttons, "ConsentDialog/Close: ConsentDialog.Close")) << buttons;
        EXPECT_TRUE(g.shows(buttons, "Canvas/languagepanel/Rusa: SetLanguage.Rusa")) << buttons;
        EXPECT_TRUE(g.shows(buttons, "Canvas/newgame1: MainMenu.NewGame")) << buttons;
        EXPECT_EQ(buttons.find("MainMenu.Continue"), std::string::npos) << buttons;
        g("press ConsentDialog.Close");

        g("press SetLanguage.Rusa");
        EXPECT_EQ(g("get language"), "language = 5\n");
        std::string screen = g("screen");
        EXPECT_TRUE(g.shows(screen, "image Canvas/newgame1: Images/Buttons/NewGame/ngrusa rgba(1,1,1,1)")) << screen;
        EXPECT_EQ(g("buttons").find("SetLanguage."), std::string::npos);  // the panel is gone

        // The picker opens at once on a first run; a port shows its name, then play.
        g("press MainMenu.NewGame");
        EXPECT_EQ(g("buttons").find("NewGame.PlayGame"), std::string::npos);  // no port yet
        g("press NewGame.Liverpool");
        EXPECT_TRUE(g.shows(g("texts"), "Canvas/ngmenu/pnameselected/nameselected: Liverpool"));
        g("press NewGame.PlayGame");
        EXPECT_EQ(g("get cash"), "cash = 5000\n");
        EXPECT_EQ(g("get dock"), "dock = 14\n");
        EXPECT_EQ(g("get language"), "language = 5\n");
        g("wait 3.5");
        EXPECT_EQ(g("scene"), "MainMenu\n");  // the hub loads 4 s after play
        // Together the two waits make 4.2 s, so the checks at 3.5 s and 4.2 s bracket the load
        // from both sides.
        g("wait 0.7");
        EXPECT_EQ(g("scene"), "MainMenu2\n");

        std::string texts = g("texts");
        EXPECT_TRUE(g.shows(texts, "Canvas/header/cashtext: 5,000")) << texts;
        EXPECT_TRUE(g.shows(texts, "Canvas/header/coinstext: 1")) << texts;
        EXPECT_TRUE(g.shows(texts, "Canvas/header/leveltext: 1")) << texts;
        EXPECT_TRUE(g.shows(texts, "Canvas/header/xptext: 0/300")) << texts;
        EXPECT_EQ(g("quit"), "bye\n");
    }
    {
        Game g(save);
        g("wait 10.2");
        EXPECT_EQ(g("scene"), "MainMenu\n");
        std::string buttons = g("buttons");
        EXPECT_TRUE(g.shows(buttons, "Canvas/continuebutton: MainMenu.Continue")) << buttons;
        EXPECT_TRUE(g.shows(buttons, "Canvas/newgame: MainMenu.NewGame")) << buttons;
        EXPECT_EQ(buttons.find("SetLanguage."), std::string::npos) << buttons;  // the language is known
        EXPECT_TRUE(
            g.shows(g("screen"), "image Canvas/continuebutton: Images/Buttons/Continue/continuerussian rgba(1,1,1,1)"));

        g("press MainMenu.Continue");
        std::string loading = g("texts");
        EXPECT_TRUE(g.shows(loading, "Canvas/loadingpanel/loadingtext: Загрузка игры...")) << loading;
        // Continuing takes far less than the 4 s of a new game, so 1.2 s is enough here.
        g("wait 1.2");
        EXPECT_EQ(g("scene"), "MainMenu2\n");
        // Nothing in this block picks a port, so 14 can only have come from the first launch's
        // save.
        EXPECT_EQ(g("get dock"), "dock = 14\n");
        EXPECT_TRUE(g.shows(g("texts"), "Canvas/header/cashtext: 5,000"));
    }
}

}  // namespace
