#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "platform/world.h"
#include "scenes/builders.h"

namespace fs = std::filesystem;

namespace {

struct ConsoleTest : ::testing::Test {
    platform::World world;
    std::ostringstream out, err;
    app::Console console{world, out, err};

    void SetUp() override {
        scenes::registerAll(world);
        world.scenes.loadScene(0);
        world.frame(1.0 / 60);
    }
    int run(const std::string& script) {
        std::istringstream in(script);
        return console.run(in, true);
    }
};

TEST_F(ConsoleTest, AScriptRunsEndToEndWithOneAnswerPerCommand) {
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
    EXPECT_EQ(world.time.frameCount, 1u + 3u + 30u);
    EXPECT_FLOAT_EQ(world.input.getAxis("Vertical"), -1);
}

TEST_F(ConsoleTest, AFailedCommandStopsAScriptWithStatusOne) {
    struct Case {
        const char* line;
        const char* error;
    };
    for (Case c : {Case{"press MainMenu.PlayGame", "error: no shown button bound as MainMenu.PlayGame\n"},
                   Case{"fly away", "error: unknown command fly (try help)\n"},
                   Case{"set int cash lots", "error: not a 32-bit whole number: lots\n"},
                   Case{"set int cash 3000000000", "error: not a 32-bit whole number: 3000000000\n"},
                   Case{"wait soon", "error: wait takes a number of seconds\n"},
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
    panel.setActive(false);
    EXPECT_EQ(run("color ChangeColor.OnColorChanged 1 1 0 1\n"), 1);  // not shown
}

// The game binary, run twice against one save file.
TEST(TidemoorBinaryTest, TheSaveFilePersistsBetweenRuns) {
    const char* bin = std::getenv("TIDEMOOR_BIN");
    if (!bin) GTEST_SKIP() << "TIDEMOOR_BIN is not set (run through CTest)";
    fs::path dir = fs::temp_directory_path() / ("tidemoor-console-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto runGame = [&](const std::string& script, int* status) {
        fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        std::string cmd = std::string("'") + bin + "' --save '" + (dir / "save.db").string() + "' --script '" +
                          file.string() + "' 2>/dev/null";
        std::string output;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[256];
        while (p && fgets(buf, sizeof buf, p)) output += buf;
        int rc = p ? pclose(p) : -1;
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        return output;
    };
    int status = -1;
    EXPECT_EQ(runGame("scene\nset int cash 1234\nset string b2text Sea Wolf\nwait 1\n", &status),
              "boot\ncash = 1234\nb2text = Sea Wolf\nok\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(runGame("get cash\nget b2text\nnonsense\nget cash\n", &status), "cash = 1234\nb2text = Sea Wolf\n");
    EXPECT_EQ(status, 1);
    fs::remove_all(dir);
}

}  // namespace
