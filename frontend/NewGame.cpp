/*
 * Turns a chosen home port into a fresh saved game and a change of scene. A port press records the
 * port in the store and on screen; play then queues the load and rewrites the store.
 * titleLeaving() guards both, so once play is accepted a later press can neither change the port
 * nor wipe again. The routines outlive the press: the rudder appears after one second, and the
 * next scene starts loading after four.
 */
#include "frontend/NewGame.h"

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/MainMenu.h"
#include "frontend/loadingScreen.h"
#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace game {

std::vector<std::pair<std::string, int32_t>> initialState(int32_t dock, int32_t language) {
    std::vector<std::pair<std::string, int32_t>> s;
    auto add = [&s](std::string_view key, int32_t v) { s.emplace_back(std::string(key), v); };
    add(keys::rewardtime, 180);
    add(keys::totalboats, 3);
    add(keys::dock, dock);
    add(keys::newgame, 1);
    add(keys::language, language);
    add(keys::boat(1).name, 1);
    for (int32_t n = 1; n <= kBoatCount; ++n) add(keys::bFlagId(n).name, 1);
    add(keys::cash, 5000);
    add(keys::coins, 1);
    add(keys::level, 1);
    add(keys::xp, 0);
    add(keys::resolutiontype, 0);
    add(keys::graphictype, 1);
    for (int32_t n = 1; n <= kBoatCount; ++n) add(keys::fuel(n).name, 100);
    for (int32_t n = 1; n <= kBoatCount; ++n) add(keys::damage(n).name, 100);
    add(keys::nextpay(1).name, 900);
    add(keys::nextpay(2).name, 1200);
    add(keys::nextpay(3).name, 2100);
    return s;
}

// Erasing has to come first, or it would delete the state just written. Whatever must survive is
// read by the caller beforehand and passed in.
void writeInitialState(platform::Store& store, int32_t dock, int32_t language) {
    store.eraseAll();
    for (auto& [key, value] : initialState(dock, language)) store.setInt(key, value);
}

// startRoutine is called with these names, so the strings here and in the calls must match.
NewGame::NewGame() {
    registerRoutine("LoadMenu", &NewGame::LoadMenu);
    registerRoutine("RudderStart", &NewGame::RudderStart);
    registerMethod("ResetAll", &NewGame::ResetAll);
}

void NewGame::Start() { source = object().get<platform::AudioSource>(); }

bool NewGame::titleLeaving() const { return played_ || (mainmenu && mainmenu->leaving()); }

// The array must keep the order of kPickerPorts: port 2 reads markers[1], ny. An id that isPort
// rejects gives null before any indexing.
platform::Object* NewGame::marker(int32_t id) const {
    const std::array<platform::Object*, 15> markers{quebec,  ny,        miami,    belem,     salvador,
                                                    rio,     buenos,    capetown, dakar,     walvis,
                                                    abidjan, barcelona, porto,    liverpool, reykjavic};
    return isPort(id) ? markers[size_t(id - 1)] : nullptr;
}

void NewGame::ResetAll() {
    for (int32_t id = 1; id <= 15; ++id)
        if (platform::Object* m = marker(id)) m->setActive(false);
}

// id indexes the table unchecked, so callers must pass 1..15; port 8 reads entry 7, Cape Town.
void NewGame::ChoosePort(int32_t id) {
    if (titleLeaving()) return;
    auto& store = world().store;
    const PickerPort& p = kPickerPorts[size_t(id - 1)];
    portid = p.portid;
    keys::set(store, keys::dock, portid);
    oras = std::string(p.name);
    keys::set(store, keys::dockname, oras);
    if (source && click) source->playOneShot(click, 1.0f);
    // Clears the previous choice's marker. This has to happen before the new one is switched on
    // below, or that one would be hidden too.
    startRoutine("ResetAll");
    if (pnameselected) pnameselected->setActive(true);
    if (nameselected)
        if (auto* label = nameselected->get<platform::Text>()) label->text = oras;
    if (platform::Object* m = marker(id)) m->setActive(true);
    if (choosetext) choosetext->setActive(false);
    if (playbutton) playbutton->setActive(true);
}

void NewGame::PlayGame() {
    // A game needs a home port: without one the new game would start nowhere ("dock" 0). And a
    // second press once play was accepted would wipe again and start a second load.
    if (!isPort(portid) || titleLeaving()) return;
    played_ = true;
    if (mainmenu) mainmenu->TitleLeaving();
    auto& w = world();
    keys::set(w.store, keys::newgame, 1);
    if (source && click2) source->playOneShot(click2, 1.0f);
    startRoutine("LoadMenu");
    startRoutine("RudderStart");
    showTipPanel(w, {panel, panel2, panel3, panel4, panel5});
    platform::toggleOpen(ngmenu);
    // Read before the wipe below; afterwards the stored language would be gone.
    const int32_t language = keys::get(w.store, keys::language);
    writeInitialState(w.store, portid, language);
}

platform::Routine NewGame::LoadMenu() {
    co_await wait(4);
    auto op = world().scenes.loadSceneAsync("MainMenu2");
    while (!op->isDone()) {
        world().log.info(loadProgressText(op->progress()));
        co_await nextFrame();
    }
}

platform::Routine NewGame::RudderStart() {
    co_await wait(1);
    if (rudder) rudder->setActive(true);
}

}  // namespace game
