/*
 * Feeds command scripts to app::Console and checks the answers on out, the errors on err and the
 * status that run() returns. The in-process tests look into the same world the console drives, so
 * a script's effect on the store, the input and the frame count is checked beside its answers. The
 * save tests attach a file on a disk that can be filled or released, and read that file directly
 * with SQLite, which tells what the world holds from what has reached the disk. The binary tests
 * start the game as a child process and are skipped when TIDEMOOR_BIN is unset.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "platform/store/store.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/FullDisk.h"
#include "support/gameBinary.h"

namespace fs = std::filesystem;

namespace {

// The console is built from world, out and err, so it is declared after them: members are
// constructed in this order and destroyed in reverse.
struct ConsoleTest : ::testing::Test {
    platform::World world;
    std::ostringstream out, err;
    app::Console console{world, out, err};

    // The scenes must be registered before number 0, the boot scene, can be loaded. The one frame
    // run here is counted by the world, so a test that checks frameCount starts from 1.
    void SetUp() override {
        scenes::registerAll(world);
        world.scenes.loadScene(0);
        world.frame(1.0 / 60);
    }
    // Runs in script mode, where the first failed command ends the run. Each call reads a new
    // stream, but out and err keep growing, so a test that compares the text of a second run
    // clears them first.
    int run(const std::string& script) {
        std::istringstream in(script);
        return console.run(in, true);
    }
};

TEST_F(ConsoleTest, AtATerminalOneLineSaysHelpListsTheCommandsAndAScriptGetsNone) {
    std::istringstream typed("scene\nquit\n");
    // The second argument is false because this is not a script, and the third says that a
    // terminal is there. The help line goes to err, which leaves out with nothing but the answers.
    EXPECT_EQ(console.run(typed, false, true), 0);
    const std::string said = err.str();
    EXPECT_EQ(said.rfind("Tidemoor console: type help for the commands, quit to save and leave.\n", 0), 0u) << said;
    EXPECT_EQ(out.str(), "boot\nbye\n") << "the answers stay one line each";

    // The same console is run again after a quit: quit ends one run, not the console. Clearing err
    // first makes the empty check speak for the script alone.
    err.str("");
    EXPECT_EQ(run("scene\n"), 0);
    EXPECT_EQ(err.str(), "");
}

TEST_F(ConsoleTest, AScriptRunsEndToEndWithOneAnswerPerCommand) {
    // The script covers the answers that are easy to get wrong: the two spaces inside QUENLOFT  II
    // survive, a key that was not set reads as 0, and the comment line, texts and buttons add no
    // line here. The three ok lines belong to frames, wait and axis. The last get comes after
    // quit, so it must give no answer.
    int status = run(
        "scene\n"
        "set int cash 5000\n"
        "set float playtime 12.5\n"
        "set string b1text QUENLOFT  II\n"
        "get cash\n"
        "get playtime\n"
        "get b1text\n"
        "get nothing\n"
        "# a comment\n"
        "frames 3\n"
        "wait 0.5\n"
        "axis Vertical -1\n"
        "timescale\n"
        "texts\n"
        "buttons\n"
        "quit\n"
        "get cash\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(),
              "boot\n"
              "cash = 5000\n"
              "playtime = 12.5\n"
              "b1text = QUENLOFT  II\n"
              "cash = 5000\n"
              "playtime = 12.5\n"
              "b1text = QUENLOFT  II\n"
              "nothing = 0\n"
              "ok\n"
              "ok\n"
              "ok\n"
              "1\n"
              "bye\n");
    // One frame from SetUp, three from "frames 3", and thirty from "wait 0.5", which is half a
    // second at 60 frames a second. The other commands must not advance the world.
    EXPECT_EQ(world.time.frameCount, 1u + 3u + 30u);
    EXPECT_FLOAT_EQ(world.input.getAxis("Vertical"), -1);
}

TEST_F(ConsoleTest, AFailedCommandStopsAScriptWithStatusOne) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The second number case is well formed but larger than 2147483647, the greatest 32-bit signed
    // value, so it must be refused and not wrapped round.
    for (Case c : {Case{"press MainMenu.PlayGame", "error: no shown button bound as MainMenu.PlayGame\n"},
                   Case{"fly away", "error: unknown command fly (try help)\n"},
                   Case{"set int cash lots", "error: not a 32-bit whole number: lots\n"},
                   Case{"set int cash 3000000000", "error: not a 32-bit whole number: 3000000000\n"},
                   Case{"wait soon", "error: wait takes a number of seconds from 0 to 86400 (a day)\n"},
                   Case{"type NameField x", "error: no shown input field bound as NameField\n"}}) {
        SCOPED_TRACE(c.line);
        out.str("");
        err.str("");
        EXPECT_EQ(run(std::string(c.line) + "\nset int after 1\n"), 1);
        EXPECT_EQ(err.str(), c.error);
        EXPECT_EQ(world.store.find("after"), nullptr);  // nothing after the failure ran
    }
}

TEST_F(ConsoleTest, PressAndScreenSeeOnlyShownInteractableButtons) {
    // The handlers add 1, 10 and 100, so the sum shows which of them ran. Pressing #2 and then the
    // plain name gives 10 + 1 = 11, while hitting one button twice would give 2 or 20.
    int presses = 0;
    auto& canvas = world.createObject("canvas");
    canvas.add<platform::Canvas>();
    auto& a = canvas.addChild("first").add<platform::Button>();
    a.addHandler("Menu.Go", [&] { presses += 1; });
    auto& b = canvas.addChild("second").add<platform::Button>();
    b.addHandler("Menu.Go", [&] { presses += 10; });
    auto& off = canvas.addChild("off").add<platform::Button>();
    off.addHandler("Menu.Off", [&] { presses += 100; });
    off.interactable = false;
    canvas.addChild("label").add<platform::Text>().text = "Line one\nline two";

    // The number after # counts the shown buttons with that binding from 1, and a name without it
    // means the first. The disabled button is missing from the list, and the label's line break is
    // printed as a backslash and an n, so that one text stays one answer line.
    EXPECT_EQ(run("press Menu.Go#2\npress Menu.Go\nbuttons\ntexts\n"), 0);
    EXPECT_EQ(presses, 11);
    EXPECT_EQ(out.str(), "ok\nok\ncanvas/first: Menu.Go\ncanvas/second: Menu.Go\ncanvas/label: Line one\\nline two\n");
    EXPECT_EQ(run("press Menu.Off\n"), 1);
    EXPECT_EQ(presses, 11);
}

TEST_F(ConsoleTest, TypeAndColorReachTheShownFieldAndPickerAndTheirHandlers) {
    auto& panel = world.createObject("panel");
    auto& field = panel.addChild("name").add<platform::InputField>();
    field.binding = "ChangeTextCustomize.textupdate";
    // "Sea Wolf" has eight characters, the space included, so a limit of five leaves "Sea W". The
    // answer and the handler must both get the shortened text, not the typed one.
    field.characterLimit = 5;
    std::string edited;
    field.onEndEdit.push_back([&](const std::string& t) { edited = t; });
    auto& picker = panel.addChild("picker").add<platform::ColorPicker>();
    picker.binding = "ChangeColor.OnColorChanged";
    float seen[4] = {};
    picker.onColorChanged.push_back([&](float r, float g, float b, float a) {
        seen[0] = r, seen[1] = g, seen[2] = b, seen[3] = a;
    });

    EXPECT_EQ(run("type ChangeTextCustomize.textupdate Sea Wolf\ncolor ChangeColor.OnColorChanged 1 0.5 0 1\n"), 0);
    EXPECT_EQ(out.str(), "panel/name: Sea W\npanel/picker: rgba(1,0.5,0,1)\n");
    EXPECT_EQ(edited, "Sea W");
    EXPECT_FLOAT_EQ(seen[1], 0.5f);
    EXPECT_EQ(run("color ChangeColor.OnColorChanged 1 2 0 1\n"), 1);  // out of range
    // Hiding the panel hides the picker under it. The colour in the next command is within range,
    // so its failure can come from nothing but the picker not being shown.
    panel.setActive(false);
    EXPECT_EQ(run("color ChangeColor.OnColorChanged 1 1 0 1\n"), 1);  // not shown
}

// The game binary, run twice against one save file.
TEST(TidemoorBinaryTest, TheSaveFilePersistsBetweenRuns) {
    if (!std::getenv("TIDEMOOR_BIN")) GTEST_SKIP() << "TIDEMOOR_BIN is not set (run through CTest)";
    // The process id in the name keeps test processes that run at the same time out of each
    // other's save.
    fs::path dir = fs::temp_directory_path() / ("tidemoor-console-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto runGame = [&](const std::string& script, int* status) {
        testrig::GameRun r = testrig::runScript(script, dir);
        *status = r.status;
        return r.out;
    };
    int status = -1;
    // There is no quit in this script: reaching its end must save as well, or the second run would
    // not find the two values.
    EXPECT_EQ(runGame("scene\nset int cash 1234\nset string b2text Sea Wolf\nwait 1\n", &status),
              "boot\ncash = 1234\nb2text = Sea Wolf\nok\n");
    EXPECT_EQ(status, 0);
    // The unknown command ends the run with status 1, so the last get has no answer, while the two
    // answers before it stay.
    EXPECT_EQ(runGame("get cash\nget b2text\nnonsense\nget cash\n", &status), "cash = 1234\nb2text = Sea Wolf\n");
    EXPECT_EQ(status, 1);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// The console refuses what it cannot do exactly, before anything runs.
TEST_F(ConsoleTest, BadInputsAreErrorsThatRunNothing) {
    auto& canvas = world.createObject("canvas");
    canvas.add<platform::Canvas>();
    int presses = 0;
    // Both buttons share one binding, which gives the index cases below their bounds: #1 and #2
    // exist, #3 is one too many.
    for (const char* name : {"first", "second"})
        canvas.addChild(name).add<platform::Button>().addHandler("Menu.Go", [&] { ++presses; });
    struct Case {
        const char* line;
        const char* error;  // nullptr: any error
    };
    // The bounds follow from one day: 86400 seconds times 60 frames is 5184000 frames, and each
    // limit is tried at one above. 1e39 is an ordinary double but is beyond the largest float,
    // about 3.4e38, so it must be refused before it is narrowed to infinity. The cases with an
    // extra word check that a command does not ignore what follows its arguments.
    const Case cases[] = {
        {"wait -1", "wait takes a number of seconds from 0 to 86400 (a day)"},
        {"wait 86401", "wait takes a number of seconds from 0 to 86400 (a day)"},
        {"wait 1e300", nullptr},
        {"wait inf", nullptr},
        {"wait nan", nullptr},
        {"wait 1 2", nullptr},
        {"frames -1", nullptr},
        {"frames 5184001", "frames takes a whole number from 0 to 5184000 (a day)"},
        {"frames 99999999999999999999", nullptr},
        {"frames 1.5", nullptr},
        {"set float speed 1e39", "not a finite float: 1e39"},
        {"set float speed -1e39", nullptr},
        {"set float speed inf", nullptr},
        {"set float speed nan", nullptr},
        {"set float speed 1 2", nullptr},
        {"axis Vertical 1e39", "axis takes a name and a finite number"},
        {"axis Vertical nan", nullptr},
        {"axis Vertical -inf", nullptr},
        {"touch 0 began 1e39 300", "touch takes ID began|moved|stationary|ended X Y"},
        {"drag 600 300 -1e39 0", "drag takes X Y DX DY"},
        {"pinch 600 300 1e39", "pinch takes X Y D"},
        {"tilt 1e39 0 0", "tilt takes three numbers"},
        {"slider throttle -1e39", "slider takes a name and a number"},
        {"press Menu.Go#3", "press Menu.Go#3: only 2 shown buttons bound as Menu.Go"},
        {"press Menu.Go#99999999999999999999", "press Menu.Go#k: k is too large"},
        {"press Menu.Go#0", nullptr},
        {"press Menu.Go#-1", nullptr},
        {"press Menu.Go now", "press takes one binding name"},
        {"get cash extra", "get takes one key"},
        {"scene now", "scene takes no arguments"},
        {"quit now", "quit takes no arguments"},
        {"timescale 2", "timescale takes no arguments"},
        {"buttons all", nullptr},
        {"texts all", nullptr},
        {"screen all", nullptr},
        {"log all", nullptr},
        {"help me", nullptr},
        {"ad finish now", "ad finish takes nothing more"},
        {"ad ready menu on now", nullptr},
        {"services signin ok now", nullptr},
    };
    ASSERT_EQ(run("texts\n"), 0);  // the boot scene has settled: from here on no command runs a frame
    const uint64_t frames = world.time.frameCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        out.str("");
        err.str("");
        // The second command would leave the key "after" in the store. Its absence, with nothing
        // on out, shows that the bad line stopped the script before any answer was given.
        EXPECT_EQ(run(std::string(c.line) + "\nset int after 1\n"), 1);
        if (c.error)
            EXPECT_EQ(err.str(), std::string("error: ") + c.error + "\n");
        else
            EXPECT_EQ(err.str().rfind("error: ", 0), 0u) << err.str();
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(world.store.find("speed"), nullptr);
        EXPECT_EQ(world.store.find("after"), nullptr);
    }
    // Checked once after the whole table: not one refused wait or frames ran even part of its
    // frames, and no refused press reached a handler.
    EXPECT_EQ(world.time.frameCount, frames);
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(world.input.getAxis("Vertical"), 0);
    // The edges themselves are fine.
    EXPECT_EQ(run("press Menu.Go#2\nset float speed 3.4e38\nframes 0\nwait 0\n"), 0);
    EXPECT_EQ(presses, 1);
}

// What the file itself holds for a key, read past the game (nullopt: no such row).
std::optional<int64_t> storedInt(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int64_t> v;
    // Opening read-only does not create a missing file, so a save that is not there gives nullopt
    // and the check leaves no trace on the disk.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // If the table is missing, prepare leaves the statement null. SQLite then answers the step
        // with an error code and not a row, so the result stays nullopt.
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    // SQLite can hand back a handle even when the open fails, so the close stands outside the
    // branch. Closing a null handle does nothing.
    sqlite3_close_v2(db);
    return v;
}

// A game on the title with its save in FILE, holding the terms accepted and 100 cash.
void titleOnSave(platform::World& world, const std::string& save) {
    // The file is attached before any value is set, so that the values below belong to it. A
    // failed ASSERT leaves just this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(world.store.attachFile(save).ok);
    // The configuration is shared by the whole process and outlives this world, so the tests that
    // call this helper end each case with resetConfig().
    scenes::config().versionFileUrl = "";
    scenes::registerAll(world);
    world.store.setInt("policyy", 1);
    world.store.setInt("cash", 100);
    world.scenes.loadScene("MainMenu");
    world.frame(1.0 / 60);
    world.frame(1.0 / 60);
    // Makes sure the 100 has reached the file itself. The tests need this known starting value to
    // tell an old save from a new one.
    ASSERT_EQ(storedInt(save, "cash"), 100);
}

// A save that fails at the end of a run is the run's failure, however the run ended.
TEST(ConsoleSave, ASaveThatFailsAtTheEndIsReportedWithAFailingStatus) {
    struct Case {
        const char* name;
        std::string script;
        bool interactive;
        const char* answers;  // everything up to the failed save
    };
    const Case cases[] = {
        {"the quit command", "set int cash 31337\nquit\n", false, "cash = 31337\n"},
        {"the game's own quit button", "set int cash 31337\npress ExitManager.ExitPanel\npress MainMenu.QuitGame\n",
         false, "cash = 31337\nok\nok\n"},
        {"the end of a script", "set int cash 31337\n", false, "cash = 31337\n"},
        {"the end of typed commands", "set int cash 31337\n", true, "cash = 31337\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The disk is declared before the world, so the world, with the save it has open there, is
        // destroyed first.
        testsupport::FullDisk disk;
        const std::string save = disk.path("save.db");
        platform::World world;
        ASSERT_NO_FATAL_FAILURE(titleOnSave(world, save));

        // Filled after the title has stored its 100 cash and before the script sets 31337, so the
        // write that fails is the one at the end of the run.
        disk.fill();
        std::ostringstream out, err;
        app::Console console(world, out, err);
        std::istringstream in(c.script);
        EXPECT_EQ(console.run(in, !c.interactive), 1);
        EXPECT_EQ(err.str(), "error: progress not saved: cannot write save file " + save + ": database or disk is full\n");
        EXPECT_EQ(out.str(), c.answers);  // never "bye" nor "the game quit"
        // The world now holds 31337 and the file still holds 100: a failed save must leave the
        // earlier one whole.
        EXPECT_EQ(storedInt(save, "cash"), 100);

        // Nothing was dropped: with room again, the next try keeps it.
        disk.release();
        std::ostringstream out2, err2;
        // A new console on the same world: the unsaved value lives in the world's store and not in
        // the console. For the typed case the input is empty, so the end of input alone must bring
        // about the save.
        app::Console again(world, out2, err2);
        std::istringstream quit(c.interactive ? "" : "quit\n");
        EXPECT_EQ(again.run(quit, !c.interactive), 0) << err2.str();
        EXPECT_EQ(storedInt(save, "cash"), 31337);
        scenes::resetConfig();
    }
}

// A save removed or replaced while the game runs is written again in full at its path, and told
// once; where it cannot be, quit says the progress is not saved and fails.
TEST(ConsoleSave, ASaveRemovedWhilePlayingIsWrittenAgainOrReported) {
    enum class Change { removed, replaced, folderBecameAFile };
    for (Change c : {Change::removed, Change::replaced, Change::folderBecameAFile}) {
        SCOPED_TRACE(int(c));
        testsupport::FullDisk disk;
        const std::string save = disk.path("game/save.db");
        platform::World world;
        ASSERT_NO_FATAL_FAILURE(titleOnSave(world, save));
        // Empties the log of what the start wrote, so the messages counted later come from the
        // run.
        world.log.take();

        // The -wal and -shm files are the ones SQLite keeps beside a database in write-ahead mode.
        // They go with the save, so nothing of the old database is left at that path.
        for (const char* f : {"", "-wal", "-shm"}) fs::remove(save + f);
        if (c == Change::replaced) std::ofstream(save) << "a file of someone else's";
        // With a plain file where the folder was, no save can be created at the path at all. This
        // is the case where quit has to fail.
        if (c == Change::folderBecameAFile) {
            fs::remove_all(disk.path("game"));
            std::ofstream(disk.path("game")) << "no folder";
        }
        std::ostringstream out, err;
        app::Console console(world, out, err);
        // The first wait gives the game thirty frames to notice the change before anything new is
        // set, and the second gives it thirty more in which a repeated message would show up in
        // the count.
        std::istringstream in("wait 0.5\nset int cash 31337\nwait 0.5\nquit\n");
        const int status = console.run(in, true);
        std::vector<std::string> told;
        for (const auto& l : world.log.take())
            if (l.text.find("while the game ran") != std::string::npos) told.push_back(l.text);
        if (c == Change::folderBecameAFile) {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(out.str().find("bye"), std::string::npos);
            EXPECT_NE(err.str().find("error: progress not saved: save file " + save +
                                     " was removed while the game ran and cannot be written again"),
                      std::string::npos)
                << err.str();
            EXPECT_EQ(told.size(), 1u) << "told once, not at every frame";
        } else {
            EXPECT_EQ(status, 0) << err.str();
            EXPECT_NE(out.str().find("bye"), std::string::npos);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("the game is written to a new file there"), std::string::npos) << told[0];
            EXPECT_EQ(storedInt(save, "cash"), 31337);
            EXPECT_EQ(storedInt(save, "policyy"), 1) << "the whole game, not just what changed since";
            if (c == Change::replaced) {
                EXPECT_NE(told[0].find("was replaced"), std::string::npos) << told[0];
                // The foreign file is not overwritten: it is moved aside under the save's name
                // with .corrupt-1 added, and its content must be unchanged.
                std::ifstream aside(save + ".corrupt-1");
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "a file of someone else's");
            }
        }
        scenes::resetConfig();
    }
}

}  // namespace

namespace {

using testrig::runGame;

struct BinaryTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // A skip returns from SetUp before dir is set, and GoogleTest still calls TearDown, which
        // is why TearDown tests for an empty path before it removes anything.
        if (!std::getenv("TIDEMOOR_BIN")) GTEST_SKIP() << "TIDEMOOR_BIN is not set (run through CTest)";
        dir = fs::temp_directory_path() /
              ("tidemoor-args-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure there and does not throw out of the
        // teardown.
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    // Each call writes the same script.txt, so a path from an earlier call then leads to the new
    // text: run one script before making the next. The temporary stream closes at the end of its
    // statement, so the file is complete when its path is returned.
    fs::path script(const std::string& text) {
        fs::path file = dir / "script.txt";
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(BinaryTest, ABadCommandLineIsAnErrorAndLeavesTheSaveAlone) {
    const std::string save = (dir / "save.db").string();
    const std::string ok = script("set int cash 5\n").string();
    fs::create_directories(dir / "folder");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* error;
    };
    // 18446744073709551616 is 2 to the power of 64, one more than an unsigned 64-bit number can
    // hold; the largest that fits is accepted after the loop. The signs, blanks and letters must
    // be refused too, not skipped or cut off as a lenient number parser would do.
    const Case cases[] = {
        {"a folder as script", {"--script", (dir / "folder").string()}, ": it is a folder"},
        {"a missing script", {"--script", (dir / "none.txt").string()}, ": No such file or directory"},
        {"a negative seed", {"--seed", "-1", "--script", ok}, "error: --seed takes a whole number"},
        {"a seed too large", {"--seed", "18446744073709551616", "--script", ok}, "error: --seed takes a whole number"},
        {"a seed with a sign", {"--seed", "+5", "--script", ok}, "error: --seed takes a whole number"},
        {"a seed with blanks", {"--seed", " 5", "--script", ok}, "error: --seed takes a whole number"},
        {"a seed with letters", {"--seed", "5x", "--script", ok}, "error: --seed takes a whole number"},
        {"an empty seed", {"--seed", "", "--script", ok}, "error: --seed takes a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--save", save});
        testrig::GameRun r = runGame(args, dir);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // The arguments have to be checked before the save is opened, since opening it would
        // already create the file.
        EXPECT_FALSE(fs::exists(save));
    }
    // The largest seed is a seed; a script that cannot be read past its start is an error too.
    EXPECT_EQ(runGame({"--seed", "18446744073709551615", "--save", save, "--script", ok}, dir).status, 0);
    // On Linux this file can be opened, but a read at its start fails because nothing is mapped at
    // address 0. The error therefore comes from reading the script and not from opening it.
    testrig::GameRun unreadable = runGame({"--save", save, "--script", "/proc/self/mem"}, dir);
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.err.find("error: "), std::string::npos);
}

// One script, one seed, one sea: a new game, a contract taken and a few minutes at sea, twice,
// with the same boat lines (background boats, dolphins, the radio and the draws all in it).
TEST_F(BinaryTest, OneSeedReplaysTheSameSea) {
    std::string text =
        "wait 10.2\npress ConsentDialog.Close\npress SetLanguage.English\npress MainMenu.NewGame\n"
        "press NewGame.Dakar\npress NewGame.PlayGame\nwait 4.3\nset int tutorial 1\nwait 1\n"
        "press StartGame.StartMenu\nwait 0.6\npress StartGame.PlayCargo\nwait 0.7\n"
        "press ButtonsSelection.BackToPlay\nwait 2\npress CurseManager.CursaBelem\nwait 1\n"
        "slider throttle 1\n";
    // Eighteen rounds of ten seconds make 180 seconds at sea, with one boat line each. The right
    // arrow goes down in rounds 3, 9 and 15 and up one round later, so the boat turns for ten
    // seconds at a time and sails straight between.
    for (int k = 0; k < 18; ++k)
        text += std::string(k % 6 == 3 ? "hold rightarrow\n" : k % 6 == 4 ? "release rightarrow\n" : "") + "wait 10\nboat\n";
    const std::string file = script(text).string();
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own save. On a shared one the second run would continue the first game
        // and could not match it.
        const std::string save = (dir / ("save" + std::to_string(run) + ".db")).string();
        testrig::GameRun r = runGame({"--seed", "7", "--save", save, "--script", file}, dir);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string boat;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("position ", 0) == 0) boat += line + "\n";
        // Without this count, two runs that printed no position at all would compare as equal and
        // the test would pass.
        ASSERT_EQ(std::count(boat.begin(), boat.end(), '\n'), 18);
        if (run == 0) first = boat;
        else EXPECT_EQ(boat, first);
    }
}

// The whole game on a disk that runs full while it plays: the last save fails, and says so.
TEST_F(BinaryTest, OnAFullDiskQuitFailsAndTheFileKeepsWhatItHeld) {
    testsupport::FullDisk disk(256 * 1024);
    if (!disk.real()) GTEST_SKIP() << "this machine cannot mount a small filesystem; ConsoleSave covers it in process";
    const std::string save = disk.path("save.db");
    // The script is written to dir and not to the small disk, so it takes no room there and can
    // still be written once that disk is full.
    testrig::GameRun first = runGame({"--save", save, "--script", script("set int cash 100\nquit\n").string()}, dir);
    ASSERT_EQ(first.status, 0) << first.err;
    // The ballast is more than the disk holds, so the commit at quit cannot land.
    testrig::GameRun full = runGame(
        {"--save", save, "--script",
         script("set int cash 31337\nset string ballast " + std::string(400 * 1024, 'b') + "\nquit\n").string()},
        dir);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out.find("bye"), std::string::npos);
    EXPECT_NE(full.err.find("error: progress not saved: cannot write save file " + save), std::string::npos)
        << full.err;
    // The new cash would have fitted by itself, but it was to be saved together with the ballast.
    // Reading 100 shows that the failed commit left no part of itself in the file.
    testrig::GameRun after = runGame({"--save", save, "--script", script("get cash\n").string()}, dir);
    EXPECT_EQ(after.out, "cash = 100\n") << after.err;
    EXPECT_EQ(after.status, 0);
}

// A second game on a save another game holds stops at once, naming the file.
TEST_F(BinaryTest, ASecondGameOnTheSameSaveIsRefusedAtStart) {
    const std::string save = (dir / "save.db").string();
    // Two pipes set the order between the processes: through the first the child says that it
    // holds the save, and through the second the parent lets it go once the other game has been
    // tried.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, so it does not run the test program's exit handlers or flush
    // output buffers copied by the fork. Destructors are skipped as well, so the value is
    // committed explicitly before the parent is told.
    if (pid == 0) {
        platform::Store s;
        if (!s.attachFile(save).ok) _exit(2);
        s.setInt("cash", 100);
        s.commit();
        char c = 'r';
        if (write(ready[1], &c, 1) != 1) _exit(3);
        if (read(release[0], &c, 1) < 0) _exit(4);
        _exit(0);
    }
    char c;
    // Blocks until the child has attached and committed. Starting the game earlier would let it
    // reach the save first.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    testrig::GameRun second = runGame({"--save", save, "--script", script("set int cash 5\nquit\n").string()}, dir);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "error: save file " + save + " is in use by another game; close that one first\n");
    ASSERT_EQ(write(release[1], "g", 1), 1);
    int status = 0;
    // Once the child has ended, its hold on the save is gone, so the last run can open the file.
    // It must find the child's 100 and not the refused game's 5.
    waitpid(pid, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    testrig::GameRun after = runGame({"--save", save, "--script", script("get cash\n").string()}, dir);
    EXPECT_EQ(after.out, "cash = 100\n") << after.err;
}

// A full disk at start: the saved game is played, the player is warned, and quitting says that
// the progress was not kept.
TEST_F(BinaryTest, OnADiskFullFromTheStartTheSavedGameIsPlayedAndNotLost) {
    testsupport::FullDisk disk(256 * 1024);
    if (!disk.real()) GTEST_SKIP() << "this machine cannot mount a small filesystem; the store tests cover it";
    const std::string save = disk.path("save.db");
    ASSERT_EQ(runGame({"--save", save, "--script", script("set int cash 100\nquit\n").string()}, dir).status, 0);
    disk.fill();
    testrig::GameRun full = runGame({"--save", save, "--script", script("get cash\nset int cash 5\nquit\n").string()}, dir);
    // The set is still answered, because play goes on in memory when the file cannot be written.
    // There is no "bye", since the quit after it fails.
    EXPECT_EQ(full.out, "cash = 100\ncash = 5\n");
    EXPECT_NE(full.err.find("save file " + save + " cannot be written"), std::string::npos) << full.err;
    EXPECT_NE(full.err.find("progress will not be kept"), std::string::npos) << full.err;
    EXPECT_NE(full.err.find("error: progress not saved: "), std::string::npos) << full.err;
    EXPECT_EQ(full.status, 1);
    disk.release();
    testrig::GameRun after = runGame({"--save", save, "--script", script("get cash\n").string()}, dir);
    // With room again the file opens as before and holds the 100 from the first run; the 5 was
    // lost with the process that could not save it.
    EXPECT_EQ(after.out, "cash = 100\n") << after.err;
}

}  // namespace
