#include "platform/net/gameservices.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <type_traits>

#include "platform/store/store.h"
#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace platform {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores(board TEXT PRIMARY KEY, best INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, progress REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS player(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

std::string groupThousands(int64_t v) {
    std::string digits = std::to_string(v);
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace

GameServices::~GameServices() { closeProfile(); }

bool GameServices::validIdentifier(std::string_view id) {
    return id.size() == 18 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); });
}

bool GameServices::configure(std::vector<ServiceEntry> boards, std::vector<ServiceEntry> achievements,
                             std::string* why) {
    std::set<std::string> seen;
    for (const auto* list : {&boards, &achievements})
        for (const auto& e : *list) {
            std::string problem;
            if (!validIdentifier(e.id))
                problem = "identifier \"" + e.id + "\" is not 18 letters and digits";
            else if (!seen.insert(e.id).second)
                problem = "identifier " + e.id + " is used twice";
            if (!problem.empty()) {
                if (why) *why = problem;
                return false;
            }
        }
    boards_ = std::move(boards);
    achievements_ = std::move(achievements);
    return true;
}

bool GameServices::knownBoard(const std::string& id) const {
    return std::any_of(boards_.begin(), boards_.end(), [&](const ServiceEntry& e) { return e.id == id; });
}

bool GameServices::knownAchievement(const std::string& id) const {
    return std::any_of(achievements_.begin(), achievements_.end(), [&](const ServiceEntry& e) { return e.id == id; });
}

// ---- The profile ----

void GameServices::closeProfile() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    loaded_ = false;
}

std::string GameServices::attachProfile(const std::string& path) {
    closeProfile();
    path_ = path;
    best_.clear();
    progress_.clear();
    signedIn_ = false;
    busy_ = false;
    writeError_.clear();
    if (path.empty()) return {};
    std::error_code ec;
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::string problem;
    const Verdict v = load(problem);
    if (v == Verdict::ok) return {};
    if (v == Verdict::busy) {
        // Another program holds it for now: not a reason to start the player afresh. Reports fail
        // (and are sent again) until it is free; what it holds is read then.
        busy_ = true;
        return "game-services profile " + path + " is busy in another program (" + problem +
               "); playing on, and it is read once it is free";
    }
    closeProfile();  // a failed read took nothing from the file: what was cleared above stays so
    std::string report = "game-services profile " + path + " is unusable (" + problem + ")";
    if (v == Verdict::unusable) return report + "; nothing reported can be kept until it can be opened";
    std::string to, why;
    if (!moveFileAside(path, to, why)) return report + "; it could not be moved aside (" + why + "), so nothing reported can be kept";
    report += "; moved to " + to + " and a fresh profile started";
    if (std::string again; load(again) != Verdict::ok) {
        closeProfile();
        return report + ", which failed too (" + again + "); nothing reported can be kept";
    }
    return report;
}

// Opens path_ and reads it. The file is moved aside only for damage (invalid); a lock another
// program holds (busy) is waited for a while and then left open, to be read again later.
GameServices::Verdict GameServices::load(std::string& why) {
    auto fail = [&](int rc) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return Verdict::busy;
        return sqliteDamage(rc) ? Verdict::invalid : Verdict::unusable;
    };
    if (!db_) {
        const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                                       nullptr);
        if (rc != SQLITE_OK) {
            Verdict v = fail(rc);
            closeProfile();
            return v;
        }
    }
    sqlite3_busy_timeout(db_, openWaitMs);
    // Reading starts only after a whole-file check, so damage is told apart from a lock.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    std::string result;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        result = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc);
    if (result != "ok") {
        why = "file is damaged: " + result;
        return Verdict::invalid;
    }
    if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK && (rc & 0xff) != SQLITE_READONLY)
        return fail(rc);
    auto each = [this](const char* sql, auto&& row) -> int {
        sqlite3_stmt* q = nullptr;
        int r = sqlite3_prepare_v2(db_, sql, -1, &q, nullptr);
        if (r != SQLITE_OK) return r;
        while ((r = sqlite3_step(q)) == SQLITE_ROW) row(q);
        sqlite3_finalize(q);
        return r == SQLITE_DONE ? SQLITE_OK : r;
    };
    auto text = [](sqlite3_stmt* q, int col) {
        const unsigned char* t = sqlite3_column_text(q, col);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    std::map<std::string, int64_t, std::less<>> bests;
    std::map<std::string, double, std::less<>> progresses;
    bool signedIn = false;
    rc = each("SELECT board, best FROM scores", [&](sqlite3_stmt* q) { bests[text(q, 0)] = sqlite3_column_int64(q, 1); });
    if (rc == SQLITE_OK)
        rc = each("SELECT id, progress FROM achievements",
                  [&](sqlite3_stmt* q) { progresses[text(q, 0)] = sqlite3_column_double(q, 1); });
    if (rc == SQLITE_OK)
        rc = each("SELECT value FROM player WHERE key = 'signedin'",
                  [&](sqlite3_stmt* q) { signedIn = sqlite3_column_int64(q, 0) != 0; });
    // A report never waits long on another game's write: it fails and goes again later.
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    if (rc != SQLITE_OK) return fail(rc);
    // What this run has recorded since is kept too: every value here only ever rises.
    for (auto& [k, v] : bests) best_[k] = std::max(v, best(k).value_or(v));
    for (auto& [k, v] : progresses) progress_[k] = std::max(v, progress(k));
    signedIn_ = signedIn_ || signedIn;
    loaded_ = true;
    busy_ = false;
    return Verdict::ok;
}

