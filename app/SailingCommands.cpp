/*
 * Registers commands that hold and release on-screen controls, move a slider, tilt the device and
 * print the boat's state. The handlers keep references to the console and its world, so both must
 * outlive them. Controls are found by one shared lookup, by name or path. Holding and releasing
 * are separate commands, so that frames can be run in between; no handler here runs a frame
 * itself.
 */
#include "app/SailingCommands.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "common/format.h"
#include "platform/core/pointer.h"
#include "platform/sim/ship.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"

namespace app {

namespace {

using platform::World;

// The shown object named NAME (or at the path NAME) that carries a component of type T.
template <class T>
T* shown(World& w, const std::string& name) {
    // The first match in walk order wins. An object with the right name but no enabled T is passed
    // over and the search goes on.
    T* found = nullptr;
    w.forEachObject([&](platform::Object& o) {
        if (found || !platform::isShown(o) || (o.name() != name && o.path() != name)) return;
        if (auto* c = o.get<T>(); c && c->enabled()) found = c;
    });
    return found;
}

// The heading in degrees 0..360, clockwise from +z.
double heading(const platform::Vec3& forward) {
    // With x before z the angle is measured from +z towards +x: forward (1,0,0) gives 90. (-1,0,0)
    // gives -90, which the next line turns into 270.
    double h = std::atan2(double(forward.x), double(forward.z)) * 180.0 / 3.14159265358979;
    return h < 0 ? h + 360.0 : h;
}

}  // namespace

void addSailingCommands(Console& c) {
    World& w = c.world();
    // Both commands below capture this lambda by copy, because the local one is gone once the
    // function returns.
    auto pointer = [&c, &w](const std::string& name, bool down) {
        auto* p = shown<platform::PointerEvents>(w, name);
        if (!p) return c.fail("no shown arrow or button to hold named " + name);
        down ? p->pointerDown() : p->pointerUp();
        c.out() << "ok\n";
        return Console::Result::Ok;
    };
    c.addCommand("hold", "hold NAME  press and keep holding the shown arrow or button named NAME",
                 [pointer](const std::string& a) { return pointer(a, true); });
    c.addCommand("release", "release NAME  let go of the shown arrow or button named NAME",
                 [pointer](const std::string& a) { return pointer(a, false); });
    c.addCommand("slider", "slider NAME VALUE  move the shown slider named NAME to VALUE", [&c, &w](const std::string& a) {
        // The words are split at blanks and a third one is refused, so a name containing a blank
        // cannot be used here, though hold and release accept it.
        std::istringstream in(a);
        std::string name, value, extra;
        in >> name >> value >> extra;
        float v;
        if (name.empty() || !parseFloat(value, v) || !extra.empty()) return c.fail("slider takes a name and a number");
        auto* s = shown<platform::Slider>(w, name);
        if (!s || !s->interactable) return c.fail("no shown slider named " + name);
        s->setValue(v);
        // Reads the value back, so the answer shows what the slider took.
        c.out() << s->object().path() << ": " << formatFloat(s->value()) << "\n";
        return Console::Result::Ok;
    });
    c.addCommand("tilt", "tilt X Y Z  hold the device tilted (in g) until changed", [&c, &w](const std::string& a) {
        std::istringstream in(a);
        std::string x, y, z, extra;
        in >> x >> y >> z >> extra;
        float vx, vy, vz;
        // All three numbers are checked before the assignment, so a refused command leaves the old
        // tilt in force.
        if (!parseFloat(x, vx) || !parseFloat(y, vy) || !parseFloat(z, vz) || !extra.empty()) return c.fail("tilt takes three numbers");
        w.input.acceleration = {vx, vy, vz};
        c.out() << "ok\n";
        return Console::Result::Ok;
    });
    c.addCommand("boat", "boat  the player's boat: position, heading, forward speed, engine rpm", [&c, &w](const std::string&) {
        platform::Object* boat = game::playerBoat(w);
        platform::ShipController* sc = game::shipOf(boat);
        if (!sc) return c.fail("no boat at sea");
        const platform::Vec3 p = boat->transform.position();
        // May be null: a boat without an engine prints "-" for its rpm.
        const game::Engine* e = game::firstEngine(boat);
        std::ostringstream line;
        line << "position " << game::formatOneDecimal(p.x) << " " << game::formatOneDecimal(p.y) << " "
             << game::formatOneDecimal(p.z) << " heading " << game::formatOneDecimal(heading(boat->transform.forward()))
             << " speed " << game::formatOneDecimal(sc->forwardSpeed()) << " rpm "
             << (e ? game::formatOneDecimal(e->RPM()) : std::string("-")) << (sc->isOn() ? "" : " stopped");
        c.out() << line.str() << "\n";
        return Console::Result::Ok;
    });
}

}  // namespace app
