/*
 * Feeds saved totals to the game services as scores and achievements. Button presses are passed to
 * one session component, which signs in if needed and otherwise reports the scores and opens the
 * wanted screen. A repeating routine compares totals with thresholds, sets a saved flag for each
 * achievement granted and keeps its row as unconfirmed until the service accepts it. Answers
 * arrive through callbacks guarded by a life token, because they use members of components that
 * may be gone by then.
 */
#include "business/services/Leaderboard.h"

#include <cmath>
#include <limits>

#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

// ---- Configuration ----

const std::array<LeaderboardRow, kLeaderboardCount>& leaderboards() {
    // The order matters: reportScores writes the play time to index 2, so that row has to stay
    // third.
    static const std::array<LeaderboardRow, kLeaderboardCount> rows{{
        {keys::cash, "TidemoorBoard00001", "Cash"},
        {keys::coins, "TidemoorBoard00002", "Coins"},
        {keys::playtime, "TidemoorBoard00003", "Play time (ms)"},
        {keys::level, "TidemoorBoard00004", "Level"},
        {keys::distancetraveled, "TidemoorBoard00005", "Distance sailed"},
        {keys::totalhired, "TidemoorBoard00006", "Captains hired"},
        {keys::questcompleted, "TidemoorBoard00007", "Quests completed"},
        {keys::totalcurse, "TidemoorBoard00008", "Trips completed"},
    }};
    return rows;
}

