// The interface over the world: panels, buttons, the drawn stand-ins of pictures, sliders, input
// fields, colour pickers and texts, each in the box the layout gives it, in scene order.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/painter.h"

namespace platform::gfx {

namespace {

// ---- The look ----
constexpr Color kFace{0.07f, 0.31f, 0.53f, 1};     // a button without a picture: deep sea blue
constexpr Color kFaceOff{0.43f, 0.45f, 0.47f, 1};  // ... that cannot be pressed: grey
constexpr Color kEdge{0.02f, 0.10f, 0.20f, 1};     // outlines
constexpr Color kInk{0.06f, 0.09f, 0.14f, 1};      // dark text on light faces
constexpr Color kPaper{1, 1, 1, 1};                // light text on dark faces
constexpr Color kShadow{0, 0, 0, 0.65f};           // under light text drawn straight over the world
constexpr Color kAccent{0.16f, 0.72f, 0.92f, 1};   // slider fill, focus
constexpr Color kField{0.97f, 0.97f, 0.95f, 1};    // input field paper
constexpr Color kArrow{1.0f, 0.76f, 0.12f, 1};     // the way to go: amber

float luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
Color shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color lighten(const Color& c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color withAlpha(Color c, float a) { return c.a = a, c; }
// Towards grey, and a little darker: what cannot be pressed.
Color greyed(const Color& c) {
    const float l = luminance(c) * 0.55f + 0.2f;
    return {l, l, l, c.a};
}
// The text colour that reads on a face.
Color inkOn(const Color& face) { return luminance(face) > 0.55f ? kInk : kPaper; }

void toHsv(const Color& c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    v = mx, s = mx > 0 ? d / mx : 0, h = 0;
    if (d <= 0) return;
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    h = std::fmod(h / 6 + 1, 1.0f);
}

// ---- Stand-ins for pictures ----

std::string lastWord(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The picture's name as words: "othergame2" -> "Othergame 2".
std::string nameOf(const std::string& path) {
    std::string w = lastWord(path), out;
    for (size_t i = 0; i < w.size(); ++i) {
        char c = w[i] == '_' || w[i] == '-' ? ' ' : w[i];
        if (i && std::isdigit(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(w[i - 1])) &&
            out.back() != ' ')
            out += ' ';
        out += c;
    }
    if (!out.empty()) out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// A tint from the path: colour words are taken at their word; otherwise the picture's family (its
// folder for lettered buttons, its name without a number) picks one of a few harbour colours.
Color tintOf(const Sprite& s) {
    if (s.tint.a > 0) return s.tint;
    std::string word = lastWord(s.path);
    for (auto& ch : word) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    struct Named {
        const char* word;
        Color c;
    };
    for (const Named& n : {Named{"red", {0.86f, 0.22f, 0.16f, 1}}, Named{"yellow", {0.96f, 0.80f, 0.16f, 1}},
                           Named{"green", {0.22f, 0.68f, 0.30f, 1}}, Named{"blue", {0.20f, 0.45f, 0.85f, 1}},
                           Named{"fill", {0.20f, 0.72f, 0.90f, 1}}})
        if (word.find(n.word) != std::string::npos) return n.c;
    std::string family = s.path;
    if (std::count(s.path.begin(), s.path.end(), '/') >= 3) family = s.path.substr(0, s.path.find_last_of('/'));
    while (!family.empty() && std::isdigit(static_cast<unsigned char>(family.back()))) family.pop_back();
    static constexpr Color kHarbour[] = {
        {0.12f, 0.30f, 0.52f, 1}, {0.05f, 0.46f, 0.50f, 1}, {0.88f, 0.58f, 0.12f, 1}, {0.78f, 0.30f, 0.24f, 1},
        {0.20f, 0.52f, 0.30f, 1}, {0.44f, 0.30f, 0.56f, 1}, {0.30f, 0.37f, 0.44f, 1}, {0.86f, 0.78f, 0.58f, 1},
    };
    uint32_t h = 2166136261u;
    for (unsigned char ch : family) h = (h ^ ch) * 16777619u;
    return kHarbour[h % std::size(kHarbour)];
}

// Whether the object's own words cover it: a text on it, or a caption child.
bool captioned(const Object& o) {
    if (auto* t = o.get<Text>(); t && t->enabled() && !t->text.empty()) return true;
    for (size_t i = 0; i < o.childCount(); ++i) {
        const Object& c = *o.child(i);
        if (auto* t = c.get<Text>(); t && t->enabled() && c.activeSelf() && !c.get<RectTransform>()) return true;
    }
    return false;
}

// The sign drawn for a picture of the sky, by its name; else nothing (the name's initial is drawn).
std::string signOfPicture(const std::string& name) {
    struct Sign {
        const char* word;
        const char* sign;
    };
    for (const Sign& s : {Sign{"moon", "\u263E"}, Sign{"rain", "\u2602"}, Sign{"cloud", "\u2601"},
                          Sign{"clear", "\u2600"}, Sign{"sun", "\u2600"}})
        if (name.find(s.word) != std::string::npos) return s.sign;
    return {};
}

struct Look {
    Painter& p;
    float scale;  // reference pixels to screen pixels
    float px(float ref) const { return ref * scale; }
    int textPx(int fontSize) const { return std::max(6, int(std::lround(std::max(1, fontSize) * 1.6f * scale))); }

    // The game's arrow picture: a broad arrow whose tip is at the bottom of its box (the game turns
    // it half round to point ahead), outlined so it reads over sea and sky.
    void pointer(const Box& b, const Color& c) {
        const float cx = b.x + b.w / 2, s = std::min(b.w, b.h);
        const float top = b.y + b.h / 2 - s * 0.46f, tip = b.y + b.h / 2 + s * 0.46f, neck = tip - s * 0.44f;
        auto draw = [&](float grow, const Color& col) {
            p.rect(cx - s * 0.13f - grow, top - grow, s * 0.26f + 2 * grow, neck - top + grow + 1, col);
            p.triangle(cx - s * 0.40f - grow * 1.6f, neck - grow * 0.6f, cx + s * 0.40f + grow * 1.6f,
                       neck - grow * 0.6f, cx, tip + grow * 1.4f, col);
        };
        draw(std::max(1.5f, s * 0.06f), withAlpha(kEdge, c.a * 0.85f));
        draw(0, c);
        p.disc(cx, top + s * 0.1f, s * 0.07f, withAlpha(lighten(c, 0.6f), c.a));
    }

    // A face for a mood: 2 happy (a smile), 1 sad (a frown, a tear), 0 angry (red, brows down, a
    // frown).
    void moodFace(const Box& b, int mood, float alpha) {
        const float r = std::min(b.w, b.h) / 2, cx = b.x + b.w / 2, cy = b.y + b.h / 2;
        const Color skin = mood == 0 ? Color{0.92f, 0.36f, 0.22f, alpha}
                                     : mood == 1 ? Color{0.62f, 0.74f, 0.92f, alpha} : Color{1.0f, 0.82f, 0.2f, alpha};
        const Color ink{0.12f, 0.08f, 0.05f, alpha};
        p.disc(cx, cy, r, withAlpha(kEdge, alpha * 0.9f));
        p.disc(cx, cy, r * 0.9f, skin);
        const float ey = cy - r * 0.22f, ex = r * 0.33f, er = std::max(1.5f, r * 0.11f);
        p.disc(cx - ex, ey, er, ink);
        p.disc(cx + ex, ey, er, ink);
        if (mood == 0) {  // brows slanting down to the middle
            const float t = std::max(1.5f, r * 0.08f);
            p.triangle(cx - ex - r * 0.2f, ey - r * 0.3f, cx - r * 0.08f, ey - r * 0.12f, cx - ex - r * 0.2f,
                       ey - r * 0.3f + t, ink);
            p.triangle(cx + ex + r * 0.2f, ey - r * 0.3f, cx + r * 0.08f, ey - r * 0.12f, cx + ex + r * 0.2f,
                       ey - r * 0.3f + t, ink);
        }
        if (mood == 1) p.disc(cx + ex, ey + r * 0.28f, er * 0.8f, {0.3f, 0.6f, 1.0f, alpha});  // a tear
        // The mouth: dots along an arc, bowed down for a smile, up for a frown.
        const float bow = mood == 2 ? 1.0f : -1.0f, my = cy + r * (mood == 2 ? 0.22f : 0.42f);
        constexpr int kDots = 9;
        for (int k = 0; k < kDots; ++k) {
            const float u = float(k) / (kDots - 1) * 2 - 1;  // -1..1 across
            p.disc(cx + u * r * 0.42f, my + bow * (1 - u * u) * r * 0.2f, std::max(1.2f, r * 0.07f), ink);
        }
    }

    // A raised button face with a darker lip along its bottom; returns the face colour.
    Color face(const Box& b, Color c, bool off) {
        if (off) c = greyed(c);
        const float r = std::min(b.h * 0.24f, px(14)), lip = std::max(1.0f, std::min(px(4), b.h * 0.08f));
        p.roundRect(b.x, b.y, b.w, b.h, r, shade(c, 0.55f));
        p.roundRect(b.x, b.y, b.w, b.h - lip, r, c);
        p.roundRect(b.x + px(3), b.y + px(2), b.w - px(6), (b.h - lip) * 0.42f, r * 0.8f,
                    withAlpha(lighten(c, 0.35f), c.a * 0.35f));
        p.roundFrame(b.x, b.y, b.w, b.h, r, std::max(1.0f, px(1.5f)), withAlpha(kEdge, c.a * 0.8f));
        return c;
    }

    // A sprite drawn as a tinted shape by the size of its box: a round badge with an initial, a
    // plate with its name, or a picture card with a little landscape.
    Color standIn(const Box& b, const Object& o, const Image& im, bool button, bool off) {
        const Sprite& s = *im.sprite;
        Color tint = im.color == Color{} ? tintOf(s) : im.color;
        tint.a = im.color.a;
        if (off) tint = greyed(tint);
        const float fill = std::clamp(im.fillAmount, 0.0f, 1.0f);
        if (fill < 1) {  // a gauge: the filled part only, as the game's filled pictures do
            p.roundRect(b.x, b.y, b.w * fill, b.h, std::min(b.h * 0.3f, px(6)), tint);
            return tint;
        }
        const std::string word = lastWord(s.path);
        if (word == "happy" || word == "sad" || word == "angry") {
            moodFace(b, word == "happy" ? 2 : word == "sad" ? 1 : 0, im.color.a);
            return kArrow;
        }
        if (word == "arrow") {
            pointer(b, im.color == Color{} ? kArrow : tint);
            return tint;
        }
        const bool words = !captioned(o);
        const std::string label = !s.caption.empty() ? s.caption : nameOf(s.path);
        const float aspect = b.w / std::max(1.0f, b.h);
        if (!button && b.w >= px(200) && b.h >= px(120)) {
            // An illustration: a card with a sun over two hills, and its name along the bottom.
            p.roundRect(b.x, b.y, b.w, b.h, px(10), tint);
            const Color hill = withAlpha(lighten(tint, 0.3f), tint.a * 0.8f);
            const float base = b.y + b.h * 0.78f;
            p.triangle(b.x + b.w * 0.18f, base, b.x + b.w * 0.40f, b.y + b.h * 0.35f, b.x + b.w * 0.62f, base, hill);
            p.triangle(b.x + b.w * 0.45f, base, b.x + b.w * 0.63f, b.y + b.h * 0.48f, b.x + b.w * 0.82f, base, hill);
            p.disc(b.x + b.w * 0.72f, b.y + b.h * 0.28f, std::min(b.w, b.h) * 0.09f,
                   withAlpha(lighten(tint, 0.6f), tint.a));
            p.roundFrame(b.x, b.y, b.w, b.h, px(10), std::max(1.0f, px(2)), withAlpha(shade(tint, 0.5f), tint.a));
            if (words && !s.caption.empty())
                p.paragraph(s.caption, {nullptr, b.x + px(10), base, b.w - px(20), b.h - (base - b.y)},
                            int((b.h - (base - b.y)) * 0.6f), Text::Align::Center,
                            withAlpha(inkOn(tint), tint.a * 0.9f));
            return tint;
        }
        if (aspect > 0.7f && aspect < 1.45f && b.w <= px(150)) {
            // An icon: a round badge with the caption or the name's initial.
            const float r = std::min(b.w, b.h) / 2;
            const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
            p.disc(cx, cy + std::max(1.0f, r * 0.06f), r, withAlpha(shade(tint, 0.5f), tint.a));
            p.disc(cx, cy, r * 0.94f, tint);
            p.ring(cx, cy, r * 0.94f, std::max(1.0f, r * 0.08f), withAlpha(lighten(tint, 0.4f), tint.a * 0.9f));
            if (words) {
                std::string mark = s.caption;
                if (mark.empty() && !label.empty()) mark = label.substr(0, 1);
                const float in = r * 0.62f;
                p.paragraph(mark, {nullptr, cx - in, cy - in, in * 2, in * 2}, int(in * 1.4f), Text::Align::Center,
                            withAlpha(inkOn(tint), tint.a));
            }
            return tint;
        }
        Color f =
            button ? face(b, tint, false) : (p.roundRect(b.x, b.y, b.w, b.h, std::min(b.h * 0.2f, px(10)), tint), tint);
        if (!button)
            p.roundFrame(b.x, b.y, b.w, b.h, std::min(b.h * 0.2f, px(10)), std::max(1.0f, px(1.5f)),
                         withAlpha(shade(tint, 0.55f), tint.a));
        if (words) {
            const float pad = std::min(px(12), b.w * 0.08f);
            p.paragraph(label, {nullptr, b.x + pad, b.y + b.h * 0.1f, b.w - 2 * pad, b.h * 0.8f}, int(b.h * 0.42f),
                        Text::Align::Center, withAlpha(inkOn(f), f.a));
        }
        return f;
    }

    // A button without a caption or a picture: arrows for the ones named as arrows, a sign for the
    // usual answers, else its name.
    void mark(const Box& b, const std::string& name, const Color& ink) {
        std::string n = name;
        for (auto& ch : n) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        const float cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) * 0.28f;
        auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
        if (has("left") || has("prev"))
            return p.triangle(cx - r, cy, cx + r * 0.7f, cy - r, cx + r * 0.7f, cy + r, ink);
        if (has("right") || has("next"))
            return p.triangle(cx + r, cy, cx - r * 0.7f, cy - r, cx - r * 0.7f, cy + r, ink);
        struct Sign {
            const char* word;
            const char* sign;
        };
        std::string sign = nameOf(name);
        for (const Sign& s :
             {Sign{"close", "\u2715"}, Sign{"no", "\u2715"}, Sign{"cancel", "\u2715"}, Sign{"yes", "\u2713"},
              Sign{"ok", "\u2713"}, Sign{"resume", "\u21A9"}, Sign{"back", "\u21A9"}, Sign{"quit", "\u2716"}})
            if (n == s.word) sign = s.sign;
        const Box in{nullptr, b.x + b.w * 0.1f, b.y + b.h * 0.15f, b.w * 0.8f, b.h * 0.7f};
        p.paragraph(sign, in, int(std::min(in.h * 0.75f, px(40))), Text::Align::Center, ink);
    }

    void slider(const Box& b, const Slider& s) {
        const bool off = !s.interactable;
        if (s.upright) {
            // The same track turned on end: the fill rises from the bottom.
            const float v = s.normalizedValue(), th = std::max(4.0f, b.w * 0.24f), cx = b.x + b.w / 2;
            const float knob = std::max(5.0f, std::min(b.w * 0.42f, px(16)));
            const float y0 = b.y + knob, h = std::max(0.0f, b.h - 2 * knob);
            p.roundRect(cx - th / 2, y0 - th / 2, th, h + th, th / 2, {0.04f, 0.10f, 0.18f, 0.85f});
            p.roundRect(cx - th / 2, y0 + h * (1 - v) - th / 2, th, h * v + th, th / 2, off ? greyed(kAccent) : kAccent);
            const float ky = y0 + h * (1 - v);
            p.disc(cx, ky + 1, knob, {0, 0, 0, 0.35f});
            p.disc(cx, ky, knob, off ? Color{0.75f, 0.75f, 0.75f, 1} : kPaper);
            p.ring(cx, ky, knob, std::max(1.0f, px(2)), kEdge);
            return;
        }
        const float v = s.normalizedValue(), th = std::max(4.0f, b.h * 0.24f), cy = b.y + b.h / 2;
        const float knob = std::max(5.0f, std::min(b.h * 0.42f, px(16)));
        const float x0 = b.x + knob, w = std::max(0.0f, b.w - 2 * knob);
        p.roundRect(x0 - th / 2, cy - th / 2, w + th, th, th / 2, {0.04f, 0.10f, 0.18f, 0.85f});
        p.roundRect(x0 - th / 2, cy - th / 2, w * v + th, th, th / 2, off ? greyed(kAccent) : kAccent);
        const float kx = x0 + w * v;
        p.disc(kx, cy + 1, knob, {0, 0, 0, 0.35f});
        p.disc(kx, cy, knob, off ? Color{0.75f, 0.75f, 0.75f, 1} : kPaper);
        p.ring(kx, cy, knob, std::max(1.0f, px(2)), kEdge);
    }

    void inputField(const Box& b, const InputField& f) {
        const float r = std::min(b.h * 0.2f, px(8));
        p.roundRect(b.x, b.y, b.w, b.h, r, f.interactable ? kField : Color{0.80f, 0.80f, 0.80f, 1});
        p.roundFrame(b.x, b.y, b.w, b.h, r, f.focused ? std::max(2.0f, px(3)) : std::max(1.0f, px(1.5f)),
                     f.focused ? kAccent : kEdge);
        const float pad = std::min(px(12), b.w * 0.1f);
        const Box inner{nullptr, b.x + pad, b.y, b.w - 2 * pad, b.h};
        const int size = std::min(textPx(16), int(b.h * 0.6f));
        const float w =
            p.paragraph(f.text, inner, size, Text::Align::Left, f.interactable ? kInk : Color{0.35f, 0.35f, 0.35f, 1});
        if (f.focused) {
            const float x = std::min(inner.x + w + px(2), inner.x + inner.w);
            p.rect(x, b.y + b.h * 0.2f, std::max(1.0f, px(2)), b.h * 0.6f, kInk);
        }
    }

    // A swatch of hues across and saturations down, the chosen colour marked on it, and the chosen
    // colour itself beside it.
    void colorPicker(const Box& b, const ColorPicker& cp) {
        const Color chosen{cp.color.r, cp.color.g, cp.color.b, 1};
        const Box sw = pickerField(b);
        p.rect(sw.x - 1, sw.y - 1, sw.w + 2, sw.h + 2, kEdge);
        constexpr int kHues = 24, kRows = 8;
        const float cw = sw.w / kHues, ch = sw.h / kRows;
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kHues; ++i)
                p.rect(sw.x + cw * i, sw.y + ch * j, cw + 0.5f, ch + 0.5f,
                       pickerColorAt((i + 0.5f) / kHues, (j + 0.5f) / kRows));
        // The chosen colour's place on the field: its hue across; down, how much white or black it has.
        float h, s, v;
        toHsv(chosen, h, s, v);
        const float lo = std::min({chosen.r, chosen.g, chosen.b});
        const float down = v >= 0.999f ? (1 - lo) / 2 : 0.5f + (1 - v) / 2;
        const float mx = sw.x + sw.w * h, my = sw.y + sw.h * std::clamp(down, 0.0f, 1.0f);
        const float mr = std::max(4.0f, std::min(cw, ch) * 0.8f);
        p.ring(mx, my, mr, std::max(1.5f, mr * 0.3f), kEdge);
        p.ring(mx, my, mr * 0.7f, std::max(1.0f, mr * 0.2f), kPaper);
        const bool wide = sw.w < b.w;
        const float preview = wide ? b.h : std::min(b.w, b.h) * 0.3f;
        const float px0 = b.x + b.w - preview, py0 = wide ? b.y : b.y + b.h - preview;
        p.roundRect(px0, py0, preview, preview, preview * 0.15f, chosen);
        p.roundFrame(px0, py0, preview, preview, preview * 0.15f, std::max(1.0f, px(2)), kEdge);
    }
};

// The face of a button without a caption or a picture: the usual answers in their usual colours.
Color faceFor(const std::string& name) {
    if (name == "yes" || name == "ok") return {0.13f, 0.52f, 0.28f, 1};
    if (name == "no" || name == "cancel" || name == "quit") return {0.70f, 0.22f, 0.17f, 1};
    return kFace;
}

// The button that owns an element's look: its own, or the one a caption without a rect fills.
const Button* owningButton(const Object& o) {
    if (auto* b = o.get<Button>(); b && b->enabled()) return b;
    if (!o.get<RectTransform>() && o.parent())
        if (auto* b = o.parent()->get<Button>(); b && b->enabled()) return b;
    return nullptr;
}

}  // namespace

void drawInterface(Painter& p, World& world, int width, int height) {
    const Mat4 screen = ortho(0, float(width), float(height), 0, -1, 1);
    p.setScreen(screen);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Look look{p, std::min(width / RectTransform::kReferenceWidth, height / RectTransform::kReferenceHeight)};
    // The faces drawn so far: a text reads against the last one under its middle.
    struct Back {
        Box box;
        Color color;
    };
    std::vector<Back> faces;
    auto backOf = [&](const Box& b) -> const Color* {
        const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
        for (auto it = faces.rbegin(); it != faces.rend(); ++it)
            if (it->box.contains(cx, cy)) return &it->color;
        return nullptr;
    };
    auto under = [&](const Box& b, const Color& c) { faces.push_back({b, c}); };
    for (const Box& b : layoutInterface(world, width, height)) {
        Object& o = *b.object;
        // A turned element is drawn unturned through its turn.
        const bool turned = b.turn.turned();
        if (turned) {
            const Turn& t = b.turn;
            p.setScreen(mul(screen, Mat4{t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.e, t.f, 0, 1}));
        }
        const Button* bt = owningButton(o);
        const bool off = bt && !bt->interactable;
        if (auto* im = o.get<Image>(); im && im->enabled()) {
            if (im->sprite) {
                under(b, look.standIn(b, o, *im, o.get<Button>() != nullptr, off));
            } else {
                Color c = off ? greyed(im->color) : im->color;
                p.rect(b.x, b.y, b.w * std::clamp(im->fillAmount, 0.0f, 1.0f), b.h, c);
                if (c.a >= 0.35f) under({b.object, b.x, b.y, b.w * std::clamp(im->fillAmount, 0.0f, 1.0f), b.h}, c);
            }
        }
        if (auto* ri = o.get<RawImage>(); ri && ri->enabled()) {
            if (ri->texture) {
                // A picture the game does not ship (the sky icons): a badge with its sign.
                Image stand;
                stand.sprite = std::make_shared<Sprite>();
                stand.sprite->path = ri->texture->name;
                stand.sprite->caption = signOfPicture(ri->texture->name);
                stand.color = ri->color;  // white: the tint follows the name
                under(b, look.standIn(b, o, stand, false, false));
            } else {
                p.rect(b.x, b.y, b.w, b.h, ri->color);
                if (ri->color.a >= 0.35f) under(b, ri->color);
            }
        }
        if (auto* ch = o.get<Chart>(); ch && ch->enabled()) drawChart(p, b, *ch, look.scale, height);
        if (auto* own = o.get<Button>(); own && own->enabled() && !o.get<Image>()) {
            const Color f = look.face(b, captioned(o) ? kFace : faceFor(o.name()), !own->interactable);
            under(b, f);
            if (!captioned(o)) look.mark(b, o.name(), withAlpha(inkOn(f), own->interactable ? 1.0f : 0.6f));
        }
        if (auto* s = o.get<Slider>(); s && s->enabled()) look.slider(b, *s);
        if (auto* f = o.get<InputField>(); f && f->enabled()) look.inputField(b, *f);
        if (auto* cp = o.get<ColorPicker>(); cp && cp->enabled()) look.colorPicker(b, *cp);
        if (auto* tx = o.get<Text>(); tx && tx->enabled() && !tx->text.empty()) {
            Box area = b;
            if (bt) {  // a caption keeps off the edges and the lip of its button
                const float pad = std::min(look.px(14), b.w * 0.07f);
                area = {b.object, b.x + pad, b.y + b.h * 0.06f, b.w - 2 * pad, b.h * 0.86f};
            }
            const Color* back = backOf(area);
            Color ink = tx->color;
            const bool automatic = tx->color == Color{};
            if (automatic && back) ink = inkOn(*back);
            if (off && back) ink = Color::lerp(ink, *back, 0.3f);  // muted, still readable
            const bool shadowed = !back && luminance(ink) > 0.5f;  // light words straight over the world
            p.paragraph(tx->text, area, look.textPx(tx->fontSize), tx->align, ink, shadowed ? &kShadow : nullptr);
        }
        if (turned) p.setScreen(screen);
    }
    // The immediate-mode labels, in window pixels.
    for (const auto& l : world.gui.labels())
        p.paragraph(l.text, {nullptr, l.x, l.y, std::min(l.w, width - l.x), l.h}, int(l.h * 0.8f), Text::Align::Left,
                    kPaper, &kShadow);
    glDisable(GL_BLEND);
}

}  // namespace platform::gfx
