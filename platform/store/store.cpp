#include "platform/store/store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Marks a file as a Tidemoor save ("TDMR"); anything else is not ours to load.
constexpr uint32_t kApplicationId = 0x54444D52;
constexpr int kSchemaVersion = 1;
// Compared verbatim with what the file holds, so an unknown layout is never read as ours.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

// Column `type`; a float is kept as its bit pattern in an integer so it reads back bit-exact
// (a REAL column would turn NaN into NULL and may store -0.0 as integer 0).
enum : int { kInt = 0, kFloat = 1, kString = 2 };

enum class Verdict { ok, invalid, unopenable };

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql, int* rc) { *rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
};

// Damage shows up as these; anything else (permissions, locks, memory, a vanished disk) says
// the file could not be read right now, which is no reason to move it aside.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           rc == SQLITE_IOERR_SHORT_READ;
}

// SQLite's message, with the system's own reason where it has one ("disk I/O error" alone does
// not say the disk is full).
std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int primary = rc & 0xff;
    int sys = db ? sqlite3_system_errno(db) : 0;
    if (sys > 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) text += std::string(" (") + std::strerror(sys) + ")";
    return text;
}

Verdict failWith(sqlite3* db, int rc, std::string& why) {
    why = describe(db, rc);
    if (!isDamage(rc)) return Verdict::unopenable;
    if ((rc & 0xff) != SQLITE_NOTADB) why = "file is damaged: " + why;  // NOTADB already reads "file is not a database"
    return Verdict::invalid;
}

// Runs a statement returning one value in its first row.
int queryInt(sqlite3* db, const char* sql, int64_t& out) {
    int rc;
    Stmt st(db, sql, &rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    out = sqlite3_column_int64(st.s, 0);
    return SQLITE_OK;
}

// Looks at the header without letting SQLite touch the file: a foreign database must not
// have its journal rolled back or its WAL checkpointed by us before it is moved aside.
Verdict checkHeader(const std::string& path, std::string& why) {
    std::error_code ec;
    auto st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return Verdict::ok;  // SQLite creates it
    if (!fs::is_regular_file(st)) {
        why = "it is not a regular file";
        return Verdict::unopenable;
    }
    auto size = fs::file_size(path, ec);
    if (ec || size == 0) return Verdict::ok;
    unsigned char h[100] = {};
    if (size < sizeof h) {
        why = "file is not a database";
        return Verdict::invalid;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) {
        why = "cannot read it";
        return Verdict::unopenable;
    }
    if (std::memcmp(h, "SQLite format 3", 16) != 0) {
        why = "file is not a database";
        return Verdict::invalid;
    }
    uint32_t app = uint32_t(h[68]) << 24 | uint32_t(h[69]) << 16 | uint32_t(h[70]) << 8 | h[71];
    if (app != kApplicationId) {
        why = "it is a database of another program";
        return Verdict::invalid;
    }
    return Verdict::ok;
}

// A row the store can read: a text key and a value of the kind its type says. The same test
// picks the rows to load and, once the file is copied aside, the rows to drop.
constexpr const char* kReadableRow =
    "(typeof(key) = 'text' AND typeof(type) = 'integer' AND ("
    "(type = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(type = 1 AND typeof(value) = 'integer' AND value BETWEEN 0 AND 4294967295) OR "
    "(type = 2 AND typeof(value) = 'text')))";

// How a skipped entry is named in the error: its key, shortened, or what it has instead.
std::string quotedKey(const std::string& key) {
    std::string shown;
    for (char c : key.substr(0, 40)) shown += (unsigned char)c < 0x20 || c == 0x7f ? '?' : c;
    return "\"" + shown + (key.size() > 40 ? "...\"" : "\"");
}

std::string entryName(sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return "an entry without a text key";
    return quotedKey(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                 size_t(sqlite3_column_bytes(st, 0))));
}

