/*
 * Runs the hub's three boat editors, for hull colour, flag and painted name, against a hub built
 * in code, and finally loads a sea scene to see that it shows what they saved. The editors work
 * through the shared store: menusection and boatid name the boat, coins pays, apasat debounces all
 * hub panels, and per-boat keys hold what was bought. A test seeds the store, starts the hub with
 * one frame, opens an editor, previews a choice, pays or closes, and then compares models, keys,
 * coins and sounds. Previews change the models alone, while purchases write the keys from which
 * the models are repainted.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/keys.h"
#include "fleet/ChangeColor.h"
#include "fleet/ChangeFlag.h"
#include "fleet/ChangeTextCustomize.h"
#include "fleet/colorText.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace fleettest {
// The small sea scene of LoadBoat_test.cpp, for reading back what the hub saved.
void addOcean1(World& world, std::function<void(World&)> tweak = {});
// These helpers are declared here by hand, so their parameter lists have to be kept in step with
// the definitions. A mismatch there shows up when linking, not when compiling this code.
Renderer* seaHull(World& w, int boat);
std::string seaFlag(World& w, int boat);
Text* seaPlate(World& w, int boat, int p);
}  // namespace fleettest

namespace {

using testrig::kFrame;
// This grey differs from each colour that the tests pick or save, so a material slot that still
// has it was not painted.
const Color kHubHull{0.4f, 0.4f, 0.4f, 1};

// The scene colour of boat N's name plates: bytes (16 N, 128, 0).
Color plateColour(int n) { return {n * 16 / 255.0f, 128 / 255.0f, 0, 1}; }
// Slots count from zero, so the second material of boat 10 is "Hub/hull10-1". The hub registers
// its assets under these names and the tests look them up again to check that the assets kept
// their colour.
std::string hubHullAsset(int boat, int slot) { return "Hub/hull" + std::to_string(boat) + "-" + std::to_string(slot); }

using testrig::clip;

using Sounds = std::vector<std::string>;

// The sounds an editor plays from now on.
struct Ear {
    const AudioSource* source;
    size_t seen;
    // Returns what was played since the previous call and moves the mark forward, so a sound is
    // reported once. A test that listens after one tap and again after a second tap and a purchase
    // gets one sound, then two.
    Sounds operator()() {
        Sounds out(source->history().begin() + long(seen), source->history().end());
        seen = source->history().size();
        return out;
    }
};
// The mark starts at the current end of the history, so sounds from opening an editor do not
// count. The component's object has to carry an AudioSource, and it has to outlive the Ear, which
// keeps a plain pointer to it.
Ear ear(const Component& c) {
    const auto* s = c.object().get<AudioSource>();
    return {s, s->history().size()};
}

// A small hub: 14 boat models "model<N>", each with its hull "hull" (tag "barcaculoare", four
// materials; boats 1..13), its flag "flag" (tag "flag") and two name plates; only the model on
// show is active. The three editors, each with its own sound source; the hull and name editors
// with a picker each. Components start on the first frame (start()).
struct Hub {
    // The world has to stay the first member: the ones below are created from it while the Hub is
    // being constructed, in declaration order.
    World w;
    std::shared_ptr<AudioClip> click = clip("click"), error = clip("error"), buy = clip("buy");
    // Index 0 is left null so that models[n] is boat n without an offset.
    Object* models[15]{};
    Object& cam1 = w.createObject("cam1");
    Object& cam2 = w.createObject("cam2");
    Object& customizepanel = w.createObject("customizepanel");
    Object& pickerpanel = w.createObject("pickerpanel");
    Object& colourSave = w.createObject("butonculoare");
    Object& flagpanel = w.createObject("flagpanel");
    Object& flagprice = w.createObject("flagprice");
    Object& textpanel = w.createObject("textpanel");
    Object& nameColourSave = w.createObject("namecoloursave");
    ColorPicker& hullPicker = w.createObject("hullpicker").add<ColorPicker>();
    ColorPicker& namePicker = w.createObject("namepicker").add<ColorPicker>();
    InputField& input = w.createObject("playertext").add<InputField>();
    Renderer& showroom = w.createObject("showroom").add<Renderer>();  // shares hull 1's first asset
    ChangeColor* colour = nullptr;
    ChangeFlag* flags = nullptr;
    ChangeTextCustomize* name = nullptr;

    Hub() {
        customizepanel.add<Animator>();
        cam2.setActive(false);
        pickerpanel.setActive(false);
        flagpanel.setActive(false);
        flagprice.setActive(false);
        textpanel.setActive(false);
        // The flag materials have to be registered before bind() runs, because it loads them by
        // these names.
        for (int k = 1; k <= kFlagCount; ++k) w.resources.addMaterial("Flags/flag" + std::to_string(k));
        // The scene's own flag has a name outside the numbered set. A flag that still reads
        // "Flags/scene" has therefore not been touched by the editor.
        auto sceneFlag = w.resources.addMaterial("Flags/scene");
        for (int n = 1; n <= 14; ++n) {
            Object& m = w.createObject("model" + std::to_string(n));
            models[n] = &m;
            // Boat 14 gets no hull child, so hull(n) and slot(n, s) are meant for boats 1 to 13.
            if (n <= kHullColourBoats) {
                Object& hull = m.addChild("hull");
                hull.setTag("barcaculoare");
                auto& r = hull.add<Renderer>();
                // Each slot has an asset of its own, so paint that lands in the wrong slot or on
                // the wrong boat can be told apart.
                for (int s = 0; s < 4; ++s) r.sharedMaterials.push_back(w.resources.addMaterial(hubHullAsset(n, s), kHubHull));
            }
            Object& flag = m.addChild("flag");
            flag.setTag("flag");
            flag.add<Renderer>().setMaterial(sceneFlag);
            for (int p = 1; p <= 2; ++p) {
                auto& t = m.addChild("plate" + std::to_string(p)).add<Text>();
                // The text and the per-boat colour make it possible to see where a default came
                // from. Boat 3's plates have red byte 48, so a colour taken from them is saved as
                // "308000".
                t.text = "scene";
                t.color = plateColour(n);
            }
        }
        // This has to follow the loop above, which registers the asset being loaded.
        showroom.sharedMaterials.push_back(w.resources.loadMaterial(hubHullAsset(1, 0)));

        Object& ch = w.createObject("ChangeColor");
        ch.add<AudioSource>();
        colour = &ch.add<ChangeColor>();
        Object& fh = w.createObject("ChangeFlag");
        fh.add<AudioSource>();
        flags = &fh.add<ChangeFlag>();
        Object& nh = w.createObject("ChangeTextCustomize");
        nh.add<AudioSource>();
        name = &nh.add<ChangeTextCustomize>();
        bind();
        // Editing the field has to reach OnEdit, since the name editor ignores a second save until
        // the field has changed. The lambda captures this Hub's address, so a Hub must not be
        // copied or moved once it is built.
        input.onValueChanged.push_back([this](const std::string&) { name->OnEdit(); });
        show(0, 0);
    }

    // Fills the editors' fields in the way a scene would. It has to run before the first frame, on
    // which the components start and begin to use these objects.
    void bind() {
        auto& c = *colour;
        c.pickerpanel = &pickerpanel;
        c.customizepanel = &customizepanel;
        c.cam1 = &cam1;
        c.cam2 = &cam2;
        c.click = click;
        c.error = error;
        c.buy = buy;
        c.picker = &hullPicker;
        c.butonculoare = &colourSave;
        // The editor has one separate field per boat. Collecting the addresses of the fields lets
        // the loop assign them by number, with boat n at index n - 1; the flag and plate arrays
        // below work the same way.
        Object** hulls[] = {&c.b1, &c.b2, &c.b3, &c.b4, &c.b5, &c.b6, &c.b7, &c.b8, &c.b9, &c.b10, &c.b11, &c.b12, &c.b13};
        for (int n = 1; n <= kHullColourBoats; ++n) *hulls[n - 1] = hull(n);

        auto& f = *flags;
        f.customizepanel = &customizepanel;
        f.flagpanel = &flagpanel;
        f.cam1 = &cam1;
        f.cam2 = &cam2;
        f.click = click;
        f.buy = buy;
        f.error = error;
        f.flagprice = &flagprice;
        std::shared_ptr<Material>* mats[] = {&f.mat1,  &f.mat2,  &f.mat3,  &f.mat4,  &f.mat5,  &f.mat6,  &f.mat7,
                                             &f.mat8,  &f.mat9,  &f.mat10, &f.mat11, &f.mat12, &f.mat13, &f.mat14,
                                             &f.mat15, &f.mat16, &f.mat17, &f.mat18, &f.mat19, &f.mat20, &f.mat21,
                                             &f.mat22, &f.mat23, &f.mat24, &f.mat25, &f.mat26};
        for (int k = 1; k <= kFlagCount; ++k) *mats[k - 1] = w.resources.loadMaterial("Flags/flag" + std::to_string(k));
        Object** flagObjs[] = {&f.f1, &f.f2, &f.f3, &f.f4, &f.f5, &f.f6, &f.f7, &f.f8, &f.f9, &f.f10, &f.f11, &f.f12, &f.f13, &f.f14};
        for (int n = 1; n <= 14; ++n) *flagObjs[n - 1] = models[n]->findChild("flag");

        auto& t = *name;
        t.customizepanel = &customizepanel;
        t.textpanel = &textpanel;
        t.cam1 = &cam1;
        t.cam2 = &cam2;
        t.click = click;
        t.buy = buy;
        t.error = error;
        t.playertext = &input;
        t.picker = &namePicker;
        t.butonculoare = &nameColourSave;
        // The rows run in boat order: c1 to c5 are boats 1 to 5, t1 to t5 are boats 6 to 10 and
        // cr1 to cr4 are boats 11 to 14. The first column is plate1 and the second plate2, so
        // cr4tt is the second plate of boat 14.
        Object** plates[][2] = {
            {&t.c1t, &t.c1tt},   {&t.c2t, &t.c2tt},   {&t.c3t, &t.c3tt},   {&t.c4t, &t.c4tt},   {&t.c5t, &t.c5tt},
            {&t.t1t, &t.t1tt},   {&t.t2t, &t.t2tt},   {&t.t3t, &t.t3tt},   {&t.t4t, &t.t4tt},   {&t.t5t, &t.t5tt},
            {&t.cr1t, &t.cr1tt}, {&t.cr2t, &t.cr2tt}, {&t.cr3t, &t.cr3tt}, {&t.cr4t, &t.cr4tt},
        };
        for (int n = 1; n <= 14; ++n)
            for (int p = 0; p < 2; ++p) *plates[n - 1][p] = models[n]->findChild("plate" + std::to_string(p + 1));
    }

    // The boat list's selection; only that model is active (none for a pair naming no boat).
    void show(int section, int slot) {
        keys::set(w.store, keys::menusection, section);
        keys::set(w.store, keys::boatid, slot);
        const int boat = 1 + 5 * section + slot;
        // The last section has four slots, the others five. The slot limits matter for a pair such
        // as (0, 5), which would otherwise work out to boat 6 and show a model that the pair does
        // not name.
        for (int n = 1; n <= 14; ++n) models[n]->setActive(n == boat && slot >= 0 && slot < (section == 2 ? 4 : 5));
    }
    void start() { w.frame(kFrame); }
    void run(double s) { w.run(s); }

    Object* hull(int n) { return models[n]->findChild("hull"); }
    Color slot(int n, size_t s) { return hull(n)->get<Renderer>()->materials()[s]->color; }
    // Flags are swapped as whole materials, so the material's name tells which one is on. Hulls
    // are recoloured instead, which is why slot() compares colours.
    std::string flagShown(int n) { return models[n]->findChild("flag")->get<Renderer>()->sharedMaterials[0]->name; }
    Text& plate(int n, int p) { return *models[n]->findChild("plate" + std::to_string(p))->get<Text>(); }

    int32_t coins() { return keys::get(w.store, keys::coins); }
    void setCoins(int32_t c) { keys::set(w.store, keys::coins, c); }
    int32_t get(const auto& key) { return keys::get(w.store, key); }
    // Lets a test show that a refused purchase wrote no key for any boat. Searching backwards from
    // position 0 matches a prefix alone, so the stem "mat" does not also match keys that start
    // with "smat".
    bool anyKeyStartingWith(const std::string& stem) {
        for (const auto& k : w.store.keys())
            if (k.rfind(stem, 0) == 0) return true;
        return false;
    }
};

// ---- Hull colour editor ----

TEST(HullColourEditor, SaveChargesFortyCoinsAndKeepsThePreviewedColour) {
    // 40 coins are exactly the price and 39 are one short. Both runs follow the same path up to
    // SaveColor, so the difference in outcome comes from the balance.
    for (int32_t coins : {40, 39}) {
        SCOPED_TRACE(coins);
        Hub h;
        h.show(0, 2);  // boat 3
        h.setCoins(coins);
        h.start();
        h.colour->ChangeColorr();
        EXPECT_TRUE(h.cam2.activeSelf());
        EXPECT_FALSE(h.cam1.activeSelf());
        EXPECT_EQ(h.get(keys::customize), 1);
        EXPECT_TRUE(isOpen(&h.customizepanel));
        // The save button stays hidden until the picker reports a colour, so opening the editor
        // does not by itself offer a purchase.
        EXPECT_FALSE(h.colourSave.activeSelf());
        h.run(2.1);
        EXPECT_TRUE(h.pickerpanel.activeSelf());

        const Color picked{1, 0.5f, 0, 1};
        h.hullPicker.pick(picked);
        EXPECT_TRUE(h.colourSave.activeSelf());
        EXPECT_EQ(h.slot(3, 0), picked);  // previewed at full precision
        // The text to be saved is prepared during the preview and is already rounded to bytes: 0.5
        // * 255 = 127.5 goes to the even 128, which is 80 in hex. The hull itself keeps the exact
        // 0.5 for now.
        EXPECT_EQ(h.colour->pmat3, "FF8000");

        auto heard = ear(*h.colour);
        h.colour->SaveColor();
        // The hull is repainted from the stored text on the frame after the editor closes. Without
        // this frame the last check of the paid case would still see the preview's 0.5 instead of
        // 128 / 255.
        h.w.frame(kFrame);
        if (coins >= 40) {
            EXPECT_EQ(heard(), (Sounds{"oneshot buy", "oneshot click"}));
            EXPECT_EQ(h.coins(), 0);
            EXPECT_EQ(keys::get(h.w.store, keys::mat(3)), "FF8000");
            EXPECT_EQ(h.get(keys::smat(3)), 1);
            EXPECT_EQ(h.colour->apasat, 0);  // closed
            EXPECT_TRUE(h.cam1.activeSelf());
            EXPECT_FALSE(h.pickerpanel.activeSelf());
            EXPECT_FALSE(isOpen(&h.customizepanel));
            EXPECT_EQ(h.get(keys::customize), 0);
            EXPECT_EQ(h.slot(3, 0), (Color{1, 128 / 255.0f, 0, 1}));  // the saved, quantised colour
        } else {
            // A refusal plays one sound and does not close the editor, so the player can go on
            // picking. A successful save plays buy, then click, and leaves the editor closed.
            EXPECT_EQ(heard(), (Sounds{"oneshot error"}));
            EXPECT_EQ(h.coins(), 39);
            EXPECT_FALSE(h.anyKeyStartingWith("mat"));
            EXPECT_FALSE(h.anyKeyStartingWith("smat"));
            EXPECT_EQ(h.colour->apasat, 1);  // still open, with the preview
            EXPECT_EQ(h.slot(3, 0), picked);
        }
    }
}

TEST(HullColourEditor, NothingIsChargedWithoutAColourPreviewedForTheBoatOnShow) {
    // In these cases the picker has reported a colour and the save button is visible, yet no hull
    // of the boat on show has been previewed in it. SaveColor has to notice this itself and can't
    // rely on the button being hidden.
    struct Case {
        const char* what;
        std::function<void(Hub&)> act;
    } cases[] = {
        {"picked for another boat", [](Hub& h) {
             // The colour is previewed on boat 2 and the selection then moves to boat 3. A preview
             // counts for the boat it was made on and is not carried over.
             h.show(0, 1);
             h.hullPicker.pick({1, 0, 0, 1});
             h.show(0, 2);
         }},
        {"boat 14", [](Hub& h) {
             h.show(2, 3);
             h.hullPicker.pick({1, 0, 0, 1});
         }},
        {"no boat", [](Hub& h) {
             h.show(2, 4);
             h.hullPicker.pick({1, 0, 0, 1});
         }},
        {"no hull on show", [](Hub& h) {
             h.show(0, 2);
             // show() has just activated this model, so it is switched off afterwards. The
             // selection still names boat 3, but there is no active hull to paint.
             h.models[3]->setActive(false);
             h.hullPicker.pick({1, 0, 0, 1});
         }},
        {"hull without its slot", [](Hub& h) {
             h.show(1, 4);  // boat 10 colours its second material
             // Boat 10 is coloured at index 1, so at least two materials are needed. With one
             // left, the index is out of range and nothing can be previewed.
             h.hull(10)->get<Renderer>()->sharedMaterials.resize(1);
             h.hullPicker.pick({1, 0, 0, 1});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Hub h;
        // 100 coins would pay for two colours, so the refusals below cannot come from the balance.
        h.setCoins(100);
        h.start();
        h.colour->ChangeColorr();
        c.act(h);
        EXPECT_TRUE(h.colourSave.activeSelf());  // any reported colour shows the button
        auto heard = ear(*h.colour);
        h.colour->SaveColor();
        EXPECT_EQ(heard(), (Sounds{"oneshot error"}));
        EXPECT_EQ(h.coins(), 100);
        EXPECT_FALSE(h.anyKeyStartingWith("mat"));
        EXPECT_FALSE(h.anyKeyStartingWith("smat"));
    }
}

TEST(HullColourEditor, SavedColoursArePaintedIntoTheirSlotOnTheHubModelsAtStart) {
    Hub h;
    // Entry n - 1 belongs to boat n, and an empty string means that the boat gets no keys. Boat 3
    // has five digits, which cannot be read as a colour. Boats 9 and 12 have good text, but their
    // hull references are spoiled below.
    const char* saved[] = {"", "0A0B0C", "12345", "", "", "", "", "", "0D0E0F", "102030", "405060", "708090", "A0B0C0"};
    for (int n = 1; n <= kHullColourBoats; ++n) {
        if (!*saved[n - 1]) continue;
        keys::set(h.w.store, keys::smat(n), 1);
        keys::set(h.w.store, keys::mat(n), saved[n - 1]);
    }
    keys::set(h.w.store, keys::smat(1), 2);  // only 1 counts as saved
    keys::set(h.w.store, keys::mat(1), "FFFFFF");
    h.colour->b9 = nullptr;                       // unbound hull
    h.colour->b12 = &h.cam1;                      // an object without a renderer
    h.start();
    // The start frame does not paint yet. The saved colours go on during the following frame, so
    // both states are checked.
    EXPECT_EQ(h.slot(2, 0), kHubHull);  // a frame later
    h.w.frame(kFrame);

    struct Expect {
        int boat;
        size_t slot;
        Color colour;
    } expected[] = {
        {2, 0, {0x0A / 255.0f, 0x0B / 255.0f, 0x0C / 255.0f, 1}},
        {3, 0, kHubHull},  // unreadable text: left as it is, and the later boats still get theirs
        {9, 0, kHubHull},
        {10, 1, {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}},
        {11, 0, {0x40 / 255.0f, 0x50 / 255.0f, 0x60 / 255.0f, 1}},
        {12, 0, kHubHull},
        {13, 3, {0xA0 / 255.0f, 0xB0 / 255.0f, 0xC0 / 255.0f, 1}},
        {1, 0, kHubHull},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE("boat " + std::to_string(e.boat));
        // The four slots are all compared, so the right colour in the wrong place fails as well.
        // Boat 10 is painted at index 1 and boat 13 at index 3, the others at index 0. Boat 13
        // comes after all the spoiled entries, so its colour shows that none of them ended the
        // pass.
        for (size_t s = 0; s < 4; ++s) EXPECT_EQ(h.slot(e.boat, s), s == e.slot ? e.colour : kHubHull) << "slot " << s;
    }
    EXPECT_EQ(h.w.resources.loadMaterial(hubHullAsset(10, 1))->color, kHubHull);  // the asset is untouched
}

// Hull 1 and the showroom begin with the same material asset. The preview has to go to a material
// belonging to the hull alone; painting the shared asset would recolour the showroom too.
TEST(HullColourEditor, PreviewingLeavesOtherObjectsSharingTheMaterialAlone) {
    Hub h;
    h.start();
    h.colour->ChangeColorr();
    h.hullPicker.pick({0, 0, 1, 1});
    EXPECT_EQ(h.slot(1, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(h.showroom.materials()[0]->color, kHubHull);
    EXPECT_EQ(h.w.resources.loadMaterial(hubHullAsset(1, 0))->color, kHubHull);
}

// The pairs (0, 4) and (2, 3) are boats 5 and 14. With the debounce key clear, the refusal is
// heard as an error. With the key held by another panel, the tap is dropped silently, and the key
// keeps its value in both situations.
TEST(HullColourEditor, DoesNotOpenForBoatsFiveAndFourteen) {
    struct Case {
        int section, slot;
        int32_t debounce;
        Sounds heard;
    } cases[] = {
        {0, 4, 0, {"oneshot error"}},
        {2, 3, 0, {"oneshot error"}},
        {0, 4, 1, {}},
        {2, 3, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.section) + "," + std::to_string(c.slot) + " debounce " + std::to_string(c.debounce));
        Hub h;
        h.show(c.section, c.slot);
        h.start();
        keys::set(h.w.store, keys::apasat, c.debounce);
        // A successful opening hides this button. Turning it on beforehand shows that a refused
        // opening leaves it alone.
        h.colourSave.setActive(true);
        auto heard = ear(*h.colour);
        h.colour->ChangeColorr();
        EXPECT_EQ(heard(), c.heard);
        EXPECT_EQ(h.colour->apasat, 0);
        EXPECT_EQ(h.get(keys::apasat), c.debounce);
        EXPECT_EQ(h.get(keys::customize), 0);
        EXPECT_FALSE(h.cam2.activeSelf());
        EXPECT_TRUE(h.colourSave.activeSelf());
        EXPECT_FALSE(isOpen(&h.customizepanel));
    }
}

TEST(HullColourEditor, ClosingWithoutPayingPutsTheSavedColourBackNextFrame) {
    Hub h;
    keys::set(h.w.store, keys::smat(3), 1);
    keys::set(h.w.store, keys::mat(3), "0000FF");
    h.show(0, 2);
    h.setCoins(100);
    h.start();
    h.colour->ChangeColorr();
    h.hullPicker.pick({1, 0, 0, 1});
    h.colour->HideColorMenu();
    // Closing does not repaint at once, so the red preview is still there. The next frame restores
    // the blue that is stored for this boat.
    EXPECT_EQ(h.slot(3, 0), (Color{1, 0, 0, 1}));
    h.w.frame(kFrame);
    EXPECT_EQ(h.slot(3, 0), (Color{0, 0, 1, 1}));

    // A boat without a saved colour keeps the unpaid preview until the hub is loaded again.
    h.show(0, 3);
    h.colour->ChangeColorr();
    // Boat 4 has no saved colour, and therefore nothing from which the next frame could repaint
    // it. The preview stays on the model, but no coins are taken and no key is written.
    h.hullPicker.pick({0, 1, 0, 1});
    h.colour->HideColorMenu();
    h.run(0.5);
    EXPECT_EQ(h.slot(4, 0), (Color{0, 1, 0, 1}));
    EXPECT_EQ(h.coins(), 100);
    EXPECT_FALSE(h.anyKeyStartingWith("smat4"));
}

TEST(HullColourEditor, SavingTwiceCostsEightyAndKeepsTheLaterColour) {
    Hub h;
    h.show(1, 4);  // boat 10
    h.setCoins(80);
    h.start();
    // A save closes the editor, so each round opens it again. The second colour rounds to bytes
    // 191, 64 and 255, since 0.75 * 255 = 191.25 and 0.25 * 255 = 63.75, which gives the text
    // BF40FF.
    for (Color c : {Color{1, 0, 0, 1}, Color{0.75f, 0.25f, 1, 1}}) {
        h.colour->ChangeColorr();
        h.hullPicker.pick(c);
        h.colour->SaveColor();
        h.w.frame(kFrame);
    }
    EXPECT_EQ(h.coins(), 0);
    EXPECT_EQ(keys::get(h.w.store, keys::mat(10)), "BF40FF");
    EXPECT_EQ(h.slot(10, 1), (Color{191 / 255.0f, 64 / 255.0f, 1, 1}));
    // Boat 10 is painted in its second material, so the first one has to keep the hub grey after
    // two purchases.
    EXPECT_EQ(h.slot(10, 0), kHubHull);
}

// ---- Flag editor ----

// Opens the flag editor on the boat on show and waits until the flags are up and the shared
// debounce has cleared.
void openFlags(Hub& h) {
    h.flags->ShowFlag();
    h.run(2.1);
}

// A boat is locked while its bFlags key is not 1. A tap then puts the flag on the model and brings
// up the price, and BuyFlag sells the flag tapped last, here 4 and not 9. The purchase also
// unlocks the boat.
TEST(FlagEditor, ALockedBoatPreviewsTapsAndSellsTheLastTappedFlag) {
    for (int32_t coins : {200, 199}) {
        SCOPED_TRACE(coins);
        Hub h;
        for (int n = 1; n <= 14; ++n) keys::set(h.w.store, keys::bFlagId(n), 1);  // a new game
        h.show(0, 2);  // boat 3
        h.setCoins(coins);
        h.start();
        openFlags(h);
        ASSERT_TRUE(h.flagpanel.activeSelf());
        EXPECT_EQ(h.get(keys::customize), 1);

        auto heard = ear(*h.flags);
        h.flags->Flag9();
        EXPECT_EQ(heard(), (Sounds{"oneshot error"}));
        EXPECT_TRUE(h.flagprice.activeSelf());
        EXPECT_EQ(h.flagShown(3), "Flags/flag9");
        h.flags->Flag4();
        EXPECT_EQ(h.flagShown(3), "Flags/flag4");
        EXPECT_EQ(h.get(keys::bFlagId(3)), 1);  // a preview stores nothing

        h.flags->BuyFlag();
        if (coins == 200) {
            // The first of the two sounds belongs to the Flag4 tap, because the Ear was last read
            // after Flag9. The second is the answer to BuyFlag.
            EXPECT_EQ(heard(), (Sounds{"oneshot error", "oneshot buy"}));
            EXPECT_EQ(h.coins(), 0);
            EXPECT_EQ(h.get(keys::bFlags(3)), 1);
            EXPECT_EQ(h.get(keys::bFlagId(3)), 4);
            EXPECT_FALSE(h.flagprice.activeSelf());
        } else {
            EXPECT_EQ(heard(), (Sounds{"oneshot error", "oneshot error"}));
            EXPECT_EQ(h.coins(), 199);
            EXPECT_EQ(h.get(keys::bFlags(3)), 0);
            EXPECT_EQ(h.get(keys::bFlagId(3)), 1);
            EXPECT_TRUE(h.flagprice.activeSelf());
        }
        EXPECT_EQ(h.flags->apasat, 1);  // the editor stays open

        // Closing puts every stored flag back: the bought one, or flag 1 over the preview.
        h.flags->HideFlagMenu();
        // The stored flags go back on one boat per frame, so boat 3 is not restored in the instant
        // of closing. Half a second gives the pass time to get there.
        h.run(0.5);
        EXPECT_EQ(h.flagShown(3), coins == 200 ? "Flags/flag4" : "Flags/flag1");
        EXPECT_FALSE(h.flagprice.activeSelf());
        EXPECT_TRUE(h.cam1.activeSelf());
        EXPECT_EQ(h.get(keys::customize), 0);

        // The unlock is boat 3's alone.
        h.run(2);
        h.show(0, 3);
        openFlags(h);
        h.flags->Flag2();
        EXPECT_TRUE(h.flagprice.activeSelf());
        // Boat 4 is still locked, so tapping flag 2 is a preview and its stored flag stays 1. The
        // flag bought for boat 3 unlocked nothing here.
        EXPECT_EQ(h.get(keys::bFlagId(4)), 1);
    }
}

TEST(FlagEditor, AnUnlockedBoatStoresEachTapAtOnceForFree) {
    Hub h;
    keys::set(h.w.store, keys::bFlags(14), 1);
    h.show(2, 3);
    h.setCoins(500);
    h.start();
    openFlags(h);
    auto heard = ear(*h.flags);
    // 26 and 1 are the two ends of the flag range. On an unlocked boat the tap is itself the save:
    // the key changes at once, a click replaces the error sound, and the price panel stays away.
    h.flags->Flag26();
    EXPECT_EQ(heard(), (Sounds{"oneshot click"}));
    EXPECT_EQ(h.get(keys::bFlagId(14)), 26);
    EXPECT_EQ(h.flagShown(14), "Flags/flag26");
    EXPECT_FALSE(h.flagprice.activeSelf());
    h.flags->Flag1();
    EXPECT_EQ(heard(), (Sounds{"oneshot click", "oneshot click"}));
    EXPECT_EQ(h.get(keys::bFlagId(14)), 1);
    EXPECT_EQ(h.coins(), 500);
}

// A tap on a locked boat makes an offer that BuyFlag can accept. The offer ends when the editor
// closes, when it is shown for another boat, or when the boat turns out to be unlocked already.
// BuyFlag then plays an error and takes nothing.
TEST(FlagEditor, AnOfferLastsOneTapOnOneBoatInOneOpening) {
    struct Case {
        const char* what;
        std::function<void(Hub&)> betweenTapAndBuy;
        int boatCharged;  // the boat whose keys must stay as they were
    } cases[] = {
        {"closed and reopened", [](Hub& h) {
             h.flags->HideFlagMenu();
             EXPECT_FALSE(h.flagprice.activeSelf());
             h.run(2.1);
             openFlags(h);
         }, 3},
        {"switched to another boat", [](Hub& h) {
             h.show(0, 3);
             // The editor is still open from boat 3. Showing it again for the new selection has to
             // withdraw the old offer, or flag 9 could be sold to boat 4.
             h.flags->ShowFlag();
             EXPECT_FALSE(h.flagprice.activeSelf());
         }, 4},
        {"boat unlocked meanwhile", [](Hub& h) { keys::set(h.w.store, keys::bFlags(3), 1); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Hub h;
        h.show(0, 2);
        // 1000 coins cover the price of 200 several times over, so the error below comes from the
        // missing offer.
        h.setCoins(1000);
        h.start();
        openFlags(h);
        h.flags->Flag9();
        c.betweenTapAndBuy(h);
        auto heard = ear(*h.flags);
        h.flags->BuyFlag();
        EXPECT_EQ(heard(), (Sounds{"oneshot error"}));
        EXPECT_EQ(h.coins(), 1000);
        EXPECT_NE(h.get(keys::bFlagId(c.boatCharged)), 9);
    }
    // No tap at all: nothing to sell, and no flag 0 written.
    Hub h;
    keys::set(h.w.store, keys::bFlagId(3), 5);
    h.show(0, 2);
    h.setCoins(1000);
    h.start();
    openFlags(h);
    // The visible price panel is not what makes a sale possible. BuyFlag needs a flag that was
    // tapped, and without one the stored flag 5 has to survive.
    h.flagprice.setActive(true);  // even with the panel up
    h.flags->BuyFlag();
    EXPECT_EQ(h.coins(), 1000);
    EXPECT_EQ(h.get(keys::bFlags(3)), 0);
    EXPECT_EQ(h.get(keys::bFlagId(3)), 5);
}

TEST(FlagEditor, StoredFlagsGoOnTheHubModelsOneBoatPerFrame) {
    {
        Hub h;
        // Boat n stores flag n + 5, so the flags run from 6 to 19. They are all valid and all
        // different, and a flag put on the wrong boat would show.
        for (int n = 1; n <= 14; ++n) keys::set(h.w.store, keys::bFlagId(n), n + 5);
        for (int frame = 1; frame <= 14; ++frame) {
            h.w.frame(kFrame);  // the first is the start, which sets boat 1 at once
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(h.flagShown(frame), "Flags/flag" + std::to_string(frame + 5));
            if (frame < 14) {
                // The next boat still wears the scene flag, which shows that a frame handles one
                // boat and does not run ahead.
                EXPECT_EQ(h.flagShown(frame + 1), "Flags/scene");
            }
        }
    }
    {
        Hub h;
        // Valid flags run from 1 to 26, so 0, 27 and -1 are passed over. The pass goes from boat 1
        // straight to boat 5 on the second frame instead of the fifth.
        const int32_t ids[] = {5, 0, 27, -1, 7};  // boats 2..4 keep their own and cost no frame
        for (int n = 1; n <= 5; ++n) keys::set(h.w.store, keys::bFlagId(n), ids[n - 1]);
        h.start();
        EXPECT_EQ(h.flagShown(1), "Flags/flag5");
        EXPECT_EQ(h.flagShown(5), "Flags/scene");
        h.w.frame(kFrame);
        EXPECT_EQ(h.flagShown(5), "Flags/flag7");
        for (int n = 2; n <= 4; ++n) EXPECT_EQ(h.flagShown(n), "Flags/scene") << n;
    }
}

// ---- Painted-name editor ----

TEST(NameEditor, FirstStartWritesDefaultsOnlyForBoatsWithoutThem) {
    Hub h;
    // A cs key of 1 marks a boat whose defaults were already written. Boat 2 is given that mark
    // together with a name and colour of its own, and the start must not overwrite them.
    keys::set(h.w.store, keys::cs(2), 1);
    keys::set(h.w.store, keys::bText(2), "MINE");
    keys::set(h.w.store, keys::bColor(2), "123456");
    h.start();
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(h.get(keys::cs(n)), 1);
        if (n == 2) continue;
        char hex[7];
        // The default colour is read from the plates in the scene: red is 16 * n, green 128 and
        // blue 0. Boat 1 gives 108000 and boat 14 gives E08000. The buffer holds six digits and
        // the terminating zero.
        std::snprintf(hex, sizeof hex, "%02X8000", n * 16);
        EXPECT_EQ(keys::get(h.w.store, keys::bColor(n)), hex);
        EXPECT_EQ(keys::get(h.w.store, keys::bText(n)), "QUENLOFT");
    }
    EXPECT_EQ(keys::get(h.w.store, keys::bText(2)), "MINE");
    EXPECT_EQ(keys::get(h.w.store, keys::bColor(2)), "123456");
    // The start wrote the store, and one more frame brings the names and colours onto the plates.
    h.w.frame(kFrame);
    EXPECT_EQ(h.plate(1, 1).text, "QUENLOFT");
    EXPECT_EQ(h.plate(14, 2).text, "QUENLOFT");
    EXPECT_EQ(h.plate(2, 2).text, "MINE");
    EXPECT_EQ(h.plate(2, 1).color, (Color{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}));

    // A later start, with other scene colours, writes nothing.
    h.plate(1, 1).color = {0, 0, 1, 1};
    // A second component on the same store acts as a later visit to the hub. Plate 1 is blue now,
    // so writing defaults again would save 0000FF; the mark in cs(1) prevents that.
    h.w.createObject("second").add<ChangeTextCustomize>().c1t = h.models[1]->findChild("plate1");
    h.w.frame(kFrame);
    EXPECT_EQ(keys::get(h.w.store, keys::bColor(1)), "108000");
}

TEST(NameEditor, TheOpenPanelPreviewsTheFieldAndClosingPutsTheSavedNameBack) {
    Hub h;
    h.show(0, 2);  // boat 3
    h.start();
    h.run(0.1);
    h.name->ShowFlag();
    EXPECT_EQ(h.input.text, "text...");
    EXPECT_TRUE(h.cam2.activeSelf());
    EXPECT_EQ(h.get(keys::customize), 1);
    // While the panel is open the plates copy the field at intervals, not on each edit. A quarter
    // of a second is enough for one such step, and boat 4 shows that the boats not selected are
    // left alone.
    h.run(0.25);
    EXPECT_EQ(h.plate(3, 1).text, "text...");
    EXPECT_EQ(h.plate(3, 2).text, "text...");
    EXPECT_EQ(h.plate(4, 1).text, "QUENLOFT");
    h.input.edit("SEA");
    h.namePicker.pick({0, 0, 1, 1});
    EXPECT_TRUE(h.nameColourSave.activeSelf());
    // A picked colour reaches the plates at once, unlike the text, which waits for the next step
    // of the repeating preview.
    EXPECT_EQ(h.plate(3, 2).color, (Color{0, 0, 1, 1}));
    h.run(0.25);
    EXPECT_EQ(h.plate(3, 1).text, "SEA");
    h.run(2);
    EXPECT_TRUE(h.textpanel.activeSelf());

    h.name->HideFlagMenu();
    // Closing empties the field. The plates then take their text from the store again, not from
    // the field, so the empty string does not end up on the boat.
    EXPECT_EQ(h.input.text, "");
    EXPECT_FALSE(h.textpanel.activeSelf());
    EXPECT_TRUE(h.cam1.activeSelf());
    EXPECT_EQ(h.get(keys::customize), 0);
    h.w.frame(kFrame);
    EXPECT_EQ(h.plate(3, 1).text, "QUENLOFT");
    EXPECT_EQ(h.plate(3, 1).color, plateColour(3));  // the saved colour, a frame later
    // The preview chain has stopped.
    h.input.edit("LATE");
    h.run(1);
    EXPECT_EQ(h.plate(3, 1).text, "QUENLOFT");
}

TEST(NameEditor, ANameCostsFiftyOnceUntilTheFieldIsEdited) {
    for (int32_t coins : {49, 50}) {
        SCOPED_TRACE(coins);
        Hub h;
        h.show(1, 0);  // boat 6
        h.setCoins(coins);
        h.start();
        h.name->ShowFlag();
        h.input.edit("SEAWOLF");
        auto heard = ear(*h.name);
        h.name->SaveText();
        if (coins == 50) {
            EXPECT_EQ(heard(), (Sounds{"oneshot buy"}));
            EXPECT_EQ(h.coins(), 0);
            EXPECT_EQ(keys::get(h.w.store, keys::bText(6)), "SEAWOLF");
            // The plates are compared without a frame in between, so SaveText has to update both
            // of them itself.
            EXPECT_EQ(h.plate(6, 1).text, "SEAWOLF");
            EXPECT_EQ(h.plate(6, 2).text, "SEAWOLF");
        } else {
            EXPECT_EQ(heard(), (Sounds{"oneshot error"}));
            EXPECT_EQ(h.coins(), 49);
            EXPECT_EQ(keys::get(h.w.store, keys::bText(6)), "QUENLOFT");
        }
    }
    Hub h;
    // 120 coins leave 70 after the first name, enough for another. The ignored second save is thus
    // due to the unchanged field and not to the balance. The edit to "TWO" makes the third save
    // count: 70 - 50 = 20.
    h.setCoins(120);
    h.start();
    h.name->ShowFlag();
    h.input.edit("ONE");
    h.name->SaveText();
    h.name->SaveText();  // no edit in between: ignored
    EXPECT_EQ(h.coins(), 70);
    h.input.edit("TWO");
    h.name->SaveText();
    EXPECT_EQ(h.coins(), 20);
    EXPECT_EQ(keys::get(h.w.store, keys::bText(1)), "TWO");
}

// A name bought for one boat must not make the next boat's purchase silently do nothing: the
// editor's own "text..." on opening and the cleared field count as edits.
TEST(NameEditor, AfterANameForOneBoatTheNextBoatsNameSellsAgain) {
    Hub h;
    h.show(0, 0);  // boat 1
    h.setCoins(200);
    h.start();
    h.name->ShowFlag();
    h.input.edit("ONE");
    h.name->SaveText();
    // These pauses outlast the debounce. Without the first one the closing call would be ignored,
    // because the save has just held the shared key.
    h.run(1.5);
    h.name->HideFlagMenu();
    h.run(1.5);

    h.show(0, 1);  // boat 2, saved as it opens, without typing
    h.name->ShowFlag();
    h.name->SaveText();
    // Two names at 50 each take the balance from 200 to 100. The second is the editor's own
    // "text...", which counts as an edit although nobody typed.
    EXPECT_EQ(h.coins(), 100);
    EXPECT_EQ(keys::get(h.w.store, keys::bText(1)), "ONE");
    EXPECT_EQ(keys::get(h.w.store, keys::bText(2)), "text...");
    h.name->ClearText();  // and a cleared field sells the empty name
    h.name->SaveText();
    EXPECT_EQ(h.coins(), 50);
    EXPECT_EQ(keys::get(h.w.store, keys::bText(2)), "");
    // 50 coins are left and would pay for one more name. That the balance stays put shows that the
    // unchanged field stopped the sale.
    h.name->SaveText();  // nothing changed since: no second charge
    EXPECT_EQ(h.coins(), 50);
}

TEST(NameEditor, AnEmptyNameCanBeBought) {
    Hub h;
    h.show(0, 4);  // boat 5
    h.setCoins(50);
    h.start();
    h.name->ShowFlag();
    h.name->ClearText();
    h.run(0.25);
    EXPECT_EQ(h.plate(5, 1).text, "");
    h.name->SaveText();
    EXPECT_EQ(h.coins(), 0);
    EXPECT_EQ(h.w.store.getString("b5text"), "");
    // An absent key also reads as an empty string, so the comparison above is not enough by
    // itself. Finding the entry shows that the empty name was really stored.
    ASSERT_NE(h.w.store.find("b5text"), nullptr);
    EXPECT_EQ(h.plate(5, 2).text, "");
}

TEST(NameEditor, ANameColourCostsThirtyFiveForTheColourPickedForThisBoat) {
    for (int32_t coins : {34, 35}) {
        SCOPED_TRACE(coins);
        Hub h;
        h.show(2, 3);  // boat 14
        h.setCoins(coins);
        h.start();
        // Set after the start, which has just written 1 here. A purchase has to put the 1 back so
        // that the hub applies the colour again, and a refused one has to leave the 7.
        keys::set(h.w.store, keys::cs(14), 7);  // not 1: the hub would not re-apply it
        h.name->ShowFlag();
        h.namePicker.pick({0, 1, 0.5f, 1});
        auto heard = ear(*h.name);
        h.name->SaveColor();
        if (coins == 35) {
            EXPECT_EQ(heard(), (Sounds{"oneshot buy"}));
            EXPECT_EQ(h.coins(), 0);
            EXPECT_EQ(h.get(keys::cs(14)), 1);
            // The middle of the blue range, 0.5, rounds to byte 128, or 80 in hex. If the purchase
            // is refused, the default taken from the plates stays, with red 14 * 16 = 224, or E0.
            EXPECT_EQ(keys::get(h.w.store, keys::bColor(14)), "00FF80");
            EXPECT_FALSE(h.nameColourSave.activeSelf());
        } else {
            EXPECT_EQ(heard(), (Sounds{"oneshot error"}));
            EXPECT_EQ(h.coins(), 34);
            EXPECT_EQ(h.get(keys::cs(14)), 7);
            EXPECT_EQ(keys::get(h.w.store, keys::bColor(14)), "E08000");
        }
    }
}

TEST(NameEditor, NothingIsChargedForAColourOrNameWithoutABoatOrAPick) {
    {
        Hub h;  // picked while boat 2 was on show, saved on boat 3
        h.setCoins(100);
        h.start();
        h.show(0, 1);
        h.namePicker.pick({1, 0, 0, 1});
        // The colour was picked while boat 2 was on show, so the pick belongs to that boat. Moving
        // to boat 3 leaves SaveColor with nothing to sell, for either of the two.
        h.show(0, 2);
        auto heard = ear(*h.name);
        h.name->SaveColor();
        EXPECT_EQ(heard(), (Sounds{"oneshot error"}));
        EXPECT_EQ(h.coins(), 100);
        EXPECT_EQ(keys::get(h.w.store, keys::bColor(3)), "308000");  // the default stays
        EXPECT_EQ(keys::get(h.w.store, keys::bColor(2)), "208000");  // nothing bought for 2 either
    }
    {
        Hub h;  // a selection naming no boat
        h.setCoins(100);
        // This pair works out to boat 15. The editor is opened and used as usual, so both save
        // calls have to check the boat themselves; otherwise keys starting with "b15" would appear
        // in the store.
        h.show(2, 4);
        h.start();
        h.name->ShowFlag();
        h.namePicker.pick({1, 0, 0, 1});
        h.input.edit("GHOST");
        auto heard = ear(*h.name);
        h.name->SaveColor();
        h.name->SaveText();
        EXPECT_EQ(heard(), (Sounds{"oneshot error", "oneshot error"}));
        EXPECT_EQ(h.coins(), 100);
        EXPECT_FALSE(h.anyKeyStartingWith("b15"));
        for (int n = 1; n <= 14; ++n) EXPECT_EQ(keys::get(h.w.store, keys::bText(n)), "QUENLOFT") << n;
    }
}

// The debounce lasts more than 1 second and is over by 1.5. The opening holds it first, so the
// close at 1.0 s is ignored. The save at 1.5 s starts it afresh, so the close at 2.5 s is ignored
// too and the one at 3.0 s works.
TEST(NameEditor, OpenAndCloseAreIgnoredWithinTheDebounceOfASaveOrAnOpening) {
    Hub h;
    h.setCoins(100);
    h.start();
    h.name->ShowFlag();
    h.run(1.0);
    h.name->HideFlagMenu();  // 1 s after the opening: ignored
    EXPECT_EQ(h.name->apasat, 1);
    h.run(0.5);
    h.input.edit("X");
    h.name->SaveText();
    h.run(1.0);
    h.name->HideFlagMenu();  // 1 s after the save: ignored
    EXPECT_EQ(h.name->apasat, 1);
    EXPECT_EQ(h.get(keys::customize), 1);
    h.run(0.5);
    h.name->HideFlagMenu();
    EXPECT_EQ(h.name->apasat, 0);
    EXPECT_EQ(h.get(keys::customize), 0);
    EXPECT_EQ(h.get(keys::apasat), 0);  // a close frees the other hub panels at once
}

// ---- What the sea shows ----

TEST(Customisation, WhatTheHubSavedIsWhatTheSeaShows) {
    Hub h;
    h.show(0, 2);  // boat 3
    h.setCoins(1000);
    h.start();

    h.colour->ChangeColorr();
    h.hullPicker.pick({1, 0.5f, 0, 1});
    h.colour->SaveColor();
    // The save has already closed the colour editor. The wait lets the shared debounce run out
    // before the flag editor is opened, as the editors block one another through that key.
    h.run(2.1);

    openFlags(h);
    h.flags->Flag4();
    h.flags->BuyFlag();
    h.flags->HideFlagMenu();
    h.run(2.1);

    h.name->ShowFlag();
    h.input.edit("SEAWOLF");
    h.name->SaveText();
    h.namePicker.pick({0, 1, 0.5f, 1});
    h.name->SaveColor();
    h.run(1.5);
    h.name->HideFlagMenu();
    // One purchase of each kind: 40 for the hull, 200 for the flag, 50 for the name and 35 for its
    // colour, which leaves 675 of the 1000 coins.
    EXPECT_EQ(h.coins(), 1000 - 40 - 200 - 50 - 35);

    // The launch writes the boat; the sea scene reads the store as the hub left it.
    keys::set(h.w.store, keys::vaporr, 3);
    // The scene is added to the hub's own world, so it sees the same store. With a new world the
    // saved keys would be missing.
    fleettest::addOcean1(h.w);
    h.w.scenes.loadScene("Ocean1");
    h.w.runFrames(4);
    // The lookups that follow search the sea scene and their results are dereferenced, so the test
    // has to stop here if the scene did not load.
    ASSERT_EQ(h.w.scenes.activeName(), "Ocean1");
    // The sea reads the hull colour from its saved text, so the green channel is 128 / 255 and not
    // the 0.5 that was picked. The blue of the name colour below is rounded in the same way.
    EXPECT_EQ(fleettest::seaHull(h.w, 3)->materials()[0]->color, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(fleettest::seaFlag(h.w, 3), "Flags/flag4");
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(fleettest::seaPlate(h.w, 3, p)->text, "SEAWOLF");
        EXPECT_EQ(fleettest::seaPlate(h.w, 3, p)->color, (Color{0, 1, 128 / 255.0f, 1}));
    }
}

}  // namespace
