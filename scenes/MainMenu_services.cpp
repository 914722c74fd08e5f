// The title's services: the sign-in as it starts, the online menu with its indicator, the maker's
// link buttons and the push messages.

#include <string_view>

#include "business/services/InitPlayGames.h"
#include "business/services/PushMessages.h"
#include "business/services/ShowAchievs.h"
#include "business/services/URLS.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "scenes/frontendKit.h"

namespace scenes {

namespace {

using platform::Object;
using platform::World;

// Builds the online button, its signed-in mark and the dialog around one ShowAchievs component.
// The component sits on the "online" object and gets pointers to the mark and the menu, so both
// must exist before its handlers run.
void onlineMenu(Object& canvas) {
    auto& o = kit::child(canvas, "online");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::ShowAchievs>();
    c.click = kit::clip("click", 0.2);
    c.socialPage = config().socialPage;
    c.developerPage = config().developerPage;
    c.videoChannel = config().videoChannel;
    // The online button sits by the settings in the bottom-left corner, its signed-in mark above it.
    c.ach = &kit::place(kit::style(kit::words(kit::label(o, "ach", "online", false), game::Word::Online), 14, platform::Text::Align::Center,
                                   {0.45f, 0.95f, 0.55f, 1})
                            .object(),
                        136, 584, 220, 30);
    // A child of the "online" object, not of the menu, so hiding the menu leaves the button that
    // opens it in place.
    auto& opener = kit::captionButton(o, "onlinebtn", {.word = game::Word::Online}, {136, 616, 220, 72});
    // The capture refers to the component itself, not to a local of this function, so the
    // component has to live as long as the button can be pressed.
    opener.addHandler("ShowAchievs.ShowMenu", [&c] { c.ShowMenu(); });

    // Its menu opens as a dialog over the title.
    auto& menu = kit::child(o, "menu", false);
    kit::modal(menu, 440, 120, 400, 480);
    c.menu = &menu;
    // Counts the stacked buttons only: the close button takes no row, so the list stays free of
    // gaps wherever that entry stands.
    int row = 0;
    struct Entry {
        const char* name;
        const char* caption;
        game::Word word;
        const char* binding;
        void (game::ShowAchievs::*handler)();
    };
    for (const Entry& e :
         {Entry{"achievements", "achievements", game::Word::Achievements, "ShowAchievs.ShowAchievements",
                &game::ShowAchievs::ShowAchievements},
          Entry{"leaderboards", "leaderboards", game::Word::Leaderboards, "ShowAchievs.ShowLeaderboard",
                &game::ShowAchievs::ShowLeaderboard},
          Entry{"social", "our page", game::Word::OurPage, "ShowAchievs.OpenFB", &game::ShowAchievs::OpenFB},
          Entry{"games", "our games", game::Word::OurGames, "ShowAchievs.OpenGames", &game::ShowAchievs::OpenGames},
          Entry{"channel", "our channel", game::Word::OurChannel, "ShowAchievs.OpenYT", &game::ShowAchievs::OpenYT},
          Entry{"close", "X", game::Word::Count, "ShowAchievs.HideMenu", &game::ShowAchievs::HideMenu}}) {
        // The view compares characters; comparing the two const char pointers directly would
        // compare addresses.
        const bool close = std::string_view(e.name) == "close";
        // Positions share the dialog's coordinates, so moving the dialog means moving these too.
        // Rows step by 76: the first is at y 196, the fifth at 196 + 4 * 76 = 500, ending at 562
        // inside the dialog's lower edge of 600. The close button ends at y 184, above the first
        // row.
        auto& b =
            kit::captionButton(menu, e.name, {.text = e.caption, .word = e.word},
                               close ? kit::Box{776, 132, 52, 52} : kit::Box{480, 196 + float(row++) * 76, 320, 62});
        // The handler pointer is copied into the lambda because the entry it comes from is gone
        // once the loop ends.
        b.addHandler(e.binding, [&c, h = e.handler] { (c.*h)(); });
    }
}

// One URLS component serves the whole row, each button calling a different method on it.
void links(Object& canvas) {
    auto& o = kit::child(canvas, "links");
    o.add<platform::AudioSource>();
    auto& c = o.add<game::URLS>();
    c.impact = kit::clip("impact", 0.3);
    c.socialPage = config().socialPage;
    c.webSite = config().webSite;
    c.developerPage = config().developerPage;
    c.videoChannel = config().videoChannel;
    int links = 0;
    struct Entry {
        const char* name;
        game::Word word;
        const char* binding;
        void (game::URLS::*handler)();
    };
    // Each button is 144 wide and steps by 156, leaving a gap of 12: x runs 640, 796, 952, 1108,
    // and the last ends at 1252. A fifth entry would start at 1264.
    for (const Entry& e : {Entry{"social", game::Word::LinkSocial, "URLS.OpenFB", &game::URLS::OpenFB}, Entry{"web", game::Word::LinkWeb, "URLS.OpenWEB", &game::URLS::OpenWEB},
                           Entry{"games", game::Word::LinkGames, "URLS.OpenGames", &game::URLS::OpenGames},
                           Entry{"channel", game::Word::LinkChannel, "URLS.OpenYT", &game::URLS::OpenYT}}) {
        // The maker's links in a row along the bottom-right edge.
        auto& b = kit::captionButton(o, e.name, {.word = e.word}, {640 + float(links) * 156, 636, 144, 56});
        ++links;
        b.addHandler(e.binding, [&c, h = e.handler] { (c.*h)(); });
    }
}

}  // namespace

// The sign-in and push messages get root objects of their own, apart from the canvas that holds
// the visible controls.
void buildMainMenuServices(World& world, Object& canvas) {
    world.createObject("InitPlayGames").add<game::InitPlayGames>();
    links(canvas);
    onlineMenu(canvas);  // its menu opens over the links
    world.createObject("PushMessages").add<game::PushMessages>();
}

}  // namespace scenes
