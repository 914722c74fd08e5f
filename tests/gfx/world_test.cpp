// The world as drawn, off screen on the software renderer: the sea scene draws cleanly, a hull
// takes the colour painted on it, night is darker than day and a lamp shows in it, the camera
// culls each layer at its distance, hidden things draw nothing, and quality limits particles.
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include "platform/gfx/meshes.h"
#include "platform/gfx/renderer.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "scenes/frontendKit.h"
#include "support/consoleRig.h"
#include "support/drawingRig.h"

namespace {

using platform::Color;
using platform::Object;
using platform::Vec3;

using testrig::Pixel;

// A small world of its own: a camera 5 above the sea looking along +z, at 320 by 180.
struct Stage : testrig::ConsoleRig {
    Object& camera = world.createObject("camera");
    Stage() {
        world.screen.setResolution(320, 180, false);
        camera.transform.setPosition({0, 5, 0});
        camera.add<platform::Camera>();
        Object& water = world.createObject("water");
        auto& sea = water.add<platform::Renderer>();
        sea.mesh.shape = platform::Mesh::Shape::Sea;
        sea.sharedMaterials = {world.resources.addMaterial("Sea/water", {0.02f, 0.17f, 0.27f, 1})};
        world.runFrames(1);
    }
    platform::Camera& cam() { return *camera.get<platform::Camera>(); }
    Object& box(const std::string& name, Vec3 at, float size, Color c) {
        Object& o = world.createObject(name);
        o.transform.setPosition(at);
        auto& r = o.add<platform::Renderer>();
        r.mesh.size = {size, size, size};
        r.sharedMaterials = {world.resources.addMaterial("Test/" + name, c)};
        return o;
    }
    platform::RgbImage capture() { return testrig::capture(world); }
};

TEST(WorldDrawing, TheSeaSceneDrawsCleanlyWithItsBoatHarbourAndSea) {
    SKIP_DRAWING_UNDER_SANITIZER();
    testrig::ConsoleRig g;
    struct ConfigBack {
        ~ConfigBack() { scenes::resetConfig(); }  // also when an assertion ends the test early
    } configBack;
    scenes::config().versionFileUrl = "";
    scenes::config().musicServer = "";
    scenes::registerAll(g.world);
    g.world.screen.setResolution(320, 180, false);
    g.boatAtDock(3, 1);
    g.world.store.setInt("language", 1);
    g.world.scenes.loadScene("Ocean1");
    g("frames 3");
    g("clock 12 0");
    platform::RgbImage img;
    std::string why;
    ASSERT_TRUE(g.world.display.capture(g.world, img, &why)) << why;
    EXPECT_EQ(platform::gfx::glErrorsOf(*g.world.display.presenter(nullptr)), 0u);
    // The view from astern of the boat: sky over the sea, and the boat with its wake between them.
    int distinct = 0;
    for (int x = 0; x + 1 < img.width; x += 4)
        distinct += std::abs(testrig::pixelAt(img, x, 120).sum() - testrig::pixelAt(img, x + 4, 120).sum()) > 24;
    EXPECT_GT(distinct, 3) << "the lower half is one flat colour: nothing but sea is drawn";
    EXPECT_GT(platform::gfx::particlesDrawnBy(*g.world.display.presenter(nullptr)), 0u) << "no smoke or foam";
}

TEST(WorldDrawing, TheSplashShowsItsTitlePictureFromTheFirstSecond) {
    SKIP_DRAWING_UNDER_SANITIZER();
    testrig::ConsoleRig g;
    scenes::registerAll(g.world);
    g.world.screen.setResolution(320, 180, false);
    g.world.scenes.loadScene(0);
    g.world.frame(1.0 / 60);
    auto capture = [&] { return testrig::capture(g.world, false); };
    // A point given on the 1280 by 720 reference screen (the boot sets its own resolution).
    auto at = [](const platform::RgbImage& img, float x, float y) {
        return testrig::pixelAt(img, int(x / 1280 * img.width), int(y / 720 * img.height));
    };
    // The boat's red hull in the middle of the picture's frame, and the sunset sky above it.
    const platform::RgbImage first = capture();
    EXPECT_FALSE(at(first, 650, 189).red()) << "the picture fades in, it does not start at full";
    g("wait 1");
    const platform::RgbImage second = capture();
    EXPECT_TRUE(at(second, 650, 189).red()) << "no picture a second into the splash";
    EXPECT_LT(at(second, 450, 56).b, at(second, 450, 56).r) << "the frame's sunset sky";
}

TEST(WorldDrawing, TheHullTakesThePaintedColour) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Stage s;
    // A tanker broadside on, 20 units off its starboard side.
    s.camera.transform.setPosition({20, 3, 0});
    s.camera.transform.setEulerAngles({0, -90, 0});
    Object& boat = s.world.createObject("b8");
    boat.transform.setPosition({0, 1.12f, 0});
    auto& hull = boat.addChild("bb8").add<platform::Renderer>();
    hull.mesh = scenes::kit::boatMesh(8);
    hull.sharedMaterials = scenes::kit::hullMaterials(s.world, 8);
    auto magenta = [](const platform::RgbImage& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                Pixel p = testrig::pixelAt(img, x, y);
                n += p.r > 100 && p.b > 90 && p.g * 2 < p.b;
            }
        return n;
    };
    EXPECT_EQ(magenta(s.capture()), 0) << "the boat's own paint is not magenta";
    hull.materials()[*game::hullSlot(8)]->color = {0.9f, 0.1f, 0.8f, 1};  // as the hull editor paints it
    EXPECT_GT(magenta(s.capture()), 300);
}

