#pragma once

// Null-safe switches on scene objects: an object or label the scene did not bind is skipped.

#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

inline void setActive(platform::Object* o, bool on) {
    if (o) o->setActive(on);
}

inline void setText(platform::Text* label, std::string_view text) {
    if (label) label->text = std::string(text);
}

// An animation that says what it means rather than flipping: two calls within its run would
// otherwise leave it out of step.
inline void setOpen(platform::Object* o, bool open) {
    if (!o) return;
    if (auto* a = o->get<platform::Animator>()) a->setBool("open", open);
}

}  // namespace game
