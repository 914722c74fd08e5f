#pragma once

// SQLite as a failing machine shows it, for tests of the save: a pass-through over the system's
// own file layer, made the default for the whole test program, that can answer every write as a
// full disk does, and counts the times SQLite sleeps waiting for another program's lock.
// Include it as "support/FaultVfs.h".

namespace testsupport::faultvfs {

void install();                  // once per program; every connection opened afterwards goes through it
void failWrites(bool on);        // on: each write and each growth of a file fails with SQLITE_FULL
long sleeps();                   // busy waits so far (each sleeping as asked)

}  // namespace testsupport::faultvfs
