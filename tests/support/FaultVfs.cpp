/*
 * Wraps SQLite's default VFS in a forwarding copy, so that a test can make writes fail and count
 * SQLite's sleeps. install() copies the default, replaces some entries and registers the copy as
 * the new default. From then on xOpen gives each opened file the forwarding table, and calls on
 * that file go on to the base layer's file stored right behind it. Two process-wide atomics link
 * the test to connections that may run on other threads: the failure switch and the sleep counter.
 */
#include "support/FaultVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace testsupport::faultvfs {

namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs shim;
std::atomic<bool> failing{false};
std::atomic<long> sleepCount{0};

// Our file: our methods first, the base layer's file right after.
struct File {
    // SQLite passes around a pointer to this head, so it must stay the first member for the cast
    // in self() to hold.
    sqlite3_file head;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int xClose(sqlite3_file* f) { return self(f)->real()->pMethods->xClose(self(f)->real()); }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
    return self(f)->real()->pMethods->xRead(self(f)->real(), p, n, off);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    // Read on each call, so files that are already open start failing too. Reads, syncs and
    // truncation still go through.
    if (failing) return SQLITE_FULL;
    return self(f)->real()->pMethods->xWrite(self(f)->real(), p, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return self(f)->real()->pMethods->xTruncate(self(f)->real(), size);
}
int xSync(sqlite3_file* f, int flags) { return self(f)->real()->pMethods->xSync(self(f)->real(), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return self(f)->real()->pMethods->xFileSize(self(f)->real(), size);
}
int xLock(sqlite3_file* f, int l) { return self(f)->real()->pMethods->xLock(self(f)->real(), l); }
int xUnlock(sqlite3_file* f, int l) { return self(f)->real()->pMethods->xUnlock(self(f)->real(), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return self(f)->real()->pMethods->xCheckReservedLock(self(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    // Growing a file ahead of its writes is a write too.
    if (failing && op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_FULL;
    return self(f)->real()->pMethods->xFileControl(self(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return self(f)->real()->pMethods->xSectorSize(self(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) {
    return self(f)->real()->pMethods->xDeviceCharacteristics(self(f)->real());
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return self(f)->real()->pMethods->xShmMap(self(f)->real(), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return self(f)->real()->pMethods->xShmLock(self(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { self(f)->real()->pMethods->xShmBarrier(self(f)->real()); }
int xShmUnmap(sqlite3_file* f, int del) { return self(f)->real()->pMethods->xShmUnmap(self(f)->real(), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** p) {
    return self(f)->real()->pMethods->xFetch(self(f)->real(), off, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return self(f)->real()->pMethods->xUnfetch(self(f)->real(), off, p);
}

// Version 3 tells SQLite that the shared-memory entries and xFetch/xUnfetch are present. The
// entries are positional and must keep the order of sqlite3_io_methods.
const sqlite3_io_methods methods = {
    3,           xClose,          xRead,       xWrite,      xTruncate,   xSync,
    xFileSize,   xLock,           xUnlock,     xCheckReservedLock,       xFileControl,
    xSectorSize, xDeviceCharacteristics,       xShmMap,     xShmLock,    xShmBarrier,
    xShmUnmap,   xFetch,          xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = self(f);
    // Cleared first because SQLite checks pMethods even after a failed open: null means there is
    // nothing to close.
    file->head.pMethods = nullptr;
    // The base layer gets itself as the VFS, not the shim, whose pAppData is null.
    int rc = base->xOpen(base, name, file->real(), flags, outFlags);
    // Only a file the base layer opened gets methods: SQLite then closes it through them.
    if (file->real()->pMethods) file->head.pMethods = &methods;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return base->xDelete(base, name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return base->xAccess(base, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return base->xFullPathname(base, name, n, out);
}
int xSleep(sqlite3_vfs*, int microseconds) {
    ++sleepCount;
    return base->xSleep(base, microseconds);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return base->xCurrentTimeInt64(base, out); }

}  // namespace

void install() {
    static std::once_flag once;
    // A second run would find the shim as the default and make it its own base, so each forwarded
    // call would recurse without end.
    std::call_once(once, [] {
        sqlite3_initialize();
        base = sqlite3_vfs_find(nullptr);
        shim = *base;
        // Version 2 covers xCurrentTimeInt64 and keeps SQLite from using the system-call entries
        // that version 3 adds.
        shim.iVersion = 2;
        // SQLite allocates this many bytes per open file, so it must hold our head and the whole
        // base file after it.
        shim.szOsFile = int(sizeof(File)) + base->szOsFile;
        shim.zName = "tidemoor-test-faults";
        shim.pAppData = nullptr;
        shim.xOpen = xOpen;
        shim.xDelete = xDelete;
        shim.xAccess = xAccess;
        shim.xFullPathname = xFullPathname;
        shim.xSleep = xSleep;
        shim.xCurrentTimeInt64 = xCurrentTimeInt64;
        // SQLite keeps the pointer, which is why shim has static storage. The 1 makes it the
        // default.
        sqlite3_vfs_register(&shim, 1);
    });
}

void failWrites(bool on) { failing = on; }

long sleeps() { return sleepCount; }

}  // namespace testsupport::faultvfs