// Loads every readable row; the others are named in skipped, not loaded.
Verdict loadRows(sqlite3* db, Rows& out, std::vector<std::string>& skipped, std::string& why) {
    int rc;
    std::string sql = std::string("SELECT key, type, value, ") + kReadableRow + " FROM kv";
    Stmt st(db, sql.c_str(), &rc);
    if (rc != SQLITE_OK) return failWith(db, rc, why);
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        if (!sqlite3_column_int(st.s, 3)) {
            skipped.push_back(entryName(st.s));
            continue;
        }
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
        std::string key(k, size_t(sqlite3_column_bytes(st.s, 0)));
        int type = sqlite3_column_int(st.s, 1);
        int64_t n = sqlite3_column_int64(st.s, 2);
        if (type == kInt) {
            out.emplace_back(std::move(key), int32_t(n));
        } else if (type == kFloat) {
            uint32_t bits = uint32_t(n);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            out.emplace_back(std::move(key), f);
        } else {
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 2));
            out.emplace_back(std::move(key), std::string(v, size_t(sqlite3_column_bytes(st.s, 2))));
        }
    }
    if (rc != SQLITE_DONE) return failWith(db, rc, why);
    return Verdict::ok;
}

// The name SQLite is given for a path: never read as a URI ("file:x?mode=memory" would open no
// file, or another one), so a relative path that looks like one is made plainly relative.
std::string fileName(const std::string& path) { return path.rfind("file:", 0) == 0 ? "./" + path : path; }

// How a save is opened: to play on it, or only to read it when it cannot be written. Immutable
// reads the main file alone, for a file whose lock file (-shm) cannot even be made.
enum class Access { write, read, immutable };

// A URI for an immutable read: built here, every byte of the path outside [A-Za-z0-9/._~-] escaped.
std::string immutableUri(const std::string& path) {
    std::error_code ec;
    std::string abs = fs::absolute(path, ec).string();
    if (ec) abs = path;
    std::string uri = "file:";
    const char* hex = "0123456789ABCDEF";
    for (unsigned char c : abs) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '~' || c == '-')
            uri += char(c);
        else
            uri += {'%', hex[c >> 4], hex[c & 15]};
    }
    return uri + "?immutable=1";
}

struct Opened {
    sqlite3* db = nullptr;
    Rows rows;
    std::vector<std::string> skipped;  // entries that could not be read, by name
};

// Gives up on a connection: closed, and the verdict passed on.
Verdict closeWith(sqlite3*& db, Verdict v) {
    sqlite3_close_v2(db);
    db = nullptr;
    return v;
}

// Opens a connection to the file for the access asked for.
int connect(const std::string& path, Access access, sqlite3*& db) {
    if (access == Access::write)
        return sqlite3_open_v2(fileName(path).c_str(), &db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    if (access == Access::read)
        return sqlite3_open_v2(fileName(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE, nullptr);
    return sqlite3_open_v2(immutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE,
                           nullptr);
}

// A new save. Written in rollback-journal mode so the header (with our application id) is in the
// main file itself before WAL is switched on.
Verdict startNewSave(sqlite3* db, std::string& why) {
    std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id = " + std::to_string(int32_t(kApplicationId)) +
                      "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; " + kCreateTable + "; COMMIT;";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return Verdict::ok;
    // The cause is this error, not whatever the rollback after it has to say.
    Verdict v = failWith(db, rc, why);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return v;
}

Verdict rejectAs(std::string reason, std::string& why) {
    why = std::move(reason);
    return Verdict::invalid;
}

// The file says it is a save of ours, of the version this game reads.
Verdict checkIdentity(sqlite3* db, std::string& why) {
    int64_t app = 0, version = 0;
    int rc;
    if ((rc = queryInt(db, "PRAGMA application_id", app)) != SQLITE_OK) return failWith(db, rc, why);
    if (uint32_t(app) != kApplicationId) return rejectAs("it is a database of another program", why);
    if ((rc = queryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return failWith(db, rc, why);
    if (version != kSchemaVersion) return rejectAs("unknown save version " + std::to_string(version), why);
    return Verdict::ok;
}

// SQLite finds no damage in the file.
Verdict checkWhole(sqlite3* db, std::string& why) {
    int rc;
    Stmt st(db, "PRAGMA quick_check(1)", &rc);
    if (rc != SQLITE_OK) return failWith(db, rc, why);
    rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW) return failWith(db, rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, why);
    const char* res = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    std::string result = res ? res : "";
    if (result != "ok") return rejectAs("file is damaged: " + result, why);
    return Verdict::ok;
}

// The file holds our one table, laid out as we make it, and nothing else.
Verdict checkTables(sqlite3* db, std::string& why) {
    int rc;
    Stmt st(db, "SELECT type, name, sql FROM sqlite_schema", &rc);
    if (rc != SQLITE_OK) return failWith(db, rc, why);
    int rows = 0;
    bool ours = false;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        ++rows;
        auto col = [&](int i) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st.s, i));
            return std::string(t ? t : "");
        };
        ours = col(0) == "table" && col(1) == "kv" && col(2) == kCreateTable;
    }
    if (rc != SQLITE_DONE) return failWith(db, rc, why);
    if (rows != 1 || !ours) return rejectAs("unexpected tables", why);
    return Verdict::ok;
}

