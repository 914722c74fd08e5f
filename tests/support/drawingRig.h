#pragma once

// Pixels, captures and the sanitizer skip shared by the drawing tests. Include it as "support/drawingRig.h".

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/world.h"
#include "platform/gfx/renderer.h"

// Mesa's software driver leaves a few small allocations behind when it is unloaded, which the leak
// checker of the sanitizer build reports as leaks of an unknown module. The drawing tests run in
// the normal build; the sanitizer build runs the rest of their files.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_DRAWING_UNDER_SANITIZER() \
    GTEST_SKIP() << "drawn in the normal build only (Mesa's driver under LeakSanitizer)"
#else
#define SKIP_DRAWING_UNDER_SANITIZER() (void)0
#endif

namespace testrig {

struct Pixel {
    int r, g, b;
    int sum() const { return r + g + b; }
    bool red() const { return r > 60 && r > 2 * g && r > 2 * b; }
};
inline Pixel pixelAt(const platform::RgbImage& img, int x, int y) {
    const uint8_t* p = img.rgb.data() + (size_t(y) * size_t(img.width) + size_t(x)) * 3;
    return {p[0], p[1], p[2]};
}
inline bool near(Pixel p, Pixel q) {
    return std::abs(p.r - q.r) < 8 && std::abs(p.g - q.g) < 8 && std::abs(p.b - q.b) < 8;
}

// The world's screen as drawn; a failed capture fails the test, and so does a GL error when asked.
inline platform::RgbImage capture(platform::World& world, bool checkGlErrors = true) {
    platform::RgbImage img;
    std::string why;
    EXPECT_TRUE(world.display.capture(world, img, &why)) << why;
    if (checkGlErrors)
        if (auto* p = world.display.presenter(nullptr)) { EXPECT_EQ(platform::gfx::glErrorsOf(*p), 0u); }
    return img;
}

}  // namespace testrig
