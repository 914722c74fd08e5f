#pragma once

// Every key of the saved game, with its exact string and its value type. The strings are the
// save format: never respell one. Game code reads and writes at the point of use:
//
//     int32_t cash = keys::get(store, keys::cash);
//     keys::set(store, keys::fuel(3), 100);       // "fuel3"
//
// A single key is a constexpr Key<T>; a numbered family is a callable constant returning an
// OwnedKey<T> whose name is the stem with the decimal number appended (no leading zeros, a
// minus sign for a negative number). Families build the key for any number they are given; a
// caller holding a stored number checks its range first where a stray key would matter.
// get/set check the value type at compile time: an int key takes integers that fit 32 bits,
// a float key takes a float, a string key anything that converts to std::string_view.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/store/store.h"

namespace game::keys {

// T is the stored type: int32_t, float or std::string.
template <class T>
struct Key {
    using value_type = T;
    std::string_view name;
    constexpr operator std::string_view() const noexcept { return name; }
};

// A key of a numbered family: it owns its built name.
template <class T>
struct OwnedKey {
    using value_type = T;
    std::string name;
    operator std::string_view() const noexcept { return name; }
};

// A numbered family: prefix + N + suffix ("b" + 3 + "flagid" is "b3flagid").
template <class T>
struct Family {
    using value_type = T;
    std::string_view prefix;
    std::string_view suffix{};
    OwnedKey<T> operator()(int32_t n) const {
        std::string s(prefix);
        s += std::to_string(n);
        s += suffix;
        return {std::move(s)};
    }
};

// A single key whose name is also the stem of a family: cursabani is "cursabani",
// cursabani(3) is "cursabani3".
template <class T>
struct KeyAndFamily : Key<T> {
    OwnedKey<T> operator()(int32_t n) const {
        std::string s(this->name);
        s += std::to_string(n);
        return {std::move(s)};
    }
};

using IntKey = Key<int32_t>;
using FloatKey = Key<float>;
using StringKey = Key<std::string>;

// ---- Saved game, language and settings ----
inline constexpr IntKey newgame{"newgame"};                // 1 = a saved game exists, 0 = first run
inline constexpr IntKey language{"language"};              // language number 0..8, 0 = not chosen
inline constexpr IntKey sounds{"sounds"};                  // 0 sound on, 1 muted
inline constexpr IntKey controltype{"controltype"};        // 0 arrows, 1 rudder wheel, 2 tilt
inline constexpr IntKey graphictype{"graphictype"};        // 0 medium, 1 high, 2 low
inline constexpr IntKey resolutiontype{"resolutiontype"};  // 0 960x540, 1 1280x720, 2 800x480
inline constexpr IntKey unitstype{"unitstype"};            // 0 knots, 1 km/h, 2 mph
inline constexpr IntKey resolution{"resolution"};          // 1 = frame-rate downgrade armed
inline constexpr IntKey policyy{"policyy"};                // 1 once the terms dialog was closed
inline constexpr StringKey curversion{"curversion"};       // version text last acted on in the update prompt
inline constexpr IntKey rated{"rated"};                    // 1 once a rate button was used
inline constexpr IntKey ratelater{"ratelater"};            // trips finished since "rate later"
inline constexpr StringKey dockname{"dockname"};           // port name last picked for a new game

// ---- Player progress ----
inline constexpr IntKey cash{"cash"};                // main currency
inline constexpr IntKey coins{"coins"};              // rare currency
inline constexpr IntKey xp{"xp"};                    // experience within the level
inline constexpr IntKey level{"level"};              // player level, 1 upward
inline constexpr IntKey consecutive{"consecutive"};  // deliveries in a row toward the quest, 0..10
inline constexpr IntKey tutorial{"tutorial"};        // 1 once the tutorial trip is done
inline constexpr IntKey tutorialtry{"tutorialtry"};  // 1 once the tutorial offered its boost
inline constexpr IntKey biztut{"biztut"};            // business-tutorial step 0..3
inline constexpr IntKey apasat{"apasat"};            // "pressed": hub-wide press debounce, 1 while busy

// ---- Boats and their customisation (N = boat number 1..14 unless noted) ----
inline constexpr Family<int32_t> boat{"boat"};               // 1 = boat N owned
inline constexpr IntKey totalboats{"totalboats"};            // boats counted as owned, from 3
inline constexpr IntKey vaporr{"vaporr"};                    // boat taken to sea
inline constexpr IntKey vapor{"vapor"};                      // boat model shown at sea (copy of vaporr)
inline constexpr Family<int32_t> fuel{"fuel"};               // fuel 0..100
inline constexpr Family<int32_t> damage{"damage"};           // hull condition, 100 intact, may go below 0
inline constexpr Family<int32_t> bFlagId{"b", "flagid"};     // flag 1..26 shown, 0 = the model's own
inline constexpr Family<int32_t> bFlags{"b", "flags"};       // 1 = flag choice unlocked
inline constexpr Family<std::string> bText{"b", "text"};     // painted name
inline constexpr Family<std::string> bColor{"b", "color"};   // colour text of the painted name
inline constexpr Family<int32_t> cs{"cs"};                   // 1 = name and its colour initialised
inline constexpr Family<std::string> mat{"mat"};             // hull colour text, N = 1..13
inline constexpr Family<int32_t> smat{"smat"};               // 1 = hull colour saved, N = 1..13

// ---- Hub menu state ----
inline constexpr IntKey gamemode{"gamemode"};        // category of the next voyage, 1..3
inline constexpr IntKey menusection{"menusection"};  // boat-list section 0..2 (category - 1)
inline constexpr IntKey boatid{"boatid"};            // slot within the section, 0..4 (cruise 0..3)
inline constexpr IntKey boatmenu{"boatmenu"};        // boat panel: 0 idle, 1 live, 2 close request
inline constexpr Family<int32_t> schimbat{"schimbat"};  // "changed": stat bar N (1..5) must refill
inline constexpr IntKey customize{"customize"};      // 1 while a customisation editor is open

// ---- Sea, voyage and quest state ----
inline constexpr IntKey dock{"dock"};                        // port where the boat lies, 1..15
inline constexpr IntKey cursa{"cursa"};                      // "trip": destination port, 0 = none
inline constexpr KeyAndFamily<int32_t> cursabani{{"cursabani"}};  // "trip money": accepted pay; N = 1..15 pay offered for port N
inline constexpr IntKey cursabonus{"cursabonus"};            // time and damage bonus of the trip
inline constexpr IntKey timpcursa{"timpcursa"};              // "trip time": seconds left for the bonus
inline constexpr IntKey damagetime{"damagetime"};            // damage hits this trip, 0..5
inline constexpr IntKey cursastop{"cursastop"};              // 1 = stop the boat now
inline constexpr IntKey meniuafisat{"meniuafisat"};          // "menu shown": 1 while a trip menu is up
inline constexpr IntKey stopfinish{"stopfinish"};            // 1 while a fuel or repair panel is up
inline constexpr IntKey atacat{"atacat"};                    // "attacked": 1 during a pirate attack
inline constexpr IntKey atacati{"atacati"};                  // trips since the last pirate attack
inline constexpr IntKey bizbonus{"bizbonus"};                // business bonus of the trip
inline constexpr IntKey checkpointed{"checkpointed"};        // 1 after a board or an arrival
inline constexpr IntKey boostactive{"boostactive"};          // 1 while the speed boost is on
inline constexpr IntKey speedboost{"speedboost"};            // boosts granted this trip
inline constexpr IntKey paused{"paused"};                    // 1 while the pause menu leaves for the hub
inline constexpr IntKey ora{"ora"};                          // "hour" of the sea clock, 0..23
inline constexpr IntKey minute{"minute"};                    // minute of the sea clock, 0..59
inline constexpr IntKey distance{"distance"};                // running distance of the fuel logic
inline constexpr IntKey PlayerX{"PlayerX"};                  // start position of the fuel distance count
inline constexpr IntKey PlayerY{"PlayerY"};
inline constexpr IntKey PlayerZ{"PlayerZ"};
inline constexpr IntKey ploua{"ploua"};                      // "it rains": rain flag of the weather display
inline constexpr IntKey questluat{"questluat"};              // "quest taken": 1 = a quest ball was just taken

// ---- Businesses and captains ----
inline constexpr Family<int32_t> biz{"biz"};                     // 1 = business N (1..15) owned
inline constexpr IntKey biznr{"biznr"};                          // businesses owned, 0..15
inline constexpr Family<int32_t> nextpay{"nextpay"};             // seconds until captains of kind N (1..3) pay
inline constexpr KeyAndFamily<int32_t> totalhired{{"totalhired"}};  // captains hired; N = 1..3 of kind N
inline constexpr IntKey earningship{"earningship"};              // lifetime cash from captains

// ---- Lifetime statistics ----
inline constexpr IntKey totalcurse{"totalcurse"};              // completed trips
inline constexpr IntKey totalincasari{"totalincasari"};        // "total takings": lifetime trip income
inline constexpr IntKey distancetraveled{"distancetraveled"};  // lifetime distance, world units / 10
inline constexpr IntKey pattack{"pattack"};                    // pirate attacks met
inline constexpr IntKey winattack{"winattack"};                // pirate fights won
inline constexpr FloatKey playtime{"playtime"};                // seconds played
inline constexpr IntKey questcompleted{"questcompleted"};      // completed quests

// ---- Ad timers and requests ----
inline constexpr IntKey rewardtime{"rewardtime"};      // seconds toward the rewarded-ad offer
inline constexpr IntKey backtomenu{"backtomenu"};      // 1 = ad request at the next menu start
inline constexpr IntKey interstitial{"interstitial"};  // ad request: 1 after a trip or prize, 2 after a fight
inline constexpr IntKey lastcash{"lastcash"};          // pay of the last trip, for the reward ad
inline constexpr IntKey lastcoins{"lastcoins"};        // coins of the last trip, for the reward ad
inline constexpr IntKey lastxp{"lastxp"};              // experience of the last trip, for the reward ad

// ---- Social gifts ----
inline constexpr IntKey shared{"shared"};          // 1 once the game was shared
inline constexpr IntKey liked{"liked"};            // 1 once the social-page gift was taken
inline constexpr IntKey subscribed{"subscribed"};  // 1 once the video-channel gift was taken

// ---- Achievement flags: 1 once reported ----
inline constexpr Family<int32_t> job{"", "job"};         // "<N>job": trips >= N, N = 5, 50, 500, 5000
inline constexpr Family<int32_t> a{"a"};                 // cash >= N thousand, N = 100, 500
inline constexpr Family<int32_t> aKk{"a", "kk"};         // cash >= N million, N = 5, 10, 50
inline constexpr IntKey c500{"c500"};                    // coins >= 500
inline constexpr Family<int32_t> cK{"c", "k"};           // coins >= N thousand, N = 1, 5, 10
inline constexpr Family<int32_t> l{"l"};                 // level >= N, N = 5, 10, 50, 75, 100
inline constexpr Family<int32_t> tK{"t", "k"};           // distance >= N thousand, N = 1, 50, 100
inline constexpr IntKey t1kk{"t1kk"};                    // distance >= 1 million
inline constexpr KeyAndFamily<int32_t> ahire{{"ahire"}};  // captains hired >= 1; N = 10, 50, 100: >= N
inline constexpr Family<int32_t> wFights{"w", "fights"};  // fights won >= N, N = 10, 50
inline constexpr IntKey fbiz{"fbiz"};                    // a business owned
inline constexpr IntKey buyaboat{"buyaboat"};            // two boats counted as owned
inline constexpr IntKey buyallboats{"buyallboats"};      // every boat owned
inline constexpr KeyAndFamily<int32_t> fquest{{"fquest"}};  // first quest (guard and record); N = 10, 50: quests >= N
// The flags above granted but whose unlock the game services have not confirmed yet, in table
// order, separated by spaces: sent again, in this run or the next, until they are.
inline constexpr StringKey unsentach{"unsentach"};

// ---- Typed access ----

template <class K>
concept StoreKey = requires(const K& k) {
    typename K::value_type;
    { std::string_view(k.name) };
};

// Integers that fit 32 bits for int keys, a float for float keys (no silent narrowing).
template <class V, class T>
concept StorableAs = (std::same_as<T, std::string> && std::convertible_to<const V&, std::string_view>) ||
                     (!std::same_as<T, std::string> && requires(const V& v) { T{v}; });

template <StoreKey K>
typename K::value_type get(const platform::Store& store, const K& key) {
    using T = typename K::value_type;
    if constexpr (std::same_as<T, int32_t>) {
        return store.getInt(key.name);
    } else if constexpr (std::same_as<T, float>) {
        return store.getFloat(key.name);
    } else {
        static_assert(std::same_as<T, std::string>, "a key holds int32_t, float or std::string");
        return store.getString(key.name);
    }
}

template <StoreKey K, class V>
    requires StorableAs<V, typename K::value_type>
void set(platform::Store& store, const K& key, const V& value) {
    using T = typename K::value_type;
    if constexpr (std::same_as<T, int32_t>) {
        store.setInt(key.name, int32_t{value});
    } else if constexpr (std::same_as<T, float>) {
        store.setFloat(key.name, float{value});
    } else {
        static_assert(std::same_as<T, std::string>, "a key holds int32_t, float or std::string");
        store.setString(key.name, std::string_view(value));
    }
}

// ---- The table of keys (tests, the console's help) ----

enum class ValueType { Int, Float, String };

template <class T>
inline constexpr ValueType valueTypeOf = std::same_as<T, int32_t> ? ValueType::Int
                                         : std::same_as<T, float> ? ValueType::Float
                                                                  : ValueType::String;

struct KeyInfo {
    std::string pattern;           // the exact name, or a family's name with "<N>" for the number
    ValueType type;
    std::vector<int32_t> numbers;  // the family's numbers in order; empty for a single key

    bool isFamily() const { return !numbers.empty(); }
    std::string nameFor(int32_t n) const;  // pattern with "<N>" replaced by n
};

// Every single key, then every family, in the order of the groups above. A key that is also a
// family stem ("cursabani", "totalhired", "ahire", "fquest") has an entry for each.
const std::vector<KeyInfo>& all();

// The type a key of the table holds, as the store's value index (0 int, 1 float, 2 string); -1
// for a name the table does not know. For the store's check of a save's rows.
int storedTypeOf(std::string_view name);

// One second off each kind's captain pay clock ("nextpay" 1..3); a clock stops at 1, the
// payment waiting to be collected. The hub's panel and the sea both run it once a second.
void tickCaptainsPay(platform::Store& store);

}  // namespace game::keys