// An existing file: ours, undamaged and laid out as we make it.
Verdict checkOurs(sqlite3* db, std::string& why) {
    if (Verdict v = checkIdentity(db, why); v != Verdict::ok) return v;
    if (Verdict v = checkWhole(db, why); v != Verdict::ok) return v;
    return checkTables(db, why);
}

// A save to play on. NORMAL is enough with WAL: a killed process loses nothing committed (only a
// power loss can take back the last commits, never corrupt the file). If WAL is refused (a
// filesystem without shared memory), the default rollback journal keeps commits atomic all the same.
void settleForPlay(sqlite3* db) {
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, 0);
}

// Opens the save at path and checks it is ours and whole; on ok, out.db is open and out.rows holds
// its rows. Writing, a missing or empty file becomes a new save; reading, it is an empty one.
Verdict openSave(const std::string& path, Access access, Opened& out, std::string& why) {
    if (out.db) sqlite3_close_v2(out.db);  // a connection from an earlier try
    out = Opened{};
    sqlite3*& db = out.db;
    if (Verdict v = checkHeader(path, why); v != Verdict::ok) return v;

    if (int rc = connect(path, access, db); rc != SQLITE_OK) return closeWith(db, failWith(db, rc, why));
    if (access == Access::write && sqlite3_db_readonly(db, "main") == 1) {
        why = "the file is read-only";
        return closeWith(db, Verdict::unopenable);
    }
    // Until the file is known to be good, closing must leave any WAL exactly as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Only while opening: a commit never waits for another program's lock (it retries next frame).
    sqlite3_busy_timeout(db, 2000);

    int64_t pages = 0;
    if (int rc = queryInt(db, "PRAGMA page_count", pages); rc != SQLITE_OK) return closeWith(db, failWith(db, rc, why));
    if (pages == 0 && access != Access::write) return Verdict::ok;
    if (pages == 0) {
        if (Verdict v = startNewSave(db, why); v != Verdict::ok) return closeWith(db, v);
    } else {
        if (Verdict v = checkOurs(db, why); v != Verdict::ok) return closeWith(db, v);
        if (Verdict v = loadRows(db, out.rows, out.skipped, why); v != Verdict::ok) {
            sqlite3_close_v2(db);
            out = Opened{};
            return v;
        }
    }
    if (access == Access::write) settleForPlay(db);
    return Verdict::ok;
}

