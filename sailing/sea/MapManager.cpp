/*
 * Opens and closes the sea's map over the running game. ShowMap records what it is about to change
 * (marker, listener volume, time scale) and HideMap works from those records, so the two must run
 * in strict turn. `apasat` enforces that: a second press of either button returns before it
 * touches anything.
 */
#include "sailing/sea/MapManager.h"

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

namespace {

constexpr std::array<std::array<std::string_view, 5>, kLanguageCount> kLegend{{
    {"Informations", "- Your position", "- Businesses", "- Destination", "- Missions"},
    {"información", "- Su posición", "- Negocios", "- Destino final", "- Misiones extra"},
    {"Informationen", "- Ihre Position", "- Unternehmen", "- Ziel", "- Zusätzliche quests"},
    {"Informatii", "- Pozitia pe harta", "- Afaceri", "- Destinatia cursei", "- Misiuni extra"},
    {"информация", "- Ваша позиция", "- бизнес", "- назначения", "- квесты"},
    {"名称符号", "- 玩家的位置", "- 商业", "- 目的地", "- 额外任务"},
    {"Information", "- La tua posizione", "- Aziende", "- Destinazione", "- Missioni extra"},
    {"Information", "- Votre position", "- Entreprises", "- Destination", "- Missions extra"},
}};

}  // namespace

const std::array<std::string_view, 5>* mapLegend(int32_t language) { return byLanguage(kLegend, language); }

void MapManager::Start() {
    source = object().get<platform::AudioSource>();
    if (const auto* legend = mapLegend(keys::get(world().store, keys::language)))
        for (size_t k = 0; k < t.size(); ++k)
            if (t[k]) t[k]->text = std::string((*legend)[k]);
}

void MapManager::ShowMap() {
    // A second opening would record the map's own volume 0.1 and time scale 0 as the values to go
    // back to.
    if (apasat != 0) return;
    auto& w = world();
    const int32_t cursa = keys::get(w.store, keys::cursa);
    // Ports count from 1 and the array from 0: cursa 3 picks markers[2], miami, while 0 or 16
    // picks none. The marker is remembered so that closing hides the one that was shown, even if
    // cursa has changed since.
    shownMarker_ = cursa >= 1 && cursa <= 15 ? markers[size_t(cursa - 1)] : nullptr;
    setActive(shownMarker_, true);
    volumeBefore_ = w.audio.volume;
    w.audio.volume = 0.1f;
    foundScale_ = w.time.timeScale;
    w.time.timeScale = 0;
    setActive(backbutton, true);
    setActive(bigmap, true);
    // The call names no target state, so it must run once on opening and once on closing.
    sea::flip(CanvasObject);
    apasat = 1;
    sea::oneShot(source, click);
}

void MapManager::HideMap() {
    if (apasat != 1) return;
    auto& w = world();
    setActive(shownMarker_, false);
    shownMarker_ = nullptr;
    // The sound setting's volume, not full volume: closing the map never unmutes a muted game.
    w.audio.volume = listenerVolumeFor(keys::get(w.store, keys::sounds)).value_or(volumeBefore_);
    w.time.timeScale = sea::resumeScale(w, foundScale_);
    apasat = 0;
    setActive(backbutton, false);
    sea::flip(CanvasObject);
    setActive(bigmap, false);
    sea::oneShot(source, click);
}

}  // namespace game
