#pragma once

// The whole game behind the console, for scene tests. Include it as "support/sceneRig.h".

#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/consoleRig.h"

namespace testrig {

// Every scene registered and no version server (so its prompt stays hidden); the scenes' settings
// put back when the test ends, also when an assertion ends it early.
struct SceneRig : ConsoleRig {
    SceneRig() {
        scenes::config().versionFileUrl = "";
        scenes::registerAll(world);
    }
    ~SceneRig() { scenes::resetConfig(); }
};

}  // namespace testrig
