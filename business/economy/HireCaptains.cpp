/*
 * Sells captains for coins and pays out their earnings on collection, keeping its lasting state in
 * the store: per kind a hired count and a nextpay countdown. A countdown above 1 is still running;
 * 1 with captains hired is a payment waiting, and collecting it starts the next period. TimeLaps
 * drives the countdowns from Start onwards, while UpdatePanel redraws the rows only between
 * ShowHire and HidePanel. Hiring and collecting share the apasat member as a debounce; the store's
 * apasat key is separate and is held while this panel or its error panel is open.
 */
#include "business/economy/HireCaptains.h"

#include <array>
#include <string_view>

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "common/numbers.h"
#include "common/objects.h"
#include "platform/core/world.h"

namespace game {

namespace {

// Entry kind - 1 holds hireCost, period and pay in that order, so the tanker, kind 2, is entry 1.
// Reordering the entries would change the prices of captains already counted in the store by kind.
constexpr std::array<CaptainKind, 3> kKinds{{
    {500, 900, 40'000},
    {600, 1'200, 75'000},
    {750, 2'100, 180'000},
}};

// Filled by position in kTexts: a text out of order lands on the wrong label, and one left off the
// end leaves its field empty without a compile error.
struct PanelTexts {
    std::string_view hiretext, cargo, tanker, cruise, hp, np, te, th, en, colectez, errortext;
};
// Languages 2..8; English is the scene's own.
constexpr std::array<PanelTexts, kLanguageCount - 1> kTexts{{
    {"contratar capitanes", "carga", "petrolera", "pasajeras", "PRECIO COMPROMISO:", "SIGUIENTE PAGO:",
     "GANANCIAS TOTALES:", "TOTAL CONTRATADO:", "EMPLEO AHORA", "RECOGER",
     "Debes tener el negocio 'HOME DOCK' para poder contratar capitanes.\n¡Trabajarán para ti y te darán "
     "ganancias cada día!"},
    {"kapitäne einstellen", "Ladung", "Tanker", "Passagiere", "VERPFLICHTUNGSPREIS:", "NÄCHSTE ZAHLUNG:",
     "GESAMTEINNAHMEN:", "GESAMT ANGESTELLT:", "MIETEN", "SAMMELN",
     "Ihnen muss das Unternehmen 'HOME DOCK' gehören, damit Sie Kapitäne einstellen können.\nSie arbeiten für "
     "Sie und bringen Ihnen jeden Tag Gewinn!"},
    {"angajeaza capitani", "MARFA", "INFLAMABILE", "PASAGERI", "PRET ANGAJARE:", "URMATOAREA PLATA:",
     "VENIT ANGAJATI:", "TOTAL ANGAJATI:", "ANGAJEAZA ACUM", "COLECTEAZA",
     "Trebuie sa detii afacerea 'HOME DOCK' pentru a putea angaja capitani.\nEi vor lucra pentru tine si iti vor "
     "aduce profit in fiecare zi!"},
    {"нанять капитанов", "груз", "танкер", "пассажиры", "ЦЕНА ОБЯЗАТЕЛЬСТВА:", "СЛЕДУЮЩИЙ ПЛАТЕЖ:",
     "ОБЩАЯ ЗАРАБОТА:", "ВСЕГО НАЙДЕННЫХ:", "НАЙТИ СЕЙЧАС", "СОБИРАТЬ",
     "Чтобы нанимать капитанов, вам нужен бизнес 'HOME DOCK'.\nОни будут работать на вас и приносить прибыль "
     "каждый день!"},
    {"雇用队长", "货物", "油船", "乘客", "承诺价格：", "下次付款：", "总收入：", "雇用总数：", "现在就职", "收藏",
     "您必须拥有'HOME DOCK'业务才能雇用船长。\n他们将为您工作，每天为您带来收益！"},
    {"capitani di assunzione", "carico", "petroliera", "passeggeri", "PREZZO D'IMPEGNO:", "PAGAMENTO SUCCESSIVO:",
     "GUADAGNI COMPLESSIVI:", "TOTALE ASSUNTI:", "LAVORA ORA", "RACCOGLIERE",
     "Devi possedere l'attività 'HOME DOCK' per poter assumere capitani.\nLavoreranno per te e ti porteranno un "
     "guadagno ogni giorno!"},
    {"embaucher des capitaines", "cargaison", "pétrolier", "passagères", "PRIX D'ENGAGEMENT:", "PROCHAIN PAIEMENT:",
     "TOTAL DES GAINS:", "TOTAL EMBAUCHE:", "LOUER", "COLLECTE",
     "Vous devez posséder l'entreprise 'HOME DOCK' pour pouvoir engager des capitaines.\nIls travailleront pour "
     "vous et vous rapporteront un bénéfice chaque jour !"},
}};


}  // namespace

std::optional<CaptainKind> captainKind(int32_t kind) {
    // Must come before the lookup: kind 0 would otherwise turn into index -1.
    if (!isCategory(kind)) return std::nullopt;
    return kKinds[static_cast<size_t>(kind - 1)];
}

int64_t captainsPay(int32_t kind, int32_t count) {
    const auto k = captainKind(kind);
    // The count is widened before the multiplication: 11,931 cruise captains earn 2,147,580,000,
    // just past the 32-bit limit of 2,147,483,647.
    return k ? int64_t{count} * k->pay : 0;
}

std::string countdownText(int32_t n) {
    // The part below a full hour, split again into minutes and seconds: 3725 gives 1 hour and a
    // rest of 125, so "1h:2m:5s".
    const int32_t rest = n % 3600;
    return std::to_string(n / 3600) + "h:" + std::to_string(rest / 60) + "m:" + std::to_string(rest % 60) + "s";
}

HireCaptains::HireCaptains() {
    // startRoutine and stopRoutine refer to these routines by name, so the strings must match the
    // ones used in the methods below. The HideCollect routines are started from the object they
    // return and are not registered.
    registerRoutine("TimeLaps", &HireCaptains::TimeLaps);
    registerRoutine("UpdatePanel", &HireCaptains::UpdatePanel);
    registerRoutine("resetapasaree", &HireCaptains::resetapasaree);
}

HireCaptains::Row HireCaptains::row(int32_t kind) const {
    // Cargo has no level notice, so its notice is null, and refresh relies on that to skip the
    // level test. A kind other than 1 or 2 gets the cruise row; the callers here pass only 1 to 3.
    switch (kind) {
        case category::Cargo:
            return {cargopanel, nullptr, collect1, dolar1, col1, thamount1, teamount1, npamount1};
        case category::Tanker:
            return {tankerpanel, tankererror, collect2, dolar2, col2, thamount2, teamount2, npamount2};
        default:
            return {cruisepanel, cruiseerror, collect3, dolar3, col3, thamount3, teamount3, npamount3};
    }
}

void HireCaptains::Start() {
    auto& store = world().store;
    source = object().get<platform::AudioSource>();
    startRoutine("TimeLaps");
    for (int32_t k = category::Cargo; k <= category::Cruise; ++k)
        if (keys::get(store, keys::totalhired(k)) == 0) setActive(row(k).collect, false);
    // Rows below their level show the notice; rows the player may hire keep the scene's state.
    for (int32_t k : {category::Tanker, category::Cruise})
        if (!levelAllows(k)) {
            // The notice takes the place of the hire block. gateRows repeats this choice at each
            // opening, so a level gained since then counts without a new Start.
            const Row r = row(k);
            setActive(r.hire, false);
            setActive(r.notice, true);
        }
    // English and unknown values return here and keep the scene's captions. Language 2 uses entry
    // 0 and language 8 entry 6, hence the subtraction of 2.
    const int32_t language = keys::get(store, keys::language);
    if (language < 2 || language > kLanguageCount) return;
    const PanelTexts& t = kTexts[static_cast<size_t>(language - 2)];
    setText(hiretext, t.hiretext);
    setText(cargo, t.cargo);
    setText(tanker, t.tanker);
    setText(cruise, t.cruise);
    for (platform::Text* label : {hp1, hp2, hp3}) setText(label, t.hp);
    for (platform::Text* label : {np1, np2, np3}) setText(label, t.np);
    for (platform::Text* label : {te1, te2, te3}) setText(label, t.te);
    for (platform::Text* label : {th1, th2, th3}) setText(label, t.th);
    for (platform::Text* label : {en1, en2, en3}) setText(label, t.en);
    for (platform::Text* label : {colectez1, colectez2, colectez3}) setText(label, t.colectez);
    setText(errortext, t.errortext);
}

platform::Routine HireCaptains::TimeLaps() {
    co_await wait(1);
    keys::tickCaptainsPay(world().store);
    // Each run makes one tick, so without this restart the countdowns would stop after the first
    // second.
    startRoutine("TimeLaps");
}

void HireCaptains::ShowHire() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0) return;
    // Taken before the ownership test, so the error panel holds the key as well. Each way out has
    // its own release: HideError for the error panel, HidePanel for the hire panel.
    keys::set(store, keys::apasat, 1);
    if (keys::get(store, keys::biz(1)) != 1) {
        play(error);
        setActive(errorpanel, true);
        return;
    }
    startRoutine("UpdatePanel");
    play(click);
    setActive(hirepanel, true);
    gateRows();
    // The rows are right as the panel opens: a ready payment is never shown as a hire to press.
    refresh();
}

