#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace platform {
class World;
class Button;
}

namespace app {

// The text console that drives the game headless: one command a line, one answer a line
// (listings answer a line per item); a failure prints "error: <why>" on the error stream.
class Console {
 public:
    // QuitUnsaved: the run ends, but what was played could not be saved (already reported).
    enum class Result { Ok, Error, Quit, QuitUnsaved };
    static constexpr double kFps = 60.0;

    Console(platform::World& world, std::ostream& out, std::ostream& err);

    Result execute(const std::string& line);
    // Runs every line of in; with stopOnError the first failure ends the run. Returns the exit status:
    // non-zero also when the save at the end fails, however the run ended.
    int run(std::istream& in, bool stopOnError, bool prompt = false);

    // Commands added by later parts of the game: name, usage line, handler (the rest of the line).
    // A usage line that starts with the bare name ("scene  the active scene's name") declares a
    // command without arguments: anything after it is refused before the handler runs.
    using Handler = std::function<Result(const std::string& args)>;
    void addCommand(std::string name, std::string usage, Handler handler);

    std::ostream& out() { return out_; }
    platform::World& world() { return world_; }
    Result fail(const std::string& why);
    // Runs the frame a freshly switched scene needs before the screen is read or a button pressed.
    void settle();

 private:
    struct Command {
        std::string usage;
        Handler handler;
        bool takesArguments = true;  // false when the usage line is the bare name
    };
    bool saveAtExit();  // commits; a failure is reported on the error stream
    std::vector<platform::Button*> shownButtons() const;
    Result press(const std::string& args);
    Result get(const std::string& args);
    Result set(const std::string& args);
    Result type(const std::string& args);
    Result color(const std::string& args);
    Result screen(bool textsOnly);
    void frames(long n);

    platform::World& world_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command> commands_;
    std::vector<std::string> order_;
    uint64_t seenSwitches_ = 0;  // the scene switches the console has let start
};

// Commits what was played; a failure is reported on err as "error: progress not saved: <why>".
bool saveProgress(platform::World& world, std::ostream& err);

// Formats a stored value the way the console prints it.
std::string formatFloat(float v);

// The console's number words: the whole word, finite for the floating ones; false otherwise.
bool parseDouble(const std::string& s, double& v);
bool parseFloat(const std::string& s, float& v);
bool parseLong(const std::string& s, long long& v);

}  // namespace app
