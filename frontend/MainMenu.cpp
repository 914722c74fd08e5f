#include "frontend/MainMenu.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/SettingsControl.h"
#include "frontend/labels.h"
#include "frontend/languageSprites.h"
#include "frontend/loadingScreen.h"
#include "platform/core/world.h"

namespace game {

namespace {

// The line shown with the tip panel while the hub loads, by language 1..8.
constexpr std::array<std::string_view, kLanguageCount> kInfoLines{
    "While we get your ship ready, here is a tip:",
    "Mientras preparamos tu barco, aquí tienes un consejo:",
    "Während wir dein Schiff bereit machen, hier ein Tipp:",
    "Cât timp îți pregătim nava, iată un sfat:",
    "Пока мы готовим ваш корабль, вот вам совет:",
    "我们正在为您准备船只，先看看这条提示吧：",
    "Mentre prepariamo la tua nave, ecco un consiglio:",
    "Pendant que nous préparons votre navire, voici un conseil :",
};

}  // namespace

MainMenu::MainMenu() {
    registerRoutine("RudderStart", &MainMenu::RudderStart);
    registerRoutine("LoadMenu", &MainMenu::LoadMenu);
}

void MainMenu::Start() {
    auto& w = world();
    w.crossPromo.showPopup();
    source2 = sursaveche ? sursaveche->get<platform::AudioSource>() : nullptr;
    source = object().get<platform::AudioSource>();
    if (keys::get(w.store, keys::newgame) == 0) {
        if (continuebutton) continuebutton->setActive(false);
        if (newgame1) newgame1->setActive(true);
        if (newgame) newgame->setActive(false);
    }
    const int32_t language = keys::get(w.store, keys::language);
    if (language == 0 && languagepanel) languagepanel->setActive(true);
    setTitleButtons(w.resources, language, playbtn, newgame, newgame1, continuebutton);
    localiseInfoLine();
}

void MainMenu::localiseInfoLine() {
    const auto* line = byLanguage(kInfoLines, keys::get(world().store, keys::language));
    if (line && textinfo) setText(textinfo->get<platform::Text>(), *line);
}

void MainMenu::playClick() {
    if (source && click) source->playOneShot(click, 1.0f);
}

// The shared press debounce: false while a press is being absorbed, else takes it for 1.5 s.
bool MainMenu::debounce() {
    if (apasat == 1) return false;
    apasat = 1;
    startRoutine(ResetApasare());
    return true;
}

void MainMenu::TitleLeaving() {
    leaving_ = true;
    if (settingscontrol) settingscontrol->leaving = true;
}

void MainMenu::Continue() {
    if (leaving_ || !debounce()) return;
    TitleLeaving();
    startRoutine("RudderStart");
    showTipPanel(world(), {panel, panel2, panel3, panel4, panel5});
    localiseInfoLine();  // in the language chosen by now, the settings panel's arrows included
    if (textinfo) textinfo->setActive(true);
    platform::toggleOpen(loadingpanel);
    startRoutine("LoadMenu");
    playClick();
}

void MainMenu::CloseSettings() {
    if (leaving_ || !debounce()) return;
    playClick();
    platform::toggleOpen(psettings);
}

void MainMenu::QuitGame() {
    if (leaving_ || !debounce()) return;
    playClick();
    world().app.quit();
}

// The port picker and the new-game confirmation lie over the title buttons: while either is up,
// a second new game would close the picker and reset the progress again, and a continue would
// take a half-reset game to the hub.
void MainMenu::titleButtonsReachable(bool reachable) {
    for (platform::Object* o : {newgame, newgame1, continuebutton, settingsbutton})
        if (auto* b = o ? o->get<platform::Button>() : nullptr) b->interactable = reachable;
}

void MainMenu::NewGame() {
    if (leaving_) return;
    const int32_t saved = keys::get(world().store, keys::newgame);
    playClick();
    titleButtonsReachable(false);
    if (saved != 0) {
        if (ngmenuconfirm) ngmenuconfirm->setActive(true);
        return;
    }
    platform::toggleOpen(ngmenu);
}

void MainMenu::CancelNewGame() {
    if (leaving_) return;
    playClick();
    if (ngmenuconfirm) ngmenuconfirm->setActive(false);
    titleButtonsReachable(true);
}

void MainMenu::ConfirmNewGame() {
    if (leaving_) return;
    auto& store = world().store;
    if (source2) source2->pause();
    if (source && ngmenumusic) source->playOneShot(ngmenumusic, 1.0f);
    if (ngmenuconfirm) ngmenuconfirm->setActive(false);
    playClick();
    // The confirmation text warns that progress is lost: it is, from this press on.
    keys::set(store, keys::level, 1);
    keys::set(store, keys::cash, 0);
    keys::set(store, keys::coins, 0);
    keys::set(store, keys::xp, 0);
    platform::toggleOpen(ngmenu);
}

platform::Routine MainMenu::ResetApasare() {
    co_await wait(1.5);
    apasat = 0;
}

platform::Routine MainMenu::RudderStart() {
    co_await wait(1);
    if (rudder) rudder->setActive(true);
}

platform::Routine MainMenu::LoadMenu() {
    co_await wait(1);
    auto op = world().scenes.loadSceneAsync("MainMenu2");
    while (!op->isDone()) {
        world().log.info(loadProgressText(op->progress()));
        co_await nextFrame();
    }
}

}  // namespace game
