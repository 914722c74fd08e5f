/*
 * Leads from a button press to the quest scene through timed routines: LoadQuestt starts rudderr
 * and LoadMenu side by side, and LoadMenu starts load2, which requests the scene. apasat blocks
 * further presses during the chain and is cleared only if the load is refused.
 */
#include "sailing/quest/LoadQuest.h"

#include "common/keys.h"
#include "common/objects.h"
#include "frontend/loadingScreen.h"
#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace game {

LoadQuest::LoadQuest() {
    registerRoutine("rudderr", &LoadQuest::rudderr);
    registerRoutine("LoadMenu", &LoadQuest::LoadMenu);
    registerRoutine("load2", &LoadQuest::load2);
}

void LoadQuest::Start() { source = object().get<platform::AudioSource>(); }

void LoadQuest::LoadQuestt() {
    // With consecutive below 10 the press is ignored without a sound.
    if (keys::get(world().store, keys::consecutive) < 10) return;
    if (apasat != 0) return;
    apasat = 1;
    if (source && click) source->playOneShot(click, 1.0f);
    if (loading) loading->setActive(true);
    // Up at once, over the hub: no other button of it takes a press from here on.
    setOpen(loading, true);
    startRoutine("rudderr");
    startRoutine("LoadMenu");
}

platform::Routine LoadQuest::rudderr() {
    co_await wait(2);
    if (rudder) rudder->setActive(true);
}

platform::Routine LoadQuest::LoadMenu() {
    co_await wait(world().time.timeScale * 1);
    // This toggle is undone by the one in load2 when the load is refused.
    platform::toggleOpen(rudder);
    showTipPanel(world(), {panel, panel2, panel3, panel4, panel5});
    setOpen(loading, true);  // opened by the press already
    startRoutine("load2");
}

platform::Routine LoadQuest::load2() {
    co_await wait(world().time.timeScale * 3);
    auto& w = world();
    keys::set(w.store, keys::playtime,
              keys::get(w.store, keys::playtime) + static_cast<float>(w.time.timeSinceLevelLoad));
    auto op = w.scenes.loadSceneAsync("quest");
    // An operation neither done nor pending will not finish, so waiting for it below would never
    // end.
    if (!op->isDone() && !w.scenes.loadPending()) {
        // Refused: put the hub back as it was, so the button works again.
        w.log.warn("the quest scene could not be loaded");
        // A rudderr still waiting would switch the rudder on again after this clean-up.
        stopRoutine("rudderr");
        for (platform::Object* o : {loading, rudder, panel, panel2, panel3, panel4, panel5})
            if (o) o->setActive(false);
        // The panel was set open by the press, so this toggle closes it for the next attempt.
        platform::toggleOpen(loading);
        platform::toggleOpen(rudder);
        apasat = 0;
        co_return;
    }
    // Waiting a frame per pass lets the load go on and the screen keep drawing.
    while (!op->isDone()) {
        w.log.info(loadProgressText(op->progress()));
        co_await nextFrame();
    }
}

}  // namespace game
