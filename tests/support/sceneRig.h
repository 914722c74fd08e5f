#pragma once

// The whole game behind the console, for scene tests. Include it as "support/sceneRig.h".

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/world.h"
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

    // Every text of the scene, shown or not.
    std::vector<std::string> allTexts() const {
        std::vector<std::string> out;
        world.forEachObject([&](platform::Object& o) {
            if (auto* t = o.get<platform::Text>()) out.push_back(t->text);
        });
        return out;
    }
    static bool contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

}  // namespace testrig
