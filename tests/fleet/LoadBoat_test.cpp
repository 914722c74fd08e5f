#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/keys.h"
#include "fleet/LoadBoat.h"
#include "fleet/colorText.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace fleettest {

// A sea scene looking for the player's boat in its start, as every sailing component does.
struct PlayerProbe : Component {
    bool started = false;
    Object* found = nullptr;
    void Start() override {
        started = true;
        found = world().findWithTag("Player");
    }
};

const Color kSceneHull{0.3f, 0.3f, 0.3f, 1};
const Color kScenePlate{0.9f, 0.9f, 0.9f, 1};
const char* const kScenePlateText = "scene name";

std::string flagAsset(int k) { return "Flags/flag" + std::to_string(k); }
std::string seaHullAsset(int boat, int slot) { return "Sea/hull" + std::to_string(boat) + "-" + std::to_string(slot); }

// Registers a small "Ocean1" at build position 3: a probe first in scene order, then per boat a
// model "b<N>" (inactive, tagged "Player") holding its hull "bb<N>" (four materials, boats 1..13),
// its flag "f<N>" and two plates "b<N>/plate1", "b<N>/plate2" (tags "text1", "text2"); the groups
// "cc<N>"; a "dock" sharing hull 1's first material asset; and "builder" with the LoadBoat bound.
// The flag materials are the resources "Flags/flag1".."Flags/flag26", as in the hub. `tweak`
// runs at the end of the build, before the creation step, to break the scene on purpose.
void addOcean1(World& world, std::function<void(World&)> tweak = {}) {
    for (int k = 1; k <= kFlagCount; ++k) world.resources.addMaterial(flagAsset(k), {});
    world.resources.addMaterial("Flags/scene", {});
    for (int n = 1; n <= kHullColourBoats; ++n)
        for (int s = 0; s < 4; ++s) world.resources.addMaterial(seaHullAsset(n, s), kSceneHull);
    world.scenes.add(3, "Ocean1", [tweak](World& w) {
        w.createObject("probe").add<PlayerProbe>();
        for (int n = 1; n <= 14; ++n) {
            Object& model = w.createObject("b" + std::to_string(n));
            model.setTag("Player");
            model.setActive(false);
            if (n <= kHullColourBoats) {
                auto& hull = model.addChild("bb" + std::to_string(n)).add<Renderer>();
                for (int s = 0; s < 4; ++s) hull.sharedMaterials.push_back(w.resources.loadMaterial(seaHullAsset(n, s)));
            }
            model.addChild("f" + std::to_string(n)).add<Renderer>().setMaterial(w.resources.loadMaterial("Flags/scene"));
            for (int p = 1; p <= 2; ++p) {
                Object& plate = model.addChild("plate" + std::to_string(p));
                plate.setTag("text" + std::to_string(p));
                auto& t = plate.add<Text>();
                t.text = kScenePlateText;
                t.color = kScenePlate;
            }
            w.createObject("cc" + std::to_string(n)).addChild("camera");
        }
        w.createObject("dock").add<Renderer>().sharedMaterials.push_back(w.resources.loadMaterial(seaHullAsset(1, 0)));

        auto& b = w.createObject("builder").add<LoadBoat>();
        Object** models[] = {&b.b1, &b.b2, &b.b3, &b.b4, &b.b5, &b.b6, &b.b7,
                             &b.b8, &b.b9, &b.b10, &b.b11, &b.b12, &b.b13, &b.b14};
        Object** groups[] = {&b.cc1, &b.cc2, &b.cc3, &b.cc4, &b.cc5, &b.cc6, &b.cc7,
                             &b.cc8, &b.cc9, &b.cc10, &b.cc11, &b.cc12, &b.cc13, &b.cc14};
        Object** flags[] = {&b.f1, &b.f2, &b.f3, &b.f4, &b.f5, &b.f6, &b.f7,
                            &b.f8, &b.f9, &b.f10, &b.f11, &b.f12, &b.f13, &b.f14};
        Object** hulls[] = {&b.bb1, &b.bb2, &b.bb3, &b.bb4, &b.bb5, &b.bb6, &b.bb7,
                            &b.bb8, &b.bb9, &b.bb10, &b.bb11, &b.bb12, &b.bb13};
        std::shared_ptr<Material>* mats[] = {&b.mat1,  &b.mat2,  &b.mat3,  &b.mat4,  &b.mat5,  &b.mat6,  &b.mat7,
                                             &b.mat8,  &b.mat9,  &b.mat10, &b.mat11, &b.mat12, &b.mat13, &b.mat14,
                                             &b.mat15, &b.mat16, &b.mat17, &b.mat18, &b.mat19, &b.mat20, &b.mat21,
                                             &b.mat22, &b.mat23, &b.mat24, &b.mat25, &b.mat26};
        for (int n = 1; n <= 14; ++n) {
            const std::string id = std::to_string(n);
            *models[n - 1] = w.findAny("b" + id);
            *groups[n - 1] = w.findAny("cc" + id);
            *flags[n - 1] = w.findAny("b" + id + "/f" + id);
            if (n <= kHullColourBoats) *hulls[n - 1] = w.findAny("b" + id + "/bb" + id);
        }
        for (int k = 1; k <= kFlagCount; ++k) *mats[k - 1] = w.resources.loadMaterial(flagAsset(k));
        if (tweak) tweak(w);
    });
}

