/*
 * Fills the hub's header labels and experience bar from stored values, once at start and then on a
 * repeating timer. Start shows the tutorial hint, draws everything and starts UpdateVal, which
 * waits, advances the reward clock, redraws and starts itself again by name. SetBar and ShowValues
 * read the store afresh, so changes made elsewhere appear at the next pass.
 */
#include "frontend/UpdateValues.h"

#include <algorithm>
#include <array>
#include <limits>

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "common/numbers.h"
#include "platform/core/world.h"

namespace game {

namespace {


// Ordered by language number, language 1 first; a new language needs its row at the matching
// place.
constexpr std::array<std::string_view, kLanguageCount> kHint{
    "tutorial\n buy your first business to increase your revenues!",
    "tutorial \n ¡compre su primer negocio para aumentar sus ingresos!",
    "tutorial\n kaufen sie Ihr erstes unternehmen, um Ihr einkommen zu steigern!",
    "tutorial\n cumpara prima ta afacere pentru a-ti creste veniturile!",
    "руководство \n купите свой первый бизнес, чтобы увеличить свой доход!",
    "教程\n购买您的第一家企业以增加收入！",
    "tutorial \n acquista la tua prima attività per aumentare i tuoi guadagni!",
    "tutoriel \n achetez votre première entreprise pour augmenter vos revenus!",
};

// The bar takes an int; a need past its range fills at the largest one.
int clampToInt(int64_t v) {
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Widened before multiplying: from level 7,158,279 on, the product passes the 32-bit limit of
// 2,147,483,647.
int64_t experienceNeed(int32_t level) { return int64_t{level} * 300; }

std::string experienceText(int32_t xp, int32_t level) {
    return hubAmount(xp) + "/" + formatGrouped(experienceNeed(level));
}

UpdateValues::UpdateValues() { registerRoutine("UpdateVal", &UpdateValues::UpdateVal); }

void UpdateValues::Start() {
    auto& store = world().store;
    if (keys::get(store, keys::biztut) == 2 && bizt) bizt->setActive(true);
    if (const auto* hint = byLanguage(kHint, keys::get(store, keys::language)); hint && biztut)
        biztut->text = std::string(*hint);
    // Drawn here as well because the first pass of UpdateVal waits 2 s before it draws.
    SetBar();
    ShowValues();
    startRoutine("UpdateVal");
}

platform::Routine UpdateValues::UpdateVal() {
    co_await wait(2);
    auto& store = world().store;
    // Adds a fixed 2 per pass, matching the wait above; the saturating sum stops at the limit
    // instead of wrapping.
    keys::set(store, keys::rewardtime, addSaturating(keys::get(store, keys::rewardtime), 2));
    SetBar();
    ShowValues();
    startRoutine("UpdateVal");
}

void UpdateValues::SetBar() {
    if (!levelBar) return;
    auto& store = world().store;
    // The maximum goes first, so the experience is set against the current level's range and not
    // the previous one.
    levelBar->SetMaxValue(clampToInt(experienceNeed(keys::get(store, keys::level))));
    levelBar->SetLevel(keys::get(store, keys::xp));
}

// Amounts below kHubGroupFrom leave scor alone, so it keeps the last one shown that reached the
// threshold.
std::string UpdateValues::amountText(int32_t v) {
    std::string s = hubAmount(v);
    if (v >= kHubGroupFrom) scor = s;
    return s;
}

void UpdateValues::ShowValues() {
    auto& store = world().store;
    const int32_t level = keys::get(store, keys::level);
    const int32_t xp = keys::get(store, keys::xp);
    if (cashtext) cashtext->text = amountText(keys::get(store, keys::cash));
    if (coinstext) coinstext->text = amountText(keys::get(store, keys::coins));
    if (leveltext) leveltext->text = std::to_string(level);
    minimumxp = formatGrouped(experienceNeed(level));
    if (xptext) xptext->text = amountText(xp) + "/" + minimumxp;
}

}  // namespace game
