// The interface's 2D shapes and wrapped text blocks, on top of the painter's flat-colour and text
// drawing. Everything is in screen pixels from the top-left, valid while the interface draws.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gfx/painter.h"

namespace platform::gfx {

namespace {

constexpr float kPi = 3.14159265f;

// Adds two flat-colour triangles, so u and v stay 0. An empty or inverted box adds nothing, which
// lets callers pass strips that have collapsed to no width or height.
void quad(Vertices& v, float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    v.insert(v.end(), {x0, y0, 0, 0, 0, x1, y0, 0, 0, 0, x1, y1, 0, 0, 0,  //
                       x0, y0, 0, 0, 0, x1, y1, 0, 0, 0, x0, y1, 0, 0, 0});
}

void tri(Vertices& v, float ax, float ay, float bx, float by, float cx, float cy) {
    v.insert(v.end(), {ax, ay, 0, 0, 0, bx, by, 0, 0, 0, cx, cy, 0, 0, 0});
}

// Segments of a quarter circle: enough to look round at the radius.
int segmentsFor(float radius) { return std::clamp(int(radius / 2), 3, 12); }

// The four corners' centres and their outward directions.
struct Corner {
    // sx and sy are signs that mirror one 0 to 90 degree arc into each corner; y grows downwards,
    // so -1, -1 is the top left.
    float cx, cy, sx, sy;
};
std::array<Corner, 4> corners(float x, float y, float w, float h, float r) {
    return {{{x + r, y + r, -1, -1}, {x + w - r, y + r, 1, -1}, {x + w - r, y + h - r, 1, 1}, {x + r, y + h - r, -1, 1}}};
}

// Chinese, Japanese and Korean characters, and their punctuation, break anywhere.
bool breaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}
// Punctuation that must not start a line.
bool closing(uint32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B: case 0xFF09:
        case ',': case '.': case '!': case '?': case ':': case ';': case ')':
            return true;
    }
    return false;
}

// width is the sum of the advances of cps at the wrapping size, so code that adds or drops a
// character must change both.
struct Line {
    std::vector<uint32_t> cps;
    int width = 0;
};

// Greedy wrapping of each newline-separated paragraph into lines no wider than maxW where a break exists.
std::vector<Line> wrap(Fonts& fonts, const std::string& text, int px, float maxW) {
    std::vector<Line> lines(1);
    std::vector<uint32_t> word;  // the unbreakable run being read
    int wordW = 0;
    // Puts the pending run on the last line, or on a new one if it does not fit: with maxW 100, a
    // line of 60 and a run of 50 make 110, so the run opens the next line. A run wider than maxW
    // stays whole, and paragraphOf sees the excess width and tries a smaller size.
    auto flushWord = [&] {
        Line& l = lines.back();
        if (!word.empty() && !l.cps.empty() && l.width + wordW > maxW) {
            while (!l.cps.empty() && l.cps.back() == ' ') l.width -= fonts.advance(' ', px), l.cps.pop_back();
            lines.emplace_back();
        }
        // Fetched again because emplace_back may have moved the lines, leaving l dangling.
        Line& cur = lines.back();
        cur.cps.insert(cur.cps.end(), word.begin(), word.end());
        cur.width += wordW;
        word.clear(), wordW = 0;
    };
    for (uint32_t cp : decodeUtf8(text)) {
        if (cp == '\n') {
            flushWord();
            lines.emplace_back();
            continue;
        }
        // Newline is handled above, so this drops the other control characters: a tab adds no
        // width and \r\n breaks once.
        if (cp < 0x20) continue;
        const int a = fonts.advance(cp, px);
        if (cp == ' ') {
            flushWord();
            // Spaces at the start of a line are dropped; others are added without a width check,
            // since a break or the final trim takes them off the line's end.
            if (!lines.back().cps.empty()) lines.back().cps.push_back(' '), lines.back().width += a;
            continue;
        }
        if (breaksAnywhere(cp) && !closing(cp)) flushWord();
        word.push_back(cp), wordW += a;
        if (breaksAnywhere(cp)) flushWord();
    }
    flushWord();
    // Trailing spaces would shift right-aligned and centred lines and could make a fitting block
    // look too wide.
    for (Line& l : lines)
        while (!l.cps.empty() && l.cps.back() == ' ') l.width -= fonts.advance(' ', px), l.cps.pop_back();
    return lines;
}

}  // namespace

// Three strips form a cross and four fans of triangles fill the corners. The parts meet without
// overlapping, so a translucent colour is not blended twice.
void Painter::roundRect(float x, float y, float w, float h, float radius, const Color& c) {
    if (c.a <= 0 || w <= 0 || h <= 0) return;
    // A 100 by 20 box with radius 50 gets r = 10 and becomes a pill; its side strips then have no
    // height and quad skips them.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (r < 0.75f) return rect(x, y, w, h, c);
    Vertices v;
    quad(v, x + r, y, x + w - r, y + h);
    quad(v, x, y + r, x + r, y + h - r);
    quad(v, x + w - r, y + r, x + w, y + h - r);
    const int n = segmentsFor(r);
    for (const Corner& k : corners(x, y, w, h, r))
        for (int i = 0; i < n; ++i) {
            float a0 = kPi / 2 * i / n, a1 = kPi / 2 * (i + 1) / n;
            tri(v, k.cx, k.cy, k.cx + k.sx * r * std::cos(a0), k.cy + k.sy * r * std::sin(a0),
                k.cx + k.sx * r * std::cos(a1), k.cy + k.sy * r * std::sin(a1));
        }
    shape(v, GL_TRIANGLES, screen_, c);
}

