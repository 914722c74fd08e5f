/*
 * Refreshes the HUD's speed and rpm texts from the player's rigid body and first engine, in a
 * routine that starts itself again after each pass. It also handles the scene reset, where both
 * the request and the reset itself refuse while a fight runs.
 */
#include "sailing/boat/GUIHandler.h"

#include "common/format.h"
#include "common/keys.h"
#include "platform/sim/physics.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/sea/seaKit.h"

namespace game {

std::string speedReadout(float v, int32_t unitstype) {
    // A v of 10 gives 19.5 knots, and from that 36.114 km/h or 22.425 mph before formatting.
    const double knots = double(v) * 1.95;
    switch (unitstype) {
        case 0: return formatOneDecimal(knots) + "kts";
        case 1: return formatOneDecimal(knots * 1.852) + "kmh";
        case 2: return formatOneDecimal(knots * 1.15) + "mph";
        default: return {};
    }
}

std::string rpmReadout(float rpm) { return formatOneDecimal(rpm) + " rpm"; }

void GUIHandler::Awake() {
    registerRoutine("UpdateSpeed", &GUIHandler::UpdateSpeed);
    registerMethod("ResetScene", &GUIHandler::ResetScene);
}

void GUIHandler::Start() {
    // Starting this before player is set works because the routine waits before it first reads
    // player.
    startRoutine("UpdateSpeed");
    player = playerBoat(world());
}

platform::Routine GUIHandler::UpdateSpeed() {
    co_await wait(0.5);
    if (auto* body = player ? player->get<platform::Rigidbody>() : nullptr) {
        const int32_t units = keys::get(world().store, keys::unitstype);
        // The range test keeps the last text for an unknown unit, where speedReadout would blank
        // it.
        if (speedText && units >= 0 && units <= 2) speedText->text = speedReadout(body->velocity().length(), units);
        if (Engine* e = firstEngine(player); e && rudderText) rudderText->text = rpmReadout(e->RPM());
    }
    startRoutine("UpdateSpeed");
}

void GUIHandler::AskResetScene() {
    if (sea::fightRuns(world(), world().time.timeScale)) return;
    if (!resetconfirm) return ResetScene();
    resetconfirm->setActive(true);
}

void GUIHandler::CancelResetScene() {
    if (resetconfirm) resetconfirm->setActive(false);
}

void GUIHandler::ResetScene() {
    // A fight holds the sea frozen until it ends; a reset would drop it with the freeze left on.
    if (sea::fightRuns(world(), world().time.timeScale)) return;
    world().scenes.loadScene(world().scenes.activeName());
}

}  // namespace game
