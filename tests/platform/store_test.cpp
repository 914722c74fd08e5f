#include "platform/store/store.h"
#include "platform/core/world.h"
#include "support/FaultVfs.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <limits>
#include <memory>
#include <random>

namespace fs = std::filesystem;
using platform::Store;
using platform::StoreValue;

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Floats compare by bit pattern: NaN payloads and -0.0 must survive too.
bool sameBits(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) return std::memcmp(fa, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

// A second connection to the save, as another process would see it.
struct Db {
    sqlite3* db = nullptr;
    explicit Db(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }
    ~Db() { sqlite3_close_v2(db); }
    bool exec(const std::string& sql) { return db && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // First column of the first row, or nullopt when the query fails or has no rows.
    std::optional<int64_t> queryInt(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::optional<int64_t> out;
        if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return out;
    }
    // Every row of kv as "key=value", sorted, straight from the file.
    std::vector<std::string> rows() {
        sqlite3_stmt* st = nullptr;
        std::vector<std::string> out;
        if (db && sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + std::string("=") +
                              reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return out;
    }
};

// Kills and reaps a forked child however the test ends.
struct Child {
    pid_t pid;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "store_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        save = dir + "/save.db";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir, save;
};

TEST(StoreTest, AbsentAndOtherTypedKeysReadAsDefaults) {
    Store s;
    EXPECT_EQ(s.getInt("none"), 0);
    EXPECT_EQ(s.getFloat("none"), 0.0f);
    EXPECT_EQ(s.getString("none"), "");
    EXPECT_EQ(s.find("none"), nullptr);

    s.setInt("k", 7);
    EXPECT_EQ(s.getInt("k"), 7);
    EXPECT_EQ(s.getFloat("k"), 0.0f);
    EXPECT_EQ(s.getString("k"), "");
    s.setString("k", "x");  // another type replaces type and value
    EXPECT_EQ(s.getInt("k"), 0);
    EXPECT_EQ(s.getString("k"), "x");
    s.setFloat("f", 1.5f);
    EXPECT_EQ(s.getInt("f"), 0);
    EXPECT_EQ(s.getFloat("f"), 1.5f);

    s.setInt("b", 1);
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"b", "f", "k"}));
    s.commit();  // nothing attached: harmless
    EXPECT_EQ(s.path(), "");
    s.eraseAll();
    EXPECT_TRUE(s.keys().empty());
    EXPECT_EQ(s.getInt("b"), 0);
}

TEST_F(StoreFileTest, EveryTypeRoundTripsThroughTheFile) {
    float nanPayload;
    uint32_t nanBits = 0x7fc12345;
    std::memcpy(&nanPayload, &nanBits, sizeof nanPayload);
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"zero", int32_t(0)},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"minus", int32_t(-1)},
        {"tenth", 0.1f},
        {"negzero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"fltmax", std::numeric_limits<float>::max()},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"nan", nanPayload},
        {"empty", std::string()},
        {"utf8 ključ ⚓", std::string("Mărăşeşti — 港 🚢")},
        {"it's \"quoted\"", std::string("say \"hi\" it's")},
        {"'; DROP TABLE kv; --", std::string("'); DELETE FROM kv; --")},
        {std::string("a\0b", 3), std::string("x\0y\0", 4)},
        {"a", std::string("prefix of the NUL key")},
        {"raw", std::string("\xff\xfe\x80", 3)},
    };
    const std::string nested = dir + "/a/b/save.db";  // parent folders are created
    {
        Store s;
        ASSERT_TRUE(s.attachFile(nested).ok);
        EXPECT_EQ(s.path(), nested);
        s.setInt("retyped", 5);
        s.commit();
        s.setString("retyped", "now text");  // replaces the int row on disk too
        for (const auto& [k, v] : cases) std::visit([&, &k = k](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int32_t>) s.setInt(k, x);
            else if constexpr (std::is_same_v<T, float>) s.setFloat(k, x);
            else s.setString(k, x);
        }, v);
    }  // destroying the store commits
    Store s;
    auto report = s.attachFile(nested);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(s.keys().size(), cases.size() + 1);
    for (const auto& [k, v] : cases) {
        const StoreValue* got = s.find(k);
        ASSERT_NE(got, nullptr) << k;
        EXPECT_TRUE(sameBits(*got, v)) << k;
    }
    EXPECT_EQ(s.getString("retyped"), "now text");
    EXPECT_EQ(s.getInt("retyped"), 0);
}

