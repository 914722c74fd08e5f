#pragma once

// The hub's boat data as plain tables: which boat the selection shows, each boat's five stat
// figures, and the localised captions of the categories and the stat bars. No scene needed, so
// the boat list, the mode menu and the stat bars read the same rows and tests reach them directly.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/numbers.h"
#include "platform/store/store.h"

namespace game {

// The boat on show: 1 + 5 x "menusection" + "boatid" for the valid pairs only (cargo and tanker
// slots 0..4, cruise 0..3); nothing for any other pair.
std::optional<int32_t> boatOnShow(const platform::Store& store);

// ---- Stat bars ----
// Bar K (1..5) and the key "schimbat<K>" that restarts it.
namespace bar {
inline constexpr int32_t Speed = 1;
inline constexpr int32_t Capacity = 2;
inline constexpr int32_t Length = 3;
inline constexpr int32_t Weight = 4;
inline constexpr int32_t Earnings = 5;
}  // namespace bar
inline constexpr int32_t kStatBarCount = 5;

struct BoatStat {
    std::string_view text;  // the value shown under the bar, the same in every language
    float target;           // fill mark in percent of the bar
};

// Per boat 1..14, bars 1..5 in order. The weight column really is in " m", cruise capacity in
// " p" (passengers), and boat 1's earnings mark is 1 per cent although its text matches boat 6.
inline constexpr std::array<std::array<BoatStat, kStatBarCount>, kBoatCount> kBoatStats{{
    {{{"25 kts", 35}, {"80 t", 30}, {"17 m", 25}, {"9 m", 30}, {"x1.10", 1}}},
    {{{"28 kts", 45}, {"90 t", 40}, {"24 m", 35}, {"7 m", 20}, {"x1.25", 15}}},
    {{{"23 kts", 25}, {"120 t", 60}, {"37 m", 48}, {"11 m", 55}, {"x1.30", 30}}},
    {{{"30 kts", 45}, {"150 t", 80}, {"42 m", 65}, {"14 m", 65}, {"x1.40", 40}}},
    {{{"51 kts", 90}, {"190 t", 98}, {"44 m", 72}, {"17 m", 75}, {"x1.50", 55}}},
    {{{"23 kts", 32}, {"90 t", 30}, {"21 m", 25}, {"8 m", 25}, {"x1.10", 10}}},
    {{{"21 kts", 24}, {"120 t", 50}, {"30 m", 35}, {"12 m", 55}, {"x1.25", 25}}},
    {{{"21 kts", 24}, {"140 t", 60}, {"35 m", 45}, {"13 m", 60}, {"x1.35", 35}}},
    {{{"25 kts", 45}, {"190 t", 80}, {"44 m", 65}, {"15 m", 75}, {"x1.45", 45}}},
    {{{"32 kts", 80}, {"240 t", 98}, {"47 m", 75}, {"19 m", 90}, {"x1.50", 55}}},
    {{{"19 kts", 22}, {"150 p", 25}, {"30 m", 30}, {"12 m", 55}, {"x1.10", 10}}},
    {{{"25 kts", 45}, {"220 p", 40}, {"38 m", 45}, {"14 m", 70}, {"x1.25", 25}}},
    {{{"25 kts", 45}, {"320 p", 60}, {"44 m", 60}, {"17 m", 95}, {"x1.35", 35}}},
    {{{"28 kts", 64}, {"430 p", 85}, {"52 m", 85}, {"16 m", 85}, {"x1.50", 50}}},
}};

// The figure of bar K for boat N; null outside boats 1..14 or bars 1..5.
constexpr const BoatStat* boatStat(int32_t vaporid, int32_t barK) {
    if (!isBoat(vaporid) || barK < 1 || barK > kStatBarCount) return nullptr;
    return &kBoatStats[static_cast<size_t>(vaporid - 1)][static_cast<size_t>(barK - 1)];
}

// Bar captions for languages 2..8 (English keeps the scene's captions). Order: speed, capacity,
// length, weight, earnings. German keeps the English word for speed.
inline constexpr std::array<std::array<std::string_view, kStatBarCount>, kLanguageCount - 1> kStatCaptions{{
    {{"velocidad", "capacidad", "longitud", "peso", "ganancias"}},
    {{"speed", "kapazität", "länge", "gewicht", "verdienste"}},
    {{"viteza", "capacitate", "lungime", "greutate", "incasari"}},
    {{"скорость", "емкость", "длина", "вес", "заработок"}},
    {{"速度", "容量", "长度", "重量", "收益"}},
    {{"velocità", "capacità", "lunghezza", "peso", "guadagni"}},
    {{"vitesse", "capacité", "longueur", "poids", "gains"}},
}};

// The caption of bar K in a language; null for language 1, outside 2..8 or outside bars 1..5.
constexpr const std::string_view* statCaption(int32_t language, int32_t barK) {
    if (language < lang::Spanish || language > lang::French || barK < 1 || barK > kStatBarCount) return nullptr;
    return &kStatCaptions[static_cast<size_t>(language - 2)][static_cast<size_t>(barK - 1)];
}

// ---- Category captions: the boat list's tab caption, also the mode menu's mode names ----
// Per language 1..8: cargo, tanker, cruise (section 0, 1, 2).
inline constexpr std::array<std::array<std::string_view, 3>, kLanguageCount> kCategoryCaptions{{
    {{"cargo", "tanker", "passengers"}},
    {{"bienes", "inflamable", "crucero"}},
    {{"waren", "brennbar", "kreuzfahrt"}},
    {{"marfa", "inflamabile", "croaziera"}},
    {{"товары", "масло", "круиз"}},
    {{"产品", "易燃的", "巡航"}},
    {{"merce", "infiammabile", "crociera"}},
    {{"des biens", "inflammable", "croisière"}},
}};

// The caption of a section (0..2) in a language (1..8); null outside either.
constexpr const std::string_view* categoryCaption(int32_t language, int32_t section) {
    if (!isLanguage(language) || section < 0 || section > 2) return nullptr;
    return &kCategoryCaptions[static_cast<size_t>(language - 1)][static_cast<size_t>(section)];
}

}  // namespace game
