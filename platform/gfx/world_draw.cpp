#include <algorithm>
#include <cmath>

#include "platform/gfx/painter.h"

namespace platform::gfx {

namespace {

Vertices unitCube() {
    Vertices v;
    auto face = [&](Vec3 o, Vec3 a, Vec3 b) {
        Vec3 p[4] = {o, o + a, o + a + b, o + b};
        for (int i : {0, 1, 2, 0, 2, 3}) v.insert(v.end(), {p[i].x, p[i].y, p[i].z, 0, 0});
    };
    face({-.5f, -.5f, -.5f}, {1, 0, 0}, {0, 1, 0});
    face({-.5f, -.5f, .5f}, {0, 1, 0}, {1, 0, 0});
    face({-.5f, -.5f, -.5f}, {0, 1, 0}, {0, 0, 1});
    face({.5f, -.5f, -.5f}, {0, 0, 1}, {0, 1, 0});
    face({-.5f, .5f, -.5f}, {1, 0, 0}, {0, 0, 1});
    face({-.5f, -.5f, -.5f}, {0, 0, 1}, {1, 0, 0});
    return v;
}

}  // namespace

// ---- The world: the enabled camera's view of sky, sea and every mesh renderer as a box. ----
void drawWorld(Painter& p, World& world, int width, int height) {
    const Camera* cam = nullptr;
    float daylight = 1;
    bool anyLight = false;
    world.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* c = o.get<Camera>(); c && c->enabled() && !cam) cam = c;
        if (auto* l = o.get<Light>(); l && l->enabled())
            daylight = anyLight ? std::max(daylight, l->intensity) : l->intensity, anyLight = true;
    });
    daylight = std::clamp(daylight, 0.08f, 1.0f);
    Color sky{0.53f * daylight, 0.72f * daylight, 0.9f * daylight, 1};
    glDisable(GL_BLEND);
    glClearColor(cam ? sky.r : 0.05f, cam ? sky.g : 0.07f, cam ? sky.b : 0.1f, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam) return;
    const Transform& t = cam->object().transform;
    float aspect = float(width) / float(height);
    float farPlane = 5000;
    Mat4 proj = cam->orthographic ? ortho(-cam->orthographicSize * aspect, cam->orthographicSize * aspect,
                                          -cam->orthographicSize, cam->orthographicSize, 0.3f, farPlane)
                                  : perspective(std::clamp(cam->fieldOfView, 5.0f, 170.0f), aspect, 0.3f, farPlane);
    Mat4 vp = mul(proj, view(t.position(), t.rotation()));
    p.setFog(sky, 0.0015f);
    glEnable(GL_DEPTH_TEST);
    // The sea: a wide animated plane at the waterline, fading into the horizon's fog.
    float wave = 0.05f * std::sin(float(world.time.time) * 0.8f);
    Vec3 c = t.position();
    const float R = farPlane;
    Vertices sea = {c.x - R, 0, c.z - R, 0, 0, c.x + R, 0, c.z - R, 1, 0, c.x + R, 0, c.z + R, 1, 1,
                    c.x - R, 0, c.z - R, 0, 0, c.x + R, 0, c.z + R, 1, 1, c.x - R, 0, c.z + R, 0, 1};
    p.shape(sea, GL_TRIANGLES, vp, {(0.05f + wave) * daylight, 0.3f * daylight, 0.5f * daylight, 1});
    static const Vertices cube = unitCube();
    world.forEachObject([&](Object& o) {
        auto* r = o.get<Renderer>();
        if (!r || !r->enabled() || !o.activeInHierarchy()) return;
        Color col{0.7f, 0.7f, 0.7f, 1};
        const auto& mats = r->ownsMaterials() ? r->materials() : r->sharedMaterials;
        if (!mats.empty() && mats[0]) col = mats[0]->color;
        col = {col.r * daylight, col.g * daylight, col.b * daylight, 1};
        Vec3 s = o.transform.localScale;
        for (Object* p = o.parent(); p; p = p->parent())
            s = {s.x * p->transform.localScale.x, s.y * p->transform.localScale.y, s.z * p->transform.localScale.z};
        p.shape(cube, GL_TRIANGLES, mul(vp, model(o.transform.position(), o.transform.rotation(), s)), col);
    });
    glDisable(GL_DEPTH_TEST);
    p.setFog(sky, 0);
}

}  // namespace platform::gfx
