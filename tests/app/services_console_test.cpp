#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/gameBinary.h"

namespace fs = std::filesystem;

namespace {

// The game binary, twice on one save: the game-services profile beside it keeps the player.
TEST(ServicesBinary, TheProfileBesideTheSaveSurvivesARestart) {
    if (!std::getenv("TIDEMOOR_BIN")) GTEST_SKIP() << "TIDEMOOR_BIN is not set (run through CTest)";
    fs::path dir = fs::temp_directory_path() / ("tidemoor-services-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto runGame = [&](const std::string& script) { return testrig::runScript(script, dir).out; };
    // The title signs in as it starts; the hub's session reports the scores and grants.
    std::string first = runGame(
        "set int newgame 1\nset int language 1\nset int policyy 1\nset int tutorial 1\nset int cash 250000\n"
        "set int totalboats 3\nwait 10.5\nscene\nservices\n");
    EXPECT_NE(first.find("MainMenu\n"), std::string::npos) << first;
    EXPECT_NE(first.find("signed in: yes\nbest Cash: 250000\n"), std::string::npos) << first;
    EXPECT_TRUE(fs::exists(dir / "profile.db"));
    std::string second = runGame("services\n");
    EXPECT_NE(second.find("signed in: no\nbest Cash: 250000\n"), std::string::npos)
        << "not activated until a scene asks, the best kept: " << second;
    std::string third = runGame("wait 11\nservices\n");
    EXPECT_NE(third.find("signed in: yes\nbest Cash: 250000\n"), std::string::npos) << third;
    fs::remove_all(dir);
}

}  // namespace