TEST_F(StoreFileTest, CommittedValuesSurviveAProcessRestart) {
    Child child{fork()};
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        Store s;
        if (!s.attachFile(save).ok) _exit(2);
        s.setInt("money", 1250);
        s.setFloat("fuel", 0.75f);
        s.setString("name", "Gull");
        s.commit();
        s.setInt("uncommitted", 1);  // the process dies before the frame ends
        _exit(0);
    }
    int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    Store s;
    ASSERT_TRUE(s.attachFile(save).ok);
    EXPECT_EQ(s.getInt("money"), 1250);
    EXPECT_EQ(s.getFloat("fuel"), 0.75f);
    EXPECT_EQ(s.getString("name"), "Gull");
    EXPECT_EQ(s.find("uncommitted"), nullptr);
}

TEST_F(StoreFileTest, KilledProcessReopensAtAFinishedFrame) {
    Child child{fork()};
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        Store s;
        if (!s.attachFile(save).ok) _exit(2);
        // "a", "a10".."a29", "b": the fillers sit between a and b in key order, so a frame torn
        // anywhere shows as unequal values.
        for (int32_t i = 1;; ++i) {
            s.setInt("a", i);
            for (int k = 0; k < 20; ++k) s.setInt("a" + std::to_string(10 + k), i);
            s.setString("s", std::string(100 + i % 50, 'x') + std::to_string(i));
            s.setInt("b", i);
            s.commit();
        }
    }
    // Wait until the child is well into its run, as another reader of the file sees it.
    int64_t seen = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen < 200 && std::chrono::steady_clock::now() < deadline) {
        Db db(save, SQLITE_OPEN_READONLY);
        seen = db.queryInt("SELECT value FROM kv WHERE key = 'a'").value_or(0);
        if (seen < 200) usleep(1000);
    }
    ASSERT_GE(seen, 200) << "the child made no progress";
    kill(child.pid, SIGKILL);
    child.wait();

    Store s;
    auto report = s.attachFile(save);
    ASSERT_TRUE(report.ok) << report.error;
    int32_t a = s.getInt("a");
    EXPECT_GE(a, seen);  // nothing committed is lost
    for (const std::string& k : s.keys()) {
        if (k == "s") continue;
        EXPECT_EQ(s.getInt(k), a) << k;
    }
    EXPECT_EQ(s.keys().size(), 23u);
    EXPECT_EQ(s.getString("s"), std::string(100 + a % 50, 'x') + std::to_string(a));
}

