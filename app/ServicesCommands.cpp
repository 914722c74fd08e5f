/*
 * Registers three console commands that play the part of outside services: a video ad ending, a
 * sign-in answer, the network dropping, a push token or message arriving. Each handler splits its
 * argument text into a first word and the rest, checks them, then changes or reads the console's
 * world. Bad input leaves through console.fail, before that handler has changed anything. Good
 * input prints what was done and returns Ok.
 */
#include "app/ServicesCommands.h"

#include <ostream>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "platform/core/world.h"

namespace app {

namespace {

// Trailing blanks stay in the second part, and an empty line gives two empty strings. "ready dock
// on" gives "ready" and "dock on"; splitting that again gives "dock" and "on".
std::pair<std::string, std::string> split(const std::string& s) {
    std::istringstream in(s);
    std::string first;
    in >> first;
    std::string rest;
    std::getline(in, rest);
    size_t a = rest.find_first_not_of(" \t");
    // Without the npos test, substr would throw when nothing but blanks follows the first word.
    return {first, a == std::string::npos ? std::string() : rest.substr(a)};
}

// Leaves v untouched when the word is neither on nor off. Callers pass an uninitialised bool, so
// they must test the result before reading it.
bool onOff(const std::string& s, bool& v) {
    if (s == "on") return v = true, true;
    if (s == "off") return v = false, true;
    return false;
}

}  // namespace

void addServiceCommands(Console& console) {
    // The handlers capture by reference and run after this function has returned, so the console
    // and its world must outlive the commands.
    platform::World& world = console.world();
    console.addCommand("ad", "ad ready PLACEMENT on|off | ad finish|skip|fail  ad readiness; end the video shown",
                       [&console, &world](const std::string& args) {
        auto [what, rest] = split(args);
        auto& ads = world.ads;
        if (what == "ready") {
            auto [placement, state] = split(rest);
            bool on;
            if (placement.empty() || !onOff(state, on)) return console.fail("ad ready takes a placement and on or off");
            ads.setReady(placement, on);
            console.out() << placement << " " << (on ? "ready" : "not ready") << "\n";
            return Console::Result::Ok;
        }
        platform::ShowResult r;
        if (what == "finish")
            r = platform::ShowResult::Finished;
        else if (what == "skip")
            r = platform::ShowResult::Skipped;
        else if (what == "fail")
            r = platform::ShowResult::Failed;
        else
            return console.fail("ad takes ready, finish, skip or fail");
        if (!rest.empty()) return console.fail("ad " + what + " takes nothing more");
        // Copied before end() is called, so the line printed names the video that was showing.
        const std::string placement = ads.showingPlacement();
        if (!ads.end(r)) return console.fail("no video ad is being shown");
        console.out() << placement << " " << platform::resultName(r) << "\n";
        return Console::Result::Ok;
    });

    console.addCommand("services",
                       "services [signin ok|fail | offline on|off]  sign-in state, best scores, unlocked achievements; "
                       "how sign-ins answer; the network",
                       [&console, &world](const std::string& args) {
        auto [what, rest] = split(args);
        auto& gs = world.gameServices;
        if (what == "signin") {
            if (rest != "ok" && rest != "fail") return console.fail("services signin takes ok or fail");
            gs.signInAnswer = rest == "ok";
            console.out() << "sign-ins " << (gs.signInAnswer ? "succeed" : "fail") << "\n";
            return Console::Result::Ok;
        }
        if (what == "offline") {
            bool off;
            if (!onOff(rest, off)) return console.fail("services offline takes on or off");
            // The switch is inverted: "offline on" sets online to false.
            world.network.online = !off;
            console.out() << (off ? "offline" : "online") << "\n";
            return Console::Result::Ok;
        }
        if (!what.empty()) return console.fail("services takes nothing, signin or offline");
        console.out() << "signed in: " << (gs.isSignedIn() ? "yes" : "no") << "\n";
        for (const auto& b : gs.boards()) {
            // Tested for presence, not value: a best score of 0 prints as 0, a board without one
            // as a dash.
            auto best = gs.best(b.id);
            console.out() << "best " << b.title << ": " << (best ? std::to_string(*best) : "-") << "\n";
        }
        int n = 0;
        for (const auto& a : gs.achievements())
            if (gs.unlocked(a.id)) console.out() << "unlocked " << a.title << "\n", ++n;
        console.out() << "achievements unlocked: " << n << "/" << gs.achievements().size() << "\n";
        return Console::Result::Ok;
    });

    console.addCommand("push", "push token TEXT | push message FROM  a registration token or a message arrives",
                       [&console, &world](const std::string& args) {
        auto [what, rest] = split(args);
        // A token command with no text falls through to the usage error.
        if (what == "token" && !rest.empty()) {
            world.push.receiveToken(rest);
            console.out() << "token received\n";  // the token itself is never echoed
        } else if (what == "message") {
            world.push.receiveMessage(rest);
            console.out() << "message received\n";
        } else {
            return console.fail("push takes token TEXT or message FROM");
        }
        return Console::Result::Ok;
    });
}

}  // namespace app
