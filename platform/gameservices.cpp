/*
 * Keeps a player's sign-in, best scores and achievement progress, and builds the sheets that show
 * them. Queries and screens read the maps in memory; an SQLite profile, when attached, is read
 * into them and then written row by row as they change, so reports still work with no database
 * open. A report counts when the player is signed in, the network is reachable and the identifier
 * was configured, so configure and a sign-in, fresh or remembered by the profile, come first. The
 * answer to a report goes through queue_, while a timed sign-in counts down in advance.
 */
#include "platform/gameservices.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace platform {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores(board TEXT PRIMARY KEY, best INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, progress REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS player(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

bool fileExists(const std::string& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0;
}

// Works on the decimal text, with the sign set aside so that it takes no comma. A comma goes in
// wherever the digits left are a multiple of three: 1234567 has 6 left at i = 1 and 3 at i = 4,
// giving 1,234,567.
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

// All or nothing: both lists are checked before either is stored, so a refusal leaves the earlier
// configuration in place and puts the first problem in why, if given.
bool GameServices::configure(std::vector<ServiceEntry> boards, std::vector<ServiceEntry> achievements,
                             std::string* why) {
    // One set serves both lists, so a board and an achievement cannot share an identifier either.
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
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Returns an empty string when the profile loaded or no path was given, otherwise a report of what
// went wrong. Tries the file, then a fresh one once the bad file is moved aside, then memory
// alone, where db_ is null, path_ is empty and save does nothing.
std::string GameServices::attachProfile(const std::string& path) {
    closeProfile();
    path_ = path;
    best_.clear();
    progress_.clear();
    signedIn_ = false;
    if (path.empty()) return {};
    std::error_code ec;
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::string problem = load();
    if (problem.empty()) return {};
    // load can fail halfway, with the database open and some rows already in the maps. The handle
    // has to go before the file is moved, and the values before a fresh profile is read.
    closeProfile();
    best_.clear();
    progress_.clear();
    signedIn_ = false;
    std::string report = "game-services profile " + path + " is unusable (" + problem + ")";
    // With no file there, for example when its directory could not be made, there is nothing to
    // move and a second try would meet the same obstacle.
    if (fileExists(path)) {
        std::string to, why;
        if (!moveFileAside(path, to, why)) {
            path_.clear();
            return report + "; it could not be moved aside, so the profile stays in memory";
        }
        report += "; moved to " + to + " and a fresh profile started";
        if (std::string again = load(); !again.empty()) {
            closeProfile();
            path_.clear();
            return report + ", which failed too (" + again + "); the profile stays in memory";
        }
        return report;
    }
    path_.clear();
    return report + "; the profile stays in memory";
}

// Opens path_ and reads it; "" on success.
std::string GameServices::load() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return db_ ? sqlite3_errmsg(db_) : "cannot open";
    sqlite3_busy_timeout(db_, 1000);
    char* err = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string why = err ? err : "cannot create the tables";
        sqlite3_free(err);
        return why;
    }
    auto each = [this](const char* sql, auto&& row) -> std::string {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    };
    auto text = [](sqlite3_stmt* st, int col) {
        const unsigned char* t = sqlite3_column_text(st, col);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    std::string why = each("SELECT board, best FROM scores", [&](sqlite3_stmt* st) {
        best_[text(st, 0)] = sqlite3_column_int64(st, 1);
    });
    if (why.empty())
        why = each("SELECT id, progress FROM achievements", [&](sqlite3_stmt* st) {
            progress_[text(st, 0)] = sqlite3_column_double(st, 1);
        });
    if (why.empty())
        why = each("SELECT value FROM player WHERE key = 'signedin'",
                   [&](sqlite3_stmt* st) { signedIn_ = sqlite3_column_int64(st, 0) != 0; });
    return why;
}

// One row written at once: a report is rare, and the profile must hold it after a crash.
void GameServices::save(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
    // Without a profile the caller's change lives in memory alone. A failed write is logged and
    // not reported back, so memory can be ahead of the file.
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        world_.log.error(std::string("game-services profile: ") + sqlite3_errmsg(db_));
        return;
    }
    bind(st);
    if (sqlite3_step(st) != SQLITE_DONE) world_.log.error(std::string("game-services profile: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
}

void GameServices::saveSignedIn() {
    save("INSERT OR REPLACE INTO player(key, value) VALUES('signedin', ?1)",
         [this](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, signedIn_ ? 1 : 0); });
}