// The sea scene's views a test reads.
Renderer* seaHull(World& w, int boat) {
    Object* o = w.findAny("bb" + std::to_string(boat));
    return o ? o->get<Renderer>() : nullptr;
}
std::string seaFlag(World& w, int boat) {
    auto* r = w.findAny("f" + std::to_string(boat))->get<Renderer>();
    return r->sharedMaterials.empty() || !r->sharedMaterials[0] ? "" : r->sharedMaterials[0]->name;
}
Text* seaPlate(World& w, int boat, int p) {
    Object* o = w.findAny("b" + std::to_string(boat) + "/plate" + std::to_string(p));
    return o ? o->get<Text>() : nullptr;
}

}  // namespace fleettest

namespace {

using namespace fleettest;
using testrig::kFrame;

// The load takes effect at the end of the frame, with the creation step; starts run the next.
void loadSea(World& w, std::function<void(World&)> tweak = {}) {
    addOcean1(w, std::move(tweak));
    w.scenes.loadScene("Ocean1");
    w.frame(kFrame);
}
Color slotColour(World& w, int boat, size_t slot) { return seaHull(w, boat)->materials()[slot]->color; }
bool active(World& w, const std::string& name) { return w.findAny(name)->activeSelf(); }

TEST(LoadBoat, TheBoatIsActiveAndTaggedBeforeAnySeaComponentStarts) {
    World w;
    keys::set(w.store, keys::vaporr, 7);
    loadSea(w);
    auto* probe = w.findAny("probe")->get<PlayerProbe>();
    ASSERT_FALSE(probe->started);
    EXPECT_TRUE(active(w, "b7"));  // shown in the creation step itself

    w.frame(kFrame);
    ASSERT_TRUE(probe->started);
    EXPECT_EQ(probe->found, w.findAny("b7"));  // the probe starts before the builder in scene order
    EXPECT_EQ(keys::get(w.store, keys::vapor), 7);
}

TEST(LoadBoat, OnlyTheBoatInUseIsShownWithItsGroupAndStoredFlag) {
    struct Case {
        int boat;
        int flagid;
        std::string flag;  // the material its flag shows
    } cases[] = {
        {7, 26, "Flags/flag26"}, {1, 1, "Flags/flag1"}, {14, 9, "Flags/flag9"},
        {3, 0, "Flags/scene"},   {4, 27, "Flags/scene"}, {5, -1, "Flags/scene"},  // the model keeps its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("boat " + std::to_string(c.boat));
        World w;
        keys::set(w.store, keys::vaporr, c.boat);
        keys::set(w.store, keys::bFlagId(c.boat), c.flagid);
        loadSea(w);
        w.frame(kFrame);  // starts: groups, "vapor", the flag at once
        EXPECT_EQ(seaFlag(w, c.boat), c.flag);
        EXPECT_EQ(keys::get(w.store, keys::vapor), c.boat);
        for (int n = 1; n <= 14; ++n) {
            const std::string id = std::to_string(n);
            EXPECT_EQ(active(w, "b" + id), n == c.boat) << "model " << n;
            EXPECT_EQ(active(w, "cc" + id), n == c.boat) << "group " << n;
            if (n != c.boat) {
                EXPECT_EQ(seaFlag(w, n), "Flags/scene") << "flag " << n;
            }
        }
    }
}

TEST(LoadBoat, SavedHullColoursGoIntoEachBoatsSlotOnTheNextFrame) {
    World w;
    keys::set(w.store, keys::vaporr, 1);
    for (int n = 1; n <= kHullColourBoats; ++n) {
        keys::set(w.store, keys::smat(n), 1);
        keys::set(w.store, keys::mat(n), ColorToHex({uint8_t(n * 10), 0x80, 0xFF, 255}));
    }
    keys::set(w.store, keys::smat(2), 2);  // only 1 means saved
    loadSea(w);
    w.frame(kFrame);
    EXPECT_EQ(slotColour(w, 1, 0), kSceneHull);  // not yet: the pass waits a frame

    w.frame(kFrame);
    for (int n = 1; n <= kHullColourBoats; ++n) {
        SCOPED_TRACE("hull " + std::to_string(n));
        const size_t slot = n == 10 ? 1 : n == 13 ? 3 : 0;
        const Color saved{n * 10 / 255.0f, 128 / 255.0f, 1, 1};
        for (size_t s = 0; s < 4; ++s)
            EXPECT_EQ(slotColour(w, n, s), s == slot && n != 2 ? saved : kSceneHull) << "slot " << s;
    }
    // Hull 3 is coloured although its model is not shown; the shared assets stay as they were.
    EXPECT_FALSE(w.findAny("bb3")->activeInHierarchy());
    EXPECT_EQ(w.resources.loadMaterial(seaHullAsset(1, 0))->color, kSceneHull);
    EXPECT_EQ(w.findAny("dock")->get<Renderer>()->materials()[0]->color, kSceneHull);
    auto* b = w.findAny("builder")->get<LoadBoat>();
    EXPECT_EQ(b->myRend, seaHull(w, 1));
    EXPECT_EQ(b->myRend13, seaHull(w, 13));
    EXPECT_EQ(b->myRend2, nullptr);  // not saved, not taken
}

TEST(LoadBoat, PlatesShowTheSavedNameAndColourWhateverTheDefaultsFlagSays) {
    struct Case {
        const char* text;  // nullptr: absent
        const char* colour;
        Color shown;
    } cases[] = {
        {"SEAWOLF", "00FF7F", {0, 1, 127 / 255.0f, 1}},
        {"", "ff8000", {1, 128 / 255.0f, 0, 1}},     // an empty name shows nothing
        {nullptr, "GG0000", kScenePlate},            // unreadable: the scene colour stays
        {"\xC3\x9Cnsal \xE5\x8F\xB7", "", kScenePlate},  // any UTF-8 name; absent colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        World w;
        keys::set(w.store, keys::vaporr, 5);
        keys::set(w.store, keys::cs(5), 0);
        if (c.text) keys::set(w.store, keys::bText(5), c.text);
        keys::set(w.store, keys::bColor(5), c.colour);
        loadSea(w);
        w.runFrames(3);
        for (int p = 1; p <= 2; ++p) {
            EXPECT_EQ(seaPlate(w, 5, p)->text, c.text ? c.text : "");
            EXPECT_EQ(seaPlate(w, 5, p)->color, c.shown);
        }
        EXPECT_EQ(seaPlate(w, 6, 1)->text, kScenePlateText);  // other models' plates are not touched
    }
}

TEST(LoadBoat, NoBoatLaunchedShowsNothingButStillColoursTheHulls) {
    World w;
    keys::set(w.store, keys::vaporr, 0);
    keys::set(w.store, keys::smat(3), 1);
    keys::set(w.store, keys::mat(3), "FF0000");
    keys::set(w.store, keys::bText(1), "NOPE");
    loadSea(w);
    w.runFrames(3);
    EXPECT_EQ(keys::get(w.store, keys::vapor), 0);
    for (int n = 1; n <= 14; ++n) {
        EXPECT_FALSE(active(w, "b" + std::to_string(n))) << n;
        EXPECT_FALSE(active(w, "cc" + std::to_string(n))) << n;
    }
    EXPECT_EQ(slotColour(w, 3, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(seaPlate(w, 1, 1)->text, kScenePlateText);
}

TEST(LoadBoat, AtTimeScaleZeroOnlyTheNameTextWaitsForGameTime) {
    World w;
    w.time.timeScale = 0;
    keys::set(w.store, keys::vaporr, 2);
    keys::set(w.store, keys::bFlagId(2), 3);
    keys::set(w.store, keys::smat(2), 1);
    keys::set(w.store, keys::mat(2), "0000FF");
    keys::set(w.store, keys::bColor(2), "00FF00");
    keys::set(w.store, keys::bText(2), "FROZEN");
    loadSea(w);
    w.frame(kFrame);
    EXPECT_EQ(seaFlag(w, 2), "Flags/flag3");
    w.frame(kFrame);
    EXPECT_EQ(slotColour(w, 2, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(seaPlate(w, 2, 1)->color, (Color{0, 1, 0, 1}));
    w.runFrames(30);
    EXPECT_EQ(seaPlate(w, 2, 1)->text, kScenePlateText);

    w.time.timeScale = 1;
    w.frame(kFrame);
    EXPECT_EQ(seaPlate(w, 2, 1)->text, "FROZEN");
    EXPECT_EQ(seaPlate(w, 2, 2)->text, "FROZEN");
}

TEST(LoadBoat, AMissingHullRendererSlotOrPlateSkipsThatPartAndCarriesOn) {
    World w;
    keys::set(w.store, keys::vaporr, 12);
    for (int n : {2, 4, 5, 10, 12, 13}) {
        keys::set(w.store, keys::smat(n), 1);
        keys::set(w.store, keys::mat(n), "112233");
    }
    keys::set(w.store, keys::mat(4), "12345");  // unreadable
    keys::set(w.store, keys::bFlagId(12), 8);
    keys::set(w.store, keys::bText(12), "LOST");
    keys::set(w.store, keys::bColor(12), "FFFFFF");
    loadSea(w, [](World& w) {
        auto& b = *w.findAny("builder")->get<LoadBoat>();
        b.bb2 = nullptr;                                                // unbound hull
        w.findAny("bb10")->get<Renderer>()->sharedMaterials.resize(1);  // no slot 1
        b.bb13 = w.findAny("camera");                                   // an object without a renderer
        b.f12 = nullptr;                                                // unbound flag
        for (int p = 1; p <= 2; ++p) w.findAny("b12/plate" + std::to_string(p))->setTag("Untagged");
    });
    w.runFrames(3);
    const Color saved{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1};
    EXPECT_EQ(slotColour(w, 4, 0), kSceneHull);
    EXPECT_EQ(slotColour(w, 5, 0), saved);   // after the unreadable text and the unbound hull
    EXPECT_EQ(slotColour(w, 12, 0), saved);  // after the hull without its slot
    EXPECT_EQ(seaHull(w, 10)->materials().size(), 1u);
    EXPECT_EQ(slotColour(w, 13, 3), kSceneHull);
    EXPECT_EQ(seaFlag(w, 12), "Flags/scene");
    EXPECT_EQ(keys::get(w.store, keys::vapor), 12);
    EXPECT_TRUE(active(w, "b12"));
    EXPECT_TRUE(active(w, "cc12"));
    EXPECT_EQ(seaPlate(w, 12, 1)->text, kScenePlateText);  // no tagged plates: left as they are
    EXPECT_EQ(seaPlate(w, 12, 1)->color, kScenePlate);
}

}  // namespace
