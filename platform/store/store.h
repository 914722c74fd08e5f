#pragma once

// The persisted key-value store (the game's save). Reads and writes go to an in-memory copy;
// commit() writes everything changed since the last commit to an SQLite file in one transaction,
// so a crash or kill loses at most the frame in progress and an erase-all plus a new game's
// writes never land half done. The log the commits append to is folded back into the file by a
// thread of the store's own, so no frame ever waits for the disk to flush.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

using StoreValue = std::variant<int32_t, float, std::string>;
using Rows = std::vector<std::pair<std::string, StoreValue>>;

// Moves an unusable SQLite file and its -wal, -shm and -journal companions to the first free
// "<path>.corrupt-<N>", never over an existing file. False, with why, when it could not.
bool moveFileAside(const std::string& path, std::string& movedTo, std::string& why);
// An SQLite result that means the file itself is damaged or not a database (not a lock, a
// permission or a full disk): the only reason to move a file aside.
bool sqliteDamage(int rc);

struct StoreOpenReport {
    bool ok = true;        // false: the file could not be used (moved aside and a fresh save started, or unopenable)
    bool inUse = false;    // refused: another game holds the file
    bool readOnly = false; // loaded, but nothing can be written to it: progress will not be kept
    std::string error;     // names the file and what was wrong with it (also set with ok: what was skipped)
    std::string movedTo;   // where a bad file went ("" if nothing moved)
    std::string copiedTo;  // where a copy of a file with unreadable entries went ("" if none)
};

class Store {
public:
    Store();  // in memory only: nothing persisted
    ~Store(); // commits pending writes if a file is attached
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens or creates the save at path (creating parent folders) and loads it, replacing the
    // current contents. A file that is not a valid save is moved aside to "<path>.corrupt-<N>"
    // and a fresh save is started in its place; a valid one with unreadable entries is copied
    // there, and played without them. The file stays locked while attached: one another game
    // holds is refused (inUse). One that can be read but not written is loaded (readOnly) and
    // every later commit with changes fails, naming why. If the path cannot be used at all the
    // store keeps its contents and stays in memory. Commits and detaches a previously attached file first.
    StoreOpenReport attachFile(const std::string& path);

    // The type each key must hold, as a StoreValue index (-1: any), for the files attached from
    // then on: a row of another type is named and set aside like an unreadable one, rather than
    // read as 0 by a reader expecting its own type.
    void expectTypes(std::function<int(std::string_view key)> typeOf) { typeOf_ = std::move(typeOf); }

    // Absent keys, and keys holding another type, read as 0, 0.0f and "".
    int32_t getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;

    // Writing a key with another type replaces both type and value.
    void setInt(std::string_view key, int32_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);
    void eraseAll();

    const StoreValue* find(std::string_view key) const;  // nullptr when absent
    std::vector<std::string> keys() const;               // sorted

    // Writes every change since the last commit in one transaction; a no-op when nothing
    // changed or no file is attached. On failure the changes stay pending for the next commit.
    // While the background thread folds the log into the file (a few ms, about once every
    // checkpointPages() pages) the changes also wait for the next commit rather than stall the frame.
    void commit();
    // The commit at the end of a run: waits for a fold under way instead of leaving the changes
    // for a next frame there will not be. True when everything is in the file; else lastError() says why.
    bool flush();

    // The log size in pages (4 KiB each) at which a commit asks the background thread to fold
    // the log into the file. Takes effect from the next commit.
    void setCheckpointPages(int pages) { checkpointPages_ = pages > 0 ? pages : 1; }
    int checkpointPages() const { return checkpointPages_; }
    // Times the log has been folded into the file and started afresh since the file was attached.
    uint64_t checkpoints() const;
    // Commits that waited for the next frame because the log was being folded.
    uint64_t deferredCommits() const { return deferred_; }
    // Transactions written to the file since it was attached.
    uint64_t commits() const { return commits_; }

    const std::string& path() const { return path_; }  // "" when in memory
    const std::string& lastError() const { return lastError_; }  // last failed commit, "" after a good one
    // What a commit mended on its own that the player should be told of, once: "" when nothing
    // (a save removed or replaced under the game, written again in full at its path).
    std::string takeNotice() { return std::exchange(notice_, {}); }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        StoreValue value;
        bool dirty = false;  // written since the last commit
    };
    using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    class Checkpointer;

    void set(std::string_view key, StoreValue v);
    void write(bool waitForFold);
    void detach();
    bool usePrepared(sqlite3* db, int lock, std::string& why);
    bool playUnwritable(const std::string& path, int lock, const std::string& why, StoreOpenReport& report);
    void takeSave(const std::string& path, int lock, sqlite3* db, Rows& rows, StoreOpenReport& report);
    void closeDb();
    bool fileGone() const;
    void writeAnew();
    std::vector<std::string> setAsideMistyped(Rows& rows, std::vector<std::string>& skipped) const;
    static int walHook(void* self, sqlite3* db, const char* name, int pages);

    Values values_;
    std::vector<Values::value_type*> dirty_;  // entries written since the last commit (file attached only)
    bool erased_ = false;                     // eraseAll since the last commit
    int checkpointPages_ = 1000;
    uint64_t deferred_ = 0;
    uint64_t commits_ = 0;
    std::unique_ptr<Checkpointer> checkpointer_;
    std::string path_;
    std::string lastError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    int lockFd_ = -1;      // the save's exclusive lock
    uint64_t fileDev_ = 0, fileIno_ = 0;  // the file attached: one no longer at path_ is written anew
    std::string notice_;
    std::function<int(std::string_view)> typeOf_;
    std::string anew_, anewNote_;  // a save written anew at its path: what happened, until it is written
    std::string unkept_;   // loaded from a file that cannot be written: why ("" otherwise)
    bool changed_ = false; // with unkept_: something changed that cannot be kept
};

}  // namespace platform
