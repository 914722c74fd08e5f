#pragma once

// The game-services client: sign-in, score reports to leaderboards, achievement progress, and the
// service's own leaderboards and achievements screens. The local client keeps its player in a
// profile of its own (an SQLite file beside the save, never in the game's store): whether the
// player is signed in, each board's best score and each achievement's progress. Every completion
// reaches its handler on the main thread at a later frame, never from inside the call.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/net/services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class World;

// The client configuration: the local client needs nothing added to the default.
struct GameServicesConfig {};

// A leaderboard or achievement as the service knows it: its identifier and a title for its screens.
struct ServiceEntry {
    std::string id;
    std::string title;
};

class GameServices {
 public:
    GameServices(World& world, MainThreadQueue& queue, Reachability& network)
        : world_(world), queue_(queue), network_(network) {}
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The service's identifiers are 18 letters and digits.
    static bool validIdentifier(std::string_view id);
    // The boards and achievements this game has. Refused (false, why set, nothing changed) when
    // an identifier is malformed or used twice.
    bool configure(std::vector<ServiceEntry> boards, std::vector<ServiceEntry> achievements, std::string* why = nullptr);
    const std::vector<ServiceEntry>& boards() const { return boards_; }
    const std::vector<ServiceEntry>& achievements() const { return achievements_; }

    // The profile file; "" keeps it in memory. Only a file that is not a profile (not a database,
    // damaged) is moved aside and a fresh one started. One another program holds locked is waited
    // for openWaitMs and then played on (profileBusy()): reports fail until it is free. Returns ""
    // or what went wrong (logged by the caller: a warning when busy, else an error).
    std::string attachProfile(const std::string& path);
    const std::string& profilePath() const { return path_; }
    bool profileBusy() const { return busy_; }
    int openWaitMs = 2000;

    GameServicesConfig buildDefaultConfig() const { return {}; }
    void initialise(const GameServicesConfig&) { ++initialisations_; initialised_ = true; }
    void activate();
    bool activated() const { return activated_; }
    int initialisations() const { return initialisations_; }
    int activations() const { return activations_; }

    // Signed in: activated, and the profile's player signed in (kept across runs).
    bool isSignedIn() const { return activated_ && signedIn_; }
    // One sign-in at a time: a request while one is pending joins it and gets the same answer.
    void authenticate(std::function<void(bool)> done);
    bool signInPending() const { return !pendingSignIn_.empty(); }
    int signInAnswers() const { return answers_; }  // sign-ins answered so far
    int answerTold = 0;  // the caller's note of the latest answer it has acted on once (its log line)
    int signInPrompts() const { return prompts_; }  // sign-ins actually started
    bool signInAnswer = true;  // how sign-ins answer (a player who accepts or turns it down)
    double signInSeconds = 0;  // real seconds a sign-in takes; 0 answers at the next frame
    void advance(double realDt);  // World::frame calls it
    void signOut();

    // Fail while signed out, offline, not activated, or for an unknown identifier.
    void reportScore(int64_t score, const std::string& board, std::function<void(bool)> done);
    void reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done);

    // The service's screens, as panels over the active scene: every board's best score, or the
    // unlocked achievements. Opening one closes the other.
    void showLeaderboardsUI();
    void showAchievementsUI();
    int screensShown() const { return screens_; }
    static constexpr const char* kScreenName = "GameServicesScreen";
    static constexpr const char* kCloseBinding = "GameServicesScreen.Close";

    std::optional<int64_t> best(const std::string& board) const;
    double progress(const std::string& achievement) const;
    bool unlocked(const std::string& achievement) const { return progress(achievement) >= 100.0; }

    // The latest reports sent, in order, at most kSentKept of them (a long run's heap does not
    // grow with its reports): "score <id> <value>", "progress <id> <value>".
    const std::deque<std::string>& sent() const { return sent_; }
    static constexpr size_t kSentKept = 256;
    uint64_t reportsSent() const { return sentCount_; }  // every report of the run

 private:
    bool knownBoard(const std::string& id) const;
    bool knownAchievement(const std::string& id) const;
    void finishSignIn();
    void complete(std::function<void(bool)> done, bool ok);
    enum class Verdict { ok, busy, invalid, unusable };
    static constexpr int kWriteWaitMs = 50;
    bool write(const char* sql, const std::function<void(sqlite3_stmt*)>& bind,
               const std::function<void(sqlite3_stmt*)>& row = {});
    bool saveSignedIn();
    template <class T>
    bool raise(const char* sql, const std::string& id, T value, std::map<std::string, T, std::less<>>& known);
    Verdict load(std::string& why);
    void refresh();
    void closeProfile();
    void record(std::string entry);
    Object& screen(const std::string& title);

    World& world_;
    MainThreadQueue& queue_;
    Reachability& network_;
    std::vector<ServiceEntry> boards_, achievements_;
    bool initialised_ = false, activated_ = false, signedIn_ = false;
    int initialisations_ = 0, activations_ = 0, prompts_ = 0, screens_ = 0, answers_ = 0;
    std::vector<std::function<void(bool)>> pendingSignIn_;
    double signInLeft_ = -1;  // real seconds until a timed sign-in answers; below 0 none is timed
    std::map<std::string, int64_t, std::less<>> best_;
    std::map<std::string, double, std::less<>> progress_;
    std::deque<std::string> sent_;
    uint64_t sentCount_ = 0;
    std::string path_;
    std::string writeError_;  // the last failed write's cause, told once
    bool loaded_ = false;     // the open profile has been read
    bool busy_ = false;
    sqlite3* db_ = nullptr;
};

// The screens' close button.
class GameServicesScreen : public Component {
 public:
    void Close();
};

}  // namespace platform
