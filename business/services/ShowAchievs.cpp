/*
 * Connects the menu's buttons to the game services, with sign-in as the gate: a signed-out request
 * turns into a sign-in, and its success reports the scores. A separate routine keeps the online
 * indicator in step with the network. The menu works through the global time scale, so each way of
 * closing it must set the scale back to 1.
 */
#include "business/services/ShowAchievs.h"

#include "business/services/Leaderboard.h"
#include "business/services/URLS.h"
#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

ShowAchievs::ShowAchievs() {
    registerRoutine("CheckAch", &ShowAchievs::CheckAch);
    registerRoutine("ResetApasare", &ShowAchievs::ResetApasare);
}

void ShowAchievs::Start() {
    source = object().get<platform::AudioSource>();
    auto& gs = world().gameServices;
    // Signed in from an earlier run counts from the first title on: the client is woken first.
    activateServices(world());
    // An earlier sign-in shows the indicator at once, even offline; the first CheckAch round then
    // corrects it.
    if (gs.isSignedIn()) {
        activated = 1;
        if (ach) ach->setActive(true);
    }
    if (world().network.reachable() && keys::get(world().store, keys::tutorial) > 0) {
        // Signed out: one sign-in, whose success reports the scores. Signed in: the report now.
        if (!gs.isSignedIn())
            AuthenticateUser();
        else
            AddScoreToLeaderboard();
    }
    startRoutine("CheckAch");
}

void ShowAchievs::playClick() {
    if (source && click) source->playOneShot(click, 1.0f);
}

void ShowAchievs::AuthenticateUser() {
    requestSignIn(world(), life_, signInPending_, [this](bool ok) {
        // Checks the session again because AddScoreToLeaderboard asks for a sign-in when signed
        // out, which would otherwise start another round.
        if (ok && world().gameServices.isSignedIn()) AddScoreToLeaderboard();
    });
}

void ShowAchievs::AddScoreToLeaderboard() {
    if (!world().gameServices.isSignedIn()) return AuthenticateUser();
    timpjucat = playtimeMillis(keys::get(world().store, keys::playtime));
    playClick();
    reportScores(world(), life_, timpjucat);
}

platform::Routine ShowAchievs::CheckAch() {
    // Scaled to last about ten real seconds even with the menu open: at scale 1e-6 this waits 1e-5
    // game seconds.
    co_await wait(world().time.timeScale * 10);
    const bool online = world().network.reachable();
    // Acts only on a change of state, so ach is not switched again on rounds where nothing
    // changed.
    if (online && activated == 0) {
        activated = 1;
        if (ach) ach->setActive(true);
    } else if (!online && activated == 1) {
        activated = 0;
        if (ach) ach->setActive(false);
    }
    startRoutine("CheckAch");
}

void ShowAchievs::ShowMenu() {
    world().time.timeScale = 1e-6;
    if (menu) menu->setActive(true);
    playClick();
}

void ShowAchievs::HideMenu() {
    if (menu) menu->setActive(false);
    world().time.timeScale = 1;
    playClick();
}

void ShowAchievs::ShowAchievements() {
    // Offline, the press does nothing: the menu stays open and the game stays frozen.
    if (!world().network.reachable()) return;
    if (menu) menu->setActive(false);
    world().time.timeScale = 1;
    playClick();
    // When signed out this press only signs in and reports the scores; the achievements screen
    // needs another press.
    if (!world().gameServices.isSignedIn()) return AuthenticateUser();
    AddScoreToLeaderboard();
    playClick();
    world().gameServices.showAchievementsUI();
}

void ShowAchievs::ShowLeaderboard() {
    if (!world().network.reachable()) return;
    if (menu) menu->setActive(false);
    world().time.timeScale = 1;
    // The same gate as for achievements: the leaderboards open only on a press made while signed
    // in.
    if (!world().gameServices.isSignedIn()) return AuthenticateUser();
    AddScoreToLeaderboard();
    playClick();
    world().gameServices.showLeaderboardsUI();
}

void ShowAchievs::OpenFB() { openLink(socialPage); }
void ShowAchievs::OpenGames() { openLink(developerPage); }
void ShowAchievs::OpenYT() { openLink(videoChannel); }

void ShowAchievs::openLink(const std::string& link) {
    // One flag covers the three links, so a second link pressed within the debounce is ignored
    // too.
    if (apasat != 0) return;
    apasat = 1;
    startRoutine("ResetApasare");
    playClick();
    // The qualifier is needed because the member openLink hides the free function of that name.
    game::openLink(world(), link);
}

platform::Routine ShowAchievs::ResetApasare() {
    co_await wait(world().time.timeScale * 2);
    apasat = 0;
}

}  // namespace game
