#pragma once

// Console commands of the boat: the held steering arrows, the levers, the device's tilt, and
// the boat's state.

namespace app {

class Console;

// hold, release, slider, tilt, boat.
void addSailingCommands(Console& console);

}  // namespace app
