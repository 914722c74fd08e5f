// The title's services: the sign-in as it starts, the online menu with its indicator, the maker's
// link buttons and the push messages.

#include "business/InitPlayGames.h"
#include "business/PushMessages.h"
#include "business/ShowAchievs.h"
#include "business/URLS.h"
#include "platform/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "scenes/frontendKit.h"

namespace scenes {

namespace {

using platform::Object;
using platform::World;

void onlineMenu(Object& canvas) {
    auto& o = kit::child(canvas, "online");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::ShowAchievs>();
    c.click = kit::clip("click", 0.2);
    c.socialPage = config().socialPage;
    c.developerPage = config().developerPage;
    c.videoChannel = config().videoChannel;
    c.ach = &kit::label(o, "ach", "online", false).object();
    auto& opener = kit::labelButton(o, "onlinebtn", "online");
    opener.addHandler("ShowAchievs.ShowMenu", [&c] { c.ShowMenu(); });

    auto& menu = kit::child(o, "menu", false);
    c.menu = &menu;
    struct Entry {
        const char* name;
        const char* caption;
        const char* binding;
        void (game::ShowAchievs::*handler)();
    };
    for (const Entry& e : {Entry{"achievements", "achievements", "ShowAchievs.ShowAchievements", &game::ShowAchievs::ShowAchievements},
                           Entry{"leaderboards", "leaderboards", "ShowAchievs.ShowLeaderboard", &game::ShowAchievs::ShowLeaderboard},
                           Entry{"social", "our page", "ShowAchievs.OpenFB", &game::ShowAchievs::OpenFB},
                           Entry{"games", "our games", "ShowAchievs.OpenGames", &game::ShowAchievs::OpenGames},
                           Entry{"channel", "our channel", "ShowAchievs.OpenYT", &game::ShowAchievs::OpenYT},
                           Entry{"close", "X", "ShowAchievs.HideMenu", &game::ShowAchievs::HideMenu}})
        kit::labelButton(menu, e.name, e.caption).addHandler(e.binding, [&c, h = e.handler] { (c.*h)(); });
}

void links(Object& canvas) {
    auto& o = kit::child(canvas, "links");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::URLS>();
    c.impact = kit::clip("impact", 0.3);
    c.socialPage = config().socialPage;
    c.webSite = config().webSite;
    c.developerPage = config().developerPage;
    c.videoChannel = config().videoChannel;
    struct Entry {
        const char* name;
        const char* binding;
        void (game::URLS::*handler)();
    };
    for (const Entry& e : {Entry{"social", "URLS.OpenFB", &game::URLS::OpenFB}, Entry{"web", "URLS.OpenWEB", &game::URLS::OpenWEB},
                           Entry{"games", "URLS.OpenGames", &game::URLS::OpenGames},
                           Entry{"channel", "URLS.OpenYT", &game::URLS::OpenYT}})
        kit::labelButton(o, e.name, e.name).addHandler(e.binding, [&c, h = e.handler] { (c.*h)(); });
}

}  // namespace

void buildMainMenuServices(World& world, Object& canvas) {
    world.createObject("InitPlayGames").add<game::InitPlayGames>();
    onlineMenu(canvas);
    links(canvas);
    world.createObject("PushMessages").add<game::PushMessages>();
}

}  // namespace scenes
