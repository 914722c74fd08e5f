#pragma once

// The game's numbers as they are stored: ports, categories, boats, businesses, goods types and
// languages. Stored numbers are never validated on reading, so every lookup here is
// bounds-checked: a name out of range is "", a value out of range is std::nullopt, a
// predicate out of range is false.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// ---- Ports (portid 1..15) ----
// One order everywhere: the seven west-side ports, then the eight east-side ones. A job board on
// one side offers the ports of the other side.
namespace port {
inline constexpr int32_t Quebec = 1;
inline constexpr int32_t NewYork = 2;
inline constexpr int32_t Miami = 3;
inline constexpr int32_t Belem = 4;
inline constexpr int32_t Salvador = 5;
inline constexpr int32_t RioDeJaneiro = 6;
inline constexpr int32_t BuenosAires = 7;
inline constexpr int32_t CapeTown = 8;
inline constexpr int32_t Dakar = 9;
inline constexpr int32_t WalvisBay = 10;
inline constexpr int32_t Abidjan = 11;
inline constexpr int32_t Barcelona = 12;
inline constexpr int32_t Porto = 13;
inline constexpr int32_t Liverpool = 14;
inline constexpr int32_t Reykjavik = 15;
inline constexpr int32_t First = Quebec;
inline constexpr int32_t Last = Reykjavik;
inline constexpr int32_t LastWest = BuenosAires;
}  // namespace port

enum class Side { West, East };

inline constexpr std::array<std::string_view, 15> kPortNames{
    "Quebec",   "New York", "Miami",   "Belem",      "Salvador", "Rio De Janeiro", "Buenos Aires", "Cape Town",
    "Dakar",    "Walvis Bay", "Abidjan", "Barcelona", "Porto",    "Liverpool",      "Reykjavik",
};

constexpr bool isPort(int32_t portid) { return portid >= port::First && portid <= port::Last; }
constexpr bool isWestPort(int32_t portid) { return portid >= port::First && portid <= port::LastWest; }
constexpr bool isEastPort(int32_t portid) { return portid > port::LastWest && portid <= port::Last; }

// The display name, "" outside 1..15 (an empty label rather than a wrong port).
constexpr std::string_view portName(int32_t portid) {
    return isPort(portid) ? kPortNames[static_cast<size_t>(portid - 1)] : std::string_view{};
}

constexpr std::optional<Side> portSide(int32_t portid) {
    if (!isPort(portid)) return std::nullopt;
    return isWestPort(portid) ? Side::West : Side::East;
}

// ---- Categories (1..3): the game mode, the boat list's section + 1, a captain's kind ----
namespace category {
inline constexpr int32_t Cargo = 1;
inline constexpr int32_t Tanker = 2;
inline constexpr int32_t Cruise = 3;
}  // namespace category

constexpr bool isCategory(int32_t c) { return c >= category::Cargo && c <= category::Cruise; }

// The player level a category's play needs: 1, 5 and 10.
constexpr std::optional<int32_t> requiredLevel(int32_t c) {
    switch (c) {
        case category::Cargo: return 1;
        case category::Tanker: return 5;
        case category::Cruise: return 10;
        default: return std::nullopt;
    }
}

// ---- Boats (vaporid 1..14): cargo 1..5, tankers 6..10, cruise ships 11..14 ----
// The hub addresses a boat as section (category - 1) and slot: boat = 1 + 5 * section + slot.
inline constexpr int32_t kBoatCount = 14;

constexpr bool isBoat(int32_t vaporid) { return vaporid >= 1 && vaporid <= kBoatCount; }

constexpr std::optional<int32_t> boatCategory(int32_t vaporid) {
    if (!isBoat(vaporid)) return std::nullopt;
    return (vaporid - 1) / 5 + 1;
}

// Boats in a section: 5, 5 and 4; 0 for any other section.
constexpr int32_t slotsInSection(int32_t section) {
    switch (section) {
        case 0:
        case 1: return 5;
        case 2: return 4;
        default: return 0;
    }
}

struct BoatSlot {
    int32_t section;  // 0 cargo, 1 tanker, 2 cruise
    int32_t slot;     // 0..4, cruise 0..3
    friend constexpr bool operator==(const BoatSlot&, const BoatSlot&) = default;
};

// Only the valid pairs name a boat: section 2 slot 4 is not boat 15.
constexpr std::optional<int32_t> boatFromSlot(int32_t section, int32_t slot) {
    if (slot < 0 || slot >= slotsInSection(section)) return std::nullopt;
    return 1 + 5 * section + slot;
}

constexpr std::optional<BoatSlot> slotOfBoat(int32_t vaporid) {
    if (!isBoat(vaporid)) return std::nullopt;
    return BoatSlot{(vaporid - 1) / 5, (vaporid - 1) % 5};
}

// ---- Businesses (bizid 1..15) ----
inline constexpr int32_t kBusinessCount = 15;

constexpr bool isBusiness(int32_t bizid) { return bizid >= 1 && bizid <= kBusinessCount; }

// ---- Goods types (marfatype): 1..7 in cargo and tanker play, 1..2 in cruise play ----
// (passengers and VIP passengers). 0 for a mode outside 1..3.
constexpr int32_t goodsTypeCount(int32_t mode) {
    switch (mode) {
        case category::Cargo:
        case category::Tanker: return 7;
        case category::Cruise: return 2;
        default: return 0;
    }
}

constexpr bool isGoodsType(int32_t mode, int32_t marfatype) {
    return marfatype >= 1 && marfatype <= goodsTypeCount(mode);
}

// ---- Languages (key "language": 0 not chosen, 1..8) ----
namespace lang {
inline constexpr int32_t None = 0;
inline constexpr int32_t English = 1;
inline constexpr int32_t Spanish = 2;
inline constexpr int32_t German = 3;
inline constexpr int32_t Romanian = 4;
inline constexpr int32_t Russian = 5;
inline constexpr int32_t Chinese = 6;
inline constexpr int32_t Italian = 7;
inline constexpr int32_t French = 8;
}  // namespace lang

inline constexpr int32_t kLanguageCount = 8;

constexpr bool isLanguage(int32_t language) { return language >= 1 && language <= kLanguageCount; }

// A localised literal from a table indexed by language number (entry 0 is English). nullptr
// outside 1..8: the caller then leaves the scene's own text.
template <class T>
constexpr const T* byLanguage(const std::array<T, kLanguageCount>& table, int32_t language) {
    return isLanguage(language) ? &table[static_cast<size_t>(language - 1)] : nullptr;
}

// ---- The sound setting ("sounds") ----
// 0 on -> listener volume 1, 1 muted -> 0; nothing for any other value. The scenes apply it at start,
// and whatever turns the sound down for a while gives it back by it.
constexpr std::optional<float> listenerVolumeFor(int32_t sounds) {
    if (sounds == 0) return 1.0f;
    if (sounds == 1) return 0.0f;
    return std::nullopt;
}

}  // namespace game
