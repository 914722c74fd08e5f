/*
 * Turns UTF-8 text into coverage bitmaps with FreeType and measures single code points for
 * wrapping. Text is decoded, each code point goes to the first loaded face that has it, and the
 * pen moves in whole pixels. render() and advance() must keep the same pen steps, or text wrapped
 * by one would not fit when drawn by the other. They share the faces, which remember the last
 * pixel size set, so both set it before loading a glyph.
 */
#include "platform/gfx/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace platform::gfx {

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD), ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool bad = false;
        for (int k = 1; k < n; ++k) {
            unsigned char d = s[i + k];
            if ((d & 0xC0) != 0x80) bad = true;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(bad ? 0xFFFD : cp);
        // After a broken sequence only the lead is skipped, so C3 41 yields U+FFFD and then a
        // readable 'A'.
        i += bad ? 1 : n;
    }
    return out;
}

std::string encodeUtf8(const std::vector<uint32_t>& cps) {
    std::string out;
    for (uint32_t cp : cps) {
        // Surrogates and values past U+10FFFF have no valid UTF-8 form.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6)), out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12)), out += char(0x80 | ((cp >> 6) & 0x3F)), out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18)), out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F)), out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

struct Fonts::Impl {
    FT_Library lib = nullptr;
    std::vector<FT_Face> faces;
    int size = 0;
    std::map<std::pair<uint32_t, int>, int> advances;  // (code point, pixel height) -> pixels
    // Glyph index 0 means the face lacks the code point, so load order decides the fallback; null
    // when no face has it.
    FT_Face faceFor(uint32_t cp) const {
        for (auto f : faces)
            if (FT_Get_Char_Index(f, cp)) return f;
        return nullptr;
    }
};

std::vector<std::string> Fonts::defaultFaces() {
    if (const char* env = std::getenv("TIDEMOOR_FONTS")) {  // colon-separated, first wins
        std::vector<std::string> out;
        std::string s = env;
        for (size_t at = 0; at <= s.size();) {
            size_t c = s.find(':', at);
            if (c == std::string::npos) c = s.size();
            // Empty entries are dropped: "a::b" gives two paths.
            if (c > at) out.push_back(s.substr(at, c - at));
            at = c + 1;
        }
        return out;
    }
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->lib)) {
        error_ = "FreeType cannot start";
        impl_->lib = nullptr;
        return;
    }
    // A font that fails to load only adds to error_, so ok() can be true while error() has text.
    for (auto& path : defaultFaces()) {
        FT_Face f;
        if (FT_New_Face(impl_->lib, path.c_str(), 0, &f) == 0)
            impl_->faces.push_back(f);
        else
            error_ += "no font at " + path + "; ";
    }
}

Fonts::~Fonts() {
    // Faces go before the library, because closing the library frees any face still open.
    for (auto f : impl_->faces) FT_Done_Face(f);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

bool Fonts::ok() const { return !impl_->faces.empty(); }

int Fonts::missingGlyphs(const std::string& utf8) const {
    int n = 0;
    for (uint32_t cp : decodeUtf8(utf8))
        if (cp >= 0x20 && !impl_->faceFor(cp)) ++n;
    return n;
}

GlyphBitmap Fonts::render(const std::string& utf8, int px) {
    GlyphBitmap out;
    if (!ok()) return out;
    px = std::clamp(px, 4, 256);
    // advance() may have left a face at another size.
    for (auto f : impl_->faces) FT_Set_Pixel_Sizes(f, 0, FT_UInt(px));
    auto cps = decodeUtf8(utf8);
    // Two passes: measure, then draw into the one bitmap.
    const int lineH = px * 5 / 4, ascent = px;
    struct Placed {
        FT_Face face;
        uint32_t cp;
        int x, line;
    };
    std::vector<Placed> placed;
    int x = 0, line = 0, maxW = 0;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            maxW = std::max(maxW, x), x = 0, ++line;
            continue;
        }
        if (cp < 0x20) continue;
        FT_Face f = impl_->faceFor(cp);
        if (!f) {
            // The pen step here must equal the fallback in advance().
            ++out.missing;
            placed.push_back({nullptr, cp, x, line});
            x += px / 2 + 2;
            continue;
        }
        if (FT_Load_Char(f, cp, FT_LOAD_DEFAULT)) continue;
        placed.push_back({f, cp, x, line});
        // Advances are in 1/64 pixel; the shift drops the fraction.
        x += int(f->glyph->advance.x >> 6);
    }
    maxW = std::max(maxW, x);
    // Empty text still gives a bitmap one pixel wide and one line high.
    out.width = std::max(1, maxW);
    out.height = lineH * (line + 1);
    out.alpha.assign(size_t(out.width) * out.height, 0);
    for (auto& p : placed) {
        // At px 20 lines are 25 apart, so the second baseline is at 45.
        int baseY = p.line * lineH + ascent;
        if (!p.face) {  // a box for what no face can show
            for (int yy = baseY - px * 3 / 4; yy < baseY; ++yy)
                for (int xx = p.x; xx < p.x + px / 2; ++xx)
                    if (yy >= 0 && yy < out.height && xx < out.width &&
                        (yy == baseY - px * 3 / 4 || yy == baseY - 1 || xx == p.x || xx == p.x + px / 2 - 1))
                        out.alpha[size_t(yy) * out.width + xx] = 255;
            continue;
        }
        // Loaded again because a face has one glyph slot, overwritten by each load.
        if (FT_Load_Char(p.face, p.cp, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = p.face->glyph;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned c = 0; c < g->bitmap.width; ++c) {
                int yy = baseY - g->bitmap_top + int(r), xx = p.x + g->bitmap_left + int(c);
                if (yy < 0 || yy >= out.height || xx < 0 || xx >= out.width) continue;
                uint8_t v = g->bitmap.buffer[r * g->bitmap.pitch + c];
                auto& d = out.alpha[size_t(yy) * out.width + xx];
                // The larger coverage wins, so overlapping glyphs do not erase each other.
                d = std::max(d, v);
            }
    }
    return out;
}

// ---- Measuring, for wrapping a text into its box ----

int Fonts::advance(uint32_t cp, int px) {
    if (!ok() || cp < 0x20) return 0;
    px = std::clamp(px, 4, 256);
    // Keyed after clamping, so sizes 300 and 256 share an entry.
    auto key = std::pair{cp, px};
    if (auto it = impl_->advances.find(key); it != impl_->advances.end()) return it->second;
    int a = px / 2 + 2;  // the box drawn for what no face has
    if (FT_Face f = impl_->faceFor(cp)) {
        FT_Set_Pixel_Sizes(f, 0, FT_UInt(px));
        // A failed load counts as 0, as render() skips such a glyph without moving the pen.
        a = FT_Load_Char(f, cp, FT_LOAD_DEFAULT) ? 0 : int(f->glyph->advance.x >> 6);
    }
    return impl_->advances[key] = a;
}

}  // namespace platform::gfx
