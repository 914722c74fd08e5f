#pragma once

// A folder whose disk can run full, for tests of the save. Where the machine allows it (root, or
// an unprivileged user namespace) it is a small tmpfs mounted in a mount namespace of the test
// program's own, so nothing outside ever sees it and it goes with the program; fill() then takes
// every free byte. Elsewhere it is a plain folder and fill() makes SQLite's writes fail the way a
// full disk fails them (through support/FaultVfs.h). Include it as "support/FullDisk.h".

#include <string>

namespace testsupport {

class FullDisk {
public:
    explicit FullDisk(size_t bytes = 512 * 1024);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    bool real() const { return mounted_; }  // a real filesystem: also seen by programs the test starts

    void fill();     // no room left
    void release();  // room again
    // Nothing in the folder can be written any more (a read-only mount; elsewhere its modes, which
    // bind no one running as root: false then).
    bool makeReadOnly();
    void makeWritable();

private:
    std::string dir_;
    bool mounted_ = false;
    std::string options_;
};

}  // namespace testsupport