TEST(WorldDrawing, NightIsDarkerThanDayAndALampShinesInIt) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Stage s;
    s.world.createObject("Weather").add<platform::DayCycle>();
    s.world.weather.minutesPerSecond = 0;
    Object& lamp = s.world.createObject("lamp");
    lamp.transform.setPosition({0, 5, 40});  // straight ahead, at the centre of the picture
    auto& light = lamp.add<platform::Light>();
    light.color = {1, 0.9f, 0.6f, 1};
    light.intensity = 1.5f;
    light.setEnabled(false);

    s.world.weather.setTime(12, 0);
    auto day = s.capture();
    s.world.weather.setTime(23, 0);
    auto night = s.capture();
    EXPECT_GT(testrig::pixelAt(day, 160, 10).sum(), 2 * testrig::pixelAt(night, 160, 10).sum()) << "the sky";
    EXPECT_GT(testrig::pixelAt(day, 160, 170).sum(), 2 * testrig::pixelAt(night, 160, 170).sum()) << "the sea";

    light.setEnabled(true);
    auto lit = s.capture();
    EXPECT_GT(testrig::pixelAt(lit, 160, 90).sum(), testrig::pixelAt(night, 160, 90).sum() + 200);
    EXPECT_GT(testrig::pixelAt(lit, 160, 90).sum(), 450);
}

TEST(WorldDrawing, ALayerBeyondItsCullDistanceIsNotDrawnWhileANearerThingIs) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Stage s;
    Object& near = s.box("near", {-6, 5, 30}, 4, {1, 0, 0, 1});
    Object& far = s.box("far", {25, 5, 100}, 12, {1, 0, 0, 1});
    near.layer = far.layer = 5;
    auto img = s.capture();
    ASSERT_TRUE(testrig::pixelAt(img, 129, 90).red());
    ASSERT_TRUE(testrig::pixelAt(img, 199, 90).red()) << "the far box is in view when nothing culls it";

    s.cam().layerCullDistances[5] = 50;
    img = s.capture();
    EXPECT_TRUE(testrig::pixelAt(img, 129, 90).red());
    EXPECT_FALSE(testrig::pixelAt(img, 199, 90).red());
    // Another layer's distance culls nothing of this one.
    s.cam().layerCullDistances[5] = 0;
    s.cam().layerCullDistances[6] = 50;
    EXPECT_TRUE(testrig::pixelAt(s.capture(), 199, 90).red());
}