// The latest of the profile, where another game on the same folder may have reported meanwhile.
void GameServices::refresh() {
    if (!db_) return;
    std::string why;
    const int wait = openWaitMs;
    openWaitMs = kWriteWaitMs;
    load(why);
    openWaitMs = wait;
}

// One statement on the profile, at once: a report is rare, and the profile must hold it after a
// crash. row reads what it returns. False when the profile did not take it (told once per cause).
bool GameServices::write(const char* sql, const std::function<void(sqlite3_stmt*)>& bind,
                         const std::function<void(sqlite3_stmt*)>& row) {
    if (path_.empty()) return true;  // a profile kept in memory by choice
    if (!db_) return false;
    if (!loaded_) refresh();  // busy at start: read it before writing over it
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        bind(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (row) row(st);
    }
    const std::string why = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    if (why != writeError_ && !why.empty())
        world_.log.error("game-services profile " + path_ + " cannot be written: " + why);
    writeError_ = why;
    return why.empty();
}

bool GameServices::saveSignedIn() {
    return write("INSERT OR REPLACE INTO player(key, value) VALUES('signedin', ?1)",
                 [this](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, signedIn_ ? 1 : 0); });
}

// ---- Session ----

void GameServices::activate() {
    ++activations_;
    if (initialised_) activated_ = true;
}

void GameServices::complete(std::function<void(bool)> done, bool ok) {
    if (done) queue_.post([done = std::move(done), ok] { done(ok); });
}

void GameServices::authenticate(std::function<void(bool)> done) {
    const bool first = pendingSignIn_.empty();
    pendingSignIn_.push_back(std::move(done));
    if (!first) return;
    ++prompts_;
    if (signInSeconds > 0)
        signInLeft_ = signInSeconds;
    else
        queue_.post([this] { finishSignIn(); });
}

void GameServices::advance(double realDt) {
    if (signInLeft_ < 0) return;
    signInLeft_ -= realDt;
    if (signInLeft_ <= 1e-9) {
        signInLeft_ = -1;
        finishSignIn();
    }
}

void GameServices::finishSignIn() {
    const bool ok = activated_ && network_.reachable() && signInAnswer;
    if (ok && !signedIn_) {
        signedIn_ = true;
        saveSignedIn();
    }
    auto waiting = std::move(pendingSignIn_);
    pendingSignIn_.clear();
    ++answers_;
    for (auto& fn : waiting)
        if (fn) fn(ok);
}

void GameServices::signOut() {
    signedIn_ = false;
    saveSignedIn();
}

void GameServices::record(std::string entry) {
    ++sentCount_;
    if (sent_.size() == kSentKept) sent_.pop_front();
    sent_.push_back(std::move(entry));
}

// A value that only rises, raised in the profile itself: another game on the same profile may
// hold more than this run has seen, and the higher of the two is kept in both.
template <class T>
bool GameServices::raise(const char* sql, const std::string& id, T value, std::map<std::string, T, std::less<>>& known) {
    auto it = known.find(id);
    T kept = it == known.end() ? value : std::max(value, it->second);
    const bool ok = write(
        sql,
        [&](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 1, id.c_str(), int(id.size()), SQLITE_TRANSIENT);
            if constexpr (std::is_same_v<T, double>)
                sqlite3_bind_double(st, 2, value);
            else
                sqlite3_bind_int64(st, 2, value);
        },
        [&](sqlite3_stmt* st) {
            if constexpr (std::is_same_v<T, double>)
                kept = std::max(kept, sqlite3_column_double(st, 0));
            else
                kept = std::max(kept, T(sqlite3_column_int64(st, 0)));
        });
    if (ok) known[id] = kept;
    return ok;
}

