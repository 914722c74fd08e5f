/*
 * Holds the drawing side's state and derived data: materials per renderer, fixture places on ship
 * hulls, quality settings, named resources and screen capture. Resources are shared by path, and a
 * renderer copies its materials on first access through materials(). Quality setters log each call
 * next to the value they store. Capture creates its presenter on first need, then draws and reads
 * back a frame.
 */
#include "platform/core/render.h"

#include <algorithm>

#include "platform/core/world.h"

#include <string>

namespace platform {

std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!instanced_) {
        // Each filled slot gets its own copy, so edits do not show on other renderers sharing the
        // material. Empty slots stay null, and references to the list remain valid because it is
        // changed in place.
        for (auto& m : sharedMaterials)
            if (m) m = std::make_shared<Material>(*m);
        instanced_ = true;
    }
    return sharedMaterials;
}

Material* Renderer::material() {
    auto& list = materials();
    return list.empty() ? nullptr : list.front().get();
}

// Replaces the first slot only and stores the pointer as given, without copying.
void Renderer::setMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
}

// Works out hull fixtures from the mesh's size, with x across, z toward the bow and the origin
// amidships. For a hull neither tanker nor cruise, with L = 100 and the water line at 0, the keel
// is at -3.8 and the deck at 5.5.
HullPlaces hullPlaces(const Mesh& m) {
    HullPlaces h;
    // Minimum sizes keep the proportions usable for tiny or empty meshes.
    const float L = std::max(4.0f, m.size.z), B = std::max(2.0f, m.size.x);
    const bool tanker = m.hull == Mesh::Hull::Tanker, cruise = m.hull == Mesh::Hull::Cruise;
    const float freeboard = tanker ? 1.2f + L * 0.03f : cruise ? 1.8f + L * 0.05f : 1.5f + L * 0.04f;
    h.keel = m.waterLine - (0.8f + L * 0.03f);
    h.deck = m.waterLine + freeboard;
    // On the bow's flare, above the dark band at the water.
    const float band = h.keel + (h.deck - h.keel) * 0.42f;
    // Halfway between band and deck: with the band at 0.106 and the deck at 5.5, y is 2.803. The
    // extra 0.12 moves the name outward from the side.
    const float y = (band + h.deck) / 2, x = 0.83f * B / 2 + 0.12f;
    h.namePort = {-x, y, L * 0.3f};
    h.nameStarboard = {x, y, L * 0.3f};
    h.nameWidth = L * 0.24f;
    h.nameHeight = std::min(freeboard * 0.5f, 1.6f);
    h.flag = {0, h.deck + 2.5f + L * 0.02f, -L / 2 + 0.4f};
    if (cruise) {
        const int decks = std::clamp(int(L / 9), 2, 6);
        h.lamp = {0, h.deck + decks * 2.5f + 4.3f, L * 0.05f};
        h.funnel = {0, h.deck + decks * 2.5f + std::clamp(L * 0.12f, 2.5f, 6.0f), -L * 0.18f};
    } else {
        // At L = 100 a tanker gets int(10) floors, clamped to 5, so its lamp sits 12 + 3.84 + 0.25
        // = 16.09 above the deck.
        const int floors = std::clamp(int(L / (tanker ? 10 : 11)), 2, 5);
        const float fh = tanker ? 2.4f : 2.5f;
        const float bz = -L / 2 + L * (tanker ? 0.11f : 0.13f);
        h.lamp = {0, h.deck + floors * fh + fh * 1.6f + 0.25f, bz};
        h.funnel = {0, h.deck + std::clamp(L * (tanker ? 0.18f : 0.2f), 3.0f, tanker ? 9.0f : 10.0f),
                    bz - L * (tanker ? 0.07f : 0.08f)};
    }
    return h;
}

void Camera::OnEnable() {
    static uint64_t switchedOn = 0;
    // The counter is shared by all cameras, so a camera enabled later has the higher number, and
    // enabling one again moves it to the end.
    enabledOrder_ = ++switchedOn;
}

void Quality::setQualityLevel(int level, bool applyExpensiveChanges) {
    // The level is stored unclamped: anything above 2 acts as high and anything below 0 as low.
    // The preset overwrites values set singly before, and the expensive flag affects only the
    // logged text.
    level_ = level;
    // The presets: low, medium, high.
    shadows_ = level >= 1;
    textureLimit_ = level >= 1 ? 0 : 1;
    raycastBudget_ = level >= 2 ? 256 : level == 1 ? 64 : 4;
    calls_.push_back("level " + std::to_string(level) + (applyExpensiveChanges ? " expensive" : ""));
}

void Quality::setShadowsEnabled(bool on) {
    shadows_ = on;
    calls_.push_back(std::string("shadows ") + (on ? "on" : "off"));
}

void Quality::setTextureLimit(int limit) {
    textureLimit_ = limit;
    calls_.push_back("texturelimit " + std::to_string(limit));
}

void Quality::setParticleRaycastBudget(int n) {
    raycastBudget_ = n;
    calls_.push_back("raycastbudget " + std::to_string(n));
}

std::shared_ptr<Sprite> Resources::addSprite(const std::string& path) {
    // Indexing creates an empty slot for a new path, filled just below; a repeated path returns
    // the same sprite.
    auto& s = sprites_[path];
    if (!s) s = std::make_shared<Sprite>(Sprite{path});
    return s;
}

std::shared_ptr<Sprite> Resources::loadSprite(const std::string& path) const {
    // Uses find so that a miss returns null without adding an entry.
    auto it = sprites_.find(path);
    return it == sprites_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Resources::addMaterial(const std::string& path, Color c) {
    auto& m = materials_[path];
    // For a path already present the colour argument is ignored and the existing material
    // returned.
    if (!m) m = std::make_shared<Material>(Material{path, c, nullptr});
    return m;
}

std::shared_ptr<Texture> Resources::addTexture(const std::string& path) {
    auto& t = textures_[path];
    if (!t) {
        t = std::make_shared<Texture>();
        t->name = path;
    }
    return t;
}

std::shared_ptr<Texture> Resources::loadTexture(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Resources::loadMaterial(const std::string& path) const {
    auto it = materials_.find(path);
    return it == materials_.end() ? nullptr : it->second;
}

}  // namespace platform

namespace platform {

Presenter* Display::presenter(std::string* why) {
    // A failed factory is not called again, but its error text is kept and given to later callers.
    if (!presenter_ && factory_ && !factoryFailed_) {
        presenter_ = factory_(&factoryError_);
        factoryFailed_ = !presenter_;  // asked once: a machine without GL stays without it
    }
    if (!presenter_ && why) *why = factoryError_.empty() ? "nothing draws the screen here" : factoryError_;
    return presenter_.get();
}

bool Display::capture(World& world, RgbImage& out, std::string* why) {
    const Screen& s = world.screen;
    if (s.width <= 0 || s.height <= 0 || s.minimized) {
        if (why) *why = "the screen is empty or minimised";
        return false;
    }
    Presenter* p = presenter(why);
    if (!p) return false;
    // The frame is read only if drawing succeeded; whichever step fails receives why to explain
    // itself.
    return p->draw(world, s.width, s.height, why) && p->readFrame(out, why);
}

}  // namespace platform
