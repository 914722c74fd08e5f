/*
 * Shows a port's objects while the player is near and hides them once the player is far. CheckPort
 * repeats the test for as long as the port runs, and spawnat remembers the side, so each crossing
 * acts once.
 */
#include "sailing/portApproach.h"

#include "platform/world.h"
#include "sailing/seaKit.h"

namespace game {

PortApproach::PortApproach() { registerRoutine("InitBoatPositions", &PortApproach::InitBoatPositions); }

void PortApproach::Start() {
    Player = world().findWithTag("Player");
    startRoutine(CheckPort());
    approach();
}

int PortApproach::approach() {
    // The player may not exist yet at Start, so the lookup is repeated until it succeeds.
    if (!Player) Player = world().findWithTag("Player");
    if (!sea::distance(Player, cp, Distance)) return 0;
    if (Distance > availableDistance && spawnat == 1) {
        spawnat = 0;
        sea::show(portulmeu, false);
        sea::show(barcilemele, false);
        if (portname) portname->text.clear();
        return -1;
    }
    // At exactly availableDistance neither branch runs and the state stays.
    if (Distance < availableDistance && spawnat == 0) {
        sea::show(delfini, true);
        spawnat = 1;
        sea::show(portulmeu, true);
        sea::show(barcilemele, true);
        if (portname) portname->text = object().name();
        startRoutine("InitBoatPositions");
        return 1;
    }
    return 0;
}

platform::Routine PortApproach::CheckPort() {
    co_await wait(world().time.timeScale * period());
    approach();
    // Each check starts the next one, so period() is asked anew every time.
    startRoutine(CheckPort());
}

platform::Routine PortApproach::InitBoatPositions() {
    co_await wait(world().time.timeScale / 5);
    arrange();
}

}  // namespace game
