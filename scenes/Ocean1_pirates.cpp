// The sea's pirate fight and cruise passengers: the fight panel's count, hint and buttons, the
// result panels, the passengers' activity buttons and income line, and their sounds, bound to the
// trip component the trip half built.

#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"
#include "scenes/seaLayout.h"
#include "trips/CurseManager.h"

namespace scenes {

namespace {

using game::CurseManager;
using platform::Object;

// On the fight's card (its notices at the head, its gauge under the count): the hint, and the two
// blows side by side.
void fight(Object& menus, CurseManager& c) {
    Object& panel = *c.pirate;
    c.totpirates =
        &sea::placeText(kit::label(panel, "totpirates", "TOTAL PIRATES: 0"), 16, 132, 468, 36, 18, sea::kTitle);
    c.hinthand = &kit::place(
        sea::style(kit::words(kit::label(panel, "hinthand", "tap to punch!", false), game::Word::TapToPunch), 14,
                   sea::kMuted),
        16, 208, 468, 32);
    auto& punch = kit::captionButton(panel, "punch", {.size = 22, .word = game::Word::Punch}, {40, 252, 200, 116});
    punch.addHandler("CurseManager.Punch", [p = &c] { p->Punch(); });
    c.punch = &punch.object();
    auto& gun = kit::captionButton(panel, "gun", {.size = 22, .word = game::Word::Gun}, {260, 252, 200, 116});
    gun.addHandler("CurseManager.Gun", [p = &c] { p->Gun(); });
    c.gun = &gun.object();
    // The result panels are the result texts, shown for a few seconds after the fight.
    c.win = c.wintext ? &c.wintext->object() : &kit::child(menus, "win", false);
    c.defeat = c.losetext ? &c.losetext->object() : &kit::child(menus, "defeat", false);
    c.piratesound = kit::clip("piratesound", 3.0);
    c.screamsound = kit::clip("screamsound", 3.0);
    c.punchsound = kit::clip("punchsound", 0.5);
    c.gunsound = kit::clip("gunsound", 0.6);
    c.error = kit::clip("error", 0.4);
    c.winsound = kit::clip("winsound", 2.5);
    c.lostsound = kit::clip("lostsound", 2.5);
}

void passengers(CurseManager& c) {
    if (c.infobox)
        c.incasari = &sea::placeText(kit::label(*c.infobox, "incasari", "0"), 212, 44, 106, 32, 15, sea::kCash,
                                     sea::Align::Right);
    struct Activity {
        Object* o;
        const char* binding;
        void (CurseManager::*start)();
    };
    const Activity all[] = {{c.party, "CurseManager.StartParty", &CurseManager::StartParty},
                            {c.food, "CurseManager.StartFood", &CurseManager::StartFood},
                            {c.cinema, "CurseManager.StartCinema", &CurseManager::StartCinema}};
    for (const Activity& a : all)
        if (a.o) a.o->add<platform::Button>().addHandler(a.binding, [p = &c, f = a.start] { (p->*f)(); });
    c.partysound = kit::clip("partysound", 4.0);
    c.clapping = kit::clip("clapping", 3.0);
}

}  // namespace

void buildOcean1Pirates(platform::World& world) {
    Object* manager = world.findAny("CurseManager");
    Object* menus = world.findAny("CurseCanvas");
    CurseManager* c = manager ? manager->get<CurseManager>() : nullptr;
    if (!c || !menus || !c->pirate) return;
    fight(*menus, *c);
    passengers(*c);
}

}  // namespace scenes