void HireCaptains::gateRows() {
    // Decides by level alone and knows nothing of waiting payments, so refresh has to run after
    // it: for a ready row it would otherwise leave the hire block showing.
    for (int32_t k : {category::Tanker, category::Cruise}) {
        const Row r = row(k);
        const bool open = levelAllows(k);
        setActive(r.hire, open);
        setActive(r.notice, !open);
    }
}

bool HireCaptains::levelAllows(int32_t kind) {
    // A kind without a required level is compared with 0 instead.
    return keys::get(world().store, keys::level) >= requiredLevel(kind).value_or(0);
}

void HireCaptains::HidePanel() {
    setActive(hirepanel, false);
    play(click);
    keys::set(world().store, keys::apasat, 0);
    // Without the stop, the routine would go on restarting itself behind the closed panel.
    // TimeLaps is left running, so captains keep earning while the panel is shut.
    stopRoutine("UpdatePanel");
}

void HireCaptains::HideError() {
    play(click);
    setActive(errorpanel, false);
    keys::set(world().store, keys::apasat, 0);
}

void HireCaptains::HireCargo() { hire(category::Cargo); }
void HireCaptains::HireTanker() { hire(category::Tanker); }
void HireCaptains::HireCruise() { hire(category::Cruise); }
void HireCaptains::Collect1() { collect(category::Cargo); }
void HireCaptains::Collect2() { collect(category::Tanker); }
void HireCaptains::Collect3() { collect(category::Cruise); }

