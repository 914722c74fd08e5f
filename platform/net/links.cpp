#include "platform/net/links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Empty when the link may be opened, else why not.
std::string refusal(const std::string& url) {
    size_t schemeEnd = 0;
    if (startsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else
        return "only http and https links are opened";
    if (url.size() == schemeEnd) return "link has no address";
    // Controls (NUL, newlines) have no place in a link and could be cut or misread on the way.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "link contains control characters";
    return {};
}

}  // namespace

LinkOpener::LinkOpener(std::string command) : command_(std::move(command)) {}

LinkOpener::~LinkOpener() { reap(); }

std::string LinkOpener::findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos) return {};
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // Only absolute entries: an empty one, "." or any relative one means the working folder
        // (or a folder under it), where anyone could have left a program of that name.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/" + name;
            struct stat st{};
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::string LinkOpener::findSystemOpener() { return findOnPath("xdg-open"); }

bool LinkOpener::open(const std::string& url, std::string* why) {
    reap();
    auto say = [why](std::string s) {
        if (why) *why = std::move(s);
        return false;
    };
    if (std::string r = refusal(url); !r.empty()) return say(std::move(r));
    opened_.push_back(url);
    return start(url, why);
}

bool LinkOpener::openFile(const std::string& path, std::string* why) {
    reap();
    auto say = [why](std::string s) {
        if (why) *why = std::move(s);
        return false;
    };
    // Only a whole path of ours: never something an opener could read as an option or a link.
    if (path.empty() || path[0] != '/') return say("only absolute file paths are opened");
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) return say("file path contains control characters");
    openedFiles_.push_back(path);
    return start(path, why);
}

bool LinkOpener::start(const std::string& argument, std::string* why) {
    auto say = [why](std::string s) {
        if (why) *why = std::move(s);
        return false;
    };
    if (command_.empty()) return say("no opener available");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener gets no input from us; its output still goes where ours goes, for diagnosis.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A bare name is looked up on the absolute PATH entries alone, never by the system's search,
    // which would also try the working folder.
    std::string program = command_[0] == '/' ? command_ : findOnPath(command_);
    if (program.empty()) {
        posix_spawn_file_actions_destroy(&actions);
        return say("could not start " + command_ + ": not an absolute path or a program on the absolute PATH entries");
    }
    std::string link = argument;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return say("could not start " + command_ + ": " + std::strerror(rc));
    children_.push_back(pid);
    ++started_;
    if (why) why->clear();
    return true;
}

size_t LinkOpener::running() {
    reap();
    return children_.size();
}

// Only our own children, by pid, so other parts of the program keep theirs.
void LinkOpener::reap() {
    auto finished = [](pid_t pid) {
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(pid, &status, WNOHANG);
        } while (r < 0 && errno == EINTR);
        return r != 0;  // reaped, or no longer ours to wait for
    };
    children_.erase(std::remove_if(children_.begin(), children_.end(), finished), children_.end());
}

}  // namespace platform