// ---- Session ----

void GameServices::activate() {
    // Each call is counted, but it takes effect only once initialised_ is set; finishSignIn
    // refuses every sign-in while activated_ is false.
    ++activations_;
    if (initialised_) activated_ = true;
}

void GameServices::complete(std::function<void(bool)> done, bool ok) {
    if (done) queue_.post([done = std::move(done), ok] { done(ok); });
}

// Calls made while a sign-in is under way join it: the first one raises prompts_ and starts the
// wait, and finishSignIn answers the whole list with one result. Even an empty callback is queued,
// since a non-empty list is what marks a sign-in as under way.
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
    // The small tolerance absorbs rounding: ten steps of 0.1 taken from 1.0 leave about 1e-16,
    // which should count as done.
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
    // The list is taken out first, so a callback that calls authenticate again starts a new
    // sign-in instead of growing the list being walked.
    auto waiting = std::move(pendingSignIn_);
    pendingSignIn_.clear();
    for (auto& fn : waiting)
        if (fn) fn(ok);
}

void GameServices::signOut() {
    signedIn_ = false;
    saveSignedIn();
}

void GameServices::reportScore(int64_t score, const std::string& board, std::function<void(bool)> done) {
    sent_.push_back("score " + board + " " + std::to_string(score));
    const bool ok = isSignedIn() && network_.reachable() && knownBoard(board);
    // A score that does not beat the best is still answered with true; with a best of 500, a
    // report of 300 changes nothing and writes no row.
    if (ok) {
        auto it = best_.find(board);
        if (it == best_.end() || score > it->second) {
            best_[board] = score;
            save("INSERT OR REPLACE INTO scores(board, best) VALUES(?1, ?2)", [&](sqlite3_stmt* st) {
                sqlite3_bind_text(st, 1, board.c_str(), int(board.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(st, 2, score);
            });
        }
    }
    complete(std::move(done), ok);
}

void GameServices::reportProgress(const std::string& achievement, double value, std::function<void(bool)> done) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    sent_.push_back("progress " + achievement + " " + text);
    // value == value is false for NaN alone, which would otherwise be answered as accepted.
    const bool ok = isSignedIn() && network_.reachable() && knownAchievement(achievement) && value == value;
    if (ok) {
        // Progress only rises and stays within 0 to 100: 150 is stored as 100, while -5 becomes 0,
        // which does not exceed the default of 0 and so writes no row.
        const double v = std::clamp(value, 0.0, 100.0);
        if (v > progress(achievement)) {
            progress_[achievement] = v;
            save("INSERT OR REPLACE INTO achievements(id, progress) VALUES(?1, ?2)", [&](sqlite3_stmt* st) {
                sqlite3_bind_text(st, 1, achievement.c_str(), int(achievement.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 2, v);
            });
        }
    }
    complete(std::move(done), ok);
}

// No score yet is kept apart from a score of 0; the leaderboard shows it as a dash.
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
    // Entries fill a column before starting the next. With n = 10 there are 2 columns of 5 rows,
    // 390 wide and 54 tall, so entry 7 sits in the second column's third row at x 640, y 258.
    // Taking n as at least 1 keeps rows from being 0, which would break the divisions.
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
    Object& root = screen("Leaderboards");
    Object& list = root.addChild("boards");
    for (size_t i = 0; i < boards_.size(); ++i) {
        auto b = best(boards_[i].id);
        line(row(list, "board" + std::to_string(i + 1), i, boards_.size()), boards_[i].title + ": " + (b ? groupThousands(*b) : "-"), 18);
    }
}

void GameServices::showAchievementsUI() {
    Object& root = screen("Achievements");
    Object& list = root.addChild("unlocked");
    // Counted ahead because row picks its columns from the total; n then numbers the unlocked
    // entries alone, so locked ones leave no gaps.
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
    // Comes last because this component belongs to the object being destroyed.
    world().destroy(object());
}

}  // namespace platform