void HireCaptains::hire(int32_t kind) {
    const auto k = captainKind(kind);
    if (!k) return;
    auto& store = world().store;
    const int32_t coins = keys::get(store, keys::coins);
    // Exactly the price is enough. This test precedes the debounce, so a press without enough
    // coins plays the error sound even while the debounce holds.
    if (coins < k->hireCost) {
        play(error);
        return;
    }
    // One flag serves all three kinds and both actions. It is set only from 0 and cleared only by
    // the routine the press started, so a hire's timer and a collect's timer never overlap.
    if (apasat != 0) return;
    apasat = 1;
    startRoutine("resetapasaree");
    play(buy);
    const int32_t count = keys::get(store, keys::totalhired(kind));
    // Read before the writes below, because the choice needs the state before this hire. With 2
    // cargo captains and 300 s left, a third sets the countdown back to 900 for all three; with 1
    // left, the payment stays ready and covers three.
    const int32_t left = keys::get(store, keys::nextpay(kind));
    keys::set(store, keys::coins, subtractSaturating(coins, k->hireCost));
    keys::set(store, keys::totalhired(kind), addSaturating(count, 1));
    // A payment already waiting stays ready: the new captain shares it rather than voiding it.
    if (!(count > 0 && left == 1)) keys::set(store, keys::nextpay(kind), k->period);
    // The total over all kinds is kept beside the count per kind, and the statistics panel shows
    // it. The two must change together.
    keys::set(store, keys::totalhired, addSaturating(keys::get(store, keys::totalhired), 1));
}

