/*
 * Finds or makes a private cache folder, reporting failure as an empty string plus *why, and hands
 * shared files to the opener, logging those it cannot start.
 */
#include "platform/net/share.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

std::string ShareSheet::temporaryCachePath(std::string* why) const {
    auto say = [why](std::string s) {
        if (why) *why = std::move(s);
        return std::string();
    };
    std::string root = cacheRoot_;
    if (root.empty()) {
        if (const char* x = std::getenv("XDG_CACHE_HOME"); x && x[0] == '/') root = x;
        else if (const char* h = std::getenv("HOME"); h && h[0] == '/') root = std::string(h) + "/.cache";
        else return say("no home folder for the cache");
    }
    ::mkdir(root.c_str(), 0700);  // the parent may exist already; only ours below matters
    std::string dir = root + "/tidemoor";
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return say("cannot make " + dir + ": " + std::strerror(errno));
    struct stat st{};
    // lstat does not follow links, so a symlink named tidemoor is refused even if it leads to our
    // own folder.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return say(dir + " is not a folder of this user");
    // An existing 0755 folder leaves 055 here and is tightened to 0700.
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) return say("cannot make " + dir + " private");
    return dir;
}

void ShareSheet::open(const ShareRequest& r) {
    // Recorded first, so opened() also lists requests that failed to open.
    opened_.push_back(r);
    std::string why;
    if (!opener_.openFile(r.file, &why))
        log_.info("share \"" + r.subject + "\": " + r.file + " (" + why + ")");
}

}  // namespace platform
