#pragma once

// The game binary run as a player's shell would run it, for the tests of its command line. Include it
// as "support/gameBinary.h". TIDEMOOR_BIN names the binary (CTest sets it).

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testrig {

struct GameRun {
    int status = -1;
    std::string out, err;
};

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The game binary with these arguments, its standard input empty.
inline GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    GameRun r;
    const char* bin = std::getenv("TIDEMOOR_BIN");
    std::filesystem::path errFile = scratch / "stderr.txt";
    std::string cmd = quoted(bin);
    for (const auto& a : args) cmd += " " + quoted(a);
    cmd += " </dev/null 2>" + quoted(errFile.string());
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int rc = p ? pclose(p) : -1;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
}

// A script run by the game binary against the save "save.db" in the scratch folder.
inline GameRun runScript(const std::string& script, const std::filesystem::path& scratch) {
    const std::filesystem::path file = scratch / "script.txt";
    std::ofstream(file) << script;
    return runGame({"--save", (scratch / "save.db").string(), "--script", file.string()}, scratch);
}

}  // namespace testrig
