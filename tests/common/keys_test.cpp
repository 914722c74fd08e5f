/*
 * Pins down the stored key names, the value types that get and set accept, and the table that
 * lists the keys. One test writes through typed keys and reads by raw string, then does the
 * reverse, so a wrong name or stored type cannot hide behind a matching mistake on the other side.
 * The static_asserts settle at compile time which calls must be refused. The table tests walk
 * keys::all(), expanding each family through its own numbers, and the last test asks for the
 * stored type of concrete names.
 */
#include "common/keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// The saved game depends on these spellings byte for byte, the odd ones most of all.
TEST(Keys, NamesAreTheExactStoreStrings) {
    // Each pair owns its strings, so the temporary keys made by calls such as keys::fuel(3) may
    // end with the statement. The number can stand at the end (a100), in front (5job) or in the
    // middle (a5kk), and cursabani, totalhired, ahire and fquest work both bare and with a number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string(keys::cash.name), "cash"},
        {std::string(keys::policyy.name), "policyy"},
        {std::string(keys::vaporr.name), "vaporr"},
        {std::string(keys::vapor.name), "vapor"},
        {std::string(keys::PlayerX.name), "PlayerX"},
        {std::string(keys::distancetraveled.name), "distancetraveled"},
        {std::string(keys::totalincasari.name), "totalincasari"},
        {std::string(keys::curversion.name), "curversion"},
        {std::string(keys::playtime.name), "playtime"},
        {std::string(keys::lastxp.name), "lastxp"},
        {keys::boat(1).name, "boat1"},
        {keys::fuel(3).name, "fuel3"},
        {keys::damage(14).name, "damage14"},
        {keys::bFlagId(3).name, "b3flagid"},
        {keys::bFlags(3).name, "b3flags"},
        {keys::bText(12).name, "b12text"},
        {keys::bColor(7).name, "b7color"},
        {keys::cs(4).name, "cs4"},
        {keys::mat(13).name, "mat13"},
        {keys::smat(1).name, "smat1"},
        {keys::schimbat(5).name, "schimbat5"},
        {std::string(keys::cursabani.name), "cursabani"},
        {keys::cursabani(15).name, "cursabani15"},
        {keys::biz(10).name, "biz10"},
        {keys::nextpay(2).name, "nextpay2"},
        {std::string(keys::totalhired.name), "totalhired"},
        {keys::totalhired(3).name, "totalhired3"},
        {keys::job(5000).name, "5000job"},
        {keys::job(5).name, "5job"},
        {keys::a(100).name, "a100"},
        {keys::aKk(5).name, "a5kk"},
        {std::string(keys::c500.name), "c500"},
        {keys::cK(1).name, "c1k"},
        {keys::l(75).name, "l75"},
        {keys::tK(50).name, "t50k"},
        {std::string(keys::t1kk.name), "t1kk"},
        {std::string(keys::ahire.name), "ahire"},
        {keys::ahire(10).name, "ahire10"},
        {keys::wFights(50).name, "w50fights"},
        {std::string(keys::fbiz.name), "fbiz"},
        {std::string(keys::buyaboat.name), "buyaboat"},
        {std::string(keys::buyallboats.name), "buyallboats"},
        {std::string(keys::fquest.name), "fquest"},
        {keys::fquest(10).name, "fquest10"},
        // A stray stored number builds the key the game would build, not a clamped one.
        {keys::fuel(0).name, "fuel0"},
        {keys::fuel(-1).name, "fuel-1"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// Compile-time type checks of get and set, written as concepts so a failure is a test failure
// rather than a build error.
template <class K>
concept Gettable = requires(const platform::Store& s, const K& k) { keys::get(s, k); };
// Asks only whether the call is accepted by its declaration. The expression is never run, and an
// error inside the body of set would not turn this false.
template <class K, class V>
concept Settable = requires(platform::Store& s, const K& k, const V& v) { keys::set(s, k, v); };

// same_as also tells a reference from a value, so these three lines fix that get returns by value.
// declval supplies the store in name only; none is built.
static_assert(std::same_as<decltype(keys::get(std::declval<const platform::Store&>(), keys::cash)), int32_t>);
static_assert(std::same_as<decltype(keys::get(std::declval<const platform::Store&>(), keys::playtime)), float>);
// bText(1) is a temporary key, so returning an owned std::string matters: the result stays valid
// after the key is gone.
static_assert(
    std::same_as<decltype(keys::get(std::declval<const platform::Store&>(), keys::bText(1))), std::string>);
static_assert(Gettable<keys::KeyAndFamily<int32_t>>);  // "cursabani" itself is a key
static_assert(!Gettable<keys::Family<int32_t>>);       // a family needs its number first
static_assert(Settable<keys::IntKey, int>);
// An int16_t always fits in an int32_t, so this widening is allowed while the narrowing types
// below are not.
static_assert(Settable<keys::OwnedKey<int32_t>, int16_t>);
static_assert(!Settable<keys::IntKey, int64_t>);   // would truncate: use addSaturating
// Same width but a different range: 3000000000 fits in a uint32_t and not in an int32_t.
static_assert(!Settable<keys::IntKey, uint32_t>);
static_assert(!Settable<keys::IntKey, double>);
static_assert(!Settable<keys::IntKey, const char*>);
static_assert(Settable<keys::FloatKey, float>);
static_assert(!Settable<keys::FloatKey, double>);
// Refused although the language would convert it silently: a float holds whole numbers exactly
// only up to 16777216, so 16777217 would be changed.
static_assert(!Settable<keys::FloatKey, int>);
static_assert(Settable<keys::StringKey, const char*>);
static_assert(Settable<keys::OwnedKey<std::string>, std::string>);
// std::string can be assigned from a char, and an int converts to char, so a loosely written set
// could store 65 as the text "A". This line and the next keep both out.
static_assert(!Settable<keys::StringKey, int>);
static_assert(!Settable<keys::StringKey, char>);

TEST(Keys, TypedAccessUsesTheKeysTypeAndName) {
    platform::Store s;
    keys::set(s, keys::fuel(3), 100);
    keys::set(s, keys::cursabani, 7);
    keys::set(s, keys::cursabani(7), 12000);
    keys::set(s, keys::playtime, 12.5f);
    keys::set(s, keys::bText(2), "QUENLOFT");
    keys::set(s, keys::curversion, std::string("1.2"));

    // Reading with the plain string names bypasses the key constants, so these lines check what
    // was really written and under which name.
    EXPECT_EQ(s.getInt("fuel3"), 100);
    EXPECT_EQ(s.getInt("cursabani"), 7);
    EXPECT_EQ(s.getInt("cursabani7"), 12000);
    EXPECT_EQ(s.getFloat("playtime"), 12.5f);
    EXPECT_EQ(s.getInt("playtime"), 0) << "playtime must be stored as a float";
    EXPECT_EQ(s.getString("b2text"), "QUENLOFT");

    // The other direction: raw writes, typed reads. cash and playtime get new values, while fuel3
    // and curversion still hold what the first half stored.
    s.setInt("cash", 5000);
    s.setFloat("playtime", 3.25f);
    EXPECT_EQ(keys::get(s, keys::cash), 5000);
    EXPECT_EQ(keys::get(s, keys::fuel(3)), 100);
    EXPECT_EQ(keys::get(s, keys::fuel(4)), 0);  // absent
    EXPECT_EQ(keys::get(s, keys::playtime), 3.25f);
    EXPECT_EQ(keys::get(s, keys::curversion), "1.2");
    EXPECT_EQ(keys::get(s, keys::bColor(2)), "");
}

// Looks up the pattern, so "fuel<N>" finds the family and "fuel3" finds nothing. The result points
// into the table itself, which must therefore outlive the call, and it is null when no entry
// matches.
const keys::KeyInfo* findEntry(const std::string& pattern) {
    const auto& table = keys::all();
    auto it = std::find_if(table.begin(), table.end(), [&](const keys::KeyInfo& k) { return k.pattern == pattern; });
    return it == table.end() ? nullptr : &*it;
}

TEST(Keys, TableNamesEveryKeyOnce) {
    // One set takes both the plain names and the expanded family names. That way a plain "fuel3"
    // would clash with number 3 of "fuel<N>", not just with another plain entry.
    std::set<std::string> names;
    for (const auto& k : keys::all()) {
        if (!k.isFamily()) {
            EXPECT_TRUE(names.insert(k.pattern).second) << "duplicate " << k.pattern;
            EXPECT_EQ(k.pattern.find("<N>"), std::string::npos) << k.pattern;
            continue;
        }
        // An assertion, not an expectation: it ends the test before nameFor is asked to expand a
        // pattern that has no place for the number.
        ASSERT_NE(k.pattern.find("<N>"), std::string::npos) << k.pattern;
        for (int32_t n : k.numbers) EXPECT_TRUE(names.insert(k.nameFor(n)).second) << "duplicate " << k.nameFor(n);
    }
    // Several of these are the last member of their family, such as mat13, nextpay3 and
    // cursabani15. The list after it holds the next number up, so the two together fix where those
    // families end.
    for (const char* name : {"newgame", "dockname", "questluat", "earningship", "subscribed", "c500", "t1kk",
                             "fquest", "lastxp", "b14flagid", "mat13", "5000job", "w50fights", "fquest50",
                             "totalhired3", "nextpay3", "schimbat5", "cursabani15", "biz15"})
        EXPECT_TRUE(names.count(name)) << name;
    // Outside the families' ranges, and the first-quest record that is not a key of ours.
    for (const char* name : {"mat14", "smat14", "boat15", "schimbat6", "nextpay4", "cursabani16", "a5", "fquestq"})
        EXPECT_FALSE(names.count(name)) << name;
}

TEST(Keys, TableTypesAndRanges) {
    std::set<std::string> strings, floats;
    for (const auto& k : keys::all()) {
        if (k.type == keys::ValueType::String) strings.insert(k.pattern);
        if (k.type == keys::ValueType::Float) floats.insert(k.pattern);
    }
    // Comparing whole sets catches an extra entry as well as a missing one. Entries of other types
    // are not collected, so a key wrongly marked as a string or float shows up here.
    EXPECT_EQ(strings, (std::set<std::string>{"curversion", "dockname", "b<N>text", "b<N>color", "mat<N>", "unsentach"}));
    EXPECT_EQ(floats, (std::set<std::string>{"playtime"}));

    const std::vector<std::pair<std::string, std::vector<int32_t>>> ranges = {
        {"fuel<N>", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"smat<N>", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"schimbat<N>", {1, 2, 3, 4, 5}},
        {"totalhired<N>", {1, 2, 3}},
        {"<N>job", {5, 50, 500, 5000}},
        {"a<N>kk", {5, 10, 50}},
        {"l<N>", {5, 10, 50, 75, 100}},
        {"ahire<N>", {10, 50, 100}},
        {"fquest<N>", {10, 50}},
    };
    for (const auto& [pattern, numbers] : ranges) {
        const keys::KeyInfo* k = findEntry(pattern);
        ASSERT_NE(k, nullptr) << pattern;
        // Vectors compare element by element, so the order of the numbers counts too, not only
        // which ones are present.
        EXPECT_EQ(k->numbers, numbers) << pattern;
    }
    // The bare name and the family are two separate table entries, told apart by their pattern.
    // The bare one must not report itself as a family.
    ASSERT_NE(findEntry("cursabani<N>"), nullptr);
    EXPECT_EQ(findEntry("cursabani<N>")->numbers.size(), 15u);
    ASSERT_NE(findEntry("cursabani"), nullptr);
    EXPECT_FALSE(findEntry("cursabani")->isFamily());
}

}  // namespace
}  // namespace game

// Codes seen here are 0 for an integer key, 1 for a float, 2 for a string and -1 for a name the
// table does not cover. The argument is a concrete name, so "b3text" has to be matched to the
// pattern "b<N>text", and fuel14 is the last number that still matches its family.
TEST(Keys, StoredTypesForTheSavesCheck) {
    EXPECT_EQ(game::keys::storedTypeOf("cash"), 0);
    EXPECT_EQ(game::keys::storedTypeOf("playtime"), 1);
    EXPECT_EQ(game::keys::storedTypeOf("b3text"), 2);
    EXPECT_EQ(game::keys::storedTypeOf("fuel14"), 0);
    EXPECT_EQ(game::keys::storedTypeOf("fuel99"), -1) << "a number outside the family";
    EXPECT_EQ(game::keys::storedTypeOf("nosuchkey"), -1);
}
