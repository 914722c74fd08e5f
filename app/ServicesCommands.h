#pragma once

namespace app {

class Console;

// The console's commands for the outside services: ad, services, push.
void addServiceCommands(Console& console);

}  // namespace app
