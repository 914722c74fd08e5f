/*
 * Applies the stored settings at start, then corrects some of them from timed routines.
 */
#include "frontend/ApplySettings.h"

#include "frontend/settingsRules.h"
#include "platform/core/world.h"

namespace game {

ApplySettings::ApplySettings() {
    registerRoutine("fixres", &ApplySettings::fixres);
    registerRoutine("ReapplyVolume", &ApplySettings::ReapplyVolume);
}

void ApplySettings::Awake() {
    world().app.targetFrameRate = 60;
    // The routine waits 1.5 s, so its volume pass comes after the one in Start.
    startRoutine("ReapplyVolume");
}

void ApplySettings::Start() {
    applyVolumeRule(world());
    applyResolutionRule(world());
    applyGraphicsRule(world());
    scene = world().scenes.activeName();
    someString = "MainMenu";
    if (scene == someString) startRoutine("fixres");
}

platform::Routine ApplySettings::fixres() {
    // The wait puts these values after the stored rules of Start, so they win.
    co_await wait(0.5);
    world().quality.setQualityLevel(2, true);
    world().screen.setResolution(1280, 720, true);
}

platform::Routine ApplySettings::ReapplyVolume() {
    co_await wait(1.5);
    applyVolumeRule(world());
}

}  // namespace game
