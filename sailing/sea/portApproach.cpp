/*
 * Polls the boat's distance and turns crossings of the radius into scenery switches and a label
 * update. Start runs approach at once, and CheckPort repeats it at the pace of the derived port's
 * period(). Arrival starts InitBoatPositions, which calls the derived arrange a moment later.
 * spawnat makes each crossing act once.
 */
#include "sailing/sea/portApproach.h"

#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/sea/seaKit.h"

namespace game {

PortApproach::PortApproach() { registerRoutine("InitBoatPositions", &PortApproach::InitBoatPositions); }

void PortApproach::Start() {
    Player = playerBoat(world());
    startRoutine(CheckPort());
    approach();
}

std::string PortApproach::nearestPortName() const {
    // Radii overlap where ports lie close: the label names the nearest port the boat is inside of,
    // whichever port's check ran last.
    std::string name;
    float best = 0;
    world().forEachObject([&](platform::Object& o) {
        auto* p = o.get<PortApproach>();
        float d = 0;
        // Ports compete only if they write to the same Text and are enabled and active.
        if (!p || !p->enabled() || !o.activeInHierarchy() || p->portname != portname ||
            !sea::distance(Player, p->cp, d) || !(d < p->availableDistance))
            return;
        // An empty name means no candidate yet, so best is not relied on before it holds a
        // distance; ports at 80 and 60 units give the second.
        if (name.empty() || d < best) name = o.name(), best = d;
    });
    return name;
}

int PortApproach::approach() {
    if (!Player) Player = playerBoat(world());
    if (!sea::distance(Player, cp, Distance)) return 0;
    int change = 0;
    if (Distance > availableDistance && spawnat == 1) {
        spawnat = 0;
        setActive(portulmeu, false);
        setActive(barcilemele, false);
        change = -1;
    } else if (Distance < availableDistance && spawnat == 0) {
        setActive(delfini, true);
        spawnat = 1;
        setActive(portulmeu, true);
        setActive(barcilemele, true);
        startRoutine("InitBoatPositions");
        change = 1;
    }
    // Refreshed inside the radius even without a crossing, as another port may have become the
    // nearest. On leaving, the text becomes another port's name or empty.
    if (portname && (change != 0 || Distance < availableDistance)) portname->text = nearestPortName();
    return change;
}

platform::Routine PortApproach::CheckPort() {
    co_await wait(world().time.timeScale * period());
    approach();
    startRoutine(CheckPort());
}

platform::Routine PortApproach::InitBoatPositions() {
    co_await wait(world().time.timeScale / 5);
    arrange();
}

}  // namespace game