TEST_F(StoreFileTest, EraseAllAndTheWritesAfterItLandTogether) {
    Store s;
    ASSERT_TRUE(s.attachFile(save).ok);
    s.setInt("old1", 1);
    s.setInt("old2", 2);
    s.setInt("kept", 3);
    s.commit();
    const std::vector<std::string> oldState = {"kept=3", "old1=1", "old2=2"};

    s.eraseAll();
    s.setInt("kept", 30);
    s.setInt("new", 4);
    s.setInt("poison", 5);
    Db other(save);
    EXPECT_EQ(other.rows(), oldState) << "nothing reaches the file before the frame's commit";

    // Make the last write of the frame fail: the erase must not land without the writes.
    ASSERT_TRUE(other.exec("CREATE TRIGGER fail BEFORE INSERT ON kv WHEN NEW.key = 'poison' "
                           "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    s.commit();
    EXPECT_NE(s.lastError().find(save), std::string::npos) << s.lastError();
    EXPECT_EQ(other.rows(), oldState);

    // The frame stays pending and lands whole on the next commit.
    ASSERT_TRUE(other.exec("DROP TRIGGER fail"));
    s.commit();
    EXPECT_EQ(s.lastError(), "");
    EXPECT_EQ(other.rows(), (std::vector<std::string>{"kept=30", "new=4", "poison=5"}));
}

TEST_F(StoreFileTest, CommitWithoutChangesWritesNothing) {
    Store s;
    ASSERT_TRUE(s.attachFile(save).ok);
    s.setInt("a", 1);
    s.setFloat("f", 2.5f);
    s.commit();
    Db other(save);
    auto version = [&] { return other.queryInt("PRAGMA data_version"); };  // moves when anyone else commits
    auto before = version();
    ASSERT_TRUE(before);

    s.commit();
    s.setInt("a", 1);  // same values again, as game code does every frame
    s.setFloat("f", 2.5f);
    s.commit();
    EXPECT_EQ(version(), before);

    s.setInt("a", 2);
    s.commit();
    EXPECT_NE(version(), before) << "the probe must see a real commit";
}

TEST_F(StoreFileTest, BadFileIsMovedAsideAndAFreshSaveStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
        bool withWal = false;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const std::string& p) {
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = char(rng());
             writeBytes(p, bytes);
         },
         "not a database"},
        {"too short", [](const std::string& p) { writeBytes(p, "SQLite"); }, "not a database"},
        {"truncated save",
         [](const std::string& p) {
             {
                 Store s;
                 s.attachFile(p);
                 for (int i = 0; i < 300; ++i) s.setString("key" + std::to_string(i), std::string(200, 'v'));
             }
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         "damaged"},
        {"another program's database with its WAL",
         [](const std::string& p) {
             Db db(p);
             db.exec("PRAGMA journal_mode = WAL; CREATE TABLE kv(key TEXT, value); INSERT INTO kv VALUES('k', 1)");
             sqlite3_db_config(db.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // leave the -wal behind
         },
         "another program", true},
        {"a save from a newer version",
         [](const std::string& p) {
             { Store s; s.attachFile(p); }
             Db(p).exec("PRAGMA user_version = 99");
         },
         "version 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + std::to_string(&c - cases.data()) + "/save.db";
        fs::create_directories(fs::path(path).parent_path());
        c.make(path);
        writeBytes(path + ".corrupt-1", "an earlier bad save");  // taken: never overwritten
        const std::string original = readBytes(path);
        ASSERT_EQ(fs::exists(path + "-wal"), c.withWal);
        const std::string originalWal = c.withWal ? readBytes(path + "-wal") : "";

        auto store = std::make_unique<Store>();
        Store& s = *store;
        s.setInt("before", 1);
        auto report = s.attachFile(path);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.movedTo, path + ".corrupt-2");
        EXPECT_NE(report.error.find("save file " + path + " "), std::string::npos) << report.error;
        EXPECT_NE(report.error.find(c.reason), std::string::npos) << report.error;
        EXPECT_NE(report.error.find(report.movedTo), std::string::npos) << report.error;
        EXPECT_EQ(readBytes(report.movedTo), original);
        if (c.withWal) {
            EXPECT_EQ(readBytes(report.movedTo + "-wal"), originalWal);
        }
        EXPECT_EQ(readBytes(path + ".corrupt-1"), "an earlier bad save");

        // A fresh, empty save now lives at the original path.
        EXPECT_EQ(s.path(), path);
        EXPECT_TRUE(s.keys().empty());
        s.setInt("fresh", 9);
        s.commit();
        store.reset();  // the save is the game's while attached
        Store again;
        EXPECT_TRUE(again.attachFile(path).ok);
        EXPECT_EQ(again.getInt("fresh"), 9);
    }
}

TEST_F(StoreFileTest, UnusablePathKeepsTheStoreInMemory) {
    writeBytes(dir + "/file", "not a folder");
    fs::create_directory(dir + "/folder");
    for (const std::string& path : {dir + "/file/save.db", dir + "/folder"}) {
        SCOPED_TRACE(path);
        Store s;
        s.setInt("kept", 4);
        auto report = s.attachFile(path);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.error.find(path), std::string::npos) << report.error;
        EXPECT_EQ(report.movedTo, "");
        EXPECT_EQ(s.path(), "");
        EXPECT_EQ(s.getInt("kept"), 4);
        s.setInt("later", 5);
        s.commit();
        EXPECT_EQ(s.getInt("later"), 5);
    }
    EXPECT_EQ(readBytes(dir + "/file"), "not a folder");
    EXPECT_TRUE(fs::is_directory(dir + "/folder"));
}

