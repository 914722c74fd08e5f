#pragma once

// Text through FreeType: a Latin and Cyrillic face with a Chinese fallback, each code point drawn
// from the first face that has it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {

struct GlyphBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;  // rows top down
    int missing = 0;             // code points no face has (drawn as boxes)
};

class Fonts {
 public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    bool ok() const;  // at least one face loaded
    const std::string& error() const { return error_; }
    // Code points of the UTF-8 text that no face covers.
    int missingGlyphs(const std::string& utf8) const;
    // One line (newlines start new lines) at a pixel height.
    GlyphBitmap render(const std::string& utf8, int pixelHeight);
    // How far a code point moves the pen at a pixel height, as render() lays it out.
    int advance(uint32_t codePoint, int pixelHeight);
    static int lineHeight(int pixelHeight) { return pixelHeight * 5 / 4; }

    static std::vector<std::string> defaultFaces();

 private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

std::vector<uint32_t> decodeUtf8(const std::string& s);
std::string encodeUtf8(const std::vector<uint32_t>& codePoints);

}  // namespace platform::gfx
