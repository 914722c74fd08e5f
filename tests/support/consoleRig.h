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
    // At sea with boat N in open water (no berth, so no job board), the first voyage done, with
    // the given controls ("controltype"); the sea scene must be registered. The player's boat.
    platform::Object* launchAtSea(int boat, int controltype) {
        world.store.setInt("vaporr", boat);
        world.store.setInt("fuel" + std::to_string(boat), 100);
        world.store.setInt("damage" + std::to_string(boat), 100);
        world.store.setInt("dock", 0);
        world.store.setInt("tutorial", 1);
        world.store.setInt("controltype", controltype);
        world.scenes.loadScene("Ocean1");
        (*this)("frames 2");
        platform::Object* player = world.findWithTag("Player");
        EXPECT_NE(player, nullptr) << "no player's boat at sea";
        return player;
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