void Painter::roundFrame(float x, float y, float w, float h, float radius, float t, const Color& c) {
    if (c.a <= 0 || w <= 0 || h <= 0 || t <= 0) return;
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    // Beyond half the shorter side, opposite bands would overlap: a 40 by 10 frame with t = 8 uses
    // 5.
    t = std::min(t, std::min(w, h) / 2);
    Vertices v;
    quad(v, x + r, y, x + w - r, y + t);
    quad(v, x + r, y + h - t, x + w - r, y + h);
    // The sides start past whichever reaches further, the arc or the top band, so nothing is
    // covered twice.
    quad(v, x, y + std::max(r, t), x + t, y + h - std::max(r, t));
    quad(v, x + w - t, y + std::max(r, t), x + w, y + h - std::max(r, t));
    if (r >= t) {
        const int n = segmentsFor(r);
        // r = 8 and t = 2 give an arc band between radii 6 and 8, with two triangles per segment.
        const float ri = r - t;
        for (const Corner& k : corners(x, y, w, h, r))
            for (int i = 0; i < n; ++i) {
                float a0 = kPi / 2 * i / n, a1 = kPi / 2 * (i + 1) / n;
                float ox0 = k.sx * std::cos(a0), oy0 = k.sy * std::sin(a0), ox1 = k.sx * std::cos(a1),
                      oy1 = k.sy * std::sin(a1);
                tri(v, k.cx + ox0 * ri, k.cy + oy0 * ri, k.cx + ox0 * r, k.cy + oy0 * r, k.cx + ox1 * r, k.cy + oy1 * r);
                tri(v, k.cx + ox0 * ri, k.cy + oy0 * ri, k.cx + ox1 * r, k.cy + oy1 * r, k.cx + ox1 * ri, k.cy + oy1 * ri);
            }
    } else {  // square corners: fill them
        // With r = 1 and t = 3 the top and bottom bands stop 1 short of each side, and these quads
        // fill those ends.
        quad(v, x, y, x + r, y + t), quad(v, x + w - r, y, x + w, y + t);
        quad(v, x, y + h - t, x + r, y + h), quad(v, x + w - r, y + h - t, x + w, y + h);
        quad(v, x, y + t, x + t, y + std::max(r, t)), quad(v, x + w - t, y + t, x + w, y + std::max(r, t));
        quad(v, x, y + h - std::max(r, t), x + t, y + h - t), quad(v, x + w - t, y + h - std::max(r, t), x + w, y + h - t);
    }
    shape(v, GL_TRIANGLES, screen_, c);
}

void Painter::disc(float cx, float cy, float radius, const Color& c) {
    if (c.a <= 0 || radius <= 0) return;
    Vertices v;
    const int n = segmentsFor(radius) * 4;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        tri(v, cx, cy, cx + radius * std::cos(a0), cy + radius * std::sin(a0), cx + radius * std::cos(a1),
            cy + radius * std::sin(a1));
    }
    shape(v, GL_TRIANGLES, screen_, c);
}

// radius is the outer edge and the band grows inwards: radius 10 with t = 3 leaves a hole of
// radius 7, and a t of 10 or more gives a full disc.
void Painter::ring(float cx, float cy, float radius, float t, const Color& c) {
    if (c.a <= 0 || radius <= 0 || t <= 0) return;
    Vertices v;
    const int n = segmentsFor(radius) * 4;
    const float ri = std::max(0.0f, radius - t);
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        tri(v, cx + c0 * ri, cy + s0 * ri, cx + c0 * radius, cy + s0 * radius, cx + c1 * radius, cy + s1 * radius);
        tri(v, cx + c0 * ri, cy + s0 * ri, cx + c1 * radius, cy + s1 * radius, cx + c1 * ri, cy + s1 * ri);
    }
    shape(v, GL_TRIANGLES, screen_, c);
}

void Painter::triangle(float ax, float ay, float bx, float by, float cx, float cy, const Color& c) {
    if (c.a <= 0) return;
    Vertices v;
    tri(v, ax, ay, bx, by, cx, cy);
    shape(v, GL_TRIANGLES, screen_, c);
}

void Painter::triangles2d(const std::vector<float>& corners, const Color& c) {
    if (c.a <= 0 || corners.size() < 6) return;
    Vertices v;
    v.reserve(corners.size() / 2 * 5);
    // Each x, y pair widens to a five-float vertex; the i + 1 test drops an odd value at the end.
    for (size_t i = 0; i + 1 < corners.size(); i += 2) v.insert(v.end(), {corners[i], corners[i + 1], 0, 0, 0});
    shape(v, GL_TRIANGLES, screen_, c);
}

