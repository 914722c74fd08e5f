// Store reads and writes beside the two things it is built from: a plain hash map (the floor for
// an in-memory copy) and a raw SQLite upsert with one transaction per frame (the floor for
// persisting a frame). Every figure is per key: items/s is keys read or written per second, and a
// "frame" is one iteration of N writes followed by the commit the world runs at the frame's end.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <time.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/store.h"

namespace fs = std::filesystem;

namespace {

// About 300 integer keys named the way the game's are: single settings and counters, then the
// per-boat, per-port and per-business families (the last few stand in for string and float keys,
// so the count and the key lengths match a real save).
struct Family {
    const char* prefix;
    const char* suffix;
    int count;
};
// clang-format off
constexpr const char* kSingleKeys[] = {
    "newgame", "language", "sounds", "controltype", "graphictype", "resolutiontype", "unitstype",
    "resolution", "policyy", "rated", "ratelater", "cash", "coins", "xp", "level", "consecutive",
    "tutorial", "tutorialtry", "biztut", "apasat", "totalboats", "vaporr", "vapor", "gamemode",
    "menusection", "boatid", "boatmenu", "customize", "dock", "cursa", "cursabani", "cursabonus",
    "timpcursa", "damagetime", "cursastop", "meniuafisat", "stopfinish", "atacat", "atacati", "bizbonus",
    "checkpointed", "boostactive", "speedboost", "paused", "ora", "minute", "distance", "PlayerX",
    "PlayerY", "PlayerZ", "ploua", "questluat", "biznr", "totalhired", "earningship", "totalcurse",
    "totalincasari", "distancetraveled", "pattack", "winattack", "questcompleted", "rewardtime",
    "backtomenu", "interstitial", "lastcash", "lastcoins", "lastxp", "shared", "liked", "subscribed"
};
constexpr Family kFamilies[] = {
    {"boat", "", 14}, {"fuel", "", 14}, {"damage", "", 14}, {"b", "flagid", 14}, {"b", "flags", 14},
    {"cs", "", 14}, {"smat", "", 13}, {"cursabani", "", 15}, {"biz", "", 15}, {"schimbat", "", 5},
    {"nextpay", "", 3}, {"totalhired", "", 3}, {"upgrade", "speed", 14}, {"upgrade", "tank", 14},
    {"upgrade", "hull", 14}, {"port", "visits", 15}, {"port", "cargo", 15}
};
// clang-format on

const std::vector<std::string>& gameKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k(std::begin(kSingleKeys), std::end(kSingleKeys));
        for (const Family& f : kFamilies)
            for (int n = 1; n <= f.count; ++n) k.push_back(f.prefix + std::to_string(n) + f.suffix);
        return k;
    }();
    return keys;
}

// A fresh folder under the system temp dir, removed with everything in it (save, -wal, -shm).
class TempDir {
 public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "tidemoor-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    bool ok() const { return !path_.empty(); }
    std::string file(const char* name) const { return (path_ / name).string(); }

 private:
    fs::path path_;
};

// Walks the key list a frame at a time, so each frame touches the next N keys (as the game's
// writes spread over its keys) and every write carries a new value.
struct Cursor {
    const std::vector<std::string>& keys = gameKeys();
    size_t next = 0;
    int32_t value = 0;
    const std::string& key() {
        const std::string& k = keys[next];
        next = next + 1 == keys.size() ? 0 : next + 1;
        return k;
    }
};

void finish(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["keys"] = double(gameKeys().size());
}

// This thread's processor time: a busy machine taking the processor away does not count.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The plain hash map the store is measured against, holding every game key.
struct HashMap {
    std::unordered_map<std::string, int> map;
    Cursor c;
    HashMap() {
        for (const auto& k : gameKeys()) map[k] = 7;
    }
    // One frame of n reads or n writes.
    void frame(int n, bool write) {
        for (int i = 0; i < n; ++i) {
            if (write) {
                map[c.key()] = ++c.value;
            } else {
                auto found = map.find(c.key());
                benchmark::DoNotOptimize(found == map.end() ? 0 : found->second);
            }
        }
        benchmark::ClobberMemory();
    }
};

// The same reads or writes on a plain hash map, timed in the same run: the store's figure over
// this one is "x_hashmap" (how many times a hash map's cost a store key costs).
double hashMapSeconds(benchmark::IterationCount iterations, int n, bool write) {
    HashMap m;
    const double t0 = cpuSeconds();
    for (benchmark::IterationCount it = 0; it < iterations; ++it) m.frame(n, write);
    return cpuSeconds() - t0;
}

// ---- Writes ----

void BM_Set_UnorderedMap(benchmark::State& state) {
    HashMap m;
    for (auto _ : state) m.frame(int(state.range(0)), true);
    finish(state);
}

// n reads or n writes a frame on the in-memory copy, and the same on a hash map in this run.
void storeMemory(benchmark::State& state, bool write) {
    const int n = int(state.range(0));
    platform::Store store;
    for (const auto& k : gameKeys()) store.setInt(k, 7);
    Cursor c;
    const double t0 = cpuSeconds();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            if (write)
                store.setInt(c.key(), ++c.value);
            else
                benchmark::DoNotOptimize(store.getInt(c.key()));
        }
        store.commit();  // a no-op in memory, kept so the loop is the world's frame
        benchmark::ClobberMemory();
    }
    const double seconds = cpuSeconds() - t0;
    state.counters["x_hashmap"] = seconds / hashMapSeconds(state.iterations(), n, write);
    finish(state);
}
void BM_Set_StoreMemory(benchmark::State& state) { storeMemory(state, true); }

