/*
 * Runs a menu of three one-time gifts, each paid in coins for opening a page. The store remembers
 * which gifts were taken, and luate is lowered for each one, both at start and on a new claim; at
 * zero the gift box goes away. The menu opens by an animator flag and closes on a timer or after
 * the last gift.
 */
#include "business/services/giftmenu.h"

#include <array>

#include "business/services/URLS.h"
#include "common/keys.h"
#include "common/money.h"
#include "common/numbers.h"
#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace game {

std::string storePageIn(const std::string& link, int32_t language) {
    static constexpr std::array<const char*, kLanguageCount> codes{"en", "es", "de", "ro", "ru", "zh", "it", "fr"};
    const char* const* code = byLanguage(codes, language);
    // Joins the language with "&" when the link already has a query and with "?" otherwise: a link
    // ending in "?id=a" gains "&hl=de" for German. A language without a code falls back to
    // English.
    return link + (link.find('?') == std::string::npos ? "?" : "&") + "hl=" + (code ? *code : "en");
}

giftmenu::giftmenu() { registerRoutine("hidemenu", &giftmenu::hidemenu); }

void giftmenu::Start() {
    auto& store = world().store;
    const std::pair<std::string_view, platform::Object*> gifts[] = {
        {keys::rated, rated}, {keys::subscribed, subscribed}, {keys::liked, liked}};
    for (auto [key, button] : gifts)
        if (store.getInt(key) == 1) {
            if (button) button->setActive(false);
            --luate;
        }
    if (luate == 0 && giftbox) giftbox->setActive(false);
    source = object().get<platform::AudioSource>();
}

void giftmenu::ShowMenu() {
    // The stored press flag is the one the hub's share button sets, so the menu does not open
    // during that debounce; atins blocks a second opening until hidemenu ends.
    if (keys::get(world().store, keys::apasat) != 0 || atins != 0) return;
    atins = 1;
    if (panelfundal) panelfundal->setActive(true);
    if (source && click) source->playOneShot(click, 1.0f);
    if (giftmenus)
        if (auto* a = giftmenus->get<platform::Animator>()) a->setBool("open", true);
    startRoutine("hidemenu");
}

void giftmenu::close() {
    if (panelfundal) panelfundal->setActive(false);
    if (giftmenus)
        if (auto* a = giftmenus->get<platform::Animator>()) a->setBool("open", false);
}

platform::Routine giftmenu::hidemenu() {
    co_await wait(7);
    // Cleared only here, so after an early close the menu still cannot reopen until the 7 seconds
    // are over.
    atins = 0;
    close();
}

void giftmenu::gift(std::string_view key, int32_t coins, platform::Object* button, const std::string& link) {
    auto& store = world().store;
    // Offline the gift is refused before anything is written, so it can still be claimed later.
    if (store.getInt(key) != 0 || !world().network.reachable()) return;
    // The gift is marked and paid before the link opens and whatever openLink returns: 20 coins
    // become 70 for a like.
    store.setInt(key, 1);
    keys::set(store, keys::coins, addSaturating(keys::get(store, keys::coins), coins));
    if (source && click) source->playOneShot(click, 1.0f);
    if (button) button->setActive(false);
    openLink(world(), link);
    // Start has already taken off the gifts claimed in earlier runs, so zero here means this was
    // the last one.
    if (--luate == 0) {
        if (giftbox) giftbox->setActive(false);
        close();
    }
}

void giftmenu::LikeUs() { gift(keys::liked, 50, liked, socialPage); }
void giftmenu::Subscribe() { gift(keys::subscribed, 30, subscribed, videoChannel); }
void giftmenu::RateUs() {
    gift(keys::rated, 30, rated, storePageIn(otherAppPage, keys::get(world().store, keys::language)));
}

}  // namespace game