// The test is strictly "above", so a threshold is one less than the goal: 99'999 grants at 100,000
// cash, and 0 grants at the first business. Row numbers are used only in memory; the save holds
// flag names, so rows may move, but renaming a flag loses its saved state. A flag must contain no
// space, which separates names in the saved list.
const std::vector<AchievementRow>& achievements() {
    static const std::vector<AchievementRow> rows{
        {keys::a(100).name, keys::cash, 99'999, "TidemoorAchiev0001", "100,000 cash"},
        {keys::a(500).name, keys::cash, 499'999, "TidemoorAchiev0002", "500,000 cash"},
        {keys::aKk(5).name, keys::cash, 4'999'999, "TidemoorAchiev0003", "5 million cash"},
        {keys::aKk(10).name, keys::cash, 9'999'999, "TidemoorAchiev0004", "10 million cash"},
        {keys::aKk(50).name, keys::cash, 49'999'999, "TidemoorAchiev0005", "50 million cash"},
        {std::string(keys::c500.name), keys::coins, 499, "TidemoorAchiev0006", "500 coins"},
        {keys::cK(1).name, keys::coins, 999, "TidemoorAchiev0007", "1,000 coins"},
        {keys::cK(5).name, keys::coins, 4'999, "TidemoorAchiev0008", "5,000 coins"},
        {keys::cK(10).name, keys::coins, 9'999, "TidemoorAchiev0009", "10,000 coins"},
        {keys::l(5).name, keys::level, 4, "TidemoorAchiev0010", "Level 5"},
        {keys::l(10).name, keys::level, 9, "TidemoorAchiev0011", "Level 10"},
        {keys::l(50).name, keys::level, 49, "TidemoorAchiev0012", "Level 50"},
        {keys::l(75).name, keys::level, 74, "TidemoorAchiev0013", "Level 75"},
        {keys::l(100).name, keys::level, 99, "TidemoorAchiev0014", "Level 100"},
        {std::string(keys::fbiz.name), keys::biznr, 0, "TidemoorAchiev0015", "First business"},
        {std::string(keys::fquest.name), keys::questcompleted, 0, "TidemoorAchiev0016", "First quest"},
        {keys::fquest(10).name, keys::questcompleted, 9, "TidemoorAchiev0017", "10 quests"},
        {keys::fquest(50).name, keys::questcompleted, 49, "TidemoorAchiev0018", "50 quests"},
        {std::string(keys::ahire.name), keys::totalhired, 0, "TidemoorAchiev0019", "First captain"},
        {keys::ahire(10).name, keys::totalhired, 9, "TidemoorAchiev0020", "10 captains"},
        {keys::ahire(50).name, keys::totalhired, 49, "TidemoorAchiev0021", "50 captains"},
        {keys::ahire(100).name, keys::totalhired, 99, "TidemoorAchiev0022", "100 captains"},
        {keys::job(5).name, keys::totalcurse, 4, "TidemoorAchiev0023", "5 trips"},
        {keys::job(50).name, keys::totalcurse, 49, "TidemoorAchiev0024", "50 trips"},
        {keys::job(500).name, keys::totalcurse, 499, "TidemoorAchiev0025", "500 trips"},
        {keys::job(5000).name, keys::totalcurse, 4'999, "TidemoorAchiev0026", "5,000 trips"},
        {keys::tK(1).name, keys::distancetraveled, 999, "TidemoorAchiev0027", "1,000 NM"},
        {keys::tK(50).name, keys::distancetraveled, 49'999, "TidemoorAchiev0028", "50,000 NM"},
        {keys::tK(100).name, keys::distancetraveled, 99'999, "TidemoorAchiev0029", "100,000 NM"},
        {std::string(keys::t1kk.name), keys::distancetraveled, 999'999, "TidemoorAchiev0030", "1,000,000 NM"},
        {std::string(keys::buyaboat.name), keys::totalboats, 1, "TidemoorAchiev0031", "Buy a boat"},
        {std::string(keys::buyallboats.name), keys::totalboats, 13, "TidemoorAchiev0032", "Every boat"},
        {keys::wFights(10).name, keys::winattack, 9, "TidemoorAchiev0033", "10 fights won"},
        {keys::wFights(50).name, keys::winattack, 49, "TidemoorAchiev0034", "50 fights won"},
    };
    return rows;
}

bool configureGameServices(platform::World& world) {
    std::vector<platform::ServiceEntry> boards, achievs;
    for (const auto& b : leaderboards()) boards.push_back({b.id, b.title});
    for (const auto& a : achievements()) achievs.push_back({a.id, a.title});
    std::string why;
    if (world.gameServices.configure(std::move(boards), std::move(achievs), &why)) return true;
    world.log.error("game services: " + why);
    return false;
}

// ---- Rules ----

int64_t playtimeMillis(float seconds) {
    // Tested first because converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max() / 1000;
    const double whole = std::trunc(double(seconds));
    // Clamps before the cast and the multiplication, either of which could overflow int64_t. An
    // ordinary time such as 12.9 s passes through and gives 12000.
    if (whole >= double(kMaxWhole)) return kMaxWhole * 1000;
    return int64_t(whole) * 1000;
}

std::array<int64_t, kLeaderboardCount> leaderboardScores(const platform::Store& store) {
    std::array<int64_t, kLeaderboardCount> out{};
    for (size_t i = 0; i < kLeaderboardCount; ++i) {
        const std::string_view key = leaderboards()[i].key;
        // Play time is saved as a float of seconds, the other totals as integers, so it needs its
        // own getter and conversion.
        out[i] = key == keys::playtime.name ? playtimeMillis(store.getFloat(key)) : int64_t{store.getInt(key)};
    }
    return out;
}

// ---- Shared session steps ----

void activateServices(platform::World& world) {
    auto& gs = world.gameServices;
    // Makes repeated calls harmless; each sign-in request starts with one.
    if (gs.activated()) return;
    gs.initialise(gs.buildDefaultConfig());
    gs.activate();
}

void requestSignIn(platform::World& world, const platform::LifeToken& token, bool& pending,
                   std::function<void(bool)> handler) {
    activateServices(world);
    if (pending) return;
    pending = true;
    auto& gs = world.gameServices;
    // The callback holds a reference to the component's own pending flag, so it must not run once
    // that component is destroyed. The token's guard ensures this.
    gs.authenticate(token.guard([&gs, &log = world.log, &pending, handler = std::move(handler)](bool ok) {
        // Cleared before the handler runs, so a handler may ask for another sign-in.
        pending = false;
        // Several components may wait on one sign-in: the first still there tells its answer.
        if (gs.answerTold != gs.signInAnswers()) {
            gs.answerTold = gs.signInAnswers();
            log.info(ok ? "Successfully logged in!" : "Failed to log in!");
        }
        if (handler) handler(ok);
    }));
}

void reportScores(platform::World& world, const platform::LifeToken& token, int64_t playtimeMs) {
    auto scores = leaderboardScores(world.store);
    // Replaces the value just read from the store, so the board gets exactly the figure the caller
    // recorded.
    scores[2] = playtimeMs;
    platform::Log& log = world.log;
    for (size_t i = 0; i < kLeaderboardCount; ++i)
        world.gameServices.reportScore(scores[i], leaderboards()[i].id,
                                       token.guard([&log](bool ok) { log.info(ok ? "success" : "not success"); }));
}

// ---- Leaderboard ----

Leaderboard::Leaderboard() { registerRoutine("CheckAchievements", &Leaderboard::CheckAchievements); }

// Finds the session by walking the live objects. If none has claimed the role yet it returns this
// copy, which is how the first Start becomes the session and how a press before that still works.
Leaderboard* Leaderboard::session() {
    if (session_) return this;
    Leaderboard* found = nullptr;
    world().forEachObject([&](platform::Object& o) {
        if (found || o.destroyed()) return;
        if (auto* l = o.get<Leaderboard>(); l && l->session_) found = l;
    });
    return found ? found : this;
}

void Leaderboard::Start() {
    source = object().get<platform::AudioSource>();
    if (session() != this) return;  // the run has its session: this copy is only its buttons
    session_ = true;
    object().dontDestroyOnLoad();
    // Must precede the routine, whose first pass resends what this restores.
    loadUnconfirmed();
    startRoutine("CheckAchievements");
}

// Unlocks not yet confirmed are kept in the save, so one earned offline reaches the service in a
// later run; a name the table does not know is dropped.
void Leaderboard::loadUnconfirmed() {
    const std::string list = keys::get(world().store, keys::unsentach);
    const auto& rows = achievements();
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        const std::string_view flag = std::string_view(list).substr(at, end - at);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].flag == flag) unconfirmed_.insert(i);
        // Steps over the space; for the last name it lands past the end and stops the loop.
        at = end + 1;
    }
    // Rewrites the save only if unknown names, duplicates or a different order made it differ from
    // the rebuilt list.
    if (unconfirmedList() != list) saveUnconfirmed();
}

std::string Leaderboard::unconfirmedList() const {
    std::string list;
    for (size_t i : unconfirmed_) list += (list.empty() ? "" : " ") + achievements()[i].flag;
    return list;
}

void Leaderboard::saveUnconfirmed() { keys::set(world().store, keys::unsentach, unconfirmedList()); }

void Leaderboard::OnDestroy() { life_.end(); }

void Leaderboard::playClick() {
    if (source && click) source->playOneShot(click, 1.0f);
}

void Leaderboard::AuthenticateUser() {
    requestSignIn(world(), life_, signInPending_, [this](bool ok) { signInDone(ok); });
}

// Success sends the scores but does not open the screen whose button began the sign-in; that takes
// another press.
void Leaderboard::signInDone(bool ok) {
    // A client that says yes but is not signed in gets no second request from here.
    if (ok && world().gameServices.isSignedIn()) report();
}

void Leaderboard::report() {
    timpjucat = playtimeMillis(keys::get(world().store, keys::playtime));
    playClick();
    reportScores(world(), life_, timpjucat);
}

void Leaderboard::AddScoreToLeaderboard() {
    // A later copy hands the press over, so the pending flag, sounds and recorded time are the
    // session's.
    if (Leaderboard* s = session(); s != this) return s->AddScoreToLeaderboard();
    if (!world().gameServices.isSignedIn()) return AuthenticateUser();
    report();
}

void Leaderboard::ShowLeaderboard() {
    if (Leaderboard* s = session(); s != this) return s->ShowLeaderboard();
    if (!world().gameServices.isSignedIn()) return AuthenticateUser();
    report();
    playClick();
    world().gameServices.showLeaderboardsUI();
}

void Leaderboard::ShowAchievements() {
    if (Leaderboard* s = session(); s != this) return s->ShowAchievements();
    if (!world().gameServices.isSignedIn()) return AuthenticateUser();
    report();
    playClick();
    world().gameServices.showAchievementsUI();
}

void Leaderboard::sendProgress(size_t row) {
    // Saved before sending, so quitting without an answer loses nothing. On a resend the row is
    // already in the set and the store is not written again.
    if (unconfirmed_.insert(row).second) saveUnconfirmed();
    inFlight_.insert(row);
    world().gameServices.reportProgress(achievements()[row].id, 100.0, life_.guard([this, row](bool ok) {
        // Removed on failure too; otherwise the row would count as under way and never be retried.
        inFlight_.erase(row);
        if (ok && unconfirmed_.erase(row)) saveUnconfirmed();
    }));
}

platform::Routine Leaderboard::CheckAchievements() {
    co_await wait(3);
    auto& store = world().store;
    auto& gs = world().gameServices;
    const auto& rows = achievements();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (store.getInt(rows[i].flag) != 0) continue;
        if (store.getInt(rows[i].counter) <= rows[i].threshold) continue;
        // Leaves the flag at 0 while signed out, so the achievement is granted, with its sound, on
        // a later pass.
        if (!gs.isSignedIn()) continue;
        if (source && win) source->playOneShot(win, 1.0f);
        // From here the loop above skips this row, so further attempts depend on unconfirmed_
        // alone.
        store.setInt(rows[i].flag, 1);
        sendProgress(i);
    }
    // Reports the service did not confirm go again, silently, while signed in.
    if (gs.isSignedIn())
        for (size_t i : std::set<size_t>(unconfirmed_))
            if (!inFlight_.count(i)) sendProgress(i);
    // Each pass schedules the next, which begins with its own three-second wait.
    startRoutine("CheckAchievements");
}

}  // namespace game
