#pragma once

// What the game's component and scene tests keep needing: a world with typed access to the
// store, named sound clips and what a source played, the few object builders scenes are made
// of. Header-only; include it as "support/gameRig.h".

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "common/keys.h"
#include "frontend/languageSprites.h"
#include "platform/core/world.h"

namespace testrig {

// One frame at the game's 60 frames a second.
inline constexpr double kFrame = 1.0 / 60;

// ---- The world and its store ----

template <class K>
concept IntStoreKey = game::keys::StoreKey<K> && std::same_as<typename K::value_type, int32_t>;

// A world with typed access to its store's int keys (single keys and numbered ones alike).
struct Rig {
    platform::World world;

    template <IntStoreKey K>
    void set(const K& key, int32_t value) {
        game::keys::set(world.store, key, value);
    }
    template <IntStoreKey K>
    int32_t get(const K& key) const {
        return game::keys::get(world.store, key);
    }
};

// ---- Sounds ----

// A clip as a scene holds it; a source's history names it ("oneshot <name>").
inline std::shared_ptr<platform::AudioClip> clip(std::string name, double seconds = platform::AudioClip{}.length) {
    auto c = std::make_shared<platform::AudioClip>();
    c->name = std::move(name);
    c->length = seconds;
    return c;
}

// A button's short sound (0.2 s).
inline std::shared_ptr<platform::AudioClip> shortClip(std::string name) { return clip(std::move(name), 0.2); }

// How many times a source's history holds the entry, e.g. "oneshot click".
inline size_t count(const platform::AudioSource& s, const std::string& entry) {
    return size_t(std::count(s.history().begin(), s.history().end(), entry));
}

inline bool played(const platform::AudioSource& s, const std::string& entry) {
    return std::find(s.history().begin(), s.history().end(), entry) != s.history().end();
}

// ---- Objects ----

inline platform::Object& hidden(platform::World& w, std::string name, platform::Object* parent = nullptr) {
    auto& o = w.createObject(std::move(name), parent);
    o.setActive(false);
    return o;
}

// An object its Animator shows and hides with the "open" state.
inline platform::Object& animated(platform::World& w, std::string name) {
    auto& o = w.createObject(std::move(name));
    o.add<platform::Animator>().controlsVisibility = true;
    return o;
}

// The same, with "open" set from the start.
inline platform::Object& animated(platform::World& w, std::string name, bool open) {
    auto& o = animated(w, std::move(name));
    o.get<platform::Animator>()->setBool("open", open);
    return o;
}

// The path of the sprite on the object's image, or `none` when it has none.
inline std::string spritePath(const platform::Object& o, const std::string& none) {
    const auto* s = o.get<platform::Image>()->sprite.get();
    return s ? s->path : none;
}

// The index of the one active object of a row: -1 when none is, -2 when several are.
template <size_t N>
int shownIndex(const std::array<platform::Object*, N>& row) {
    int shown = -1, n = 0;
    for (size_t i = 0; i < N; ++i)
        if (row[i]->activeSelf()) shown = int(i), ++n;
    return n > 1 ? -2 : shown;
}

// The indices of a container's active children, in order ("0124").
inline std::string shownChildren(const platform::Object& c) {
    std::string s;
    for (size_t k = 0; k < c.childCount(); ++k)
        if (c.child(k)->activeSelf()) s += std::to_string(k);
    return s;
}

// Every language's lettered title sprites (play, new game, continue) as resources.
inline void addTitleSprites(platform::Resources& resources) {
    for (int l = 1; l <= 8; ++l) {
        const game::LanguageSprites* s = game::languageSprites(l);
        for (auto p : {s->play, s->newGame, s->continueGame}) resources.addSprite(std::string(p));
    }
}

}  // namespace testrig