// The key holds the box's size but not its place, so a moved box reuses its entry. The pointer
// refers into paragraphs_, whose map nodes stay put, and holds until that entry is erased. Null
// means there is nothing to draw, and no entry is made.
const Painter::Paragraph* Painter::paragraphOf(const std::string& text, const Box& b, int px) {
    ParagraphKey key{text, px, b.w, b.h};
    auto found = paragraphs_.find(key);
    if (found != paragraphs_.end()) {
        found->second.lastFrame = frameNo_;
        return &found->second;
    }
    constexpr int kSmallest = 7;
    int size = std::max(kSmallest, px);
    std::vector<Line> lines;
    for (;;) {
        lines = wrap(fonts_, text, size, b.w);
        int widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        if ((Fonts::lineHeight(size) * int(lines.size()) <= b.h && widest <= b.w) || size <= kSmallest) break;
        // Shrinks by about a tenth and at least one pixel, so the loop must end: 24 goes to 21,
        // then 18, then 16. Each size is wrapped afresh because the breaks move with the widths.
        size = std::max(kSmallest, std::min(size - 1, int(size * 0.9f)));
    }
    std::vector<uint32_t> all;
    Paragraph out;
    out.size = size;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The breaks chosen by wrap go back into the text as newlines, giving the bitmap the rows
        // that paragraph cuts apart by line height.
        if (i) all.push_back('\n');
        all.insert(all.end(), lines[i].cps.begin(), lines[i].cps.end());
        out.widest = std::max(out.widest, lines[i].width);
        out.lineWidths.push_back(lines[i].width);
    }
    GlyphBitmap g = fonts_.render(encodeUtf8(all), size);
    // Checked before the texture is made, so a text of only blanks leaves nothing to delete, and
    // paragraph can divide by widest.
    if (g.width <= 0 || g.height <= 0 || out.widest <= 0) return nullptr;
    out.texW = g.width, out.texH = g.height;
    // A texture of its own: a draw still queued with another text's texture is never disturbed.
    out.tex = alphaTexture(g);
    out.lastFrame = frameNo_;
    return &paragraphs_.emplace(std::move(key), std::move(out)).first->second;
}

float Painter::paragraph(const std::string& text, const Box& b, int px, Text::Align align, const Color& c,
                         const Color* shadow) {
    if (text.empty() || !fonts_.ok() || b.w <= 0 || b.h <= 0 || c.a <= 0) return 0;
    const Paragraph* para = paragraphOf(text, b, px);
    if (!para) return 0;
    const int size = para->size, widest = para->widest;
    const std::vector<int>& widths = para->lineWidths;
    const int lineH = Fonts::lineHeight(size);
    // At the smallest size a block that still overflows is scaled down whole.
    const float fit = std::min({1.0f, b.w / float(widest), b.h / float(lineH * widths.size())});
    // Take two rows of 12 in a box 100 wide and 40 high, the widest line being 120: fit is 0.83,
    // each row becomes 10 high and the block starts 10 below the box's top.
    const float h = lineH * fit, top = b.y + (b.h - h * widths.size()) / 2;
    Vertices v;
    for (size_t i = 0; i < widths.size(); ++i) {
        const float w = widths[i] * fit;
        // A blank line draws nothing but keeps its row, because y comes from the index.
        if (w <= 0) continue;
        float x = align == Text::Align::Left    ? b.x
                  : align == Text::Align::Right ? b.x + b.w - w
                                                : b.x + (b.w - w) / 2;
        float y = top + h * i;
        if (fit == 1.0f) x = std::round(x), y = std::round(y);  // whole pixels keep the glyphs sharp
        // u starts at 0 for each line, so alignment happens in x alone. The cap covers a sum of
        // advances wider than the bitmap.
        const float u1 = std::min(1.0f, widths[i] / float(para->texW));
        const float v0 = float(lineH * i) / para->texH, v1 = float(lineH * (i + 1)) / para->texH;
        v.insert(v.end(), {x, y, 0, 0, v0, x + w, y, 0, u1, v0, x + w, y + h, 0, u1, v1,  //
                           x, y, 0, 0, v0, x + w, y + h, 0, u1, v1, x, y + h, 0, 0, v1});
    }
    glBindTexture(GL_TEXTURE_2D, para->tex);
    if (shadow) {
        const float d = std::max(1.0f, std::round(size / 14.0f));
        Vertices s = v;
        // A vertex is five floats; x and y move while u and v stay, so the shadow samples the same
        // glyphs. It is drawn first to lie under the text.
        for (size_t k = 0; k < s.size(); k += 5) s[k] += d, s[k + 1] += d;
        shape(s, GL_TRIANGLES, screen_, *shadow, true);
    }
    shape(v, GL_TRIANGLES, screen_, c, true);
    return widest * fit;
}

}  // namespace platform::gfx
