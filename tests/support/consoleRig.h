#pragma once

// The game driven through its console, for scene tests. Include it as "support/consoleRig.h".

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Console.h"
#include "common/player.h"
#include "common/ports.h"
#include "platform/sim/physics.h"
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
    // A command the console refuses, without failing the test.
    bool pressFails(const std::string& binding) {
        out.str("");
        err.str("");
        return console.execute("press " + binding) == app::Console::Result::Error;
    }
    int key(const std::string& name) { return world.store.getInt(name); }
    bool buttonShown(const std::string& binding) {
        return ("\n" + (*this)("buttons")).find(": " + binding + "\n") != std::string::npos;
    }
    void expectShows(const std::string& listing, std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) EXPECT_TRUE(shows(listing, line)) << line << "\n" << listing;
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
    // A returning player's keys: a game begun, the terms accepted, the language chosen.
    void returningPlayer(int language) {
        world.store.setInt("newgame", 1);
        world.store.setInt("policyy", 1);
        world.store.setInt("language", language);
    }
    // Boat N's keys for a voyage from the berth of dock D (0: open water, so no job board): a full
    // tank and a sound hull (no stop panel), the first voyage done.
    void boatAtDock(int boat, int dock) {
        world.store.setInt("vaporr", boat);
        world.store.setInt("fuel" + std::to_string(boat), 100);
        world.store.setInt("damage" + std::to_string(boat), 100);
        world.store.setInt("dock", dock);
        world.store.setInt("tutorial", 1);
    }
    // At sea on boat N at dock D, two frames in; the sea scene must be registered. The player's boat,
    // null (and the test failed) when there is none.
    platform::Object* sailFrom(int boat, int dock) {
        boatAtDock(boat, dock);
        world.scenes.loadScene("Ocean1");
        (*this)("frames 2");
        platform::Object* player = game::playerBoat(world);
        EXPECT_NE(player, nullptr) << "no player's boat at sea";
        return player;
    }
    // At sea with boat N in open water, with the given controls ("controltype").
    platform::Object* launchAtSea(int boat, int controltype) {
        world.store.setInt("controltype", controltype);
        return sailFrom(boat, 0);
    }
    // From the hub to sea: the mode menu, cargo, the boat-select panel's play button.
    void launchFromHub() {
        for (const char* command : {"press StartGame.StartMenu", "wait 0.6", "press StartGame.PlayCargo", "wait 0.7",
                                    "press ButtonsSelection.BackToPlay", "wait 0.5"})
            (*this)(command);
        ASSERT_EQ((*this)("scene"), "Ocean1\n");
    }
    // The port's job board, which opens at a berth and freezes play, closed whichever side it is on.
    void closeJobBoard() {
        const std::string shown = (*this)("buttons");
        for (const char* close : {"CurseManager.HideCargoStanga", "CurseManager.HideCargoDreapta"})
            if (shown.find(close) != std::string::npos) (*this)(std::string("press ") + close);
    }
    // The player's boat 150 out along dock D's heading from its load point: out of the job board's
    // reach (it opens again there), still in sight of the port. The boat moved, or the test failed.
    platform::Object* clearOfBerth(int dock) {
        platform::Object* boat = game::playerBoat(world);
        const game::PortInfo* port = game::portInfo(dock);
        auto* body = boat ? boat->get<platform::Rigidbody>() : nullptr;
        EXPECT_TRUE(body && port) << "no boat to move off the berth of dock " << dock;
        if (!body || !port) return nullptr;
        const platform::Vec3 at = game::loadPointPosition(*port) + game::dockForward(*port) * 150;
        body->teleport({at.x, boat->transform.position().y, at.z}, boat->transform.rotation(), false);
        return boat;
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