bool inWalMode(sqlite3* db) {
    int rc;
    Stmt st(db, "PRAGMA journal_mode", &rc);
    if (rc != SQLITE_OK || sqlite3_step(st.s) != SQLITE_ROW) return false;
    const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    return mode && std::strcmp(mode, "wal") == 0;
}

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames without ever replacing an existing file; errno is set on failure.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (exists(to)) {  // a filesystem without the flag: check, then rename
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// "<path>.corrupt-<N>" with the first N that is free for the file and all its companions.
std::string freeAsideName(const std::string& path, int& n) {
    for (; n < 100000; ++n) {
        std::string base = path + ".corrupt-" + std::to_string(n);
        bool taken = exists(base);
        for (const char* c : kCompanions) taken = taken || exists(base + c);
        if (!taken) return base;
    }
    return {};
}

// Moves the file and its companions to the first free "<path>.corrupt-<N>".
bool moveAside(const std::string& path, std::string& movedTo, std::string& why) {
    movedTo.clear();
    for (int n = 1; movedTo.empty(); ++n) {
        std::string base = freeAsideName(path, n);
        if (base.empty()) break;
        if (renameNoReplace(path, base)) {
            movedTo = base;
        } else if (errno != EEXIST) {
            why = std::strerror(errno);
            return false;
        }
    }
    if (movedTo.empty()) {
        why = "no free name to move it to";
        return false;
    }
    for (const char* c : kCompanions) {
        if (exists(path + c) && !renameNoReplace(path + c, movedTo + c)) {
            why = "cannot move " + path + c + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// Copies the file and its log, byte for byte, to the first free "<path>.corrupt-<N>"; the file
// itself stays in use.
bool copyAside(const std::string& path, std::string& copiedTo, std::string& why) {
    int n = 1;
    std::string base = freeAsideName(path, n);
    if (base.empty()) {
        why = "no free name to copy it to";
        return false;
    }
    std::error_code ec;
    for (const char* c : {"", "-wal"}) {
        if (*c && !exists(path + c)) continue;
        if (!fs::copy_file(path + c, base + c, fs::copy_options::none, ec)) {
            why = ec.message();
            return false;
        }
    }
    copiedTo = base;
    return true;
}

// An exclusive lock on the save itself, held while it is attached: a second game on the same file
// is refused instead of mixing its writes with ours. -1 with busy when another holds it; -1
// without busy when the file cannot even be opened (SQLite then says why).
int lockSave(const std::string& path, bool& busy) {
    busy = false;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    busy = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
}

void unlock(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// SQLite names the last file it failed on: in a folder where nothing can be made, that is a lock
// or log file that does not exist, though the save does. The folder's or the file's own reason
// is the real one.
std::string writeProblem(const std::string& path, const std::string& why) {
    if (why.find(std::strerror(ENOENT)) == std::string::npos || !exists(path)) return why;
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    if (::access(folder.c_str(), W_OK) != 0) return "cannot write in its folder " + folder + " (" + std::strerror(errno) + ")";
    if (::access(path.c_str(), W_OK) != 0) return std::string("cannot write the file (") + std::strerror(errno) + ")";
    return why;
}

// "3 unreadable entries skipped ("cash", "fuel2", an entry without a text key)"
std::string skippedText(const std::vector<std::string>& skipped) {
    std::string names;
    for (size_t i = 0; i < skipped.size() && i < 5; ++i) names += (i ? ", " : "") + skipped[i];
    if (skipped.size() > 5) names += " and " + std::to_string(skipped.size() - 5) + " more";
    return std::to_string(skipped.size()) + (skipped.size() == 1 ? " unreadable entry" : " unreadable entries") +
           " skipped (" + names + ")";
}

// The store's contents become the rows read from a file.
template <class Map>
void replaceValues(Map& values, Rows& rows) {
    values.clear();
    values.reserve(rows.size());
    for (auto& [k, v] : rows) values.emplace(std::move(k), typename Map::mapped_type{std::move(v)});
}

bool sameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

}  // namespace

bool moveFileAside(const std::string& path, std::string& movedTo, std::string& why) {
    return moveAside(path, movedTo, why);
}

bool sqliteDamage(int rc) { return isDamage(rc); }

// Folds the log back into the file on a thread of its own, with its own connection.
//
// A checkpoint flushes the log and the file to disk, and the commit that next starts the log from
// its beginning flushes the log's new header: left to SQLite, all three land in some frame's
// commit every thousand pages, a hitch of 10-20 ms. Here both are this thread's work, done while
// it holds the game's commit lock: a commit that finds the lock taken leaves its changes for the
// next frame instead of waiting. Every state on disk is still the end of some frame, whatever
// moment the process dies at; a kill during a fold loses the frames the fold held back.
class Store::Checkpointer {
 public:
    // nullptr when the file cannot take a second connection; SQLite's own checkpoints then stay on.
    static std::unique_ptr<Checkpointer> open(const std::string& path) {
        if (!sqlite3_threadsafe()) return nullptr;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(fileName(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            sqlite3_close_v2(db);
            return nullptr;
        }
        sqlite3_busy_timeout(db, 50);
        sqlite3_wal_autocheckpoint(db, 0);
        return std::unique_ptr<Checkpointer>(new Checkpointer(db));
    }

    ~Checkpointer() {
        {
            std::lock_guard lk(m_);
            stop_ = true;
        }
        cv_.notify_one();
        thread_.join();
        sqlite3_close_v2(db_);
    }

    // From the game thread, after a commit that left the log `pages` long: never blocks on the
    // work itself.
    void request(int pages, int threshold) {
        if (pages < retryAt_.load(std::memory_order_relaxed) || requested_.exchange(true)) return;
        threshold_ = threshold;
        {
            std::lock_guard lk(m_);
            wanted_ = true;
        }
        cv_.notify_one();
    }

    std::mutex& commitLock() { return commitLock_; }
    uint64_t done() const { return done_.load(std::memory_order_relaxed); }

 private:
    explicit Checkpointer(sqlite3* db) : db_(db) {
        sqlite3_wal_hook(db_, &Checkpointer::logPages, this);
        thread_ = std::thread([this] { run(); });
    }

    static int logPages(void* self, sqlite3*, const char*, int pages) {
        static_cast<Checkpointer*>(self)->lastLogPages_ = pages;
        return SQLITE_OK;
    }

    void run() {
        for (;;) {
            {
                std::unique_lock lk(m_);
                cv_.wait(lk, [this] { return wanted_ || stop_; });
                if (stop_) return;
                wanted_ = false;
            }
            fold();
            requested_.store(false);
        }
    }

    // True when the whole log is in the file.
    bool checkpoint() {
        int logged = -1, copied = -1;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
        if (rc == SQLITE_OK && logged == copied) {
            retryAt_.store(0, std::memory_order_relaxed);
            return true;
        }
        // Another reader (a tool looking at the save) holds part of the log: try again once the
        // log has grown by another threshold, not after every frame.
        retryAt_.store(std::max(logged, 0) + threshold_, std::memory_order_relaxed);
        return false;
    }

    void fold() {
        // The game's commits and this thread's disk work never overlap: while the lock is held
        // here a commit leaves its changes for the next frame (a fold takes a few ms), and no
        // frame waits on a flush, a busy lock or the filesystem's journal behind one.
        std::lock_guard lk(commitLock_);
        if (!checkpoint()) return;
        // Rewriting the schema version with the value it holds changes nothing but starts the
        // log from its beginning, with the flush of its header, here rather than in a frame.
        lastLogPages_ = -1;
        std::string sql = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && lastLogPages_ >= 0 &&
            lastLogPages_ <= 2)
            done_.fetch_add(1, std::memory_order_relaxed);
    }

    sqlite3* db_;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool wanted_ = false;
    bool stop_ = false;
    std::atomic<bool> requested_{false};
    std::atomic<int> retryAt_{0};  // log length below which a request is not worth a try
    int threshold_ = 1000;         // written before a request wakes the thread
    std::mutex commitLock_;
    std::atomic<uint64_t> done_{0};
    int lastLogPages_ = -1;
};

Store::Store() = default;

Store::~Store() { detach(); }

uint64_t Store::checkpoints() const { return checkpointer_ ? checkpointer_->done() : 0; }

int Store::walHook(void* self, sqlite3*, const char*, int pages) {
    Store& s = *static_cast<Store*>(self);
    if (pages >= s.checkpointPages_ && s.checkpointer_) s.checkpointer_->request(pages, s.checkpointPages_);
    return SQLITE_OK;
}

void Store::closeDb() {
    checkpointer_.reset();  // waits for a checkpoint under way
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close_v2(db_);
    upsert_ = deleteAll_ = nullptr;
    db_ = nullptr;
}

void Store::detach() {
    if (db_) {
        checkpointer_.reset();
        commit();
        closeDb();
    }
    unlock(lockFd_);
    path_.clear();
    dirty_.clear();
    erased_ = false;
    unkept_.clear();
    changed_ = false;
    anew_.clear();
}

namespace {

// The save's folder, made when it is missing.
bool makeFolderFor(const std::string& path, std::string& why) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty() || fs::is_directory(parent, ec)) return true;
    fs::create_directories(parent, ec);
    if (!ec) return true;
    why = "cannot create folder " + parent.string() + ": " + ec.message();
    return false;
}

// A file that is not a valid save: moved aside, and a fresh save opened and locked in its place.
// False when there is none to play on; the report then says why.
bool startAfresh(const std::string& path, const std::string& invalidWhy, int& lock, Opened& opened,
                 StoreOpenReport& report) {
    std::string moveWhy;
    bool moved = moveAside(path, report.movedTo, moveWhy);
    report.ok = false;
    report.error = "save file " + path + " is not a valid save (" + invalidWhy + ")";
    if (!moved) {
        report.error += report.movedTo.empty() ? "; cannot move it aside: " + moveWhy
                                               : "; moved to " + report.movedTo + " but " + moveWhy;
        report.error += "; playing without saving";
        unlock(lock);
        return false;
    }
    report.error += "; moved to " + report.movedTo;
    unlock(lock);  // held on the file moved aside; the fresh save is locked in its place
    bool busy = false;
    lock = lockSave(path, busy);
    if (busy) {
        report.inUse = true;
        report.error += "; a fresh save there is in use by another game";
        return false;
    }
    std::string why;
    if (openSave(path, Access::write, opened, why) != Verdict::ok) {
        report.error += "; cannot start a fresh save there: " + why + "; playing without saving";
        unlock(lock);
        return false;
    }
    return true;
}

// The rest of the save is good: play it, keep the file as it was, and drop what cannot be read.
void dropUnreadable(const std::string& path, sqlite3* db, const std::vector<std::string>& skipped,
                    const std::vector<std::string>& mistyped, StoreOpenReport& report) {
    report.error = "save file " + path + ": " + skippedText(skipped);
    std::string copyWhy;
    if (!copyAside(path, report.copiedTo, copyWhy)) {
        report.error += "; cannot copy it aside (" + copyWhy + "), so they stay in the file";
        return;
    }
    report.error += "; the file as it was is copied to " + report.copiedTo;
    std::string sql = std::string("DELETE FROM kv WHERE NOT ") + kReadableRow;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    int rc;
    Stmt drop(db, "DELETE FROM kv WHERE key = ?1", &rc);
    for (const std::string& key : mistyped) {
        if (rc != SQLITE_OK) break;
        sqlite3_bind_text64(drop.s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_step(drop.s);
        sqlite3_reset(drop.s);
    }
}

}  // namespace

StoreOpenReport Store::attachFile(const std::string& path) {
    detach();
    StoreOpenReport report;
    int lock = -1;
    auto unusable = [&](std::string error) {
        unlock(lock);
        report.ok = false;
        report.error = std::move(error);
        return report;
    };

    if (path.empty()) return unusable("no save file given");
    std::string why;
    if (!makeFolderFor(path, why)) return unusable("cannot open save file " + path + ": " + why);
    bool busy = false;
    lock = lockSave(path, busy);
    if (busy) {
        report.inUse = true;
        return unusable("save file " + path + " is in use by another game; close that one first");
    }

    Opened opened;
    const Verdict v = openSave(path, Access::write, opened, why);
    if (v == Verdict::invalid && !startAfresh(path, why, lock, opened, report)) return report;
    if (v == Verdict::unopenable) {
        if (!playUnwritable(path, lock, why, report)) return unusable("cannot open save file " + path + ": " + why);
        return report;
    }

    const std::vector<std::string> mistyped = setAsideMistyped(opened.rows, opened.skipped);
    if (!opened.skipped.empty()) dropUnreadable(path, opened.db, opened.skipped, mistyped, report);
    takeSave(path, lock, opened.db, opened.rows, report);
    return report;
}

// A file that can be read but not written (read-only, or a full disk): the game it holds is
// played, and the player is told that nothing of it will be kept. False when it cannot be read.
bool Store::playUnwritable(const std::string& path, int lock, const std::string& why, StoreOpenReport& report) {
    Opened readable;
    std::string readWhy;
    Verdict r = openSave(path, Access::read, readable, readWhy);
    if (r != Verdict::ok || readable.rows.empty()) r = openSave(path, Access::immutable, readable, readWhy);
    if (r != Verdict::ok || readable.rows.empty()) {
        if (readable.db) sqlite3_close_v2(readable.db);
        return false;
    }
    sqlite3_close_v2(readable.db);
    setAsideMistyped(readable.rows, readable.skipped);
    replaceValues(values_, readable.rows);
    lockFd_ = lock;
    unkept_ = "save file " + path + " cannot be written: " + writeProblem(path, why);
    report.readOnly = true;
    report.error = unkept_ + "; the game in it is loaded, but progress will not be kept";
    if (!readable.skipped.empty()) report.error += "; " + skippedText(readable.skipped);
    lastError_.clear();
    return true;
}

// The opened save becomes the one played on and written to, or the report says why it cannot.
void Store::takeSave(const std::string& path, int lock, sqlite3* db, Rows& rows, StoreOpenReport& report) {
    std::string why;
    if (!usePrepared(db, lock, why)) {
        unlock(lock);
        report.ok = false;
        report.error += (report.error.empty() ? "" : "; ") + ("cannot open save file " + path + ": " + why);
        return;
    }
    lockFd_ = lock;
    path_ = path;
    replaceValues(values_, rows);
    dirty_.clear();
    erased_ = false;
    deferred_ = commits_ = 0;
    lastError_.clear();
    notice_.clear();
}

namespace {
constexpr const char* kTypeNames[] = {"a whole number", "a number", "a text"};  // by StoreValue index
}  // namespace

// Rows of a type their key never holds leave `rows`, named in `skipped`; returns their keys.
std::vector<std::string> Store::setAsideMistyped(Rows& rows, std::vector<std::string>& skipped) const {
    std::vector<std::string> keys;
    if (!typeOf_) return keys;
    std::erase_if(rows, [&](const auto& row) {
        const int want = typeOf_(row.first);
        if (want < 0 || want > 2 || size_t(want) == row.second.index()) return false;
        skipped.push_back(quotedKey(row.first) + " (" + kTypeNames[row.second.index()] + " where " +
                          kTypeNames[want] + " belongs)");
        keys.push_back(row.first);
        return true;
    });
    return keys;
}

// Takes an opened save as the one written to: its statements, the file's identity, the fold thread.
bool Store::usePrepared(sqlite3* db, int lock, std::string& why) {
    int rc = sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db, "DELETE FROM kv", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        sqlite3_finalize(upsert_);
        sqlite3_finalize(deleteAll_);
        upsert_ = deleteAll_ = nullptr;
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    fileDev_ = fileIno_ = 0;
    // The file as the lock holds it: the one opened, whatever happens at its path later.
    struct stat st {};
    if (lock >= 0 ? ::fstat(lock, &st) == 0 : ::stat(sqlite3_db_filename(db_, "main"), &st) == 0) {
        fileDev_ = uint64_t(st.st_dev);
        fileIno_ = uint64_t(st.st_ino);
    }
    if (inWalMode(db_)) {
        checkpointer_ = Checkpointer::open(sqlite3_db_filename(db_, "main"));
        // Either the thread folds the log (and SQLite's own checkpoint in the commit is off) or
        // SQLite keeps doing it.
        if (checkpointer_) sqlite3_wal_hook(db_, &Store::walHook, this);
    }
    return true;
}

// The save is no longer at its path: removed, or replaced by another file.
bool Store::fileGone() const {
    if (fileIno_ == 0) return false;  // never known: nothing to compare with
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    return uint64_t(st.st_dev) != fileDev_ || uint64_t(st.st_ino) != fileIno_;
}

// Writing on into a file no longer reachable by name would lose the game at quit: the whole game
// goes into a new save at the same path instead. A file put there is moved aside, never overwritten.
void Store::writeAnew() {
    const bool replaced = fs::exists(path_);
    closeDb();  // the last connection: its log and lock files at the path go with it
    unlock(lockFd_);
    std::string what = "save file " + path_ + (replaced ? " was replaced" : " was removed") + " while the game ran";
    auto fail = [&](const std::string& why) {
        unkept_ = what + " and cannot be written again (" + why + "); progress is not being saved";
        changed_ = true;
        for (auto* e : dirty_) e->second.dirty = false;
        dirty_.clear();
        erased_ = false;
    };
    std::string movedTo, why;
    if (replaced && !moveAside(path_, movedTo, why)) return fail("cannot move the file found there: " + why);
    if (!makeFolderFor(path_, why)) return fail(why);
    bool busy = false;
    int lock = lockSave(path_, busy);
    if (busy) return fail("another game holds the file there now");
    Opened opened;
    if (openSave(path_, Access::write, opened, why) != Verdict::ok) {
        if (opened.db) sqlite3_close_v2(opened.db);
        unlock(lock);
        return fail(why);
    }
    if (!usePrepared(opened.db, lock, why)) {
        unlock(lock);
        return fail(why);
    }
    lockFd_ = lock;
    for (auto& kv : values_) {
        if (!kv.second.dirty) dirty_.push_back(&kv);
        kv.second.dirty = true;
    }
    erased_ = true;
    // Told once the new file holds the game; until then a failed commit says what happened.
    anew_ = what;
    anewNote_ = movedTo.empty() ? std::string() : " (the file found there is moved to " + movedTo + ")";
}

const StoreValue* Store::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.value;
}

int32_t Store::getInt(std::string_view key) const {
    const StoreValue* v = find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : 0;
}

float Store::getFloat(std::string_view key) const {
    const StoreValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

std::string Store::getString(std::string_view key) const {
    const StoreValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

void Store::setInt(std::string_view key, int32_t v) { set(key, v); }
void Store::setFloat(std::string_view key, float v) { set(key, v); }
void Store::setString(std::string_view key, std::string_view v) { set(key, std::string(v)); }

void Store::set(std::string_view key, StoreValue v) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{std::move(v)}).first;
    } else if (sameValue(it->second.value, v)) {
        return;  // game code rewrites unchanged values every frame; that is no reason to write the file
    } else {
        it->second.value = std::move(v);
    }
    if (db_ && !it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
    if (!db_) changed_ = !unkept_.empty();
}

void Store::eraseAll() {
    values_.clear();
    dirty_.clear();
    if (db_)
        erased_ = true;
    else
        changed_ = !unkept_.empty();
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& kv : values_) out.push_back(kv.first);
    std::sort(out.begin(), out.end());
    return out;
}

void Store::commit() { write(false); }

bool Store::flush() {
    write(true);
    return lastError_.empty() && dirty_.empty() && !erased_;
}

void Store::write(bool waitForFold) {
    // Looked at only when there is something to keep (and at the last write), not every frame.
    if (db_ && (waitForFold || !dirty_.empty() || erased_) && fileGone()) writeAnew();
    if (!db_ && changed_) lastError_ = unkept_;  // said at every commit: the progress since is being lost
    if (!db_ || (dirty_.empty() && !erased_)) return;
    std::unique_lock<std::mutex> lock;
    if (checkpointer_) {
        lock = waitForFold ? std::unique_lock(checkpointer_->commitLock())
                           : std::unique_lock(checkpointer_->commitLock(), std::try_to_lock);
        if (!lock.owns_lock()) {
            ++deferred_;  // the log is being started afresh: these changes go with the next frame's
            return;
        }
    }
    // One transaction for the whole frame: the erase and the writes after it land together or not at all.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && erased_) {
        rc = sqlite3_step(deleteAll_);
        sqlite3_reset(deleteAll_);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    for (auto e = dirty_.begin(); rc == SQLITE_OK && e != dirty_.end(); ++e) {
        const std::string& key = (*e)->first;
        const StoreValue& value = (*e)->second.value;
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int64(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            uint32_t bits;
            std::memcpy(&bits, f, sizeof bits);
            sqlite3_bind_int(upsert_, 2, kFloat);
            sqlite3_bind_int64(upsert_, 3, bits);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert_, 2, kString);
            sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Keep the frame pending: the next commit retries it whole. A file another program holds
        // is not waited for (that would freeze the frame): a later frame tries again, and the
        // message stays the same meanwhile, so it is told once.
        if ((rc & 0xff) == SQLITE_BUSY)
            lastError_ = "save file " + path_ + " is busy in another program; progress is kept and saved once it is free";
        else
            lastError_ = anew_.empty() ? "cannot write save file " + path_ + ": " + describe(db_, rc)
                                       : anew_ + " and cannot be written again (" + describe(db_, rc) +
                                             "); progress is not being saved";
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    ++commits_;
    if (!anew_.empty()) notice_ = std::exchange(anew_, {}) + "; the game is written to a new file there" + anewNote_;
    for (auto* e : dirty_) e->second.dirty = false;
    dirty_.clear();
    erased_ = false;
    lastError_.clear();
}

}  // namespace platform
