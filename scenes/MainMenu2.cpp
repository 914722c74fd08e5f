// The hub scene's front-end objects: the header with cash, coins and the level bar, the hub music,
// the lettered buttons and captions in the player's language, the rate prompt, and the settings
// applied at its start. The fleet half (MainMenu2_fleet.cpp) adds the mode menu, the boats and
// their panels; the business half (MainMenu2_business.cpp) the businesses, captains and statistics.

#include "frontend/ApplySettings.h"
#include "frontend/CheckGraphics.h"
#include "frontend/LevelSlider.h"
#include "frontend/MenuRight.h"
#include "frontend/RatePopUp.h"
#include "frontend/ShowFPS.h"
#include "frontend/UpdateButtonsMenu2.h"
#include "frontend/UpdateValues.h"
#include "frontend/backmusic.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "scenes/frontendKit.h"
#include "scenes/hubLayout.h"

namespace scenes {

namespace {

using platform::Object;
using platform::World;

// Cash, coins, level and the experience bar, and the business-tutorial hint, which the business
// panel moves on.
// The bar across the top: cash and coins at the left, the level and its experience bar right of the
// middle; the frame-rate readout keeps the top-right corner.
Object& header(Object& canvas) {
    using namespace hub;
    auto& o = card(kit::child(canvas, "header"), kBar, 0, 0, 1280, 72);
    auto& c = o.add<game::UpdateValues>();
    // Each figure after its icon, so cash and coins read apart at a glance.
    kit::place(kit::image(canvas.world(), o, "cashicon", "Images/Icons/cash"), 20, 18, 36, 36);
    c.cashtext = &placeText(kit::label(o, "cashtext", "5000"), 64, 12, 220, 48, 22, kCash, platform::Text::Align::Left);
    kit::place(kit::image(canvas.world(), o, "coinsicon", "Images/Icons/coins"), 300, 18, 36, 36);
    c.coinstext = &placeText(kit::label(o, "coinstext", "1"), 344, 12, 150, 48, 22, kCoins, platform::Text::Align::Left);
    auto& level = kit::label(o, "leveltext", "1");
    card(level.object(), kInset, 690, 12, 64, 48);
    c.leveltext = &style(level, 22);
    c.xptext = &placeText(kit::label(o, "xptext", "0/300"), 770, 42, 360, 24, 12, kMuted);

    auto& bar = kit::place(kit::child(o, "levelBar"), 770, 10, 360, 28);
    auto& slider = bar.add<platform::Slider>();
    auto& gauge = bar.add<game::LevelSlider>();
    gauge.slider = &slider;
    // The gradient's colour of the level reached, as a line under the bar.
    gauge.fill = &kit::place(kit::child(bar, "fill"), 0, 22, 360, 4).add<platform::Image>();
    gauge.gradient = platform::Gradient{{0, {0.85f, 0.2f, 0.1f, 1}}, {1, {0.2f, 0.8f, 0.3f, 1}}};
    c.levelBar = &gauge;

    // Shown by the header at the business tutorial's step, beside the business button.
    auto& bizt = card(kit::child(o, "bizt", false), {0.98f, 0.8f, 0.3f, 0.97f}, 396, 416, 616, 72);
    c.bizt = &bizt;
    c.biztut = &placeText(kit::label(bizt, "biztut", "tutorial\n buy your first business to increase your revenues!"), 8,
                          4, 600, 64, 14, kInk);
    return bizt;
}

// The hub track, and the second source the panels' themes play on.
game::backmusic& music(World& world) {
    auto& othersounds = world.createObject("othersounds");
    othersounds.add<platform::AudioSource>();
    auto& o = world.createObject("music");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::backmusic>();
    c.sunet = kit::clip("hubtrack1", 140.0);
    c.sunet2 = kit::clip("hubtrack2", 150.0);
    c.sunet3 = kit::clip("hubtrack3", 130.0);
    c.sunet4 = kit::clip("hubtrack4", 160.0);
    c.buybizmusic = kit::clip("buybizmusic", 40.0);
    c.mapmusic = kit::clip("mapmusic", 30.0);
    c.playmusic = kit::clip("playmusic", 36.0);
    c.othersounds = &othersounds;
    return c;
}

// The lettered play and customise buttons and the boat list's and customisation's captions; the
// fleet half made the buttons they letter.
void hubCaptions(Object& canvas, const HubLettering& fleet, const HubBusiness& business) {
    auto& c = canvas.add<game::UpdateButtonsMenu2>();
    c.playbtn = fleet.playbtn;
    c.customize = fleet.customize;
    c.customize2 = fleet.customize2;
    c.changeboat = fleet.changeboat;
    c.mapview = business.mapview;
    c.flag = fleet.flag;
    c.textul = fleet.textul;
    c.culoare = fleet.culoare;
    c.buytexts = fleet.buy;
    c.backtexts = fleet.back;
    c.playtexts = fleet.play;
    c.cleartext = fleet.clear;
    c.hometext = fleet.home;
    c.pricedtexts = fleet.priced;
}

// The captions of the business and captain buttons.
void menuRight(Object& canvas, const HubBusiness& business) {
    auto& c = canvas.add<game::MenuRight>();
    c.textbiz = business.textbiz;
    c.textcaptain = business.textcaptain;
}

void ratePrompt(Object& canvas) {
    auto& c = canvas.add<game::RatePopUp>();
    c.click = kit::clip("click", 0.2);
    c.storePage = config().gameStorePage;
    auto& panel = hub::card(kit::child(canvas, "ratepanel", false), kit::look::card, 390, 250, 500, 220);
    c.text = &hub::placeText(kit::label(panel, "text", "Do you enjoy the game? Rate it!"), 20, 20, 460, 80, 18);
    auto& later = kit::captionButton(panel, "later", {"Later"}, {40, 130, 190, 60});
    later.addHandler("RatePopUp.Later", [&c] { c.Later(); });
    c.latertext = later.object().get<platform::Text>();
    auto& rate = kit::captionButton(panel, "rate", {"Rate"}, {270, 130, 190, 60});
    rate.addHandler("RatePopUp.RateGame", [&c] { c.RateGame(); });
    c.ratetext = rate.object().get<platform::Text>();
    c.ratepanel = &panel;
}

// The stored sound, graphics and resolution take effect as the hub starts; the frame-rate watch
// and its readout run while it is up.
void sceneSettings(World& world) { kit::sceneSettings(world).add<game::ShowFPS>(); }

}  // namespace

void buildMainMenu2(World& world) {
    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<platform::Camera>();
    kit::registerLanguageSprites(world);
    sceneSettings(world);
    game::backmusic& hubMusic = music(world);

    auto& canvas = world.createObject("Canvas");
    canvas.add<platform::Canvas>();
    canvas.add<platform::AudioSource>();
    Object& biztut = header(canvas);
    const HubLettering fleet = buildMainMenu2Fleet(world, canvas, hubMusic);
    const HubBusiness business = buildMainMenu2Business(world, canvas, hubMusic, biztut);
    hubCaptions(canvas, fleet, business);
    menuRight(canvas, business);
    ratePrompt(canvas);
    buildMainMenu2Services(world, canvas, business.statistics);
    buildMainMenu2Quest(world, canvas);
    // The hub is the way to the sea: what the sea builds ahead is built while the player is here.
    world.scenes.prepare("Ocean1");
}

}  // namespace scenes
