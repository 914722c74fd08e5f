/*
 * Carries the sea's clock from one visit to the next and switches the moon by it. Start puts the
 * stored time into the weather clock before it starts SavePosition, so the first save already
 * writes the restored time running on. Update reads that same clock, and `activate` remembers the
 * last switch so the moon is touched once per change, not on each frame.
 */
#include "sailing/sea/LastTime.h"

#include <array>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

namespace {

constexpr std::array<LastTimeTexts, kLanguageCount> kTexts{{
    {"15 - buy", "watch ad"},
    {"15 - cómpralo", "ver anuncio"},
    {"15 - kauf es", "Anzeige ansehen"},
    {"15 - cumpara", "vezi anunt"},
    {"15 - купи это", "смотреть рекламу"},
    {"15-买", "观看广告"},
    {"15 - compralo", "l'annuncio"},
    {"15 - l'acheter", "publicité"},
}};

}  // namespace

const LastTimeTexts* lastTimeTexts(int32_t language) { return byLanguage(kTexts, language); }

void LastTime::Start() {
    auto& w = world();
    if (const LastTimeTexts* t = lastTimeTexts(keys::get(w.store, keys::language))) {
        if (buy) buy->text = std::string(t->buy);
        if (watchad) watchad->text = std::string(t->watchad);
    }
    const int32_t h = keys::get(w.store, keys::ora);
    const int32_t m = keys::get(w.store, keys::minute);
    // Hour and minute are checked apart, so a stored 25:30 starts at 0:30.
    w.weather.setTime(h >= 0 && h <= 23 ? h : 0, m >= 0 && m <= 59 ? m : 0);
    startRoutine(SavePosition());
}

platform::Routine LastTime::SavePosition() {
    co_await wait(5);
    auto& w = world();
    keys::set(w.store, keys::ora, w.weather.hour());
    keys::set(w.store, keys::minute, w.weather.minute());
    // Each run starts the next one, which keeps the saving going.
    startRoutine(SavePosition());
}

void LastTime::Update() {
    const int h = world().weather.hour();
    // `activate` starts at 0, so in a visit that begins in the evening the moon stays as the scene
    // has it until a day has passed.
    if (h >= 8 && h <= 17 && activate == 0) {
        activate = 1;
        setActive(moon, false);
    } else if (h >= 18 && world().weather.minute() >= 46 && activate == 1) {
        activate = 0;
        setActive(moon, true);
    }
}

}  // namespace game