void HireCaptains::collect(int32_t kind) {
    const auto k = captainKind(kind);
    if (!k) return;
    auto& store = world().store;
    const int32_t count = keys::get(store, keys::totalhired(kind));
    // Only a payment that is due: never a period early, however the row was left showing.
    if (count <= 0 || keys::get(store, keys::nextpay(kind)) != 1) return;
    if (apasat != 0) return;
    apasat = 1;
    play(buy);
    const Row r = row(kind);
    setOpen(r.dolar, true);
    // Paid for the captains hired now: 3 tanker captains bring 3 x 75,000 = 225,000. The same
    // amount goes to cash and to earningship, the running total that the statistics panel reads.
    const int64_t amount = captainsPay(kind, count);
    keys::set(store, keys::cash, addSaturating(keys::get(store, keys::cash), amount));
    keys::set(store, keys::earningship, addSaturating(keys::get(store, keys::earningship), amount));
    // Leaving the value at 1 would let the same payment be collected again once the debounce
    // lifts.
    keys::set(store, keys::nextpay(kind), k->period);
    switch (kind) {
        case category::Cargo: startRoutine(HideCollect1()); break;
        case category::Tanker: startRoutine(HideCollect2()); break;
        default: startRoutine(HideCollect3()); break;
    }
}

platform::Routine HireCaptains::HideCollect1() { return hideCollect(category::Cargo); }
platform::Routine HireCaptains::HideCollect2() { return hideCollect(category::Tanker); }
platform::Routine HireCaptains::HideCollect3() { return hideCollect(category::Cruise); }

platform::Routine HireCaptains::hideCollect(int32_t kind) {
    co_await wait(4);
    const Row r = row(kind);
    setActive(r.collect, false);
    setActive(r.hire, true);
    // The money animation closes with the collect block, so the next collect plays it again.
    setOpen(r.dolar, false);
    // Cleared last, after the row is back on its hire block. Until then hire and collect refuse
    // presses for the other kinds too.
    apasat = 0;
}

platform::Routine HireCaptains::UpdatePanel() {
    // The wait comes first, which is why ShowHire calls refresh itself: the rows would otherwise
    // be up to half a second out of date at opening.
    co_await wait(0.5);
    refresh();
    startRoutine("UpdatePanel");
}

platform::Routine HireCaptains::resetapasaree() {
    co_await wait(0.5);
    apasat = 0;
}

void HireCaptains::refresh() {
    auto& store = world().store;
    // Both values are read once for all kinds, so the passes below judge each row by the same
    // numbers. Index k - 1 fits kinds 1 to 3.
    int32_t left[3], count[3];
    for (int32_t k = category::Cargo; k <= category::Cruise; ++k) {
        left[k - 1] = keys::get(store, keys::nextpay(k));
        count[k - 1] = keys::get(store, keys::totalhired(k));
    }
    // Counting rows offer the hire, or the level notice below the kind's level.
    for (int32_t k = category::Cargo; k <= category::Cruise; ++k) {
        // Skips a waiting payment, handled further down, and a countdown of 0, whose hire block or
        // notice stays as Start or gateRows left it.
        if (left[k - 1] <= 1) continue;
        const Row r = row(k);
        setActive(r.collect, false);
        // A null notice marks a row without a level limit, so cargo offers the hire at any level.
        if (!r.notice || levelAllows(k))
            setActive(r.hire, true);
        else
            setActive(r.notice, true);
    }
    for (int32_t k = category::Cargo; k <= category::Cruise; ++k)
        if (count[k - 1] == 0) setActive(row(k).collect, false);
    // Ready rows offer the collect.
    for (int32_t k = category::Cargo; k <= category::Cruise; ++k) {
        // A countdown of 1 alone is not enough: with no captains there is nothing to pay, the same
        // rule collect applies.
        if (left[k - 1] != 1 || count[k - 1] <= 0) continue;
        const Row r = row(k);
        setActive(r.hire, false);
        setActive(r.collect, true);
        // A ready payment is offered even when the level is too low to hire, so captains already
        // hired can still be paid out.
        setActive(r.notice, false);
        if (r.col) r.col->text = formatGrouped(captainsPay(k, count[k - 1]));
    }
    for (int32_t k = category::Cargo; k <= category::Cruise; ++k) {
        const Row r = row(k);
        const bool hired = count[k - 1] != 0;
        // Shows what the captains earn in one period, not what was collected so far: 2 cargo
        // captains read as 80,000 however many payments were taken.
        setText(r.teamount, hired ? formatGrouped(captainsPay(k, count[k - 1])) : "0");
        setText(r.npamount, hired ? countdownText(left[k - 1]) : "-");
        setText(r.thamount, std::to_string(count[k - 1]));
    }
}

void HireCaptains::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1.0f);
}

}  // namespace game
