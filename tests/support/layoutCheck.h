#pragma once

// Checks of a screen's layout as a player meets it: every shown control placed by its builder, on the
// screen, and clickable at its centre (not covered by another element that takes the click).

#include <string>
#include <vector>

#include "platform/gfx/layout.h"
#include "platform/core/world.h"

namespace testrig {

struct LayoutFaults {
    std::vector<std::string> unplaced;     // shown widgets laid out by the automatic flow
    std::vector<std::string> offScreen;    // shown widgets reaching outside the screen
    std::vector<std::string> unreachable;  // shown, interactable buttons a click at their centre misses
    bool empty() const { return unplaced.empty() && offScreen.empty() && unreachable.empty(); }
};

inline std::string describe(const LayoutFaults& f) {
    std::string s;
    auto list = [&](const char* what, const std::vector<std::string>& v) {
        if (v.empty()) return;
        s += what;
        for (const auto& n : v) s += " " + n;
        s += "\n";
    };
    list("unplaced:", f.unplaced);
    list("off screen:", f.offScreen);
    list("unreachable:", f.unreachable);
    return s;
}

// Buttons covered on purpose (under a modal panel) are not faults: pass `coveredOk` to allow those
// whose path starts with one of the given prefixes.
inline LayoutFaults layoutFaults(const platform::World& world, const std::vector<std::string>& coveredOk = {}) {
    LayoutFaults f;
    const int w = int(platform::RectTransform::kReferenceWidth), h = int(platform::RectTransform::kReferenceHeight);
    for (const auto& b : platform::gfx::layoutInterface(world, w, h)) {
        const platform::Object& o = *b.object;
        const bool caption = !o.get<platform::RectTransform>() && o.parent() && o.parent()->get<platform::Button>() &&
                             !o.get<platform::Button>();
        if (!o.get<platform::RectTransform>() && !caption) f.unplaced.push_back(o.path());
        if (b.x < -0.5f || b.y < -0.5f || b.x + b.w > w + 0.5f || b.y + b.h > h + 0.5f) f.offScreen.push_back(o.path());
        auto* bt = o.get<platform::Button>();
        if (!bt || !bt->enabled() || !bt->interactable) continue;
        if (platform::gfx::buttonAt(world, w, h, b.x + b.w / 2, b.y + b.h / 2) == bt) continue;
        bool ok = false;
        for (const auto& p : coveredOk) ok = ok || o.path().rfind(p, 0) == 0;
        if (!ok) f.unreachable.push_back(o.path());
    }
    return f;
}

}  // namespace testrig