void GameServices::reportScore(int64_t score, const std::string& board, std::function<void(bool)> done) {
    record("score " + board + " " + std::to_string(score));
    bool ok = isSignedIn() && network_.reachable() && knownBoard(board);
    if (ok)
        ok = raise("INSERT INTO scores(board, best) VALUES(?1, ?2) "
                   "ON CONFLICT(board) DO UPDATE SET best = max(best, excluded.best) RETURNING best",
                   board, score, best_);
    complete(std::move(done), ok);
}

void GameServices::reportProgress(const std::string& achievement, double value, std::function<void(bool)> done) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    record("progress " + achievement + " " + text);
    bool ok = isSignedIn() && network_.reachable() && knownAchievement(achievement) && value == value;
    // Progress only rises: an unlock is never taken back.
    if (ok)
        ok = raise("INSERT INTO achievements(id, progress) VALUES(?1, ?2) "
                   "ON CONFLICT(id) DO UPDATE SET progress = max(progress, excluded.progress) RETURNING progress",
                   achievement, std::clamp(value, 0.0, 100.0), progress_);
    complete(std::move(done), ok);
}

std::optional<int64_t> GameServices::best(const std::string& board) const {
    auto it = best_.find(board);
    if (it == best_.end()) return std::nullopt;
    return it->second;
}

double GameServices::progress(const std::string& achievement) const {
    auto it = progress_.find(achievement);
    return it == progress_.end() ? 0.0 : it->second;
}

// ---- Screens ----

namespace {

// Lays an element out on the reference screen (relative to its parent's rect).
Object& at(Object& o, float x, float y, float w, float h) {
    auto& r = o.add<RectTransform>();
    r.x = x, r.y = y, r.width = w, r.height = h;
    return o;
}

Text& line(Object& o, std::string text, int size, Text::Align align = Text::Align::Left) {
    auto& t = o.add<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.align = align;
    return t;
}

// Entry i of a list of n down the card: one column for a short list, up to three side by side for a
// long one, the rows as tall as the card leaves them.
Object& row(Object& list, const std::string& name, size_t i, size_t n) {
    constexpr float kLeft = 250, kTop = 150, kWidth = 780, kHeight = 490;
    const size_t columns = n <= 8 ? 1 : n <= 24 ? 2 : 3, rows = (std::max<size_t>(n, 1) + columns - 1) / columns;
    const float h = std::min(54.0f, kHeight / float(rows)), w = kWidth / float(columns);
    return at(list.addChild(name), kLeft + w * float(i / rows), kTop + h * float(i % rows), w - 10, h - 4);
}

}  // namespace

// A sheet over the whole screen with a card in the middle: its title along the top, the list down
// the card and Close in the top-right corner.
Object& GameServices::screen(const std::string& title) {
    if (Object* old = world_.findAny(kScreenName)) {
        old->setActive(false);
        world_.destroy(*old);
    }
    ++screens_;
    Object& root = world_.createObject(kScreenName);
    root.add<Canvas>().sortingOrder = Canvas::kOverlayOrder;  // over every scene's interface
    at(root, 0, 0, RectTransform::kReferenceWidth, RectTransform::kReferenceHeight).add<Image>().color = {0.01f, 0.04f, 0.09f, 0.75f};
    auto& c = root.add<GameServicesScreen>();
    at(root.addChild("card"), 220, 50, 840, 620).add<Image>().color = {0.05f, 0.17f, 0.31f, 0.98f};
    line(at(root.addChild("title"), 250, 64, 640, 72), title, 28).color = {0.99f, 0.80f, 0.28f, 1};
    Object& close = at(root.addChild("Close"), 900, 70, 140, 60);
    line(close, "Close", 16, Text::Align::Center);
    close.add<Button>().addHandler(kCloseBinding, [&c] { c.Close(); });
    return root;
}

void GameServices::showLeaderboardsUI() {
    refresh();
    Object& root = screen("Leaderboards");
    Object& list = root.addChild("boards");
    for (size_t i = 0; i < boards_.size(); ++i) {
        auto b = best(boards_[i].id);
        line(row(list, "board" + std::to_string(i + 1), i, boards_.size()), boards_[i].title + ": " + (b ? groupThousands(*b) : "-"), 18);
    }
}

void GameServices::showAchievementsUI() {
    refresh();
    Object& root = screen("Achievements");
    Object& list = root.addChild("unlocked");
    const size_t count = size_t(std::count_if(achievements_.begin(), achievements_.end(),
                                              [&](const ServiceEntry& a) { return unlocked(a.id); }));
    int n = 0;
    for (const auto& a : achievements_)
        if (unlocked(a.id)) {
            line(row(list, "achievement" + std::to_string(n + 1), size_t(n), count), a.title, 18);
            ++n;
        }
    if (n == 0) line(row(list, "none", 0, 1), "No achievements unlocked yet", 18);
}

void GameServicesScreen::Close() {
    object().setActive(false);
    world().destroy(object());
}

}  // namespace platform
