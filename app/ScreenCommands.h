#pragma once

namespace app {

class Console;

// The console's commands for the screen as drawn: capture, click. They draw off screen when no
// window is open.
void addScreenCommands(Console& console);

}  // namespace app
