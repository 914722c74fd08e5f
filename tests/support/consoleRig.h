#pragma once

// The game driven through its console, for scene tests. Include it as "support/consoleRig.h".

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Console.h"
#include "support/gameRig.h"

namespace testrig {

struct ConsoleRig : Rig {
    std::ostringstream out, err;
    app::Console console{world, out, err};

    // The answer to one command; a failed command fails the test.
    std::string operator()(const std::string& command) {
        out.str("");
        err.str("");
        EXPECT_NE(console.execute(command), app::Console::Result::Error) << command << ": " << err.str();
        return out.str();
    }
    // A returning player's first road, through the console: the boot scene and the title, the
    // terms closed, English, a new game from the home port NewGame.<port>, into the hub.
    // The scenes must be registered.
    void newGameFrom(const std::string& port) {
        world.scenes.loadScene(0);
        world.frame(1.0 / app::Console::kFps);
        for (const std::string& command : std::initializer_list<std::string>{"wait 10.2", "press ConsentDialog.Close", "press SetLanguage.English",
                                    "press MainMenu.NewGame", "press NewGame." + port, "press NewGame.PlayGame",
                                    "wait 4.3"})
            (*this)(command);
    }
    // A listing's line, with or without the place ("| x,y wxh ...") the screen listing appends.
    static bool shows(const std::string& listing, const std::string& line) {
        const std::string all = "\n" + listing;
        for (size_t at = all.find("\n" + line); at != std::string::npos; at = all.find("\n" + line, at + 1)) {
            const std::string rest = all.substr(at + 1 + line.size(), 3);
            if (rest.empty() || rest[0] == '\n' || rest == " | ") return true;
        }
        return false;
    }
};

}  // namespace testrig
