// tidemoor: the game, in a window (--window) or driven headless from a script or the terminal.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/Console.h"
#include "app/window.h"
#include "common/keys.h"
#include "platform/core/world.h"
#include "scenes/builders.h"

namespace {

// An empty variable counts as unset, otherwise the path would start at the root.
// XDG_DATA_HOME=/data gives /data/tidemoor/save.db; with neither variable set, the save goes under
// the current folder.
std::string defaultSavePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tidemoor/save.db";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tidemoor/save.db";
}

// Hands the status back so that callers can print and leave in one return. Help that was asked for
// goes to standard output, a complaint to standard error.
int usage(int status) {
    (status ? std::cerr : std::cout) << "usage: tidemoor [--console | --window] [--script FILE] [--save FILE] [--seed N]\n"
                                        "The console (the default) reads commands from FILE or standard input; 'help'\n"
                                        "lists them. --window plays in a window with mouse and keyboard.\n";
    return status;
}

// The script is opened before the save is touched, so a wrong name costs nothing.
bool openScript(const std::string& path, std::ifstream& in) {
    std::error_code ec;
    // Checked first because opening a folder for reading can succeed on Linux and fail only at the
    // first read. With the error code passed, a missing path does not throw; it counts as no
    // folder and is reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        std::cerr << "error: cannot read script " << path << ": it is a folder\n";
        return false;
    }
    in.open(path);
    if (!in) {
        std::cerr << "error: cannot read script " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Exit status 2 means a bad command line, 1 a script that cannot be read or a save already in use.
// Otherwise the window or the console decides it.
int main(int argc, char** argv) {
    std::string script, save = defaultSavePath();
    unsigned long long seed = 0;
    // seeded tells "--seed 0" apart from no seed at all.
    bool seeded = false, window = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value, so the loop does not read it as an option. Whatever follows is
        // taken: "--save --window" saves to a file named --window.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--script") {
            const char* v = next();
            if (!v) return usage(2);
            script = v;
        } else if (a == "--save") {
            const char* v = next();
            if (!v) return usage(2);
            save = v;
        } else if (a == "--seed") {
            const char* v = next();
            if (!v) return usage(2);
            // Digits only: no sign, no blanks, nothing that wraps round or overflows.
            const char* end = v + std::strlen(v);
            // "12x" stops at the x, so p differs from end; 18446744073709551616 sets ec.
            auto [p, ec] = std::from_chars(v, end, seed);
            if (!*v || ec != std::errc() || p != end) {
                std::cerr << "error: --seed takes a whole number from 0 to 18446744073709551615: " << v << "\n";
                return usage(2);
            }
            seeded = true;
        } else if (a == "--window" || a == "--console") {
            // When both are given, the last one wins.
            window = a == "--window";
        } else if (a == "--help" || a == "-h") {
            return usage(0);
        } else {
            std::cerr << "error: unknown argument " << a << "\n";
            return usage(2);
        }
    }

    // Waits until all arguments are read, so the order of --window and --script does not matter.
    if (window && !script.empty()) {
        std::cerr << "error: a script runs in the console, not in the window\n";
        return usage(2);
    }
    std::ifstream scriptIn;
    if (!script.empty() && !openScript(script, scriptIn)) return 1;

    platform::World world;
    world.log.echo = true;
    // Comes before any scene is built, so what the scenes draw from world.random follows the seed.
    if (seeded) world.random.seed(seed);
    world.links.setCommand(platform::LinkOpener::findSystemOpener());
    world.store.expectTypes(game::keys::storedTypeOf);
    platform::StoreOpenReport report = world.store.attachFile(save);
    if (report.inUse) {
        // Two games writing one save would leave a mix that neither played.
        std::cerr << "error: " << report.error << "\n";
        return 1;
    }
    // Neither branch ends the run: only a save in use does that, above.
    if (report.readOnly)
        world.log.warn(report.error);
    else if (!report.ok || !report.error.empty())
        world.log.error(report.error);
    // The game services keep their own profile beside the save, never in it.
    const std::string profile = (std::filesystem::path(save).parent_path() / "profile.db").string();
    // An empty string means success, and a problem here is logged without stopping the game. The
    // folder comes from the save's path, so two saves in one folder name the same profile.db.
    if (std::string problem = world.gameServices.attachProfile(profile); !problem.empty()) {
        if (world.gameServices.profileBusy())
            world.log.warn(problem);
        else
            world.log.error(problem);
    }

    scenes::registerAll(world);
    // This only requests the scene; the switch happens inside the next frame. The scenes must be
    // registered by then.
    world.scenes.loadScene(0);
    world.frame(1.0 / app::Console::kFps);  // the boot scene is up before the first command

    if (window) return app::runWindow(world, std::cerr);
    app::Console console(world, std::cout, std::cerr);
    if (!script.empty()) return console.run(scriptIn, true);
    // Piped input is run with the same second argument as a script; only a terminal session passes
    // true for the third.
    bool interactive = isatty(STDIN_FILENO);
    return console.run(std::cin, !interactive, interactive);
}
