#pragma once

// The game's one session with the game services: sign-in, the eight leaderboards fed from the
// saved totals, the service's two screens, and the 34 achievements granted as the totals pass
// their thresholds. The first copy to start is the session: its object survives scene loads and
// it alone runs the achievement check every 3 s of play, in every scene, for the rest of the run.
// A later copy (a later visit to its scene) is only the buttons over that session.
//
// Bound in the scene: the clips click and win; they play on this object's own AudioSource.
// Buttons: AddScoreToLeaderboard, ShowLeaderboard, ShowAchievements.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/net/services.h"

namespace platform {
class Store;
class World;
}  // namespace platform

namespace game {

// ---- The configuration of the game services: the identifiers they issued for this game ----

struct LeaderboardRow {
    std::string_view key;  // the saved total reported ("playtime" is a float of seconds)
    const char* id;
    const char* title;
};
inline constexpr size_t kLeaderboardCount = 8;
const std::array<LeaderboardRow, kLeaderboardCount>& leaderboards();

struct AchievementRow {
    std::string flag;          // the saved flag, 1 once granted
    std::string_view counter;  // the saved total it watches
    int32_t threshold;         // granted when the total is above it
    const char* id;
    const char* title;
};
inline constexpr size_t kAchievementCount = 34;
const std::vector<AchievementRow>& achievements();

// Hands the tables to the client and checks them; false (and the reason logged) when the client
// refused an identifier.
bool configureGameServices(platform::World& world);

// ---- Rules ----

// Whole seconds of the play time in milliseconds: 0 for a negative or non-finite time, no overflow.
int64_t playtimeMillis(float seconds);
// The eight reported values in board order (play time as playtimeMillis).
std::array<int64_t, kLeaderboardCount> leaderboardScores(const platform::Store& store);

// ---- Session steps the game-services components share ----

// The client initialised and activated, once per run.
void activateServices(platform::World& world);
// One sign-in request of a component: the client is activated once per run, and while this
// component's request is pending a second one joins it (pending is the component's flag). The
// answer is logged once, "Successfully logged in!" or "Failed to log in!", however many wait on
// it; handler (may be empty) runs only while token lives.
void requestSignIn(platform::World& world, const platform::LifeToken& token, bool& pending,
                   std::function<void(bool)> handler);
// The eight reports in board order, each logging "success" or "not success".
void reportScores(platform::World& world, const platform::LifeToken& token, int64_t playtimeMs);

class Leaderboard : public platform::Component {
 public:
    std::shared_ptr<platform::AudioClip> click;
    std::shared_ptr<platform::AudioClip> win;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    int64_t timpjucat = 0;                    // "time played": milliseconds of the latest report

    Leaderboard();
    void Start() override;
    void OnDestroy() override;

    void AddScoreToLeaderboard();
    void ShowLeaderboard();
    void ShowAchievements();

    bool isSession() const { return session_; }

 private:
    Leaderboard* session();  // the run's session copy: this one or the first
    void AuthenticateUser();
    void signInDone(bool ok);
    void report();  // the score report once signed in
    void playClick();
    void sendProgress(size_t row);
    void loadUnconfirmed();
    void saveUnconfirmed();
    std::string unconfirmedList() const;
    platform::Routine CheckAchievements();

    bool session_ = false;
    bool signInPending_ = false;
    std::set<size_t> unconfirmed_;  // granted rows whose report has not been confirmed yet (kept in the save)
    std::set<size_t> inFlight_;     // rows whose report awaits its answer
    platform::LifeToken life_;
};

}  // namespace game
