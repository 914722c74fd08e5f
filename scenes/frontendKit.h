#pragma once

// Small builders for the scenes' objects: a named child, a label, a button, a panel shown
// through its animator's "open", a clip, the loading screen, and the boats' shared materials.
// Each returns what it made so a builder can bind it.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "fleet/colorText.h"
#include "frontend/ApplySettings.h"
#include "frontend/CheckGraphics.h"
#include "frontend/LoadingPanel.h"
#include "frontend/SceneWords.h"
#include "frontend/languageSprites.h"
#include "platform/core/world.h"

namespace scenes::kit {

inline platform::Object& child(platform::Object& parent, std::string name, bool active = true) {
    auto& o = parent.addChild(std::move(name));
    o.setActive(active);
    return o;
}

// Lays an interface object out on the 1280 by 720 reference screen, relative to the nearest ancestor
// that has been placed. Returns the object, so a builder can go on with it.
inline platform::Object& place(platform::Object& o, float x, float y, float w, float h) {
    auto* r = o.get<platform::RectTransform>();
    if (!r) r = &o.add<platform::RectTransform>();
    r->x = x, r->y = y, r->width = w, r->height = h;
    return o;
}
inline platform::Object& place(platform::Component& c, float x, float y, float w, float h) {
    return place(c.object(), x, y, w, h);
}

// Where an interface object lies on the reference screen: place()'s x, y, w, h as one value.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};
inline platform::Object& place(platform::Object& o, Box at) { return place(o, at.x, at.y, at.w, at.h); }

// place() for a component, giving back the component: `kit::put(kit::label(...), x, y, w, h)`.
template <class C>
inline C& put(C& c, float x, float y, float w, float h) {
    place(c.object(), x, y, w, h);
    return c;
}

// ---- The interface's look: the colours and sizes a designer gives the panels and texts ----
namespace look {
inline constexpr platform::Color cover{0.01f, 0.04f, 0.09f, 0.68f};  // over the screen a dialog blocks
inline constexpr platform::Color card{0.94f, 0.95f, 0.96f, 1};  // a dialog's paper: opaque, nothing beneath reads through
inline constexpr platform::Color sheet{0.03f, 0.13f, 0.24f, 1};      // a panel filling the screen
inline constexpr platform::Color sea{0.09f, 0.34f, 0.52f, 1};        // the open water of a map
inline constexpr platform::Color gold{0.99f, 0.80f, 0.28f, 1};       // headings on dark panels
inline constexpr platform::Color navy{0.05f, 0.16f, 0.30f, 1};       // headings on light cards
inline constexpr platform::Color go{0.13f, 0.56f, 0.30f, 1};         // play and continue
inline constexpr platform::Color start{0.09f, 0.40f, 0.68f, 1};      // a new game
inline constexpr platform::Color craft{0.86f, 0.56f, 0.12f, 1};      // customising
}  // namespace look

// A colour filling the object's rect: a panel's background (or the cover behind a dialog).
inline platform::Image& fill(platform::Object& o, platform::Color c) {
    auto* i = o.get<platform::Image>();
    if (!i) i = &o.add<platform::Image>();
    i->color = c;
    return *i;
}

// A dialog over the whole screen: the panel covers what it blocks, and its card, made before the
// rest of the panel's children, lies under them. Returns the card.
inline platform::Object& modal(platform::Object& panel, float x, float y, float w, float h,
                               platform::Color paper = look::card) {
    fill(place(panel, 0, 0, platform::RectTransform::kReferenceWidth, platform::RectTransform::kReferenceHeight),
         look::cover);
    auto& card = panel.addChild("card");
    fill(place(card, x, y, w, h), paper);
    return card;
}

// A text's size, alignment and (when given) colour; the default colour reads on whatever is under it.
inline platform::Text& style(platform::Text& t, int size, platform::Text::Align align = platform::Text::Align::Center,
                             platform::Color color = {}) {
    t.fontSize = size, t.align = align, t.color = color;
    return t;
}

// What the stand-in of a picture says or shows, and its colour.
inline void letter(const std::shared_ptr<platform::Sprite>& s, std::string caption,
                   platform::Color tint = {0, 0, 0, 0}) {
    if (!s) return;
    s->caption = std::move(caption);
    s->tint = tint;
}

inline platform::Text& label(platform::Object& parent, std::string name, std::string text, bool active = true) {
    auto& t = child(parent, std::move(name), active).add<platform::Text>();
    t.text = std::move(text);
    return t;
}

inline platform::Button& button(platform::Object& parent, std::string name, bool active = true) {
    return child(parent, std::move(name), active).add<platform::Button>();
}

// A caption of the scene's own words, shown in the player's language (game::SceneWords): English
// until the scene starts.
inline platform::Text& words(platform::Text& t, game::Word w, std::string suffix = {}) {
    t.text = std::string(game::sceneWord(w, 0)) + suffix;
    game::SceneWords::of(t.object().world()).add(&t, w, std::move(suffix));
    return t;
}

// A button's caption: one of the scene's words, which brings its English and is shown in the
// player's language, or else a text of its own (a number, a sign, a name); its size (0 keeps the
// text's own) and colour.
struct Caption {
    std::string text = {};
    int size = 0;
    game::Word word = game::Word::Count;
    platform::Color color = {};
};

// A button carrying its caption, laid out at `at`: how the scene builders make most of their buttons.
inline platform::Button& captionButton(platform::Object& parent, std::string name, Caption caption, Box at,
                                       bool active = true) {
    auto& b = button(parent, std::move(name), active);
    auto& t = b.object().add<platform::Text>();
    t.text = std::move(caption.text);
    if (caption.size > 0) t.fontSize = caption.size;
    t.color = caption.color;
    if (caption.word != game::Word::Count) words(t, caption.word);
    place(b.object(), at);
    return b;
}

// A slider of the player's controls (throttle, steering): -1 to 1, at rest in the middle.
inline platform::Slider& controlSlider(platform::Object& parent, std::string name) {
    auto& s = child(parent, std::move(name)).add<platform::Slider>();
    s.setMinValue(-1);
    s.setMaxValue(1);
    s.setValue(0);
    return s;
}

// An image with a sprite registered at path.
inline platform::Image& image(platform::World& world, platform::Object& parent, std::string name,
                              const std::string& path, bool active = true) {
    auto& i = child(parent, std::move(name), active).add<platform::Image>();
    i.sprite = world.resources.addSprite(path);
    return i;
}

// A legend line's mark: the picture at path, lettered `mark` in `tint` unless it is lettered already
// (the chart that draws the same mark may have lettered it first).
inline platform::Image& legendMark(platform::World& world, platform::Object& parent, std::string name,
                                   const std::string& path, std::string mark, platform::Color tint) {
    auto& i = image(world, parent, std::move(name), path);
    if (i.sprite->caption.empty()) letter(i.sprite, std::move(mark), tint);
    return i;
}

// A button with a sprite registered at path (the scene's own lettering).
inline platform::Button& spriteButton(platform::World& world, platform::Object& parent, std::string name,
                                      const std::string& path, bool active = true) {
    auto& o = child(parent, std::move(name), active);
    o.add<platform::Image>().sprite = world.resources.addSprite(path);
    return o.add<platform::Button>();
}

// A panel whose visibility the scene gives to "open": shown only while it is true.
inline platform::Object& animatedPanel(platform::Object& parent, std::string name, bool open = false) {
    auto& o = child(parent, std::move(name));
    auto& a = o.add<platform::Animator>();
    a.controlsVisibility = true;
    a.setBool("open", open);
    return o;
}

// The stored sound, graphics and resolution take effect as the scene starts, and the frame-rate
// watch runs while it is up: every scene has one.
inline platform::Object& sceneSettings(platform::World& world) {
    auto& o = world.createObject("ApplySettings");
    o.add<game::ApplySettings>();
    o.add<game::CheckGraphics>();
    return o;
}

inline std::shared_ptr<platform::AudioClip> clip(std::string name, double seconds) {
    auto c = std::make_shared<platform::AudioClip>();
    c->name = std::move(name);
    c->length = seconds;
    return c;
}

// The loading screen a menu shows as it leaves its scene: the loading panel with its caption and
// tip, five tip panels and the turning rudder, all hidden until then.
struct LoadingScreen {
    platform::Object* loadingpanel = nullptr;
    std::array<platform::Object*, 5> panels{};  // panel, panel2 .. panel5
    platform::Object* rudder = nullptr;
    // Hands the tip panels and the rudder to a component that shows them as it leaves the scene.
    template <class C>
    void bindTips(C& c) const {
        c.panel = panels[0], c.panel2 = panels[1], c.panel3 = panels[2], c.panel4 = panels[3], c.panel5 = panels[4];
        c.rudder = rudder;
    }
};

// Puts a loading screen's part on the loading screen's layer: over the rest of its scene,
// whatever was built after it, so nothing under it takes a click.
inline platform::Object& onLoadingLayer(platform::Object& o) {
    o.add<platform::Canvas>().sortingOrder = platform::Canvas::kLoadingOrder;
    return o;
}

// It fills the screen: the caption along the bottom, the tip above it, the tip's picture in the
// middle and the rudder turning in the bottom-right corner.
inline LoadingScreen loadingScreen(platform::World& world, platform::Object& canvas) {
    using platform::Text;
    LoadingScreen s;
    auto& loadingpanel = animatedPanel(canvas, "loadingpanel");
    fill(place(loadingpanel, 0, 0, 1280, 720), look::sheet);
    onLoadingLayer(loadingpanel);
    auto& c = loadingpanel.add<game::LoadingPanel>();
    c.loadingtext = &style(label(loadingpanel, "loadingtext", "loading..."), 28, Text::Align::Center, look::gold);
    place(*c.loadingtext, 0, 620, 1280, 70);
    c.loading = &place(style(label(loadingpanel, "loading", "buy all the businesses for more advantages!"), 18), 140,
                       520, 1000, 90);
    s.loadingpanel = &loadingpanel;
    for (size_t i = 0; i < s.panels.size(); ++i) {
        const std::string name = i == 0 ? "panel" : "panel" + std::to_string(i + 1);
        auto& tip = image(world, canvas, name, "Images/Tips/" + name, false);
        place(tip, 340, 150, 600, 350);
        letter(tip.sprite, "", {0.10f, 0.36f, 0.50f, 1});
        s.panels[i] = &onLoadingLayer(tip.object());
    }
    auto& rudder = image(world, canvas, "rudder", "Images/rudder", false);
    place(rudder, 1150, 470, 100, 100);
    letter(rudder.sprite, "\u2638", {0.55f, 0.36f, 0.18f, 1});  // a ship's wheel
    s.rudder = &onLoadingLayer(rudder.object());
    return s;
}

// How a thing of a 3D scene looks: a model of the drawing and its one material.
inline platform::Renderer& looks(platform::World& world, platform::Object& o, platform::Mesh mesh,
                                 const std::string& material, platform::Color c) {
    auto& r = o.add<platform::Renderer>();
    r.mesh = mesh;
    r.sharedMaterials = {world.resources.addMaterial(material, c)};
    return r;
}
inline platform::Renderer& looks(platform::World& world, platform::Object& o, platform::Mesh::Shape shape,
                                 platform::Vec3 size, const std::string& material, platform::Color c, int variant = 0) {
    platform::Mesh m;
    m.shape = shape;
    m.size = size;
    m.variant = variant;
    return looks(world, o, m, material, c);
}

// ---- The boats' materials, one set of assets for the hub's models and the sea's ----

// Flag number k (1..26) as a material: "Flags/flag<k>", each its own colour round the colour wheel.
inline std::shared_ptr<platform::Material> boatFlag(platform::World& world, int k) {
    const float h = float(k - 1) / float(game::kFlagCount) * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    const platform::Color wheel[6] = {{1, x, 0, 1}, {x, 1, 0, 1}, {0, 1, x, 1},
                                      {0, x, 1, 1}, {x, 0, 1, 1}, {1, 0, x, 1}};
    return world.resources.addMaterial("Flags/flag" + std::to_string(k), wheel[int(h) % 6]);
}

// The flag a model carries before the stored one is put on it.
inline std::shared_ptr<platform::Material> plainFlag(platform::World& world) {
    return world.resources.addMaterial("Flags/plain", {1, 1, 1, 1});
}

// Boat N's hull materials in the order the hull colour slots assume: the paint (the slot that
// takes the saved colour; boat 14 keeps its own) among the deck, trim and glass.
inline std::vector<std::shared_ptr<platform::Material>> hullMaterials(platform::World& world, int boat) {
    const std::string stem = "Boats/boat" + std::to_string(boat) + "/";
    const platform::Color paint = boat <= 5    ? platform::Color{0.55f, 0.15f, 0.1f, 1}
                                  : boat <= 10 ? platform::Color{0.25f, 0.27f, 0.3f, 1}
                                               : platform::Color{0.95f, 0.95f, 0.95f, 1};
    std::vector<std::shared_ptr<platform::Material>> list{
        world.resources.addMaterial(stem + "deck", {0.6f, 0.5f, 0.35f, 1}),
        world.resources.addMaterial(stem + "trim", {0.9f, 0.9f, 0.9f, 1}),
        world.resources.addMaterial(stem + "glass", {0.2f, 0.4f, 0.6f, 1}),
    };
    const size_t slot = game::hullSlot(boat).value_or(0);
    list.insert(list.begin() + std::ptrdiff_t(slot), world.resources.addMaterial(stem + "paint", paint));
    return list;
}

// Boat N's shape: cargo, tanker or cruise by its section, its length, a beam in proportion, and
// which of its materials (in hullMaterials' order) paints the body, deck, superstructure and glass.
// The model's origin rides 1.12 above the sea, as the sea's physics floats it.
inline platform::Mesh boatMesh(int boat) {
    static constexpr float kLength[game::kBoatCount] = {17, 24, 37, 42, 44, 21, 30, 35, 44, 47, 30, 38, 44, 52};
    const game::BoatSlot s = game::slotOfBoat(boat).value_or(game::BoatSlot{0, 0});
    platform::Mesh m;
    m.shape = platform::Mesh::Shape::Hull;
    m.hull = s.section == 1   ? platform::Mesh::Hull::Tanker
             : s.section == 2 ? platform::Mesh::Hull::Cruise
                              : platform::Mesh::Hull::Cargo;
    const float length = kLength[size_t(std::clamp(boat, 1, game::kBoatCount) - 1)];
    m.size = {std::max(4.0f, length / 4.5f), 3, length};
    m.waterLine = -1.12f;
    m.variant = boat;
    const auto paint = int8_t(game::hullSlot(boat).value_or(0));
    int8_t next = 0;
    m.slots[0] = paint;
    for (size_t role = 1; role < 4; ++role) {
        if (next == paint) ++next;
        m.slots[role] = next++;
    }
    return m;
}

// The flag on its staff at the stern of a hull (the flag's parent sits at the model's origin).
inline void placeFlag(platform::Object& flag, const platform::Mesh& hull) {
    const platform::HullPlaces at = platform::hullPlaces(hull);
    flag.transform.localPosition = at.flag;
    auto* r = flag.get<platform::Renderer>();
    if (!r) r = &flag.add<platform::Renderer>();
    r->mesh.shape = platform::Mesh::Shape::Flag;
    r->mesh.size = {std::max(1.6f, hull.size.z * 0.06f), std::max(1.0f, hull.size.z * 0.04f), 0.05f};
}

// A name plate painted on one bow: its text faces out from the hull and reads toward the bow.
inline void placePlate(platform::Object& plate, const platform::Mesh& hull, bool starboard) {
    const platform::HullPlaces at = platform::hullPlaces(hull);
    plate.transform.localPosition = starboard ? at.nameStarboard : at.namePort;
    plate.transform.setLocalEulerAngles({0, starboard ? -90.0f : 90.0f, 0});
    auto& r = plate.add<platform::Renderer>();
    r.mesh.shape = platform::Mesh::Shape::Plate;
    r.mesh.size = {at.nameWidth, at.nameHeight, 0};
}

// Every lettered button sprite of the eight languages, so a language's paths resolve; each is
// lettered in its language's words.
inline void registerLanguageSprites(platform::World& world) {
    struct Words {
        const char *play, *newGame, *continueGame, *customize;
    };
    static constexpr Words kWords[8] = {
        {"PLAY", "NEW GAME", "CONTINUE", "CUSTOMIZE"},
        {"JUGAR", "NUEVO JUEGO", "CONTINUAR", "PERSONALIZAR"},
        {"SPIELEN", "NEUES SPIEL", "WEITER", "ANPASSEN"},
        {"JOACĂ", "JOC NOU", "CONTINUĂ", "PERSONALIZEAZĂ"},
        {"ИГРАТЬ", "НОВАЯ ИГРА", "ПРОДОЛЖИТЬ", "НАСТРОИТЬ"},
        {"开始", "新游戏", "继续", "自定义"},
        {"GIOCA", "NUOVA PARTITA", "CONTINUA", "PERSONALIZZA"},
        {"JOUER", "NOUVELLE PARTIE", "CONTINUER", "PERSONNALISER"},
    };
    for (int32_t language = 1; language <= 8; ++language) {
        const game::LanguageSprites* s = game::languageSprites(language);
        const Words& w = kWords[language - 1];
        letter(world.resources.addSprite(std::string(s->play)), w.play, look::go);
        letter(world.resources.addSprite(std::string(s->newGame)), w.newGame, look::start);
        letter(world.resources.addSprite(std::string(s->continueGame)), w.continueGame, look::go);
        letter(world.resources.addSprite(std::string(s->customize)), w.customize, look::craft);
    }
}

}  // namespace scenes::kit