TEST(WorldDrawing, AHiddenOrSwitchedOffRendererDrawsNothing) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Stage s;
    Object& parent = s.world.createObject("parent");
    Object& o = s.box("thing", {0, 5, 20}, 4, {1, 0, 0, 1});
    Object& child = s.world.createObject("child", &parent);
    child.transform.setPosition({0, 5, 20});
    auto& r = child.add<platform::Renderer>();
    r.mesh.size = {4, 4, 4};
    r.sharedMaterials = o.get<platform::Renderer>()->sharedMaterials;
    o.setActive(false);
    EXPECT_TRUE(testrig::pixelAt(s.capture(), 160, 90).red()) << "the child's box is drawn";
    parent.setActive(false);
    EXPECT_FALSE(testrig::pixelAt(s.capture(), 160, 90).red()) << "under an inactive parent";
    parent.setActive(true);
    r.setEnabled(false);
    EXPECT_FALSE(testrig::pixelAt(s.capture(), 160, 90).red()) << "a disabled renderer";
    o.setActive(true);
    EXPECT_TRUE(testrig::pixelAt(s.capture(), 160, 90).red());
}

TEST(WorldDrawing, LowerQualityKeepsFewerParticlesInTheAir) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Stage s;
    Object& smoke = s.world.createObject("smoke");
    smoke.transform.setPosition({0, 5, 20});
    auto& ps = smoke.add<platform::ParticleSystem>();
    ps.emissionRate = 200;
    auto drawn = [&](int level) {
        s.world.quality.setQualityLevel(level, true);
        s.capture();
        s.world.runFrames(30);
        s.capture();
        return platform::gfx::particlesDrawnBy(*s.world.display.presenter(nullptr));
    };
    const unsigned low = drawn(0), high = drawn(2);
    EXPECT_GT(low, 0u);
    EXPECT_LT(low, high);
    ps.stop();
    s.world.runFrames(200);  // the last ones fade out
    s.capture();
    EXPECT_EQ(platform::gfx::particlesDrawnBy(*s.world.display.presenter(nullptr)), 0u);
}

}  // namespace

namespace {

// Smoke the camera sails through fades away before it reaches the lens; the same smoke further
// off still shows. (The sea's own exhaust at full speed, by day and by night, is in the captures.)
TEST(WorldDrawing, SmokeAtTheCameraFadesAndFartherSmokeStillShows) {
    SKIP_DRAWING_UNDER_SANITIZER();
    auto centreWith = [](float ahead) {
        Stage s;
        Object& smoke = s.world.createObject("smoke");
        smoke.transform.setPosition({0, 5, ahead});
        auto& ps = smoke.add<platform::ParticleSystem>();
        ps.color = {1, 1, 1, 0.9f};
        ps.emissionRate = 60, ps.lifetime = 4, ps.startSize = 2, ps.endSize = 2.5f;
        ps.velocity = {0, 0, 0}, ps.spread = 0.05f;
        if (ahead <= 0) ps.stop();
        s.capture();
        s.world.runFrames(90);
        return testrig::pixelAt(s.capture(), 160, 90);
    };
    const Pixel clear = centreWith(0), atTheLens = centreWith(1.5f), farOff = centreWith(30);
    EXPECT_LE(std::abs(atTheLens.sum() - clear.sum()), 12) << "smoke at the camera covers the view";
    EXPECT_GT(farOff.sum(), clear.sum() + 60) << "smoke further off no longer shows";
}

}  // namespace

// A kept model holds no copy of its geometry, yet each upload (each GL context) gets the same.
TEST(WorldModels, GeometryIsBuiltForEachUploadTheSameAndNotKept) {
    platform::Mesh hull;
    hull.shape = platform::Mesh::Shape::Hull;
    hull.size = {7, 4, 31};
    const platform::gfx::Model& m = platform::gfx::modelOf(hull);
    ASSERT_FALSE(m.parts.empty());
    EXPECT_GT(m.radius, 15);  // its bounds are kept: the hull is 31 long
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.indices.empty());
    const platform::gfx::Geometry first = platform::gfx::geometryOf(m);
    ASSERT_FALSE(first.vertices.empty());
    const auto& last = m.parts.back();
    EXPECT_EQ(first.indices.size(), size_t(last.first + last.count));
    const platform::gfx::Geometry again = platform::gfx::geometryOf(m);
    EXPECT_EQ(again.vertices, first.vertices);
    EXPECT_EQ(again.indices, first.indices);
    EXPECT_EQ(&platform::gfx::modelOf(hull), &m);
}