// `changed`: each write carries a new value (every one reaches the file). Otherwise the frame
// rewrites the values the keys already hold, which the game does every frame and the store
// drops before the commit.
void storeFile(benchmark::State& state, bool changed) {
    const int n = int(state.range(0));
    TempDir dir;
    if (!dir.ok()) return state.SkipWithError("cannot create a temp folder");
    platform::Store store;  // declared after dir: detaches (and commits) before the folder goes
    auto report = store.attachFile(dir.file("save.db"));
    if (!report.ok) return state.SkipWithError(report.error.c_str());
    for (const auto& k : gameKeys()) store.setInt(k, 0);
    store.commit();
    Cursor c;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) store.setInt(c.key(), changed ? ++c.value : 0);
        store.commit();
    }
    if (!store.lastError().empty()) return state.SkipWithError(store.lastError().c_str());
    finish(state);
}
void BM_Set_StoreFile(benchmark::State& state) { storeFile(state, true); }
void BM_Set_StoreFileUnchanged(benchmark::State& state) { storeFile(state, false); }

// The same upsert a save needs, written directly: prepared statements, bound parameters, one
// transaction per frame, WAL with synchronous=NORMAL as the store opens its file.
class RawDb {
 public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db_,
                         "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail();
            return;
        }
        prepare(begin_, "BEGIN IMMEDIATE");
        prepare(commit_, "COMMIT");
        prepare(upsert_,
                "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        prepare(select_, "SELECT value FROM kv WHERE key = ?1");
    }
    ~RawDb() {
        for (sqlite3_stmt* s : {begin_, commit_, upsert_, select_}) sqlite3_finalize(s);
        sqlite3_close_v2(db_);
    }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    const std::string& error() const { return error_; }
    bool beginFrame() { return run(begin_); }
    bool commitFrame() { return run(commit_); }
    bool upsert(const std::string& key, int32_t value) {
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert_, 2, value);
        return run(upsert_);
    }
    bool read(const std::string& key, int32_t& value) {
        sqlite3_bind_text64(select_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        int rc = sqlite3_step(select_);
        value = rc == SQLITE_ROW ? sqlite3_column_int(select_, 0) : 0;
        sqlite3_reset(select_);
        return rc == SQLITE_ROW || rc == SQLITE_DONE || fail();
    }

 private:
    bool fail() {  // keeps the first error; always false
        if (error_.empty()) error_ = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
        return false;
    }
    void prepare(sqlite3_stmt*& s, const char* sql) {
        if (error_.empty() && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            fail();
    }
    bool run(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE || fail();
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    std::string error_;
};

// Opens a raw database in dir holding every key at 0; false (and the benchmark skipped) on failure.
bool openFilled(benchmark::State& state, RawDb& db) {
    bool ok = db.error().empty() && db.beginFrame();
    for (const auto& k : gameKeys()) ok = ok && db.upsert(k, 0);
    ok = ok && db.commitFrame();
    if (!ok) state.SkipWithError(db.error().c_str());
    return ok;
}

void BM_Set_SqliteUpsert(benchmark::State& state) {
    const int n = int(state.range(0));
    TempDir dir;
    if (!dir.ok()) return state.SkipWithError("cannot create a temp folder");
    RawDb db(dir.file("raw.db"));
    if (!openFilled(state, db)) return;
    Cursor c;
    for (auto _ : state) {
        bool ok = db.beginFrame();
        for (int i = 0; ok && i < n; ++i) ok = db.upsert(c.key(), ++c.value);
        if (!ok || !db.commitFrame()) return state.SkipWithError(db.error().c_str());
    }
    finish(state);
}

// ---- Reads ----

void BM_Get_UnorderedMap(benchmark::State& state) {
    HashMap m;
    for (auto _ : state) m.frame(int(state.range(0)), false);
    finish(state);
}

void BM_Get_StoreMemory(benchmark::State& state) { storeMemory(state, false); }

// Reads come from the in-memory copy whether or not a file is attached; this shows they stay so.
void BM_Get_StoreFile(benchmark::State& state) {
    const int n = int(state.range(0));
    TempDir dir;
    if (!dir.ok()) return state.SkipWithError("cannot create a temp folder");
    platform::Store store;
    auto report = store.attachFile(dir.file("save.db"));
    if (!report.ok) return state.SkipWithError(report.error.c_str());
    for (const auto& k : gameKeys()) store.setInt(k, 7);
    store.commit();
    Cursor c;
    for (auto _ : state)
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(store.getInt(c.key()));
    finish(state);
}

// What a read would cost without the in-memory copy: a prepared SELECT per key.
void BM_Get_SqliteSelect(benchmark::State& state) {
    const int n = int(state.range(0));
    TempDir dir;
    if (!dir.ok()) return state.SkipWithError("cannot create a temp folder");
    RawDb db(dir.file("raw.db"));
    if (!openFilled(state, db)) return;
    Cursor c;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            int32_t v = 0;
            if (!db.read(c.key(), v)) return state.SkipWithError(db.error().c_str());
            benchmark::DoNotOptimize(v);
        }
    }
    finish(state);
}

// Frames of 10 writes (a quiet frame) and 60 (a trip ending, a new game).
#define FRAME_SIZES(name) BENCHMARK(name)->ArgName("perframe")->Arg(10)->Arg(60)

FRAME_SIZES(BM_Set_UnorderedMap);
FRAME_SIZES(BM_Set_StoreMemory);
FRAME_SIZES(BM_Set_StoreFile);
FRAME_SIZES(BM_Set_StoreFileUnchanged);
FRAME_SIZES(BM_Set_SqliteUpsert);
FRAME_SIZES(BM_Get_UnorderedMap);
FRAME_SIZES(BM_Get_StoreMemory);
FRAME_SIZES(BM_Get_StoreFile);
FRAME_SIZES(BM_Get_SqliteSelect);

}  // namespace