// A save path is a file name, whatever it starts with: never an SQLite URI.
TEST_F(StoreFileTest, APathThatLooksLikeAUriIsAPlainFile) {
    struct InFolder {
        fs::path before = fs::current_path();
        explicit InFolder(const std::string& d) { fs::current_path(d); }
        ~InFolder() { fs::current_path(before); }
    } inDir(dir);
    const std::string elsewhere = dir + "/elsewhere.db";
    for (const std::string& path : {std::string("file:save.db?mode=memory"), "file:" + elsewhere,
                                    std::string("file:save.db?vfs=unix-none&cache=shared")}) {
        SCOPED_TRACE(path);
        {
            Store s;
            ASSERT_TRUE(s.attachFile(path).ok) << s.lastError();
            s.setInt("cash", 31337);
            s.commit();
            EXPECT_EQ(s.lastError(), "");
        }
        EXPECT_TRUE(fs::is_regular_file(dir + "/" + path));  // that very name, relative to the working folder
        EXPECT_FALSE(fs::exists(elsewhere));
        Store again;
        ASSERT_TRUE(again.attachFile(path).ok);
        EXPECT_EQ(again.getInt("cash"), 31337);
    }
}

// ---- Under faults ----

// A save holding a game, written and closed as a finished run leaves it.
void writeGame(const std::string& path) {
    Store s;
    ASSERT_TRUE(s.attachFile(path).ok);
    s.setInt("cash", 100);
    s.setString("b1text", "Sea Wolf");
    s.setFloat("fuel1", 0.5f);
}

// A file another program holds for writing: the commit neither waits nor loses the frame, the
// game says so once, and the frames after it land it once the file is free.
TEST_F(StoreFileTest, ABusyFileNeverHoldsUpAFrame) {
    testsupport::faultvfs::install();  // counts SQLite's waits for the lock
    platform::World world;
    ASSERT_TRUE(world.store.attachFile(save).ok);
    world.store.setInt("cash", 100);
    world.frame(1.0 / 60);
    world.log.take();

    Db other(save);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    const long waitsBefore = testsupport::faultvfs::sleeps();
    world.store.setInt("cash", 31337);
    for (int i = 0; i < 5; ++i) world.frame(1.0 / 60);
    EXPECT_EQ(testsupport::faultvfs::sleeps(), waitsBefore);  // not one wait inside a frame
    EXPECT_EQ(world.store.getInt("cash"), 31337);
    auto lines = world.log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("save file " + save + " is busy"), std::string::npos) << lines[0].text;
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(other.queryInt("SELECT value FROM kv WHERE key = 'cash'"), 100);

    world.frame(1.0 / 60);
    EXPECT_EQ(world.store.lastError(), "");
    EXPECT_EQ(other.queryInt("SELECT value FROM kv WHERE key = 'cash'"), 31337);
}

// One save, one game: the file is locked for as long as a game has it, and a second game on it
// is refused at start, naming the file, without touching it.
TEST_F(StoreFileTest, ASecondGameOnTheSameSaveIsRefused) {
    writeGame(save);
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    Child child{fork()};
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        Store s;
        if (!s.attachFile(save).ok) _exit(2);
        s.setInt("cash", 200);
        s.commit();
        char c = 'r';
        if (write(ready[1], &c, 1) != 1) _exit(3);
        if (read(release[0], &c, 1) < 0) _exit(4);  // holds the save until told
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    const std::string before = readBytes(save);

    Store second;
    second.setInt("mine", 1);
    auto report = second.attachFile(save);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.inUse);
    EXPECT_NE(report.error.find("save file " + save + " is in use by another game"), std::string::npos)
        << report.error;
    EXPECT_EQ(second.path(), "");
    EXPECT_EQ(second.getInt("mine"), 1);  // the store stays as it was
    EXPECT_EQ(second.find("cash"), nullptr);
    second.setInt("cash", 999);
    second.commit();
    EXPECT_EQ(readBytes(save), before);

    ASSERT_EQ(write(release[1], "g", 1), 1);
    EXPECT_EQ(child.wait(), 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    // Once the other game has ended, the save is this one's.
    Store third;
    ASSERT_TRUE(third.attachFile(save).ok);
    EXPECT_EQ(third.getInt("cash"), 200);
}

