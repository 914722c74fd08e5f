/*
 * Loads the hub, sea and quest scenes in turn, each in a new world whose store is filled
 * beforehand, and reads the audio, quality, screen and frame-rate state after three frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/keys.h"
#include "platform/core/world.h"
#include "scenes/builders.h"

namespace {

using namespace game;

// Every scene puts the stored sound, graphics and resolution into effect as it starts.
TEST(SceneSettings, EverySceneAppliesTheStoredSettingsAsItStarts) {
    for (const char* scene : {"MainMenu2", "Ocean1", "quest"}) {
        SCOPED_TRACE(scene);
        platform::World world;
        scenes::registerAll(world);
        keys::set(world.store, keys::sounds, 1);
        keys::set(world.store, keys::graphictype, 2);
        keys::set(world.store, keys::resolutiontype, 2);
        keys::set(world.store, keys::vaporr, 1);
        world.scenes.loadScene(scene);
        world.runFrames(3);
        EXPECT_EQ(world.scenes.activeName(), scene);
        // A stored sounds value of 1 means silence, graphictype 2 means quality level 0, and
        // resolutiontype 2 means 800 by 480.
        EXPECT_FLOAT_EQ(world.audio.volume, 0.0f);
        EXPECT_EQ(world.quality.level(), 0);
        EXPECT_EQ(world.screen.width, 800);
        EXPECT_EQ(world.screen.height, 480);
        EXPECT_EQ(world.app.targetFrameRate, 60);
    }
}

}  // namespace
