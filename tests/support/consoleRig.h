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
    // Whether a listing holds the line as a whole line.
    static bool shows(const std::string& listing, const std::string& line) {
        return ("\n" + listing).find("\n" + line + "\n") != std::string::npos;
    }
};

}  // namespace testrig
