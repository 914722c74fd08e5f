#include <algorithm>
#include <cmath>

#include "platform/gfx/painter.h"

namespace platform::gfx {

namespace {

constexpr float kPi = 3.14159265f;

Vec3 unit(Vec3 v) {
    const float l = v.length();
    return l > 1e-9f ? v * (1 / l) : Vec3{0, 1, 0};
}
Color scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color mix(const Color& a, const Color& b, float t) { return Color::lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
float smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vec3 worldScale(const Object& o) {
    Vec3 s = o.transform.localScale;
    for (const Object* p = o.parent(); p; p = p->parent())
        s = {s.x * p->transform.localScale.x, s.y * p->transform.localScale.y, s.z * p->transform.localScale.z};
    return s;
}
Vec3 apply(const Mat4& m, const Vec3& p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// The light of the hour: the sun's path from 6:00 to 18:00, the moon's glow at night. A scene
// without a running clock is lit as a clear morning.
Lighting daylight(World& world, bool clockRuns) {
    Lighting l;
    const float hour = clockRuns ? float(world.weather.hour()) + float(world.weather.minute()) / 60 : 10.5f;
    const float arc = (hour - 6) / 12 * kPi;  // 0 at sunrise, pi at sunset
    const float elevation = std::sin(arc);
    const float day = smooth(-0.12f, 0.3f, elevation);
    const float dusk = smooth(0.45f, 0.0f, std::fabs(elevation)) * smooth(-0.25f, 0.0f, elevation);
    l.night = 1 - day;
    const Vec3 sun = unit({std::cos(arc) * 0.8f, std::max(elevation, -0.2f), 0.45f});
    const Vec3 moon = unit({-0.4f, 0.6f, -0.5f});
    l.sunDirection = day > 0.05f ? sun : moon;
    const Color noon{1.0f, 0.97f, 0.9f, 1}, low{1.0f, 0.62f, 0.35f, 1}, moonlight{0.16f, 0.19f, 0.28f, 1};
    l.sun = day > 0.05f ? scaled(mix(low, noon, smooth(0.0f, 0.5f, elevation)), 0.95f * day) : moonlight;
    l.zenith = mix({0.015f, 0.02f, 0.06f, 1}, {0.22f, 0.45f, 0.8f, 1}, day);
    l.horizon = mix(mix({0.05f, 0.07f, 0.13f, 1}, {0.68f, 0.8f, 0.92f, 1}, day), {0.95f, 0.55f, 0.32f, 1}, dusk * 0.8f);
    l.ambient = mix({0.06f, 0.07f, 0.12f, 1}, {0.52f, 0.56f, 0.64f, 1}, day);
    return l;
}

// The part colours of a renderer: its materials by the mesh's slots, the model's own colour for
// the rest. A slot past the list keeps the first material for the body, white otherwise.
std::array<Color, 6> partColours(Renderer& r) {
    const auto& mats = r.ownsMaterials() ? r.materials() : r.sharedMaterials;
    std::array<Color, 6> c{};
    for (size_t role = 0; role < 4; ++role) {
        const int slot = r.mesh.slots[role];
        if (slot >= 0 && size_t(slot) < mats.size() && mats[size_t(slot)])
            c[role] = mats[size_t(slot)]->color;
        else if (role == 0 && !mats.empty() && mats[0])
            c[role] = mats[0]->color;
    }
    return c;
}

uint32_t nextRandom(uint32_t& s) { return s = s * 1664525u + 1013904223u; }
float random01(uint32_t& s) { return float(nextRandom(s) >> 8) / float(1u << 24); }

// The most particles one system keeps in the air at each quality level.
unsigned particleBudget(int level) {
    static const unsigned budget[] = {12, 32, 80};
    return budget[std::clamp(level, 0, 2)];
}

// Moves a system's particles on by the world's time since it was last drawn, and lets new ones
// out of the emitter at its rate, within the budget.
void simulate(ParticleCloud& cloud, const ParticleSystem& ps, double now, unsigned budget) {
    const float passed = std::max(0.0f, cloud.lastTime < 0 ? ps.lifetime : float(now - cloud.lastTime));
    cloud.lastTime = now;
    for (auto& p : cloud.live) {
        p.age += passed;
        p.position += p.velocity * passed;
        p.velocity = p.velocity * (1 - std::min(1.0f, 0.6f * passed));
    }
    // A long gap between drawings lets out no more than one lifetime's worth.
    const float dt = std::min(passed, std::max(ps.lifetime, 0.05f));
    std::erase_if(cloud.live, [](const ParticleCloud::Particle& p) { return p.age >= p.life; });
    if (!ps.isPlaying() || ps.emissionRate <= 0) return;
    const Transform& t = ps.object().transform;
    const Vec3 at = t.position();
    const Quat q = t.rotation();
    cloud.carry += ps.emissionRate * dt;
    int born = int(cloud.carry);
    cloud.carry -= float(born);
    for (int k = 0; k < born && cloud.live.size() < budget; ++k) {
        ParticleCloud::Particle p;
        p.life = std::max(0.1f, ps.lifetime * (0.75f + 0.5f * random01(cloud.seed)));
        p.age = dt * float(k) / float(std::max(born, 1));  // spread over the time that passed
        const Vec3 jitter{random01(cloud.seed) * 2 - 1, random01(cloud.seed) * 2 - 1, random01(cloud.seed) * 2 - 1};
        p.velocity = q.rotate(ps.velocity + jitter * ps.spread);
        p.position = at + p.velocity * p.age;
        if (p.age < p.life) cloud.live.push_back(p);
    }
}

struct View {
    Vec3 eye, forward, right, up;
    float farPlane;
    const std::array<float, 32>* cull;
    // The sides of the view's frustum (left, right, bottom, top), pointing in: normal and offset.
    std::array<std::array<float, 4>, 4> sides{};
    void frame(const Mat4& vp) {
        for (int k = 0; k < 4; ++k) {
            const int row = k / 2;
            const float sign = k % 2 ? -1.0f : 1.0f;
            std::array<float, 4> pl;
            for (int c = 0; c < 4; ++c) pl[size_t(c)] = vp[size_t(c * 4 + 3)] + sign * vp[size_t(c * 4 + row)];
            const float n = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
            for (float& x : pl) x /= std::max(n, 1e-9f);
            sides[size_t(k)] = pl;
        }
    }
    // Whether a thing of this radius at this point, on this layer, is in sight.
    bool sees(const Vec3& p, float radius, int layer) const {
        const Vec3 d = p - eye;
        const float dist = d.length();
        if (dist - radius > farPlane) return false;
        const float limit = (*cull)[size_t(std::clamp(layer, 0, 31))];
        if (limit > 0 && dist > limit) return false;
        return Vec3::dot(d, forward) > -radius;
    }
    // As sees(), and the sphere round it reaches into the frustum: whole models out of the
    // picture cost the renderer nothing.
    bool contains(const Vec3& p, float radius, int layer) const {
        if (!sees(p, radius, layer)) return false;
        for (const auto& pl : sides)
            if (pl[0] * p.x + pl[1] * p.y + pl[2] * p.z + pl[3] < -radius) return false;
        return true;
    }
};

// The land's detail for its distance from the eye (to the nearest point of its block): full
// near by, coarser far off, where the fog has most of it; lower quality levels coarsen sooner.
int landDetail(const Mesh& mesh, const Mat4& m, const Vec3& eye, int level) {
    const Vec3 e = gfx::apply(inverse(m), eye);
    const Vec3 half = mesh.size * 0.5f;
    const Vec3 out{std::max(std::fabs(e.x) - half.x, 0.0f), std::max(std::fabs(e.y) - half.y, 0.0f),
                   std::max(std::fabs(e.z) - half.z, 0.0f)};
    // Back to world units along each of the block's axes.
    const float dist = Vec3{out.x * Vec3{m[0], m[1], m[2]}.length(), out.y * Vec3{m[4], m[5], m[6]}.length(),
                            out.z * Vec3{m[8], m[9], m[10]}.length()}
                           .length();
    static const float reach[] = {0.5f, 0.75f, 1.0f};
    const float k = reach[std::clamp(level, 0, 2)];
    return dist < 900 * k ? 0 : 1;
}

// A flag's cloth behind its pole, waving in the wind, in world units.
std::vector<float> cloth(const Mat4& m, const Mesh& mesh, float time) {
    constexpr int nu = 8, nv = 3;
    const float L = mesh.size.x, H = mesh.size.y;
    auto at = [&](int i, int j) {
        const float u = float(i) / nu, v = float(j) / nv;
        const float wave = std::sin(u * 7 - time * 6) * 0.12f * L * u;
        return apply(m, {wave, H / 2 - v * H, -u * L});
    };
    std::vector<float> out;
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            Vec3 p[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            const Vec3 n = unit(Vec3::cross(p[1] - p[0], p[3] - p[0]));
            for (int k : {0, 1, 2, 0, 2, 3}) out.insert(out.end(), {p[k].x, p[k].y, p[k].z, n.x, n.y, n.z, 1, 1, 1});
        }
    return out;
}


// What each pass draws, gathered in one walk of the objects, in the walk's order.
struct Passes {
    std::vector<const Camera*> cameras;
    bool clockRuns = false;
    std::vector<Object*> lamps, seas, models;
    std::vector<ParticleSystem*> particles;
};

Passes gather(World& world) {
    Passes out;
    world.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* c = o.get<Camera>(); c && c->enabled() && !c->drawsToTexture) out.cameras.push_back(c);
        if (auto* d = o.get<DayCycle>(); d && d->enabled()) out.clockRuns = true;
        if (auto* l = o.get<Light>(); l && l->enabled() && l->intensity > 0) out.lamps.push_back(&o);
        if (auto* r = o.get<Renderer>(); r && r->enabled())
            (r->mesh.shape == Mesh::Shape::Sea ? out.seas : out.models).push_back(&o);
        if (auto* ps = o.get<ParticleSystem>(); ps && ps->enabled()) out.particles.push_back(ps);
    });
    return out;
}

// The screen's camera: of the enabled ones, the one switched on last.
const Camera* screenCamera(const Passes& passes) {
    const Camera* cam = nullptr;
    for (const Camera* c : passes.cameras)
        if (!cam || c->enabledOrder() >= cam->enabledOrder()) cam = c;
    return cam;
}

// The lamps that are switched on, the nearest first; they light what is round them at night.
struct Glow {
    Vec3 at;
    Color color;
    float intensity;
    int layer;
};

std::vector<Glow> glowsByDistance(const Passes& passes, const Vec3& eye) {
    std::vector<Glow> glows;
    for (Object* o : passes.lamps) {
        const auto* l = o->get<Light>();
        glows.push_back({o->transform.position(), l->color, l->intensity, o->layer});
    }
    std::sort(glows.begin(), glows.end(), [&](const Glow& a, const Glow& b) {
        return Vec3::distance(a.at, eye) < Vec3::distance(b.at, eye);
    });
    return glows;
}

void addLamps(Lighting& light, const std::vector<Glow>& glows) {
    for (const Glow& g : glows) {
        if (light.lamps.size() >= size_t(Lighting::kMaxLamps)) break;
        const float k = g.intensity * (0.2f + 1.3f * light.night);
        light.lamps.push_back({g.at, 12 + 10 * g.intensity, scaled(g.color, k)});
    }
}

// The sea, under everything, centred under the eye.
void drawSeas(Painter& p, const Passes& passes, const View& v, int detail) {
    for (Object* o : passes.seas) {
        const auto c = partColours(*o->get<Renderer>());
        const Vec3 at{v.eye.x, o->transform.position().y, v.eye.z};
        p.water(at, v.farPlane, detail, c[0]);
    }
}

// The models in sight; shallows and hull shadows go to the flat see-through quads.
void drawModels(Painter& p, World& world, const Passes& passes, const View& v, const Lighting& light, int level,
                std::vector<SoftQuad>& flats) {
    const bool shadows = world.quality.shadowsEnabled();
    for (Object* op : passes.models) {
        Object& o = *op;
        Renderer* r = o.get<Renderer>();
        const Mesh& mesh = r->mesh;
        const Vec3 pos = o.transform.position();
        const Vec3 s = worldScale(o);
        const float grow = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        const Mat4 m = model(pos, o.transform.rotation(), s);
        if (mesh.shape == Mesh::Shape::Shallows) {
            // Light water over the bank, just above the sea so the waves wash over it.
            const float top = mesh.size.y / 2;
            const Vec3 c = apply(m, {0, top, 0});
            if (!v.contains(c, std::max(mesh.size.x, mesh.size.z) * grow, o.layer)) continue;
            const Vec3 right = apply(m, {mesh.size.x / 2, top, 0}) - c, up = apply(m, {0, top, mesh.size.z / 2}) - c;
            const auto col = partColours(*r);
            flats.push_back({c + Vec3{0, 0.08f, 0}, right * 1.15f, up * 1.15f, {col[0].r, col[0].g, col[0].b, 0.55f}});
            continue;
        }
        if (mesh.shape == Mesh::Shape::Plate) {
            auto* text = o.get<Text>();
            if (!text || !text->enabled() || text->text.empty() || !v.contains(pos, mesh.size.x * grow, o.layer)) continue;
            const float w = mesh.size.x / 2, h = mesh.size.y / 2;
            const Vec3 corners[4] = {apply(m, {-w, h, 0}), apply(m, {w, h, 0}), apply(m, {w, -h, 0}), apply(m, {-w, -h, 0})};
            p.worldText(text->text, text->color, corners, world.quality.textureLimit());
            continue;
        }
        const Model& whole = modelOf(mesh);
        if (!v.contains(pos, whole.radius * grow + mesh.size.x * grow, o.layer)) continue;
        const Model& shape = mesh.shape == Mesh::Shape::Land ? modelOf(mesh, landDetail(mesh, m, v.eye, level)) : whole;
        const auto colours = partColours(*r);
        p.model(shape, m, colours);
        if (mesh.shape == Mesh::Shape::Flag) p.triangles(cloth(m, mesh, light.time + float(size_t(&o) % 97)), colours[0]);
        if (shadows && mesh.shape == Mesh::Shape::Hull) {
            // A soft darker patch on the water round the hull.
            const Vec3 c = apply(m, {0, mesh.waterLine + 0.15f, 0});
            const Vec3 right = apply(m, {mesh.size.x * 0.75f, mesh.waterLine + 0.15f, 0}) - c;
            const Vec3 along = apply(m, {0, mesh.waterLine + 0.15f, mesh.size.z * 0.6f}) - c;
            flats.push_back({c, right, along, {0.0f, 0.03f, 0.06f, 0.35f * (1 - light.night)}});
        }
    }
}

// Smoke, foam and spray: moved on by the time passed, then soft quads facing the camera, lit
// by the hour. A system gone from the scene takes its particles with it.
void gatherParticles(Painter& p, World& world, const Passes& passes, const View& v, const Lighting& light, int level,
                     std::vector<SoftQuad>& soft) {
    const unsigned budget = particleBudget(level);
    const unsigned frame = p.frameNumber();
    const float lit = 0.25f + 0.75f * (1 - light.night);
    for (ParticleSystem* ps : passes.particles) {
        ParticleCloud& cloud = p.clouds()[ps];
        if (cloud.seenFrame == 0) cloud.seed = uint32_t(size_t(ps) >> 4) | 1u;
        cloud.seenFrame = frame;
        simulate(cloud, *ps, world.time.time, budget);
        const Object& o = ps->object();
        if (!v.sees(o.transform.position(), 30, o.layer)) continue;
        for (const auto& q : cloud.live) {
            const float k = q.age / q.life;
            const float size = ps->startSize + (ps->endSize - ps->startSize) * k;
            Color c = scaled(ps->color, lit);
            c.a = ps->color.a * (1 - k) * std::min(1.0f, k * 8 + 0.2f);
            // A puff the camera is inside or about to pass through fades out over a few of its
            // own sizes, rather than covering the view with one grey sheet; and smoke thins out
            // in the dark instead of showing as a pale veil against the night sky.
            const float clear = ((q.position - v.eye).length() - size) / (4 * size);
            c.a *= std::clamp(clear, 0.0f, 1.0f) * lit;
            if (c.a <= 0.002f) continue;
            soft.push_back({q.position, v.right * size, v.up * size, c});
        }
        p.countParticles(unsigned(cloud.live.size()));
    }
    for (auto it = p.clouds().begin(); it != p.clouds().end();)
        it = it->second.seenFrame != frame ? p.clouds().erase(it) : std::next(it);
}

// Every lamp that is on shows as a glow, bright at night and faint by day.
void gatherGlows(const std::vector<Glow>& glows, const View& v, const Lighting& light,
                 std::vector<SoftQuad>& additive) {
    for (const Glow& g : glows) {
        if (!v.sees(g.at, 2, g.layer)) continue;
        const float size = 0.35f + 0.25f * std::min(g.intensity, 2.0f) + Vec3::distance(g.at, v.eye) * 0.005f;
        Color c = g.color;
        c.a = std::min(1.0f, (0.15f + 0.85f * light.night) * std::min(g.intensity, 1.5f));
        additive.push_back({g.at, v.right * size, v.up * size, c});
        additive.push_back({g.at, v.right * size * 2.5f, v.up * size * 2.5f, {c.r, c.g, c.b, c.a * 0.18f}});
    }
}

}  // namespace

