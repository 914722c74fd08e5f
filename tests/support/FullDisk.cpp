/*
 * Gives a test a temporary folder that can run out of space or turn read-only, by one of two
 * routes chosen in the constructor. With a private tmpfs, fill() writes a filler file and
 * read-only is a remount. Without one, fill() flips the process-wide switch in faultvfs, which
 * affects all connections opened through it, and read-only is done with file modes.
 */
#include "support/FullDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "support/FaultVfs.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace {

bool writeFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    // The flush pushes the text to the kernel here, so a write that /proc rejects shows in the
    // result.
    return bool(out << text) && bool(out.flush());
}

// A mount namespace of our own (once per program), its mounts private so none reaches the machine.
bool privateMounts() {
    static int state = -1;
    if (state >= 0) return state == 1;
    // Recorded as failed before trying, so that each early return below is remembered and not
    // tried again.
    state = 0;
    if (::unshare(CLONE_NEWNS) != 0) {
        // Read before unshare: inside a new user namespace without a mapping, these calls no
        // longer return the real ids.
        uid_t uid = ::getuid();
        gid_t gid = ::getgid();
        // The kernel refuses a new user namespace to a process with several threads; the caller
        // then gets the fallback.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // An unprivileged process may write gid_map only after setgroups is denied. The maps then
        // turn one outside id into 0: for uid 1000 the line is "0 1000 1".
        writeFile("/proc/self/setgroups", "deny");
        if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    state = 1;
    return true;
}

}  // namespace

FullDisk::FullDisk(size_t bytes) {
    std::string pattern = (fs::temp_directory_path() / "tidemoor-disk-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp replaces the X's in place, hence the writable, null-terminated copy.
    if (!::mkdtemp(name.data())) throw std::runtime_error("FullDisk: cannot make a folder");
    dir_ = name.data();
    // Kept for the later remounts. The default size gives "size=524288,mode=0700".
    options_ = "size=" + std::to_string(bytes) + ",mode=0700";
    // TIDEMOOR_TEST_NO_MOUNT=1 tries the fallback on a machine that could mount.
    const char* noMount = std::getenv("TIDEMOOR_TEST_NO_MOUNT");
    bool mayMount = !(noMount && *noMount && std::string(noMount) != "0");
    mounted_ = mayMount && privateMounts() && ::mount("tidemoor-test", dir_.c_str(), "tmpfs", 0, options_.c_str()) == 0;
    if (!mounted_) faultvfs::install();
}

FullDisk::~FullDisk() {
    // Must come first: on a read-only mount, release() could not delete the filler.
    makeWritable();
    release();
    if (mounted_) {
        ::umount2(dir_.c_str(), MNT_DETACH);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void FullDisk::fill() {
    if (!mounted_) {
        faultvfs::failWrites(true);
        return;
    }
    int fd = ::open(path(".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("FullDisk: cannot make the filler");
    std::vector<char> block(64 * 1024, 'f');
    // Block sizes halve from 65536 down to 1, so the last free bytes are taken too. A failed or
    // short write moves on to the next size.
    for (size_t n = block.size(); n > 0; n /= 2) {
        while (::write(fd, block.data(), n) == ssize_t(n)) {
        }
    }
    ::close(fd);
}

void FullDisk::release() {
    if (!mounted_) {
        faultvfs::failWrites(false);
        return;
    }
    ::unlink(path(".filler").c_str());
}

}  // namespace testsupport

namespace testsupport {

bool FullDisk::makeReadOnly() {
    // The kernel refuses this while a file in the mount is open for writing, and the result is
    // then false.
    if (mounted_) return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
    if (::geteuid() == 0) return false;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec))
        fs::permissions(e.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    // Without write permission on the folder itself, no new file, such as a journal, can be
    // created in it.
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    return true;
}

void FullDisk::makeWritable() {
    // Leaving out MS_RDONLY is what makes the mount writable again.
    if (mounted_) {
        ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT, options_.c_str());
        return;
    }
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add, ec);
    for (const auto& e : fs::directory_iterator(dir_, ec))
        fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace testsupport
