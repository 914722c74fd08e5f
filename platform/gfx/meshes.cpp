#include "platform/gfx/meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <cstring>
#include <tuple>
#include <unordered_map>

namespace platform::gfx {

namespace {

constexpr float kPi = 3.14159265f;

struct Rgb {
    float r, g, b;
};
constexpr Rgb kWhite{1, 1, 1};

Vec3 unit(Vec3 v) {
    const float l = v.length();
    return l > 1e-9f ? v * (1 / l) : Vec3{0, 1, 0};
}

// A small repeatable random source per model, so one mesh always looks the same.
struct Dice {
    uint32_t s;
    explicit Dice(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    float next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

class Builder {
 public:
    void tri(int role, Vec3 a, Vec3 b, Vec3 c, Rgb col) {
        Vec3 n = Vec3::cross(b - a, c - a);
        float len = n.length();
        n = len > 1e-9f ? n * (1 / len) : Vec3{0, 1, 0};
        for (const Vec3& p : {a, b, c}) put(role, p, n, col);
    }
    void quad(int role, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgb col) { tri(role, a, b, c, col), tri(role, a, c, d, col); }
    // A triangle with a normal per corner (smooth ground and water-worn shapes).
    void smooth(int role, const Vec3 p[3], const Vec3 n[3], const Rgb c[3]) {
        for (int i = 0; i < 3; ++i) put(role, p[i], n[i], c[i]);
    }
    // An upright box: centre, size, turned by yaw degrees about y.
    void box(int role, Vec3 c, Vec3 s, Rgb col, float yaw = 0) { frustum(role, c - Vec3{0, s.y / 2, 0}, s, {s.x, s.z}, s.y, col, yaw); }
    // An upright block narrowing from its base size to a top size (x, z).
    void frustum(int role, Vec3 base, Vec3 bottom, std::array<float, 2> top, float h, Rgb col, float yaw = 0) {
        const float cy = std::cos(yaw * kPi / 180), sy = std::sin(yaw * kPi / 180);
        auto at = [&](float x, float y, float z) { return base + Vec3{x * cy + z * sy, y, -x * sy + z * cy}; };
        const float bx = bottom.x / 2, bz = bottom.z / 2, tx = top[0] / 2, tz = top[1] / 2;
        Vec3 b[4] = {at(-bx, 0, -bz), at(bx, 0, -bz), at(bx, 0, bz), at(-bx, 0, bz)};
        Vec3 t[4] = {at(-tx, h, -tz), at(tx, h, -tz), at(tx, h, tz), at(-tx, h, tz)};
        for (int i = 0; i < 4; ++i) quad(role, b[i], b[(i + 1) % 4], t[(i + 1) % 4], t[i], col);
        quad(role, t[0], t[1], t[2], t[3], col);
        quad(role, b[3], b[2], b[1], b[0], col);
    }
    // An upright cylinder (or cone when the top radius is 0).
    void cylinder(int role, Vec3 base, float r0, float r1, float h, Rgb col, int seg = 10) {
        for (int i = 0; i < seg; ++i) {
            const float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
            Vec3 p0{std::cos(a0), 0, std::sin(a0)}, p1{std::cos(a1), 0, std::sin(a1)};
            Vec3 b0 = base + p0 * r0, b1 = base + p1 * r0, t0 = base + p0 * r1 + Vec3{0, h, 0}, t1 = base + p1 * r1 + Vec3{0, h, 0};
            Vec3 n[3] = {p0, p1, p1};
            Rgb cs[3] = {col, col, col};
            Vec3 q1[3] = {b0, b1, t1};
            smooth(role, q1, n, cs);
            Vec3 q2[3] = {b0, t1, t0}, n2[3] = {p0, p1, p0};
            smooth(role, q2, n2, cs);
            tri(role, base + Vec3{0, h, 0}, t1, t0, col);
            tri(role, base, b0, b1, col);
        }
    }
    // A horizontal cylinder along z (pipes, hulls of small things).
    void pipe(int role, Vec3 from, float len, float r, Rgb col, int seg = 6) {
        for (int i = 0; i < seg; ++i) {
            const float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
            Vec3 p0{std::cos(a0), std::sin(a0), 0}, p1{std::cos(a1), std::sin(a1), 0};
            Vec3 b0 = from + p0 * r, b1 = from + p1 * r, t0 = b0 + Vec3{0, 0, len}, t1 = b1 + Vec3{0, 0, len};
            Rgb cs[3] = {col, col, col};
            Vec3 q1[3] = {b0, b1, t1}, n1[3] = {p0, p1, p1};
            smooth(role, q1, n1, cs);
            Vec3 q2[3] = {b0, t1, t0}, n2[3] = {p0, p1, p0};
            smooth(role, q2, n2, cs);
        }
    }
    void sphere(int role, Vec3 c, Vec3 r, Rgb col, int seg = 12) {
        const int rings = seg / 2;
        auto at = [&](int i, int j) {
            const float th = kPi * i / rings, ph = 2 * kPi * j / seg;
            return Vec3{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
        };
        Rgb cs[3] = {col, col, col};
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < seg; ++j) {
                Vec3 n[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                auto p = [&](int k) { return c + Vec3{n[k].x * r.x, n[k].y * r.y, n[k].z * r.z}; };
                Vec3 t1[3] = {p(0), p(1), p(2)}, m1[3] = {n[0], n[1], n[2]};
                smooth(role, t1, m1, cs);
                Vec3 t2[3] = {p(0), p(2), p(3)}, m2[3] = {n[0], n[2], n[3]};
                smooth(role, t2, m2, cs);
            }
    }

    // The parts by role, every distinct vertex kept once and the triangles as indices into them,
    // in the order they were built (the same triangles as drawn one by one).
    Model finish() {
        Model m;
        float r2 = 0;
        using Key = std::array<uint32_t, kModelStride>;
        struct KeyHash {
            size_t operator()(const Key& k) const {
                size_t h = 1469598103934665603ull;
                for (uint32_t x : k) h = (h ^ x) * 1099511628211ull;
                return h;
            }
        };
        std::unordered_map<Key, uint32_t, KeyHash> seen;
        for (int role = 0; role < 6; ++role) {
            const auto& v = byRole_[size_t(role)];
            if (v.empty()) continue;
            m.parts.push_back({role, int(m.indices.size()), int(v.size() / kModelStride)});
            seen.clear();
            for (size_t i = 0; i < v.size(); i += kModelStride) {
                Key k;
                std::memcpy(k.data(), &v[i], sizeof(k));
                auto [it, fresh] = seen.try_emplace(k, uint32_t(m.vertices.size() / kModelStride));
                if (fresh) m.vertices.insert(m.vertices.end(), v.begin() + long(i), v.begin() + long(i + kModelStride));
                m.indices.push_back(it->second);
            }
        }
        for (size_t i = 0; i < m.vertices.size(); i += kModelStride)
            r2 = std::max(r2, m.vertices[i] * m.vertices[i] + m.vertices[i + 1] * m.vertices[i + 1] +
                                  m.vertices[i + 2] * m.vertices[i + 2]);
        m.radius = std::sqrt(r2);
        return m;
    }

 private:
    void put(int role, Vec3 p, Vec3 n, Rgb c) {
        byRole_[size_t(role)].insert(byRole_[size_t(role)].end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b});
    }
    std::array<std::vector<float>, 6> byRole_;
};

// ---- Boats ----

// A hull from stern (z -L/2) to bow (z +L/2): straight sides aft, a fine bow, a flat transom, a
// bottom narrower than the deck. The deck is drawn with the deck material; the sides with the paint.
struct HullLines {
    float L, B, keel, deck, sheer;
    float halfBeam(float t) const {  // t: 0 stern .. 1 bow
        float w = t < 0.55f ? 1.0f : std::sqrt(std::max(0.0f, 1 - std::pow((t - 0.55f) / 0.45f, 2.0f)));
        if (t < 0.06f) w *= 0.9f + t / 0.6f;
        return std::max(0.03f, w) * B / 2;
    }
    float deckAt(float t) const { return deck + sheer * t * t; }
    float keelAt(float t) const { return keel + (t > 0.8f ? (t - 0.8f) / 0.2f * (deck - keel) * 0.45f : 0.0f); }
};

void hullBody(Builder& b, const HullLines& h, Rgb boot) {
    constexpr int N = 16;
    auto z = [&](int i) { return -h.L / 2 + h.L * float(i) / N; };
    for (int i = 0; i < N; ++i) {
        const float t0 = float(i) / N, t1 = float(i + 1) / N;
        for (float side : {-1.0f, 1.0f}) {
            Vec3 top0{side * h.halfBeam(t0), h.deckAt(t0), z(i)}, top1{side * h.halfBeam(t1), h.deckAt(t1), z(i + 1)};
            Vec3 bot0{side * h.halfBeam(t0) * 0.6f, h.keelAt(t0), z(i)}, bot1{side * h.halfBeam(t1) * 0.6f, h.keelAt(t1), z(i + 1)};
            // A dark boot-top band where the hull meets the sea, the paint above it.
            const float mid0 = h.keel + (h.deck - h.keel) * 0.42f, mid1 = mid0;
            auto lerp = [](Vec3 a, Vec3 c, float y) {
                const float k = std::clamp((y - a.y) / (c.y - a.y), 0.0f, 1.0f);
                return a + (c - a) * k;
            };
            Vec3 m0 = lerp(bot0, top0, mid0), m1 = lerp(bot1, top1, mid1);
            b.quad(Model::Body, m0, m1, top1, top0, kWhite);
            b.quad(Model::Own, bot0, bot1, m1, m0, boot);
            // The gunwale: a thin rail of the trim colour along the deck edge.
            b.quad(Model::Super, top0, top1, top1 + Vec3{0, 0.35f, 0}, top0 + Vec3{0, 0.35f, 0}, kWhite);
        }
        Vec3 l0{-h.halfBeam(t0), h.deckAt(t0), z(i)}, r0{h.halfBeam(t0), h.deckAt(t0), z(i)};
        Vec3 l1{-h.halfBeam(t1), h.deckAt(t1), z(i + 1)}, r1{h.halfBeam(t1), h.deckAt(t1), z(i + 1)};
        b.quad(Model::Deck, l0, r0, r1, l1, (i % 2) ? Rgb{0.92f, 0.92f, 0.92f} : kWhite);
        Vec3 bl0{-h.halfBeam(t0) * 0.6f, h.keelAt(t0), z(i)}, br0{h.halfBeam(t0) * 0.6f, h.keelAt(t0), z(i)};
        Vec3 bl1{-h.halfBeam(t1) * 0.6f, h.keelAt(t1), z(i + 1)}, br1{h.halfBeam(t1) * 0.6f, h.keelAt(t1), z(i + 1)};
        b.quad(Model::Own, bl0, bl1, br1, br0, boot);
    }
    // The transom.
    const float w = h.halfBeam(0);
    b.quad(Model::Body, {-w * 0.6f, h.keelAt(0), -h.L / 2}, {w * 0.6f, h.keelAt(0), -h.L / 2}, {w, h.deck, -h.L / 2},
           {-w, h.deck, -h.L / 2}, kWhite);
}

// A bridge block: its floors in the superstructure colour with a band of windows each.
void bridge(Builder& b, Vec3 base, float w, float d, int floors, float floorH) {
    for (int f = 0; f < floors; ++f) {
        const float y = base.y + f * floorH;
        const float k = 1.0f - 0.06f * f;
        b.box(Model::Super, {base.x, y + floorH / 2, base.z}, {w * k, floorH, d * k}, kWhite);
        b.box(Model::Glass, {base.x, y + floorH * 0.62f, base.z}, {w * k + 0.08f, floorH * 0.3f, d * k + 0.08f}, kWhite);
    }
    const float top = base.y + floors * floorH;
    // The wheelhouse's wings and a mast with the lamps.
    b.box(Model::Super, {base.x, top - floorH * 0.3f, base.z + d * 0.2f}, {w * 1.25f, 0.25f, d * 0.4f}, kWhite);
    b.cylinder(Model::Own, {base.x, top, base.z}, 0.12f, 0.08f, floorH * 1.6f, {0.85f, 0.85f, 0.85f}, 6);
    b.sphere(Model::Lamp, {base.x, top + floorH * 1.6f, base.z}, {0.25f, 0.25f, 0.25f}, {1, 0.95f, 0.8f}, 6);
}

void cargoShip(Builder& b, const HullLines& h, Dice& dice) {
    const float D = h.deck;
    // Containers in rows across the beam, in tiers, from behind the bow to the bridge.
    const float cw = std::min(2.45f, h.B * 0.8f / 2), ch = 2.4f, cl = std::min(6.1f, h.L * 0.12f);
    const int across = std::max(1, int((h.B * 0.85f) / cw));
    const int tiers = std::clamp(int(h.L / 14), 1, 4);
    const Rgb palette[] = {{0.75f, 0.18f, 0.12f}, {0.12f, 0.35f, 0.65f}, {0.85f, 0.6f, 0.12f},
                           {0.2f, 0.55f, 0.3f},   {0.55f, 0.55f, 0.58f}, {0.9f, 0.9f, 0.88f},
                           {0.45f, 0.2f, 0.5f},   {0.8f, 0.4f, 0.15f}};
    for (float z = -h.L * 0.22f; z + cl < h.L * 0.36f; z += cl + 0.35f) {
        const float t = (z + cl / 2) / h.L + 0.5f;
        const int rows = std::min(across, std::max(1, int(2 * h.halfBeam(t + 0.08f) * 0.9f / cw)));
        for (int r = 0; r < rows; ++r) {
            const float x = (r - (rows - 1) / 2.0f) * cw;
            const int high = std::max(1, tiers - int(dice.next() * 1.6f));
            for (int k = 0; k < high; ++k) {
                const Rgb c = palette[int(dice.next() * 8) % 8];
                b.box(Model::Own, {x, h.deckAt(t) + ch * (k + 0.5f), z + cl / 2}, {cw * 0.94f, ch * 0.96f, cl}, c);
                // Ribs on the long sides, a shade darker.
                b.box(Model::Own, {x, h.deckAt(t) + ch * (k + 0.5f), z + cl / 2}, {cw * 0.98f, ch * 0.8f, cl * 0.9f},
                      {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f});
            }
        }
    }
    // The bridge aft, its funnel behind it.
    const float bz = -h.L / 2 + h.L * 0.13f;
    bridge(b, {0, D, bz}, h.B * 0.8f, h.L * 0.1f, std::clamp(int(h.L / 11), 2, 5), 2.5f);
    b.frustum(Model::Own, {0, D, bz - h.L * 0.08f}, {h.B * 0.22f, 0, h.B * 0.28f}, {h.B * 0.18f, h.B * 0.24f},
              std::clamp(h.L * 0.2f, 3.0f, 10.0f), {0.15f, 0.15f, 0.17f});
    // Foremast.
    b.cylinder(Model::Own, {0, h.deckAt(0.9f), h.L * 0.4f}, 0.15f, 0.1f, 5, {0.9f, 0.75f, 0.2f}, 6);
}

void tanker(Builder& b, const HullLines& h) {
    // Pipes along the deck, a catwalk over them, the manifold amidships, domes of the tanks.
    const float zFrom = -h.L * 0.3f, len = h.L * 0.72f;
    for (float x : {-0.22f, -0.08f, 0.08f, 0.22f})
        b.pipe(Model::Own, {x * h.B, h.deck + 0.35f, zFrom}, len, std::max(0.12f, h.B * 0.025f), {0.3f, 0.45f, 0.35f});
    b.box(Model::Own, {0, h.deck + 1.4f, zFrom + len / 2}, {0.9f, 0.15f, len}, {0.75f, 0.75f, 0.7f});
    for (float z = zFrom; z < zFrom + len; z += 6)
        b.box(Model::Own, {0, h.deck + 0.7f, z}, {0.15f, 1.4f, 0.15f}, {0.6f, 0.6f, 0.6f});
    b.box(Model::Own, {0, h.deck + 0.9f, 0}, {h.B * 0.7f, 1.2f, 2.0f}, {0.55f, 0.2f, 0.15f});
    for (float z = zFrom + 4; z < zFrom + len - 2; z += std::max(5.0f, h.L / 8))
        for (float x : {-0.3f, 0.3f}) b.cylinder(Model::Own, {x * h.B, h.deck, z}, h.B * 0.08f, h.B * 0.05f, 0.6f, {0.85f, 0.85f, 0.8f}, 8);
    const float bz = -h.L / 2 + h.L * 0.11f;
    bridge(b, {0, h.deck, bz}, h.B * 0.85f, h.L * 0.09f, std::clamp(int(h.L / 10), 2, 5), 2.4f);
    b.frustum(Model::Own, {0, h.deck, bz - h.L * 0.07f}, {h.B * 0.2f, 0, h.B * 0.25f}, {h.B * 0.16f, h.B * 0.2f},
              std::clamp(h.L * 0.18f, 3.0f, 9.0f), {0.2f, 0.2f, 0.22f});
}

void cruiseShip(Builder& b, const HullLines& h) {
    // Tall white decks stepping back from the bow, each with its band of windows, a funnel aft
    // of the middle and a sun deck on top.
    const int decks = std::clamp(int(h.L / 9), 2, 6);
    const float fh = 2.5f;
    for (int k = 0; k < decks; ++k) {
        const float front = h.L * (0.3f - 0.035f * k), back = -h.L * (0.42f - 0.02f * k);
        const float w = h.B * (0.9f - 0.03f * k);
        const float y = h.deck + k * fh;
        b.frustum(Model::Super, {0, y, (front + back) / 2}, {w, 0, front - back}, {w, front - back - 0.6f}, fh, kWhite);
        b.box(Model::Glass, {0, y + fh * 0.55f, (front + back) / 2}, {w + 0.06f, fh * 0.32f, (front - back) * 0.92f}, kWhite);
    }
    const float top = h.deck + decks * fh;
    b.box(Model::Glass, {0, top - fh * 0.45f, h.L * (0.3f - 0.035f * (decks - 1))}, {h.B * 0.7f, fh * 0.5f, 0.3f}, kWhite);
    b.frustum(Model::Body, {0, top, -h.L * 0.18f}, {h.B * 0.3f, 0, h.L * 0.12f}, {h.B * 0.22f, h.L * 0.1f},
              std::clamp(h.L * 0.12f, 2.5f, 6.0f), kWhite);
    b.box(Model::Own, {0, top + std::clamp(h.L * 0.12f, 2.5f, 6.0f), -h.L * 0.18f}, {h.B * 0.23f, 0.5f, h.L * 0.1f},
          {0.12f, 0.12f, 0.14f});
    // Lifeboats along both sides.
    for (float side : {-1.0f, 1.0f})
        for (float z = -h.L * 0.3f; z < h.L * 0.15f; z += std::max(4.0f, h.L / 9))
            b.sphere(Model::Own, {side * h.B * 0.47f, h.deck + fh * 1.3f, z}, {0.6f, 0.5f, 1.4f}, {0.95f, 0.55f, 0.1f}, 8);
    b.cylinder(Model::Own, {0, top, h.L * 0.05f}, 0.12f, 0.08f, 4, {0.9f, 0.9f, 0.9f}, 6);
    b.sphere(Model::Lamp, {0, top + 4, h.L * 0.05f}, {0.3f, 0.3f, 0.3f}, {1, 0.95f, 0.8f}, 6);
}

Model hull(const Mesh& m) {
    Builder b;
    HullLines h;
    h.L = std::max(4.0f, m.size.z);
    h.B = std::max(2.0f, m.size.x);
    const HullPlaces places = hullPlaces(m);
    h.keel = places.keel;
    h.deck = places.deck;
    h.sheer = (h.deck - m.waterLine) * 0.35f;
    hullBody(b, h, m.hull == Mesh::Hull::Cruise ? Rgb{0.1f, 0.12f, 0.3f} : Rgb{0.45f, 0.1f, 0.08f});
    Dice dice(uint32_t(m.variant) * 31u + uint32_t(h.L));
    switch (m.hull) {
        case Mesh::Hull::Cargo: cargoShip(b, h, dice); break;
        case Mesh::Hull::Tanker: tanker(b, h); break;
        case Mesh::Hull::Cruise: cruiseShip(b, h); break;
    }
    return b.finish();
}

// ---- Land and sea things ----

// Ground over the footprint: at the water line along the edges (the coast the boats meet), rising
// inland in rounded hills to the top of the mesh; sand by the sea, grass above, rock on the heights.
// Coarser details (for far away) take every second, or fourth, line of the ground's grid inland
// but keep every line of the rise from the coast, so the land's outline against the sea and the
// sky stays the same.
Model land(const Mesh& m, int detail) {
    Builder b;
    const float W = m.size.x, D = m.size.z, top = m.size.y / 2, bottom = -m.size.y / 2, sea = m.waterLine;
    const int fx = std::clamp(int(W / 40), 6, 40), fz = std::clamp(int(D / 40), 6, 120);
    auto lines = [&](int full, float extent) {
        std::vector<float> at;
        const int step = 1 << detail;
        const int rim = int(std::ceil(45.0f / (extent / float(full)))) + 1;  // the lines on the coast's rise
        for (int i = 0; i <= full; ++i)
            if (i <= rim || i >= full - rim || i % step == 0) at.push_back(-extent / 2 + extent * float(i) / float(full));
        return at;
    };
    const std::vector<float> xs = lines(fx, W), zs = lines(fz, D);
    const int nx = int(xs.size()) - 1, nz = int(zs.size()) - 1;
    Dice dice(uint32_t(m.variant) + 7u);
    float ph[4];
    for (float& p : ph) p = dice.range(0, 6.28f);
    auto height = [&](float x, float z) {
        const float edge = std::min(W / 2 - std::fabs(x), D / 2 - std::fabs(z));
        const float rise = std::clamp(edge / 45.0f, 0.0f, 1.0f);
        const float hills = 0.55f + 0.25f * std::sin(x * 0.011f + ph[0]) * std::sin(z * 0.013f + ph[1]) +
                            0.2f * std::sin(x * 0.031f + ph[2] + z * 0.017f) * std::cos(z * 0.027f + ph[3]);
        return sea + 0.4f + rise * rise * (3 - 2 * rise) * (top - sea + 18.0f * hills);
    };
    auto colour = [&](float y, float slope) {
        const float above = y - sea;
        if (above < 2.2f) return Rgb{0.82f, 0.76f, 0.56f};
        if (slope < 0.72f || above > top - sea + 10) return Rgb{0.5f, 0.48f, 0.44f};
        return Rgb{0.9f, 1.0f, 0.85f};  // grass: tinted by the land's material
    };
    auto P = [&](int i, int j) {
        const float x = xs[size_t(i)], z = zs[size_t(j)];
        return Vec3{x, height(x, z), z};
    };
    // Normals from the full grid's spacing, whatever the detail, so the light falls the same.
    auto N = [&](int i, int j) {
        const float ex = W / fx, ez = D / fz;
        Vec3 p = P(i, j);
        const float hx = height(p.x + ex * 0.5f, p.z) - height(p.x - ex * 0.5f, p.z);
        const float hz = height(p.x, p.z + ez * 0.5f) - height(p.x, p.z - ez * 0.5f);
        return unit(Vec3{-hx / ex, 1, -hz / ez});
    };
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            Vec3 p[4] = {P(i, j), P(i + 1, j), P(i + 1, j + 1), P(i, j + 1)};
            Vec3 n[4] = {N(i, j), N(i + 1, j), N(i + 1, j + 1), N(i, j + 1)};
            const float avgY = (p[0].y + p[1].y + p[2].y + p[3].y) / 4;
            const float slope = (n[0].y + n[1].y + n[2].y + n[3].y) / 4;
            const Rgb c = colour(avgY, slope);
            const int role = c.r > 0.85f && c.g > 0.95f ? Model::Body : Model::Own;
            Rgb cs[3] = {c, c, c};
            Vec3 t1[3] = {p[0], p[1], p[2]}, m1[3] = {n[0], n[1], n[2]};
            Vec3 t2[3] = {p[0], p[2], p[3]}, m2[3] = {n[0], n[2], n[3]};
            b.smooth(role, t1, m1, cs);
            b.smooth(role, t2, m2, cs);
        }
    // The skirt down to the sea bed along each edge.
    const Rgb rock{0.62f, 0.58f, 0.5f};
    for (int i = 0; i < nx; ++i)
        for (int j : {0, nz}) {
            Vec3 a = P(i, j), c = P(i + 1, j);
            b.quad(Model::Own, {a.x, bottom, a.z}, {c.x, bottom, c.z}, c, a, rock);
        }
    for (int j = 0; j < nz; ++j)
        for (int i : {0, nx}) {
            Vec3 a = P(i, j), c = P(i, j + 1);
            b.quad(Model::Own, {a.x, bottom, a.z}, {c.x, bottom, c.z}, c, a, rock);
        }
    // A few trees on the gentler slopes.
    const int trees = std::clamp(int(W * D / 4000), 4, 400);
    for (int k = 0; k < trees; ++k) {
        const float x = dice.range(-W / 2 + 30, W / 2 - 30), z = dice.range(-D / 2 + 30, D / 2 - 30);
        const float y = height(x, z);
        if (y - sea < 4) continue;
        const float s = dice.range(3, 6);
        // Far off a tree is a few pixels: its crown of fewer sides, its trunk left out.
        if (detail == 0) b.cylinder(Model::Own, {x, y - 0.5f, z}, 0.35f, 0.25f, s * 0.5f, {0.4f, 0.28f, 0.18f}, 5);
        b.cylinder(Model::Own, {x, y + s * 0.35f, z}, s * 0.45f, 0, s * 1.2f, {0.16f, 0.36f, 0.18f}, detail == 0 ? 6 : 4);
    }
    return b.finish();
}

Model building(const Mesh& m) {
    Builder b;
    Dice dice(uint32_t(m.variant) * 97u + 3u);
    const Vec3 s = m.size;
    const int look = m.variant % 4;
    const Rgb walls[] = {{0.85f, 0.8f, 0.7f}, {0.75f, 0.55f, 0.42f}, {0.7f, 0.72f, 0.75f}, {0.92f, 0.9f, 0.85f}};
    const Rgb roofs[] = {{0.55f, 0.25f, 0.18f}, {0.35f, 0.36f, 0.4f}, {0.3f, 0.45f, 0.55f}, {0.5f, 0.3f, 0.2f}};
    const Rgb wall = walls[look], roof = roofs[(m.variant / 4) % 4];
    if (look == 2) {
        // A warehouse: a long hall with a low pitched roof and big doors.
        b.box(Model::Own, {0, s.y * 0.4f, 0}, {s.x, s.y * 0.8f, s.z}, wall);
        b.frustum(Model::Own, {0, s.y * 0.8f, 0}, {s.x, 0, s.z}, {s.x * 0.1f, s.z}, s.y * 0.2f, roof);
        for (float x = -s.x * 0.3f; x <= s.x * 0.31f; x += s.x * 0.3f)
            b.box(Model::Own, {x, s.y * 0.25f, s.z / 2}, {s.x * 0.18f, s.y * 0.5f, 0.2f}, {0.35f, 0.35f, 0.38f});
    } else if (look == 3) {
        // A tower block with rows of windows.
        b.box(Model::Own, {0, s.y / 2, 0}, {s.x, s.y, s.z}, wall);
        for (float y = 2; y < s.y - 1; y += 3)
            b.box(Model::Lamp, {0, y, 0}, {s.x + 0.1f, 1.1f, s.z + 0.1f}, {0.35f, 0.45f, 0.55f});
        b.box(Model::Own, {0, s.y + 0.3f, 0}, {s.x * 1.02f, 0.6f, s.z * 1.02f}, roof);
    } else {
        // Houses with pitched roofs and windows.
        const float h = s.y * 0.65f;
        b.box(Model::Own, {0, h / 2, 0}, {s.x, h, s.z}, wall);
        for (float y = 1.6f; y < h - 0.8f; y += 3)
            for (float x = -s.x / 2 + 1.5f; x < s.x / 2 - 0.8f; x += 2.6f) {
                b.box(Model::Lamp, {x, y, s.z / 2}, {1.1f, 1.3f, 0.12f}, {0.3f, 0.38f, 0.48f});
                b.box(Model::Lamp, {x, y, -s.z / 2}, {1.1f, 1.3f, 0.12f}, {0.3f, 0.38f, 0.48f});
            }
        b.frustum(Model::Own, {0, h, 0}, {s.x + 0.6f, 0, s.z + 0.6f}, {s.x + 0.6f, 0.2f}, s.y - h, roof);
        if (dice.next() < 0.5f) b.box(Model::Own, {s.x * 0.25f, s.y * 0.95f, 0}, {0.8f, 1.6f, 0.8f}, {0.5f, 0.35f, 0.3f});
    }
    return b.finish();
}

Model quay(const Mesh& m) {
    Builder b;
    const Vec3 s = m.size;
    b.box(Model::Own, {0, 0, 0}, s, {0.68f, 0.67f, 0.64f});
    b.box(Model::Own, {0, s.y / 2 + 0.02f, 0}, {s.x * 0.96f, 0.05f, s.z * 0.98f}, {0.56f, 0.55f, 0.52f});
    // Bollards along the edge, old tyres as fenders.
    for (float z = -s.z / 2 + 2; z < s.z / 2 - 1; z += 6) {
        b.cylinder(Model::Own, {s.x / 2 - 0.5f, s.y / 2, z}, 0.25f, 0.3f, 0.7f, {0.15f, 0.15f, 0.16f}, 8);
        b.cylinder(Model::Own, {-s.x / 2 + 0.5f, s.y / 2, z}, 0.25f, 0.3f, 0.7f, {0.15f, 0.15f, 0.16f}, 8);
    }
    // A lamp post at the end.
    b.cylinder(Model::Own, {0, s.y / 2, s.z / 2 - 1}, 0.12f, 0.1f, 5, {0.25f, 0.25f, 0.27f}, 6);
    b.sphere(Model::Lamp, {0, s.y / 2 + 5.1f, s.z / 2 - 1}, {0.35f, 0.3f, 0.35f}, {1, 0.9f, 0.6f}, 6);
    return b.finish();
}

Model buoy(const Mesh& m) {
    Builder b;
    const float s = std::max(m.size.x, 0.5f);
    b.cylinder(Model::Body, {0, -s * 0.6f, 0}, s * 0.5f, s * 0.55f, s * 0.9f, kWhite, 10);
    b.cylinder(Model::Own, {0, s * 0.3f, 0}, s * 0.5f, s * 0.15f, s * 0.8f, {0.95f, 0.95f, 0.9f}, 10);
    b.cylinder(Model::Own, {0, s * 1.1f, 0}, s * 0.06f, s * 0.06f, s * 0.5f, {0.2f, 0.2f, 0.2f}, 5);
    b.sphere(Model::Lamp, {0, s * 1.65f, 0}, {s * 0.15f, s * 0.15f, s * 0.15f}, {1, 0.85f, 0.3f}, 6);
    return b.finish();
}

Model dolphin(const Mesh& m) {
    Builder b;
    const float L = std::max(m.size.z, 1.0f);
    const Rgb grey{0.45f, 0.5f, 0.56f}, belly{0.8f, 0.82f, 0.85f};
    b.sphere(Model::Own, {0, 0, 0}, {L * 0.16f, L * 0.15f, L * 0.5f}, grey, 12);
    b.sphere(Model::Own, {0, -L * 0.04f, L * 0.05f}, {L * 0.13f, L * 0.1f, L * 0.4f}, belly, 10);
    b.sphere(Model::Own, {0, -L * 0.02f, L * 0.52f}, {L * 0.04f, L * 0.04f, L * 0.1f}, grey, 6);  // the beak
    b.frustum(Model::Own, {0, L * 0.1f, -L * 0.02f}, {0.05f, 0, L * 0.22f}, {0.03f, 0.05f}, L * 0.18f, grey);  // the fin
    b.box(Model::Own, {0, 0, -L * 0.52f}, {L * 0.36f, 0.06f, L * 0.1f}, grey);  // the flukes
    return b.finish();
}

Model flag(const Mesh& m) {
    // The pole; the cloth itself is drawn by the world drawing, waving (see drawWorld).
    Builder b;
    b.cylinder(Model::Own, {0, -m.size.y * 1.2f, -0.1f}, 0.05f, 0.04f, m.size.y * 1.2f + m.size.y / 2, {0.85f, 0.85f, 0.85f}, 5);
    return b.finish();
}

Model crane(const Mesh& m) {
    Builder b;
    const float h = std::max(m.size.y, 10.0f);
    const Rgb steel{0.85f, 0.55f, 0.12f};
    for (float x : {-2.5f, 2.5f})
        for (float z : {-2.5f, 2.5f}) b.box(Model::Own, {x, h * 0.35f, z}, {0.6f, h * 0.7f, 0.6f}, steel);
    b.box(Model::Own, {0, h * 0.72f, 0}, {6, 1.2f, 6}, steel);
    b.box(Model::Own, {0, h * 0.8f, 2}, {3, 3, 3}, {0.9f, 0.9f, 0.88f});
    b.box(Model::Own, {0, h * 0.9f, h * 0.25f}, {1.2f, 1.2f, h * 0.9f}, steel);
    b.box(Model::Own, {0, h, -2}, {0.5f, h * 0.25f, 0.5f}, steel);
    return b.finish();
}

Model turbine(const Mesh& m) {
    Builder b;
    const float h = std::max(m.size.y, 10.0f);
    b.cylinder(Model::Own, {0, -h, 0}, 1.6f, 0.9f, h, {0.92f, 0.92f, 0.92f}, 10);
    b.box(Model::Own, {0, 0.6f, -0.8f}, {1.8f, 1.8f, 4}, {0.9f, 0.9f, 0.9f});
    for (int k = 0; k < 3; ++k) {
        const float a = 2 * kPi * k / 3;
        Vec3 dir{std::cos(a), std::sin(a), 0};
        Vec3 side{-dir.y, dir.x, 0};
        Vec3 root = Vec3{0, 0.6f, 1.3f}, tip = root + dir * (h * 0.45f);
        b.quad(Model::Own, root - side * 0.9f, tip - side * 0.3f, tip + side * 0.2f, root + side * 0.5f, {0.95f, 0.95f, 0.95f});
    }
    return b.finish();
}

Model rig(const Mesh& m) {
    Builder b;
    const Vec3 s = m.size;
    const Rgb steel{0.5f, 0.5f, 0.52f}, yellow{0.9f, 0.75f, 0.15f};
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            b.cylinder(Model::Own, {x * s.x * 0.35f, m.waterLine - 4, z * s.z * 0.35f}, 1.5f, 1.2f, s.y * 0.4f + 4, yellow, 8);
    b.box(Model::Own, {0, m.waterLine + s.y * 0.45f, 0}, {s.x, s.y * 0.1f, s.z}, steel);
    b.box(Model::Own, {-s.x * 0.2f, m.waterLine + s.y * 0.6f, -s.z * 0.2f}, {s.x * 0.4f, s.y * 0.2f, s.z * 0.4f}, {0.85f, 0.85f, 0.82f});
    b.frustum(Model::Own, {s.x * 0.2f, m.waterLine + s.y * 0.5f, s.z * 0.2f}, {6, 0, 6}, {1, 1}, s.y * 0.5f, {0.75f, 0.2f, 0.15f});
    b.sphere(Model::Lamp, {s.x * 0.2f, m.waterLine + s.y + 0.5f, s.z * 0.2f}, {0.8f, 0.8f, 0.8f}, {1, 0.4f, 0.3f}, 6);
    return b.finish();
}

Model crate(const Mesh& m) {
    Builder b;
    const float s = std::max(m.size.x, 0.3f);
    if (m.variant % 2)
        b.cylinder(Model::Own, {0, -s / 2, 0}, s * 0.4f, s * 0.4f, s, {0.6f, 0.25f, 0.12f}, 10);
    else
        b.box(Model::Own, {0, 0, 0}, {s, s * 0.8f, s}, {0.6f, 0.45f, 0.28f});
    return b.finish();
}

Model build(const Mesh& m, int detail) {
    Builder b;
    switch (m.shape) {
        case Mesh::Shape::Hull: return hull(m);
        case Mesh::Shape::Land: return land(m, detail);
        case Mesh::Shape::Building: return building(m);
        case Mesh::Shape::Quay: return quay(m);
        case Mesh::Shape::Buoy: return buoy(m);
        case Mesh::Shape::Dolphin: return dolphin(m);
        case Mesh::Shape::Flag: return flag(m);
        case Mesh::Shape::Crane: return crane(m);
        case Mesh::Shape::Turbine: return turbine(m);
        case Mesh::Shape::Rig: return rig(m);
        case Mesh::Shape::Crate: return crate(m);
        case Mesh::Shape::Ball: b.sphere(Model::Body, {0, 0, 0}, m.size * 0.5f, kWhite, 16); break;
        case Mesh::Shape::Sea:       // drawn as the waves by the world drawing
        case Mesh::Shape::Shallows:  // drawn as light water by the world drawing
        case Mesh::Shape::Plate: break;
        case Mesh::Shape::Box: b.box(Model::Body, {0, 0, 0}, m.size, kWhite); break;
    }
    return b.finish();
}

}  // namespace

namespace {
using ModelKey = std::tuple<int, int, float, float, float, float, int, int>;
struct Kept {
    Mesh mesh;
    int detail = 0;
    std::unique_ptr<Model> model;
};
std::mutex modelsLock;
std::map<ModelKey, Kept> keptModels;
std::map<const Model*, const Kept*> keptByModel;
}  // namespace

const Model& modelOf(const Mesh& mesh, int detail) {
    detail = mesh.shape == Mesh::Shape::Land ? std::clamp(detail, 0, kCoarsestDetail) : 0;
    const auto key = ModelKey{int(mesh.shape), int(mesh.hull), mesh.size.x, mesh.size.y, mesh.size.z, mesh.waterLine, mesh.variant, detail};
    std::lock_guard<std::mutex> g(modelsLock);
    Kept& slot = keptModels[key];
    if (!slot.model) {
        slot = {mesh, detail, std::make_unique<Model>(build(mesh, detail))};
        keptByModel[slot.model.get()] = &slot;
        // Most models are asked only for their bounds and culled (the fleet's other boats, what
        // lies beyond the view): only the parts and bounds are kept, the geometry is built again
        // for an upload.
        slot.model->vertices = std::vector<float>();  // a move: the storage goes too
        slot.model->indices = std::vector<uint32_t>();
    }
    return *slot.model;
}

Geometry geometryOf(const Model& model) {
    std::lock_guard<std::mutex> g(modelsLock);
    auto it = keptByModel.find(&model);
    if (it == keptByModel.end()) return {model.vertices, model.indices};  // not one of ours: a copy
    Model again = build(it->second->mesh, it->second->detail);
    return {std::move(again.vertices), std::move(again.indices)};
}

}  // namespace platform::gfx
