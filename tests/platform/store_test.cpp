#include "platform/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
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

        Store s;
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
            if (last % 64 == 0) largestLog = std::max<size_t>(largestLog, fs::file_size(save + "-wal", ec));
        }
        ASSERT_GE(s.checkpoints(), 5u) << "after " << last << " frames";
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

}  // namespace
