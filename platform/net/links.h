#pragma once

// Opening an external link (store page, web page) with the system. Only web links are ever handed
// over, and always as one argument to a program started directly, never through a shell, so nothing
// in a link can turn into a command.

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class LinkOpener {
public:
    // command: the program run with the link as its one argument: an absolute path, or a bare name
    // found by findOnPath when started; "" = none available.
    explicit LinkOpener(std::string command = "");
    ~LinkOpener();  // reaps finished openers; ones still running are left to finish on their own
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // Full path of the program called name in the first absolute PATH entry that has it, else "".
    // An empty entry, "." or another relative one is skipped: the working folder is never searched.
    static std::string findOnPath(const std::string& name);
    // findOnPath("xdg-open").
    static std::string findSystemOpener();

    // Only http:// and https:// links (scheme in any case) with something after the scheme, and without
    // control characters, are accepted; anything else is refused (false, nothing recorded). An accepted
    // link is recorded, then started if there is a command; the opener is not waited for. Returns true
    // when it was started; on false, *why says why.
    bool open(const std::string& url, std::string* why = nullptr);

    // A file of the game's own (an absolute path without control characters) opened the same way,
    // as the one argument of the opener.
    bool openFile(const std::string& path, std::string* why = nullptr);

    const std::vector<std::string>& opened() const { return opened_; }  // accepted links, in order
    const std::vector<std::string>& openedFiles() const { return openedFiles_; }
    void setCommand(std::string c) { command_ = std::move(c); }
    const std::string& command() const { return command_; }

    size_t started() const { return started_; }  // processes started so far
    size_t running();                            // started and not yet finished (reaps finished ones)

private:
    void reap();
    bool start(const std::string& argument, std::string* why);

    std::string command_;
    std::vector<std::string> opened_;
    std::vector<std::string> openedFiles_;
    std::vector<pid_t> children_;  // started, not yet reaped
    size_t started_ = 0;
};

}  // namespace platform
