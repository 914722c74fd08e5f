/*
 * Measures the distance to each port in a self-restarting routine and raises one shared banner on
 * entry. Start sets the greeting and loads the country names for the stored language; check then
 * compares each slot's distance with its radius. spawnat remembers which ports the boat is inside,
 * and shownBy which of them owns the banner. HideFlag closes the banner but leaves spawnat set, so
 * a port greets again only after a pass has seen the boat outside its radius.
 */
#include "sailing/sea/WelcomeCountry.h"

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/sea/seaKit.h"

namespace game {

namespace {

constexpr std::array<std::string_view, kLanguageCount> kGreetings{
    "Welcome to", "Bienvenido a", "Willkommen zu", "bun venit in", "Добро пожаловать в", "欢迎来到", "benvenuto a", "Bienvenue à"};

using Names = std::array<std::string_view, kCountryCount>;
// Rows follow the language order of kGreetings and columns follow Country, because check picks a
// name by the enum's value; reordering one means reordering the others.
constexpr std::array<Names, kLanguageCount> kCountries{{
    {"Iceland", "U.K.", "Portugal", "spain", "Africa", "Argentine", "Brasil", "USA", "Canada"},
    {"Islandia", "Reino Unido", "Portugal", "españa", "África", "Argentino", "Brasil", "America", "Canadá"},
    {"Island", "Großbritannien", "Portugal", "spanien", "Afrika", "Argentinien", "Brasilien", "Amerika", "Kanada"},
    {"islanda", "regatul unit", "portugalia", "spania", "africa", "argentina", "brazilia", "america", "canada"},
    {"Исландия", "U.K.", "Португалия", "Испания", "Африка", "Аргентинский", "Бразилия", "Америка", "Канада"},
    {"冰岛", "英国", "葡萄牙", "西班牙", "非洲", "阿根廷", "巴西", "美国", "加拿大"},
    {"Islanda", "Regno Unito", "Portogallo", "Spagna", "Africa", "argentino", "Brasile", "America", "Canada"},
    {"Islande", "Royaume-Uni", "le Portugal", "Espagne", "Afrique", "argentin", "Brésil", "Amérique", "Canada"},
}};

using C = Country;
// Slot k describes port[k], so this order must match the scene's binding. Ports may share a
// country: slots 4 to 7 are all Africa with sprite 5.
constexpr std::array<WelcomeSlot, 13> kSlots{{
    {C::Iceland, 1, false}, {C::Uk, 2, true},         {C::Portugal, 3, true}, {C::Spain, 4, true},
    {C::Africa, 5, false},  {C::Africa, 5, false},    {C::Africa, 5, false},  {C::Africa, 5, false},
    {C::Argentina, 6, false}, {C::Brasil, 7, false},  {C::Usa, 9, false},     {C::Usa, 9, false},
    {C::Canada, 8, false},
}};

}  // namespace

std::string_view welcomeGreeting(int32_t language) {
    const auto* g = byLanguage(kGreetings, language);
    return g ? *g : std::string_view();
}

const std::array<std::string_view, kCountryCount>* countryNames(int32_t language) {
    return byLanguage(kCountries, language);
}

const std::array<WelcomeSlot, 13>& welcomeSlots() { return kSlots; }

WelcomeCountry::WelcomeCountry() { registerRoutine("HideFlag", &WelcomeCountry::HideFlag); }

void WelcomeCountry::Start() {
    Player = playerBoat(world());
    startRoutine(CheckPort());
    startRoutine(CheckPortName());
    const std::string_view g = welcomeGreeting(keys::get(world().store, keys::language));
    if (welcometext && !g.empty()) welcometext->text = std::string(g);
}

platform::Routine WelcomeCountry::CheckPortName() {
    const auto* names = countryNames(keys::get(world().store, keys::language));
    // With no names for the language, countries keeps its initial texts.
    if (!names) co_return;
    countries[0] = std::string((*names)[0]);
    co_await nextFrame();
    for (size_t k = 1; k < kCountryCount; ++k) countries[k] = std::string((*names)[k]);
}

void WelcomeCountry::check() {
    if (!Player) Player = playerBoat(world());
    for (size_t k = 0; k < kSlots.size(); ++k) {
        if (!sea::distance(Player, port[k], Distance[k])) continue;
        // With the default availableDistance, a boat 120 units away is outside the U.K. slot's 100
        // but inside Iceland's 150. Exactly on the radius neither branch below runs, and the state
        // holds.
        const float radius = kSlots[k].fixedRadius ? kNearRadius : availableDistance;
        if (Distance[k] > radius && spawnat[k] == 1) {
            spawnat[k] = 0;
            if (shownBy == int(k)) {
                setActive(welcome, false);
                shownBy = -1;
            }
        } else if (Distance[k] < radius && spawnat[k] == 0) {
            setActive(welcome, true);
            spawnat[k] = 1;
            // When two ports are entered in one pass, the later slot overwrites the texts and
            // becomes the owner.
            shownBy = int(k);
            if (countrytext) countrytext->text = countries[size_t(kSlots[k].country)];
            if (auto* img = flag ? flag->get<platform::Image>() : nullptr) img->sprite = i[size_t(kSlots[k].sprite - 1)];
            // Without the stop, the timer of an earlier greeting would cut this one short.
            stopRoutine("HideFlag");
            startRoutine("HideFlag");
        }
    }
}

platform::Routine WelcomeCountry::CheckPort() {
    co_await wait(world().time.timeScale * 5);
    check();
    startRoutine(CheckPort());
}

platform::Routine WelcomeCountry::HideFlag() {
    // The time scale is read once, as the wait begins: at 0.5 the routine asks for a wait of 3.5.
    co_await wait(world().time.timeScale * kShownSeconds);
    setActive(welcome, false);
    shownBy = -1;
}

}  // namespace game
