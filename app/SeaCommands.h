#pragma once

// Console commands of the sea: fingers on the screen, the network and the weather clock.

namespace app {

class Console;

// touch, drag, pinch, net, clock.
void addSeaCommands(Console& console);

}  // namespace app
