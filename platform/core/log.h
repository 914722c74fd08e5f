#pragma once

#include <string>
#include <vector>

namespace platform {

// The engine log. Lines are kept for the console (taken since the last read) and, when echo is
// on, written to standard error.
class Log {
 public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string text) { add(Level::Info, std::move(text)); }
    void warn(std::string text) { add(Level::Warning, std::move(text)); }
    void error(std::string text) { add(Level::Error, std::move(text)); }

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<Line> take();  // lines since the last take
    bool contains(const std::string& text) const;
    bool echo = false;

 private:
    void add(Level level, std::string text);
    std::vector<Line> lines_;
    size_t taken_ = 0;
};

}  // namespace platform