// ---- The world through the screen's camera: sky, sea, models, particles and lamps. ----
void drawWorld(Painter& p, World& world, int width, int height) {
    const Passes passes = gather(world);
    const Camera* cam = screenCamera(passes);
    glDisable(GL_BLEND);
    glClearColor(0.05f, 0.07f, 0.1f, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    p.resetParticles();
    if (!cam) return;

    const Transform& t = cam->object().transform;
    const float aspect = float(width) / float(std::max(height, 1));
    const int level = world.quality.level();
    // Lower quality sees less far: fewer things drawn, the fog closes in.
    const float farPlane = std::max(cam->farClipPlane * (level <= 0 ? 0.6f : 1.0f), cam->nearClipPlane + 1);
    const float nearPlane = std::max(0.01f, cam->nearClipPlane);
    const Mat4 proj = cam->orthographic
                          ? ortho(-cam->orthographicSize * aspect, cam->orthographicSize * aspect, -cam->orthographicSize,
                                  cam->orthographicSize, nearPlane, farPlane)
                          : perspective(std::clamp(cam->fieldOfView, 5.0f, 170.0f), aspect, nearPlane, farPlane);
    const Mat4 vp = mul(proj, view(t.position(), t.rotation()));
    View v{t.position(), t.forward(), t.right(), t.up(), farPlane, &cam->layerCullDistances};
    v.frame(vp);

    Lighting light = daylight(world, passes.clockRuns);
    light.eye = v.eye;
    light.time = float(world.time.time);
    light.fogDensity = 1.6f / farPlane;
    const std::vector<Glow> glows = glowsByDistance(passes, v.eye);
    addLamps(light, glows);
    p.setLighting(light, vp);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    p.sky();

    // The sea first, under everything; then the models; then what is see-through.
    std::vector<SoftQuad> flats, soft, additive;
    drawSeas(p, passes, v, std::clamp(level, 0, 2));
    drawModels(p, world, passes, v, light, level, flats);
    gatherParticles(p, world, passes, v, light, level, soft);
    gatherGlows(glows, v, light, additive);

    p.softQuads(flats, false);
    p.softQuads(soft, false);
    p.softQuads(additive, true);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace platform::gfx