// A save that can be read but not written is played: its game is loaded, the player is told
// progress cannot be kept, and each commit with changes says so, leaving the file as it was.
TEST(StoreFaults, ASaveThatCannotBeWrittenIsLoadedWithAWarning) {
    struct Case {
        const char* name;
        bool readOnly;  // else: the disk is full from the start
    };
    for (Case c : {Case{"a full disk at start", false}, Case{"a read-only file and folder", true}}) {
        SCOPED_TRACE(c.name);
        testsupport::FullDisk disk;
        const std::string save = disk.path("save.db");
        writeGame(save);
        const std::string before = readBytes(save);
        if (c.readOnly) {
            if (!disk.makeReadOnly()) GTEST_SKIP() << "no read-only mount here, and file modes bind no one as root";
        } else {
            disk.fill();
        }
        Store s;
        auto report = s.attachFile(save);
        EXPECT_EQ(s.getInt("cash"), 100);
        EXPECT_EQ(s.getString("b1text"), "Sea Wolf");
        EXPECT_EQ(s.getFloat("fuel1"), 0.5f);
        if (c.readOnly || disk.real()) {
            // Seen at the start (a full disk shows only at the first write where it is simulated).
            EXPECT_TRUE(report.readOnly);
            EXPECT_NE(report.error.find("save file " + save + " cannot be written"), std::string::npos)
                << report.error;
            EXPECT_NE(report.error.find("progress will not be kept"), std::string::npos) << report.error;
            // The file is there: what stops the writes is the folder or the disk, never a missing file.
            EXPECT_EQ(report.error.find("No such file or directory"), std::string::npos) << report.error;
        }
        EXPECT_EQ(report.movedTo, "");
        s.commit();
        EXPECT_EQ(s.lastError(), "");  // nothing changed yet, nothing lost
        s.setInt("cash", 31337);
        s.commit();
        EXPECT_NE(s.lastError(), "");
        EXPECT_NE(s.lastError().find(save), std::string::npos) << s.lastError();
        EXPECT_EQ(s.getInt("cash"), 31337);  // the game goes on
        EXPECT_EQ(readBytes(save), before);
        disk.makeWritable();
        disk.release();
    }
}

// A file whose few rows cannot be read keeps every other one; the file as it was is copied
// aside, the error names what was skipped, and the next start is clean.
TEST_F(StoreFileTest, OneBadRowDropsOnlyItself) {
    writeGame(save);
    {
        Db db(save);
        ASSERT_TRUE(db.exec("INSERT INTO kv VALUES('fuel2', 7, 1)"));         // a type no one knows
        ASSERT_TRUE(db.exec("INSERT INTO kv VALUES('fuel3', 1, -5)"));        // no float's bits
        ASSERT_TRUE(db.exec("INSERT INTO kv VALUES('cash2', 0, 'a lot')"));   // a text for an int
        ASSERT_TRUE(db.exec("INSERT INTO kv VALUES(x'01ff', 0, 3)"));         // a key that is no text
        ASSERT_TRUE(db.exec("INSERT INTO kv VALUES('cash3', 0, 4294967296)")); // beyond 32 bits
    }
    ASSERT_FALSE(fs::exists(save + "-wal"));
    const std::string before = readBytes(save);

    auto store = std::make_unique<Store>();
    Store& s = *store;
    auto report = s.attachFile(save);
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(report.movedTo, "");
    EXPECT_EQ(report.copiedTo, save + ".corrupt-1");
    EXPECT_EQ(readBytes(report.copiedTo), before);
    EXPECT_EQ(s.path(), save);
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"b1text", "cash", "fuel1"}));
    EXPECT_EQ(s.getInt("cash"), 100);
    for (const char* named : {"save file ", "5 unreadable entries skipped", "\"fuel2\"", "\"fuel3\"", "\"cash2\"",
                              "\"cash3\"", "an entry without a text key", "copied to "})
        EXPECT_NE(report.error.find(named), std::string::npos) << named << " in " << report.error;
    s.setInt("cash", 150);
    s.commit();
    EXPECT_EQ(s.lastError(), "");

    store = std::make_unique<Store>();  // the game ends and starts again
    auto again = store->attachFile(save);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(store->getInt("cash"), 150);
    EXPECT_EQ(Db(save).queryInt("SELECT count(*) FROM kv"), 3);
}

