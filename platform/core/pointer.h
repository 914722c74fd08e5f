#pragma once

// Pointer-down and pointer-up handlers of an on-screen control held rather than clicked (the
// steering arrows). Each handler carries its binding name ("Class.Method").

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class PointerEvents : public Component {
 public:
    struct Handler {
        std::string binding;
        std::function<void()> call;
    };
    std::vector<Handler> onPointerDown;
    std::vector<Handler> onPointerUp;

    void pointerDown() {
        for (auto& h : std::vector(onPointerDown)) h.call();
    }
    void pointerUp() {
        for (auto& h : std::vector(onPointerUp)) h.call();
    }
};

}  // namespace platform
