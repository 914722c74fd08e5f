/*
 * Picks and shows a random tip panel and turns load progress into log text.
 */
#include "frontend/loadingScreen.h"

#include <charconv>

#include "platform/core/world.h"

namespace game {

int tipPanelFor(int r) {
    switch (r) {
        case 0:
            return 0;
        case 1:
        case 6:
            return 1;
        case 2:
        case 5:
            return 2;
        case 3:
            return 3;
        case 4:
            return 4;
        default:
            return -1;
    }
}

int showTipPanel(platform::World& world, const std::array<platform::Object*, 5>& panels) {
    const int r = world.random.range(0, 7);
    // A draw of 6 gives index 1, so the second panel is shown.
    const int i = tipPanelFor(r);
    if (i >= 0 && panels[size_t(i)]) panels[size_t(i)]->setActive(true);
    return r;
}

std::string loadProgressText(float progress) {
    char buf[32];
    // Writes the shortest text that reads back as the same float, with a decimal point in any
    // locale.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, progress);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

}  // namespace game