// A save folder nothing can be made in (immutable): the save is played, and the message names
// the folder, not a lock file that was never there.
TEST_F(StoreFileTest, AnImmutableFolderIsNamedAsTheCause) {
    writeGame(save);
    auto immutable = [&](bool on) {
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool ok = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return ok;
    };
    if (!immutable(true)) GTEST_SKIP() << "no immutable folders here";
    struct Undo {
        std::function<void()> f;
        ~Undo() { f(); }
    } undo{[&] { immutable(false); }};
    Store s;
    auto report = s.attachFile(save);
    EXPECT_TRUE(report.readOnly) << report.error;
    EXPECT_EQ(s.getInt("cash"), 100);
    EXPECT_EQ(report.error.find("No such file or directory"), std::string::npos) << report.error;
    EXPECT_NE(report.error.find("cannot write in its folder " + dir + " (Operation not permitted)"),
              std::string::npos)
        << report.error;
}

// A row its key never holds the type of (the cash as a text) is named and set aside like an
// unreadable one, not read as 0 and written back over.
TEST_F(StoreFileTest, ARowOfTheWrongTypeIsSetAside) {
    writeGame(save);
    {
        Db db(save);
        ASSERT_TRUE(db.exec("UPDATE kv SET type = 2, value = 'a lot' WHERE key = 'cash'"));
        ASSERT_TRUE(db.exec("INSERT INTO kv VALUES('loose', 2, 'kept')"));  // a key no one types
    }
    const std::string before = readBytes(save);
    auto typeOf = [](std::string_view k) { return k == "cash" ? 0 : k == "b1text" ? 2 : k == "fuel1" ? 1 : -1; };
    {
        Store s;
        s.expectTypes(typeOf);
        auto report = s.attachFile(save);
        EXPECT_TRUE(report.ok);
        EXPECT_NE(report.error.find("1 unreadable entry skipped (\"cash\" (a text where a whole number belongs))"),
                  std::string::npos)
            << report.error;
        EXPECT_EQ(report.copiedTo, save + ".corrupt-1");
        EXPECT_EQ(readBytes(report.copiedTo), before);
        EXPECT_EQ(s.keys(), (std::vector<std::string>{"b1text", "fuel1", "loose"}));
    }
    Store again;
    again.expectTypes(typeOf);
    auto report = again.attachFile(save);
    EXPECT_EQ(report.error, "") << "the row is gone from the save";
    EXPECT_EQ(again.getString("loose"), "kept");
}

// A new save on a full disk says why it could not be made, not what the rollback after it said.
TEST(StoreFaults, ANewSaveOnAFullDiskNamesTheRealCause) {
    testsupport::FullDisk disk;
    disk.fill();
    const std::string save = disk.path("new/save.db");
    Store s;
    s.setInt("kept", 1);
    auto report = s.attachFile(save);
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.error.find("cannot open save file " + save + ": "), std::string::npos) << report.error;
    EXPECT_NE(report.error.find("disk is full"), std::string::npos) << report.error;
    EXPECT_EQ(report.error.find("rollback"), std::string::npos) << report.error;
    EXPECT_EQ(s.getInt("kept"), 1);
}

// One frame of a long session: a counter in every key, so a frame torn anywhere shows as unequal
// values, and a string long enough that the log fills a page or more a frame.
void writeFrame(Store& s, int32_t i) {
    s.setInt("a", i);
    for (int k = 0; k < 20; ++k) s.setInt("a" + std::to_string(10 + k), i);
    s.setString("s", std::string(3000 + i % 50, 'x') + std::to_string(i));
    s.setInt("b", i);
}

void expectWholeFrame(const Store& s, int32_t atLeast) {
    int32_t a = s.getInt("a");
    EXPECT_GE(a, atLeast);  // nothing committed is lost
    for (const std::string& k : s.keys()) {
        if (k == "s") continue;
        EXPECT_EQ(s.getInt(k), a) << k;
    }
    EXPECT_EQ(s.keys().size(), 23u);
    EXPECT_EQ(s.getString("s"), std::string(3000 + a % 50, 'x') + std::to_string(a));
}

