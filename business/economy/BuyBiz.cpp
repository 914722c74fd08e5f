/*
 * Runs the panel where the player buys businesses. A tile tap records the selection in bizselectat
 * and shows its details; BuyButton then checks the price against the cash and writes the purchase
 * to the store. The display is not redrawn there: clearing actualizat asks the CheckUpdateBiz poll
 * to call refresh. Taps and purchases share one debounce flag, apasat, which ResetApasare clears a
 * second later.
 */
#include "business/economy/BuyBiz.h"

#include <array>
#include <string>

#include "business/economy/businesses.h"
#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "common/numbers.h"
#include "common/objects.h"
#include "platform/core/world.h"

namespace game {

namespace {

using Field = platform::Object* BuyBiz::*;
// Position n - 1 holds the field of business n, so the order here must follow the business
// numbers; kMarks keeps the same order.
constexpr std::array<Field, kBusinessCount> kTiles{&BuyBiz::b1,  &BuyBiz::b2,  &BuyBiz::b3,  &BuyBiz::b4,
                                                   &BuyBiz::b5,  &BuyBiz::b6,  &BuyBiz::b7,  &BuyBiz::b8,
                                                   &BuyBiz::b9,  &BuyBiz::b10, &BuyBiz::b11, &BuyBiz::b12,
                                                   &BuyBiz::b13, &BuyBiz::b14, &BuyBiz::b15};
constexpr std::array<Field, kBusinessCount> kMarks{&BuyBiz::ot1,  &BuyBiz::ot2,  &BuyBiz::ot3,  &BuyBiz::ot4,
                                                   &BuyBiz::ot5,  &BuyBiz::ot6,  &BuyBiz::ot7,  &BuyBiz::ot8,
                                                   &BuyBiz::ot9,  &BuyBiz::ot10, &BuyBiz::ot11, &BuyBiz::ot12,
                                                   &BuyBiz::ot13, &BuyBiz::ot14, &BuyBiz::ot15};

// A row of kPanelTexts lists its strings in this field order. The owned text goes on every
// business's mark, the other three on single labels.
struct PanelTexts {
    std::string_view buynewbiz, buytext, ownedbiz, owned;
};
// Languages 2..8; English is the scene's own.
constexpr std::array<PanelTexts, kLanguageCount - 1> kPanelTexts{{
    {"¡Felicidades!\n ¡Disfruta de los beneficios de tu nuevo negocio!", "cómpralo", "negocio propio",
     "negocio propio"},
    {"Herzliche Glückwünsche!\n Genießen Sie die Vorteile Ihres neuen Geschäfts!", "kauf es", "eigenes Geschäft",
     "eigenes Geschäft"},
    {"Felicitari!\n Bucura-te de avantajele noii tale afaceri!", "cumpara", "afaceri detinute", "afacere detinuta"},
    {"Поздравляем!\n Наслаждайтесь преимуществами вашего нового бизнеса!", "купи это", "собственный бизнес",
     "купил"},
    {"恭喜你！\n 享受您的新业务带来的好处！", "买它", "拥有的业务", "买了"},
    {"Congratulazioni!\n Goditi i vantaggi della tua nuova attività!", "compralo", "attività di proprietà",
     "comprato"},
    {"Toutes nos félicitations!\n Profitez des avantages de votre nouvelle entreprise!", "achète-le",
     "entreprise détenue", "acheté"},
}};

// Language 2 maps to row 0 and language 8 to row 6. Null means the caller leaves the scene's texts
// alone, which covers English and any number out of range.
const PanelTexts* panelTexts(int32_t language) {
    if (language < 2 || language > kLanguageCount) return nullptr;
    return &kPanelTexts[static_cast<size_t>(language - 2)];
}


}  // namespace

// Null comes back for a number that is no business, and also when the tile's field is unset, so
// callers must check.
platform::Object* BuyBiz::tile(int32_t n) const {
    return isBusiness(n) ? this->*kTiles[static_cast<size_t>(n - 1)] : nullptr;
}
platform::Object* BuyBiz::ownedMark(int32_t n) const {
    return isBusiness(n) ? this->*kMarks[static_cast<size_t>(n - 1)] : nullptr;
}

void BuyBiz::Start() {
    source = object().get<platform::AudioSource>();
    // Started before the language check, because the early return for English would otherwise
    // leave the panel without its poll.
    startRoutine(CheckUpdateBiz());
    const PanelTexts* texts = panelTexts(keys::get(world().store, keys::language));
    if (!texts) return;
    setText(buynewbiz, texts->buynewbiz);
    setText(buytext, texts->buytext);
    setText(ownedbiz, texts->ownedbiz);
    for (int32_t n = 1; n <= kBusinessCount; ++n)
        if (platform::Object* mark = ownedMark(n)) setText(mark->get<platform::Text>(), texts->owned);
}

void BuyBiz::Buybiz1() { tapBusiness(1); }
void BuyBiz::Buybiz2() { tapBusiness(2); }
void BuyBiz::Buybiz3() { tapBusiness(3); }
void BuyBiz::Buybiz4() { tapBusiness(4); }
void BuyBiz::Buybiz5() { tapBusiness(5); }
void BuyBiz::Buybiz6() { tapBusiness(6); }
void BuyBiz::Buybiz7() { tapBusiness(7); }
void BuyBiz::Buybiz8() { tapBusiness(8); }
void BuyBiz::Buybiz9() { tapBusiness(9); }
void BuyBiz::Buybiz10() { tapBusiness(10); }
void BuyBiz::Buybiz11() { tapBusiness(11); }
void BuyBiz::Buybiz12() { tapBusiness(12); }
void BuyBiz::Buybiz13() { tapBusiness(13); }
void BuyBiz::Buybiz14() { tapBusiness(14); }
void BuyBiz::Buybiz15() { tapBusiness(15); }

void BuyBiz::tapBusiness(int32_t n) {
    if (!isBusiness(n)) return;
    auto& store = world().store;
    // The buy button answers the tile even under the debounce; the selection does not.
    if (keys::get(store, keys::biz(n)) == 0) setActive(buybuton, true);
    // The flag is shared with BuyButton, so for a second after a tile tap a press on the buy
    // button is ignored too.
    if (apasat != 0) return;
    apasat = 1;
    bizselectat = n;
    startRoutine(ResetApasare());
    setActive(infopanel, true);
    play(click);
    // Without a text for this business and language, the label keeps what it showed before.
    if (auto text = businessInfoText(n, keys::get(store, keys::language)); text && infotext) infotext->text = *text;
}

void BuyBiz::BuyButton() {
    if (apasat != 0) return;
    // Set before the price and ownership checks, so even a press that buys nothing holds off
    // further taps for a second.
    apasat = 1;
    startRoutine(ResetApasare());
    const int32_t n = bizselectat;
    const auto price = businessPrice(n);
    if (!price) return;
    auto& store = world().store;
    // Any non-zero flag counts as owned here, which keeps a second press from charging twice.
    if (keys::get(store, keys::biz(n)) != 0) return;
    const int32_t cash = keys::get(store, keys::cash);
    // Cash equal to the price is enough: 500 against a price of 500 buys and leaves 0.
    if (cash >= *price) {
        setActive(dolaranim, true);
        setOpen(dolaranim, true);
        startRoutine(DisableDolar());
        setActive(buybuton, false);
        // Makes the next poll redraw the cash, the count and the new owned mark, within about a
        // second.
        actualizat = 0;
        play(buysound);
        // One frame's writes land together, so the count, the flag and the payment never part.
        keys::set(store, keys::biznr, addSaturating(keys::get(store, keys::biznr), 1));
        keys::set(store, keys::biz(n), 1);
        keys::set(store, keys::cash, subtractSaturating(cash, *price));
        setActive(infopanel, false);
        return;
    }
    // Too little cash: nothing is written to the store, and the info panel stays open behind the
    // error until HideMoneyError closes both.
    play(error);
    setActive(moneyerror, true);
    if (auto text = moneyErrorText(n, keys::get(store, keys::language)); text && moneyerrortext)
        moneyerrortext->text = *text;
}

void BuyBiz::HideInfoBiz() {
    setActive(buybuton, false);
    play(click);
    setActive(infopanel, false);
}

void BuyBiz::HideMoneyError() {
    play(click);
    setActive(moneyerror, false);
    setActive(infopanel, false);
}

// Each run waits a second, refreshes only if actualizat was cleared, then starts its successor and
// ends. One call from Start therefore keeps a single poll going.
platform::Routine BuyBiz::CheckUpdateBiz() {
    co_await wait(1);
    if (actualizat == 0) {
        actualizat = 1;
        refresh();
    }
    startRoutine(CheckUpdateBiz());
}

platform::Routine BuyBiz::ResetApasare() {
    co_await wait(1);
    apasat = 0;
}

// Leaves the purchase animation on screen for three seconds, then closes and deactivates it.
platform::Routine BuyBiz::DisableDolar() {
    co_await wait(3);
    setOpen(dolaranim, false);
    setActive(dolaranim, false);
}

// Rebuilds the display from the store alone, so repeating it is harmless. The count shown is the
// stored biznr, not a tally of the flags read below.
void BuyBiz::refresh() {
    auto& store = world().store;
    if (cashamount) cashamount->text = hubAmount(keys::get(store, keys::cash));
    if (nrbiz) nrbiz->text = std::to_string(keys::get(store, keys::biznr)) + "/15";
    for (int32_t n = 1; n <= kBusinessCount; ++n) {
        // Only a flag of exactly 1, the value BuyButton writes, is drawn as owned.
        if (keys::get(store, keys::biz(n)) != 1) continue;
        setActive(ownedMark(n), true);
        platform::Object* t = tile(n);
        auto* image = t ? t->get<platform::Image>() : nullptr;
        // A missing owned picture keeps the tile's own; the mark still says it is owned.
        if (auto sprite = world().resources.loadSprite(ownedTileSprite(n)); image && sprite) image->sprite = sprite;
    }
}

// Stays silent when the object has no audio source or the clip is unset; source is filled in by
// Start.
void BuyBiz::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1.0f);
}

}  // namespace game
