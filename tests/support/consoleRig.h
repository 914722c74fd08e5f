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
    // A new game as a first-time player starts it from the boot scene: the terms closed, English,
    // the home port picked, and the hub up. The fixture has registered the scenes.
    void newGame(const std::string& home = "Liverpool") {
        world.scenes.loadScene(0);
        world.frame(1.0 / app::Console::kFps);
        (*this)("wait 10.2");
        (*this)("press ConsentDialog.Close");
        (*this)("press SetLanguage.English");
        (*this)("press MainMenu.NewGame");
        (*this)("press NewGame." + home);
        (*this)("press NewGame.PlayGame");
        (*this)("wait 4.3");
        ASSERT_EQ((*this)("scene"), "MainMenu2\n");
    }
    // Whether a listing holds the line as a whole line.
    static bool shows(const std::string& listing, const std::string& line) {
        return ("\n" + listing).find("\n" + line + "\n") != std::string::npos;
    }
};

}  // namespace testrig
