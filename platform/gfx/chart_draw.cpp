// A chart of the world from above, in an interface element's box: the sea, the ground and shallows
// the world is built from, and the marks the game puts on it.
#include <algorithm>
#include <cmath>

#include "platform/gfx/painter.h"

namespace platform::gfx {

namespace {

constexpr Color kSea{0.09f, 0.29f, 0.47f, 1};
constexpr Color kGrid{1, 1, 1, 0.06f};
constexpr Color kShoal{0.36f, 0.66f, 0.70f, 1};
constexpr Color kSand{0.86f, 0.79f, 0.56f, 1};
constexpr Color kGround{0.33f, 0.55f, 0.28f, 1};
constexpr Color kOutline{0.03f, 0.08f, 0.14f, 0.9f};
constexpr Color kPort{1, 1, 1, 1};
constexpr Color kBoat{1.0f, 0.76f, 0.12f, 1};
constexpr Color kGoal{0.92f, 0.18f, 0.14f, 1};
constexpr Color kBusiness{0.96f, 0.80f, 0.16f, 1};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kInkShadow{0, 0, 0, 0.8f};

struct Frame {
    const Chart& chart;
    const Box& box;
    void at(const Vec3& p, float& x, float& y) const {
        chart.toBox(p, box.w, box.h, x, y);
        x += box.x, y += box.y;
    }
};

// A footprint of a ground or shallows renderer, its corners on the chart, grown by `grow` pixels,
// added to `out` as two triangles (see Painter::triangles2d).
void footprint(std::vector<float>& out, const Frame& f, const Object& o, const Mesh& m, float grow) {
    float x[4], y[4];
    const float hx = m.size.x / 2, hz = m.size.z / 2;
    const Vec3 local[4] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
    float cx = 0, cy = 0;
    for (int k = 0; k < 4; ++k) f.at(o.transform.transformPoint(local[k]), x[k], y[k]), cx += x[k] / 4, cy += y[k] / 4;
    if (grow > 0)
        for (int k = 0; k < 4; ++k) {
            const float dx = x[k] - cx, dy = y[k] - cy, l = std::max(1e-3f, std::hypot(dx, dy));
            x[k] += dx / l * grow, y[k] += dy / l * grow;
        }
    out.insert(out.end(), {x[0], y[0], x[1], y[1], x[2], y[2], x[0], y[0], x[2], y[2], x[3], y[3]});
}

template <class F>
void eachGround(const Object* land, F&& f) {
    if (!land) return;
    for (size_t i = 0; i < land->childCount(); ++i) {
        const Object& o = *land->child(i);
        const auto* r = o.get<Renderer>();
        if (o.activeInHierarchy() && r && r->enabled()) f(o, *r);
    }
}

// A boat's mark: an arrow along its heading, outlined.
void boatMark(Painter& p, const Frame& f, const Object& o, float size) {
    float x, y, hx, hy;
    const Vec3 at = o.transform.position();
    Vec3 fwd = o.transform.forward();
    fwd.y = 0;
    f.at(at, x, y);
    f.at(at + fwd * 100.0f, hx, hy);
    float dx = hx - x, dy = hy - y;
    const float l = std::hypot(dx, dy);
    if (l < 1e-4f) dx = 0, dy = -1; else dx /= l, dy /= l;
    const float nx = -dy, ny = dx;
    auto arrow = [&](float s, const Color& c) {
        p.triangle(x + dx * s, y + dy * s, x - dx * s * 0.7f + nx * s * 0.65f, y - dy * s * 0.7f + ny * s * 0.65f,
                   x - dx * s * 0.35f, y - dy * s * 0.35f, c);
        p.triangle(x + dx * s, y + dy * s, x - dx * s * 0.35f, y - dy * s * 0.35f,
                   x - dx * s * 0.7f - nx * s * 0.65f, y - dy * s * 0.7f - ny * s * 0.65f, c);
    };
    arrow(size * 1.3f, kOutline);
    arrow(size, kBoat);
}

}  // namespace

void drawChart(Painter& p, const Box& b, const Chart& chart, float scale, int screenHeight) {
    const Frame f{chart, b};
    glEnable(GL_SCISSOR_TEST);
    glScissor(int(std::floor(b.x)), int(std::floor(float(screenHeight) - b.y - b.h)), int(std::ceil(b.w)),
              int(std::ceil(b.h)));
    p.rect(b.x, b.y, b.w, b.h, kSea);
    // A faint grid every 500 units, so distance and turn read on the chart.
    const float k = chart.pixelsPerUnit(b.w, b.h);
    if (!chart.view && k > 0) {
        for (float gx = std::ceil(chart.west / 500) * 500; gx <= chart.east; gx += 500) {
            float x, y;
            f.at({gx, 0, 0}, x, y);
            p.rect(x, b.y, 1, b.h, kGrid);
        }
        for (float gz = std::ceil(chart.south / 500) * 500; gz <= chart.north; gz += 500) {
            float x, y;
            f.at({0, 0, gz}, x, y);
            p.rect(b.x, y, b.w, 1, kGrid);
        }
    }
    // The shallows, then every coast's sand rim, then the ground over them: one draw each.
    const float rim = std::max(1.0f, 2.5f * scale);
    std::vector<float> shoals, sands, grounds;
    eachGround(chart.land, [&](const Object& o, const Renderer& r) {
        if (r.mesh.shape == Mesh::Shape::Shallows) footprint(shoals, f, o, r.mesh, 0);
        if (r.mesh.shape == Mesh::Shape::Land) footprint(sands, f, o, r.mesh, rim), footprint(grounds, f, o, r.mesh, 0);
    });
    p.triangles2d(shoals, kShoal);
    p.triangles2d(sands, kSand);
    p.triangles2d(grounds, kGround);
    const float dot = std::max(3.0f, 5 * scale);
    const int textPx = std::max(9, int(std::lround(15 * scale)));
    for (const Chart::Mark& m : chart.marks) {
        if (!m.at || !m.at->activeInHierarchy()) continue;
        float x, y;
        f.at(m.at->transform.position(), x, y);
        switch (m.kind) {
            case Chart::Mark::Kind::Port: {
                p.disc(x, y, dot * 1.35f, kOutline);
                p.disc(x, y, dot, kPort);
                if (!chart.names || m.label.empty()) break;
                const float w = 150 * scale, h = textPx * 1.3f;
                // The name on the open-water side, away from the nearer edge of the chart.
                const bool left = x > b.x + b.w / 2;
                const Box label{nullptr, left ? x - dot * 2 - w : x + dot * 2, y - h / 2, w, h};
                p.paragraph(m.label, label, textPx, left ? Text::Align::Right : Text::Align::Left, kInk, &kInkShadow);
                break;
            }
            case Chart::Mark::Kind::Destination:
                p.disc(x, y, dot * 2.6f, kOutline);
                p.ring(x, y, dot * 2.3f, dot * 0.7f, kGoal);
                p.disc(x, y, dot * 1.0f, kGoal);
                break;
            case Chart::Mark::Kind::Business: {
                const float s = dot * 2.2f;
                const float bx = x + dot * 1.2f, by = y - dot * 1.2f - s;  // beside its port, up and right
                p.roundRect(bx - 1, by - 1, s + 2, s + 2, s * 0.25f, kOutline);
                p.roundRect(bx, by, s, s, s * 0.25f, kBusiness);
                if (!m.label.empty())
                    p.paragraph(m.label, {nullptr, bx, by, s, s}, int(s * 0.75f), Text::Align::Center, kOutline);
                break;
            }
            case Chart::Mark::Kind::Boat: break;  // over everything else, below
        }
    }
    for (const Chart::Mark& m : chart.marks)
        if (m.kind == Chart::Mark::Kind::Boat && m.at && m.at->activeInHierarchy())
            boatMark(p, f, *m.at, std::max(6.0f, 11 * scale));
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform::gfx
