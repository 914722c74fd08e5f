/*
 * Collects log lines in one list, with taken_ marking how many from the front a reader has already
 * fetched.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace platform {

void Log::add(Level level, std::string text) {
    if (echo) {
        const char* tag = level == Level::Info ? "info" : level == Level::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
    }
    // Keep memory bounded on a long run: drop what the console has already read.
    if (lines_.size() > 100000 && taken_ > 0) {
        // Only the fetched prefix goes, so the next unread line moves to index 0; with nothing
        // fetched the list keeps growing.
        lines_.erase(lines_.begin(), lines_.begin() + long(taken_));
        taken_ = 0;
    }
    lines_.push_back({level, std::move(text)});
}

std::vector<Log::Line> Log::take() {
    // Copies the unread tail; the lines stay stored, so contains() still finds them.
    std::vector<Line> out(lines_.begin() + long(taken_), lines_.end());
    taken_ = lines_.size();
    return out;
}

bool Log::contains(const std::string& text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace platform