TEST_F(StoreFileTest, TheLogIsFoldedIntoTheFileBesideTheFramesAndStaysSmall) {
    int32_t last = 0;
    {
        Store s;
        ASSERT_TRUE(s.attachFile(save).ok);
        s.setCheckpointPages(16);
        // The folding runs on its own thread: keep playing frames until it has gone round a few times.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        size_t largestLog = 0;
        while (s.checkpoints() < 5 && std::chrono::steady_clock::now() < deadline) {
            writeFrame(s, ++last);
            s.commit();
            ASSERT_EQ(s.lastError(), "");
            std::error_code ec;
            const auto size = fs::file_size(save + "-wal", ec);
            if (!ec) largestLog = std::max<size_t>(largestLog, size);
        }
        ASSERT_GE(s.checkpoints(), 5u) << "after " << last << " frames";
        ASSERT_GT(largestLog, 0u) << "the log was never seen";
        // Left to grow, the log would hold every frame (a page or more each); started afresh it
        // stays near the threshold.
        EXPECT_LT(largestLog, size_t(last) * 4096 / 2) << "after " << last << " frames";

        // A commit that met a fold under way left its frame for the next one, which lands it.
        for (uint64_t d = ~0ull; d != s.deferredCommits();) {
            d = s.deferredCommits();
            s.commit();
        }
        Db other(save, SQLITE_OPEN_READONLY);
        EXPECT_EQ(other.queryInt("SELECT value FROM kv WHERE key = 'b'"), last);
        writeFrame(s, ++last);
    }  // detaching commits the frame in progress, waiting for the thread if it must
    Store s;
    auto report = s.attachFile(save);
    ASSERT_TRUE(report.ok) << report.error;
    expectWholeFrame(s, last);
    EXPECT_EQ(s.getInt("a"), last);
}

TEST_F(StoreFileTest, KilledWhileTheLogIsFoldedReopensAtAFinishedFrame) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Child child{fork()};
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        close(fds[0]);
        Store s;
        if (!s.attachFile(save).ok) _exit(2);
        s.setCheckpointPages(4);
        uint64_t folds = 0;
        for (int32_t i = 1;; ++i) {
            writeFrame(s, i);
            uint64_t deferred = s.deferredCommits();
            s.commit();
            // Tell the parent each time the log went round, with a frame known to be on disk.
            if (s.checkpoints() != folds && s.deferredCommits() == deferred && s.lastError().empty()) {
                folds = s.checkpoints();
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        }
    }
    close(fds[1]);
    int32_t landed = 0;
    for (int n = 0; n < 6; ++n) ASSERT_EQ(read(fds[0], &landed, sizeof landed), ssize_t(sizeof landed));
    close(fds[0]);
    kill(child.pid, SIGKILL);  // somewhere in the frames that follow: a commit, a fold, a new log
    child.wait();

    Store s;
    auto report = s.attachFile(save);
    ASSERT_TRUE(report.ok) << report.error;
    expectWholeFrame(s, landed);
}

// The last commit of a run cannot leave its frame for a next one: met with a fold under way, it
// waits for it and lands.
TEST_F(StoreFileTest, TheCommitAtTheEndOfARunWaitsForAFoldUnderWay) {
    Store s;
    ASSERT_TRUE(s.attachFile(save).ok);
    s.setCheckpointPages(1);
    bool caught = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int32_t i = 1; !caught && std::chrono::steady_clock::now() < deadline; ++i) {
        writeFrame(s, i);
        const uint64_t deferred = s.deferredCommits();
        s.commit();
        if (s.deferredCommits() == deferred) continue;
        caught = true;  // this frame waits for the fold: the end of the run comes now
        writeFrame(s, i + 1);
        EXPECT_TRUE(s.flush()) << s.lastError();
        Db other(save, SQLITE_OPEN_READONLY);
        EXPECT_EQ(other.queryInt("SELECT value FROM kv WHERE key = 'b'"), i + 1);
    }
    ASSERT_TRUE(caught) << "no commit met a fold";
}

}  // namespace
