// The hub's services: the game-services session behind the statistics panel's three buttons, the
// rewarded video offer with its cash and coins buttons, the gift panel with its icon, and the push
// messages. The gifts, the share and the video offers keep the column at the left of the screen,
// which no panel covers.

#include "business/services/Leaderboard.h"
#include "business/services/Monetize.h"
#include "business/services/PushMessages.h"
#include "business/services/Share.h"
#include "business/services/giftmenu.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "scenes/frontendKit.h"
#include "scenes/hubLayout.h"

namespace scenes {

namespace {

using platform::Object;
using platform::World;

// Its own root object: the first hub visit's copy is the run's session and outlives the hub.
void leaderboard(World& world, const StatisticsButtons& statistics) {
    auto& o = world.createObject("Leaderboard");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::Leaderboard>();
    c.click = kit::clip("click", 0.2);
    c.win = kit::clip("win", 1.5);
    if (statistics.viewscore)
        statistics.viewscore->addHandler("Leaderboard.ShowLeaderboard", [&c] { c.ShowLeaderboard(); });
    if (statistics.submit)
        statistics.submit->addHandler("Leaderboard.AddScoreToLeaderboard", [&c] { c.AddScoreToLeaderboard(); });
    if (statistics.achievs)
        statistics.achievs->addHandler("Leaderboard.ShowAchievements", [&c] { c.ShowAchievements(); });
}

void rewardedVideo(Object& canvas) {
    auto& o = kit::child(canvas, "Monetize");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::Monetize>();
    c.adGameId = config().adGameId;
    c.TestMode = config().adTestMode;
    c.win = kit::clip("win", 1.5);
    auto& watchad =
        kit::captionButton(o, "watchad", {.size = 12, .word = game::Word::WatchVideoBonus}, {16, 496, 260, 64}, false);
    watchad.addHandler("Monetize.WatchAd", [&c] { c.WatchAd(); });
    c.watchad = &watchad.object();
    c.cash = &kit::captionButton(o, "cash", {.word = game::Word::VideoCash}, {16, 568, 260, 64});
    c.cash->addHandler("Monetize.CashReward", [&c] { c.CashReward(); });
    c.coins = &kit::captionButton(o, "coins", {.word = game::Word::VideoCoins}, {16, 640, 260, 64});
    c.coins->addHandler("Monetize.CoinsReward", [&c] { c.CoinsReward(); });
}

void gifts(Object& canvas) {
    auto& o = kit::child(canvas, "giftmenu");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::giftmenu>();
    c.click = kit::clip("click", 0.2);
    c.socialPage = config().socialPage;
    c.videoChannel = config().videoChannel;
    c.otherAppPage = config().otherAppStorePage;
    // The open gift menu: its background, and the three gifts on it, beside the gifts button.
    c.panelfundal = &hub::card(kit::child(o, "panelfundal", false), hub::kPanel, 292, 88, 320, 228);
    auto& panel = kit::place(kit::animatedPanel(o, "giftmenus"), 292, 88, 320, 228);
    c.giftmenus = &panel;
    struct Gift {
        const char* name;
        game::Word word;
        Object* game::giftmenu::*field;
        void (game::giftmenu::*handler)();
        const char* binding;
    };
    float y = 16;
    for (const Gift& g :
         {Gift{"liked", game::Word::LikeUs, &game::giftmenu::liked, &game::giftmenu::LikeUs, "giftmenu.LikeUs"},
          Gift{"subscribed", game::Word::Subscribe, &game::giftmenu::subscribed, &game::giftmenu::Subscribe,
               "giftmenu.Subscribe"},
          Gift{"rated", game::Word::RateUs, &game::giftmenu::rated, &game::giftmenu::RateUs, "giftmenu.RateUs"}}) {
        auto& b = kit::captionButton(panel, g.name, {.word = g.word}, {16, y, 288, 60});
        y += 68;
        b.addHandler(g.binding, [&c, h = g.handler] { (c.*h)(); });
        c.*g.field = &b.object();
    }
    auto& box = kit::captionButton(o, "giftbox", {.word = game::Word::Gifts}, {16, 88, 260, 56});
    box.addHandler("giftmenu.ShowMenu", [&c] { c.ShowMenu(); });
    c.giftbox = &box.object();
}

// The share button: the first share ever gives its cash gift once.
void shareButton(World& world, Object& canvas) {
    // Either picture the share shows: a share arrow.
    hub::letterIcon(world, "fb+share", "\u21AA", {0.2f, 0.38f, 0.72f, 1});
    hub::letterIcon(world, "share2", "\u21AA", {0.2f, 0.38f, 0.72f, 1});
    auto& b = kit::spriteButton(world, canvas, "share", "share2");
    kit::place(b, 16, 152, 260, 56);
    b.object().add<platform::AudioSource>();
    auto& c = b.object().add<game::Share>();
    c.click = kit::clip("click", 0.2);
    c.sharebutton = b.object().get<platform::Image>();
    b.addHandler("Share.ShareNow", [&c] { c.ShareNow(); });
}

}  // namespace

void buildMainMenu2Services(World& world, Object& canvas, const StatisticsButtons& statistics) {
    leaderboard(world, statistics);
    rewardedVideo(canvas);
    gifts(canvas);
    shareButton(world, canvas);
    world.createObject("PushMessages").add<game::PushMessages>();
}

}  // namespace scenes
