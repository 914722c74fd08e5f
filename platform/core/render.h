#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace platform {

struct Material {
    std::string name;
    Color color;
    std::shared_ptr<Texture> texture;
};

// What a renderer draws: one of the drawing's own models, built to a size in the object's units
// (before its scale). A model's parts take the renderer's materials by slot: `slots[part]` is
// the index into the material list of the body (paint), the deck, the superstructure and the
// glass; a part whose slot is out of the list keeps the model's own colour.
struct Mesh {
    enum class Shape : uint8_t {
        Box,       // a plain box of `size`
        Sea,       // the sea's surface at the object's height, out to the horizon
        Hull,      // a boat of kind `hull`: size.x beam, size.z length
        Land,      // ground over a footprint of size.x by size.z, rising from the water line
        Shallows,  // light water over a sand bank
        Building,  // a harbour building (`variant` picks the look)
        Quay,      // a concrete pier with bollards
        Buoy,
        Ball,
        Dolphin,
        Flag,      // a cloth on a pole that waves
        Plate,     // the object's own Text painted on a panel of size.x by size.y
        Crane,     // a harbour crane
        Turbine,   // a wind turbine mast (the blades turn with the object)
        Rig,       // an oil platform on legs
        Crate,     // a drifting crate or barrel
    };
    enum class Hull : uint8_t { Cargo, Tanker, Cruise };
    Shape shape = Shape::Box;
    Hull hull = Hull::Cargo;
    Vec3 size{1, 1, 1};
    float waterLine = 0;  // the sea's height in the object's own units, for shapes that meet it
    int variant = 0;
    std::array<int8_t, 4> slots{0, 1, 2, 3};
    bool operator==(const Mesh&) const = default;
};

// Where things sit on a hull mesh, in the mesh's units: the keel, the deck amidships, the name
// panels on either bow (the port side's first), the flag staff's top at the stern, the masthead
// lamp and the funnel's top.
struct HullPlaces {
    float keel = 0, deck = 0;
    Vec3 namePort, nameStarboard;
    float nameWidth = 1, nameHeight = 1;
    Vec3 flag, lamp, funnel;
};
HullPlaces hullPlaces(const Mesh& hull);

// A mesh renderer with an ordered list of materials. The shared list belongs to the scene's
// assets; the first access to materials() gives this renderer its own copies, so recolouring
// them touches no other object.
class Renderer : public Component {
 public:
    Mesh mesh;
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::vector<std::shared_ptr<Material>>& materials();
    Material* material();  // the first own material, or null
    void setMaterial(std::shared_ptr<Material> m);  // replaces the first slot
    bool ownsMaterials() const { return instanced_; }

 private:
    bool instanced_ = false;
};

class SpriteRenderer : public Component {
 public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    Material& material() { return material_; }  // its own instance

 private:
    Material material_;
};

class Light : public Component {
 public:
    float intensity = 1.0f;
    Color color;
    float range = 25.0f;  // how far it lights what is around it
};

// The screen shows the enabled camera switched on last (a camera button switches one on and the
// others off); a camera that draws into a picture of its own (a minimap) is never the screen's.
class Camera : public Component {
 public:
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 5000.0f;
    bool drawsToTexture = false;
    std::array<float, 32> layerCullDistances{};  // 0 = the far plane
    void OnEnable() override;
    uint64_t enabledOrder() const { return enabledOrder_; }

 private:
    uint64_t enabledOrder_ = 0;
};

// Particles are drawn as soft quads facing the camera: each lives `lifetime` seconds, leaving
// the emitter at `velocity` (in the emitter's axes, spread by `spread`) and growing from
// `startSize` to `endSize`; as many live as the emission rate keeps up, within the quality's budget.
class ParticleSystem : public Component {
 public:
    float emissionRate = 10.0f;
    Color color{1, 1, 1, 0.6f};
    float lifetime = 2.0f;
    float startSize = 1.0f, endSize = 3.0f;
    Vec3 velocity{0, 2, 0};
    float spread = 0.5f;
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

 private:
    bool playing_ = true;
};

// Quality settings. A quality level is a preset that overwrites the finer settings; every call is
// recorded in order, since the order of these calls matters to what the player gets.
class Quality {
 public:
    void setQualityLevel(int level, bool applyExpensiveChanges);
    int level() const { return level_; }
    void setShadowsEnabled(bool on);
    bool shadowsEnabled() const { return shadows_; }
    void setTextureLimit(int limit);  // 0 full size, 1 half, ...
    int textureLimit() const { return textureLimit_; }
    void setParticleRaycastBudget(int n);
    int particleRaycastBudget() const { return raycastBudget_; }
    const std::vector<std::string>& calls() const { return calls_; }

 private:
    int level_ = 2;
    bool shadows_ = true;
    int textureLimit_ = 0;
    int raycastBudget_ = 256;
    std::vector<std::string> calls_;
};

struct Screen {
    static constexpr int kNeverSleep = -1;
    int width = 1280, height = 720;
    bool fullScreen = true;
    bool minimized = false;  // a minimised window draws nothing and cannot be captured
    int sleepTimeout = 0;  // seconds; kNeverSleep disables dimming
    void setResolution(int w, int h, bool full) {
        width = w;
        height = h;
        fullScreen = full;
    }
};

// A picture of the screen: 24-bit RGB, rows from the top down.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
};

class World;

// What draws the world: the window's renderer, or an off-screen one. The game only asks it for the
// frame as drawn; how it draws lives behind this seam.
class Presenter {
 public:
    virtual ~Presenter() = default;
    // Draws the world at width by height; false (with *why) when it cannot draw.
    virtual bool draw(World& world, int width, int height, std::string* why) = 0;
    // The frame drawn last, the right way up.
    virtual bool readFrame(RgbImage& out, std::string* why) = 0;
};

// The screen's drawing and capture. A presenter is made on first need by the factory, so a run that
// never draws never opens a GL context.
class Display {
 public:
    using Factory = std::function<std::unique_ptr<Presenter>(std::string* why)>;
    void setPresenter(std::unique_ptr<Presenter> p) { presenter_ = std::move(p); }
    void setFactory(Factory f) { factory_ = std::move(f); }
    Presenter* presenter(std::string* why);
    // Draws the current state of the world at the screen size and reads it back. Fails honestly when
    // the screen is empty or minimised, or nothing can draw.
    bool capture(World& world, RgbImage& out, std::string* why);

 private:
    std::unique_ptr<Presenter> presenter_;
    Factory factory_;
    bool factoryFailed_ = false;
    std::string factoryError_;
};

// Assets by path under the resources folder. A miss returns null and is not an error.
class Resources {
 public:
    std::shared_ptr<Sprite> addSprite(const std::string& path);
    std::shared_ptr<Sprite> loadSprite(const std::string& path) const;
    std::shared_ptr<Material> addMaterial(const std::string& path, Color c = {});
    std::shared_ptr<Material> loadMaterial(const std::string& path) const;
    std::shared_ptr<Texture> addTexture(const std::string& path);
    std::shared_ptr<Texture> loadTexture(const std::string& path) const;
    size_t spriteCount() const { return sprites_.size(); }

 private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace platform
