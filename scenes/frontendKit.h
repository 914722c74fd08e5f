#pragma once

// Small builders for the front end's scene objects: a named child, a label, a button, a panel
// shown through its animator's "open", a clip. Each returns what it made so a builder can bind it.

#include <memory>
#include <string>

#include "frontend/languageSprites.h"
#include "platform/world.h"

namespace scenes::kit {

inline platform::Object& child(platform::Object& parent, std::string name, bool active = true) {
    auto& o = parent.addChild(std::move(name));
    o.setActive(active);
    return o;
}

inline platform::Text& label(platform::Object& parent, std::string name, std::string text, bool active = true) {
    auto& t = child(parent, std::move(name), active).add<platform::Text>();
    t.text = std::move(text);
    return t;
}

inline platform::Button& button(platform::Object& parent, std::string name, bool active = true) {
    return child(parent, std::move(name), active).add<platform::Button>();
}

// A button with a sprite registered at path (the scene's own lettering).
inline platform::Button& spriteButton(platform::World& world, platform::Object& parent, std::string name,
                                      const std::string& path, bool active = true) {
    auto& o = child(parent, std::move(name), active);
    o.add<platform::Image>().sprite = world.resources.addSprite(path);
    return o.add<platform::Button>();
}

// A panel whose visibility the scene gives to "open": shown only while it is true.
inline platform::Object& animatedPanel(platform::Object& parent, std::string name, bool open = false) {
    auto& o = child(parent, std::move(name));
    auto& a = o.add<platform::Animator>();
    a.controlsVisibility = true;
    a.setBool("open", open);
    return o;
}

inline std::shared_ptr<platform::AudioClip> clip(std::string name, double seconds) {
    auto c = std::make_shared<platform::AudioClip>();
    c->name = std::move(name);
    c->length = seconds;
    return c;
}

// Every lettered button sprite of the eight languages, so a language's paths resolve.
inline void registerLanguageSprites(platform::World& world) {
    for (int32_t language = 1; language <= 8; ++language) {
        const game::LanguageSprites* s = game::languageSprites(language);
        for (std::string_view path : {s->play, s->newGame, s->continueGame, s->customize})
            world.resources.addSprite(std::string(path));
    }
}

}  // namespace scenes::kit
