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
    // Whether a listing holds the line as a whole line.
    static bool shows(const std::string& listing, const std::string& line) {
        return ("\n" + listing).find("\n" + line + "\n") != std::string::npos;
    }
};

}  // namespace testrig
