/*
 * Turns the key constants of the header into a table of rows and answers lookups by name from it.
 * Each row is a single key or a whole numbered family; the lookup expands families into their
 * concrete names and keeps the result in a hash map. Table and map are each built once, on first
 * use, and only read afterwards. The captains' pay clock at the end does not use the table: it
 * works on the store through the typed keys.
 */
#include "common/keys.h"

#include <numeric>
#include <unordered_map>

namespace game::keys {

// A single key has no "<N>" in its pattern, so it comes back unchanged whatever n is; "b<N>flagid"
// with 3 gives "b3flagid".
std::string KeyInfo::nameFor(int32_t n) const {
    std::string s = pattern;
    if (auto at = s.find("<N>"); at != std::string::npos) s.replace(at, 3, std::to_string(n));
    return s;
}

namespace {

template <class T>
KeyInfo single(const Key<T>& k) {
    // The empty number list is what makes isFamily() false for this row.
    return {std::string(k.name), valueTypeOf<T>, {}};
}

// The list must not be empty, or the row would pass for a single key literally named with "<N>".
template <class T>
KeyInfo family(const Family<T>& f, std::vector<int32_t> numbers) {
    return {std::string(f.prefix) + "<N>" + std::string(f.suffix), valueTypeOf<T>, std::move(numbers)};
}

template <class T>
KeyInfo family(const KeyAndFamily<T>& f, std::vector<int32_t> numbers) {
    return {std::string(f.name) + "<N>", valueTypeOf<T>, std::move(numbers)};
}

// Both ends are included: range(1, 14) holds 14 numbers. last must not be below first - 1, since a
// negative count would turn into a huge size.
std::vector<int32_t> range(int32_t first, int32_t last) {
    std::vector<int32_t> v(static_cast<size_t>(last - first + 1));
    std::iota(v.begin(), v.end(), first);
    return v;
}

// The list is kept by hand: a key or family number left out here still works with get and set, but
// storedTypeOf answers -1 for it.
std::vector<KeyInfo> buildTable() {
    const auto boats = range(1, 14);
    return {
        single(newgame), single(language), single(sounds), single(controltype), single(graphictype),
        single(resolutiontype), single(unitstype), single(resolution), single(policyy), single(curversion),
        single(rated), single(ratelater), single(dockname),

        single(cash), single(coins), single(xp), single(level), single(consecutive), single(tutorial),
        single(tutorialtry), single(biztut), single(apasat),

        single(totalboats), single(vaporr), single(vapor),

        single(gamemode), single(menusection), single(boatid), single(boatmenu), single(customize),

        single(dock), single(cursa), single(cursabani), single(cursabonus), single(timpcursa),
        single(damagetime), single(cursastop), single(meniuafisat), single(stopfinish), single(atacat),
        single(atacati), single(bizbonus), single(checkpointed), single(boostactive), single(speedboost),
        single(paused), single(ora), single(minute), single(distance), single(PlayerX), single(PlayerY),
        single(PlayerZ), single(ploua), single(questluat),

        single(biznr), single(totalhired), single(earningship),

        single(totalcurse), single(totalincasari), single(distancetraveled), single(pattack),
        single(winattack), single(playtime), single(questcompleted),

        single(rewardtime), single(backtomenu), single(interstitial), single(lastcash), single(lastcoins),
        single(lastxp),

        single(shared), single(liked), single(subscribed),

        single(c500), single(t1kk), single(ahire), single(fbiz), single(buyaboat), single(buyallboats),
        single(fquest), single(unsentach),

        family(boat, boats), family(fuel, boats), family(damage, boats), family(bFlagId, boats),
        family(bFlags, boats), family(bText, boats), family(bColor, boats), family(cs, boats),
        family(mat, range(1, 13)), family(smat, range(1, 13)),
        family(schimbat, range(1, 5)),
        family(cursabani, range(1, 15)),
        family(biz, range(1, 15)), family(nextpay, range(1, 3)), family(totalhired, range(1, 3)),
        family(job, {5, 50, 500, 5000}), family(a, {100, 500}), family(aKk, {5, 10, 50}),
        family(cK, {1, 5, 10}), family(l, {5, 10, 50, 75, 100}), family(tK, {1, 50, 100}),
        family(ahire, {10, 50, 100}), family(wFights, {10, 50}), family(fquest, {10, 50}),
    };
}

}  // namespace

const std::vector<KeyInfo>& all() {
    static const std::vector<KeyInfo> table = buildTable();
    return table;
}

int storedTypeOf(std::string_view name) {
    static const std::unordered_map<std::string, int> types = [] {
        std::unordered_map<std::string, int> m;
        for (const KeyInfo& k : all()) {
            const int type = k.type == ValueType::Int ? 0 : k.type == ValueType::Float ? 1 : 2;
            // A family's bare pattern is not a stored name, so "fuel<N>" stays unknown while
            // "fuel1" to "fuel14" are found.
            if (!k.isFamily()) m.emplace(k.pattern, type);
            for (int32_t n : k.numbers) m.emplace(k.nameFor(n), type);
        }
        return m;
    }();
    auto it = types.find(std::string(name));
    return it == types.end() ? -1 : it->second;
}

void tickCaptainsPay(platform::Store& store) {
    for (int32_t k = 1; k <= 3; ++k) {
        const int32_t left = get(store, nextpay(k));
        // A clock at 2 drops to 1 and then holds; one at 0 or below is left untouched, so it never
        // counts further down.
        if (left > 1) set(store, nextpay(k), left - 1);
    }
}

}  // namespace game::keys
