// The sea's and the quest's screens as a player meets them, reached through the console: every shown
// control laid out by its scene, on the screen and clickable where it is drawn, no two texts drawn
// over one another where both can be seen, in English, Russian and Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/player.h"
#include "common/ports.h"
#include "platform/core/world.h"
#include "platform/gfx/layout.h"
#include "platform/sim/physics.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/drawingRig.h"
#include "support/layoutCheck.h"
#include "support/sceneRig.h"
#include "trips/CurseManager.h"

namespace {

using platform::Object;
using platform::gfx::Box;

constexpr int kEnglish = 1, kRussian = 5, kChinese = 6;

// Drives the sea and quest scenes. Keys that differ from the defaults are set through the console
// first; then open, voyage, firstVoyage or quest loads the scene, and the other helpers act on the
// loaded world. Helpers holding an ASSERT return only from themselves, so callers wrap them in
// ASSERT_NO_FATAL_FAILURE to stop as well.
struct Sea : testrig::SceneRig {
    Sea() {
        scenes::config().musicServer = "";
    }

    // Change it before open(), which copies it into the store; later changes have no effect on a
    // sea already loaded.
    int dock = 14;  // the port the boat lies at when the sea opens
    // The sea at the berth of `dock` (Liverpool: its board opens at once) with boat `boat` of game mode `mode`.
    void open(int language, int mode = 1, int boat = 1, int tutorial = 1) {
        // These keys are overwritten on each call, so a row cannot preset them through the
        // console; language, mode, boat and tutorial come in as arguments instead.
        for (auto [k, v] : {std::pair{"language", language},
                            {"level", 12},
                            {"tutorial", tutorial},
                            {"dock", dock},
                            {"gamemode", mode},
                            {"vaporr", boat},
                            {"atacati", 3},
                            {"cash", 20000}})
            world.store.setInt(k, v);
        // The boat sailed must also be owned: boat 11 sets "boat11" next to "vaporr" 11.
        world.store.setInt("boat" + std::to_string(boat), 1);
        // Only a missing or zero value is filled up to 100. A row that stored fuel1 as 3
        // beforehand keeps it and so meets the empty tank menu; storing 0 would give a full tank.
        for (const char* k : {"fuel", "damage"})
            if (world.store.getInt(k + std::to_string(boat)) == 0) world.store.setInt(k + std::to_string(boat), 100);
        world.scenes.loadScene("Ocean1");
        (*this)("frames 2");
        (*this)("wait 2");
    }
    // The trip to Quebec accepted at Liverpool.
    void voyage(int language, int mode = 1, int boat = 1) {
        // Needs a dock whose job board is up when open() returns, as the trip is accepted straight
        // from it. The default dock does this.
        open(language, mode, boat);
        (*this)("press CurseManager.CursaQuebec");
        (*this)("wait 0.2");
    }
    // A new player's first voyage, lesson by lesson, up to lesson `upTo`: 0 the choice of controls,
    // then the throttle, the welcome, navigation, the boost, parking and 6 the objectives.
    void firstVoyage(int language, int upTo) {
        // The last argument stores "tutorial" as 0, where the other ways into the sea store 1;
        // that is what makes the lessons appear.
        open(language, 1, 1, 0);
        (*this)("wait 1.5");
        // Entry k holds the presses and waits that finish lesson k and bring up the next. The
        // welcome's entry also accepts the trip to Quebec, so the later lessons are given during a
        // voyage.
        const std::vector<std::vector<std::string>> lessons = {
            {"press InitTutorial.Rudder"},
            {"press InitTutorial.HideHand", "wait 4.1"},
            {"press InitTutorial.HideCursaInfo", "wait 1.1", "press CurseManager.CursaQuebec", "wait 1.1"},
            {"press InitTutorial.HideNavigation", "wait 15.1"},
            {"press InitTutorial.HideSpeed", "wait 20.1"},
            {"wait 1.2", "press InitTutorial.HideArea"},
        };
        // Runs the entries before upTo: 3 completes lessons 0, 1 and 2 and stops at navigation,
        // and 0 runs none. With six entries, 6 is the highest value allowed.
        for (int k = 0; k < upTo; ++k)
            for (const std::string& c : lessons[size_t(k)]) (*this)(c);
    }
    // Only x and z of the target are used. The boat keeps its own height and heading, so a target
    // at y 0 or a floating ball does not lift or sink it. Three frames then let the scene react to
    // the new place.
    void moveBoatTo(const platform::Vec3& at) {
        Object* boat = game::playerBoat(world);
        ASSERT_NE(boat, nullptr);
        boat->get<platform::Rigidbody>()->teleport({at.x, boat->transform.position().y, at.z},
                                                   boat->transform.rotation(), false);
        (*this)("frames 3");
    }
    // Pirates roll in 50 s into the trip, as many as `pirates`, and the fight opens.
    void pirates(int pirates) {
        auto& cm = *world.findAny("CurseManager")->get<game::CurseManager>();
        // The routine already running would draw its own delay, so it is stopped and started again
        // with the first random float fixed at 50 seconds.
        cm.stopRoutine("LoadPirates");
        world.random.scriptFloats({50});
        cm.startRoutine("LoadPirates");
        (*this)("wait 49.98");
        // Set just 0.02 seconds before the delay ends, so that random draws made during the long
        // wait cannot use these two numbers up. The second is the size of the attack.
        world.random.scriptInts({1, pirates});
        (*this)("wait 7.2");
        // Fails here, with a clear message, if the fight is not open, rather than later on a
        // missing panel.
        ASSERT_NE((*this)("buttons").find("CurseManager.Punch"), std::string::npos) << "the fight did not open";
    }
    // Parked in Quebec's area: the trip ends.
    void arrive() {
        // Call it after voyage(): the trip under way goes to Quebec, so its load point is where
        // the trip ends.
        ASSERT_NO_FATAL_FAILURE(moveBoatTo(game::loadPointPosition(*game::portInfo(game::port::Quebec))));
        (*this)("wait 1.5");
    }
    // Loads the quest scene directly, without passing through the sea or the hub. It stores only
    // the keys set here, so there is no dock, game mode or cash as in open().
    void quest(int language) {
        for (auto [k, v] : {std::pair{"language", language},
                            {"level", 1},
                            {"tutorial", 1},
                            {"vaporr", 1},
                            {"boat1", 1},
                            {"consecutive", 10}})
            world.store.setInt(k, v);
        world.scenes.loadScene("quest");
        (*this)("frames 2");
        (*this)("wait 1.05");
    }
    // The hunt run to its end: each ball touched in turn, then the reward panel.
    void huntAllBalls() {
        (*this)("press questmanager.ConfirmQuest");
        (*this)("wait 1");
        // The balls have to be taken in number order. The assertion that ball k is active shows
        // that the hunt has moved on to it, and the printed number tells where a broken hunt
        // stopped.
        for (int k = 1; k <= 5; ++k) {
            Object* ball = world.findAny("balls/minge" + std::to_string(k));
            ASSERT_TRUE(ball && ball->activeInHierarchy()) << k;
            ASSERT_NO_FATAL_FAILURE(moveBoatTo(ball->transform.position()));
            (*this)("wait 3");
        }
        (*this)("wait 1");
    }
    std::vector<Box> boxes() const {
        // Independent of the current resolution, so it gives the same boxes whether or not look()
        // has resized the screen before.
        return platform::gfx::layoutInterface(world, int(platform::RectTransform::kReferenceWidth),
                                              int(platform::RectTransform::kReferenceHeight));
    }
    // With SEA_SHOTS=<folder>, each screen is captured there to be looked at, with its listing.
    void look(const std::string& name) {
        // Without the variable nothing is drawn or written, and the resolution stays as it was;
        // the checks must therefore not rely on look() having run.
        const char* dir = std::getenv("SEA_SHOTS");
        if (!dir) return;
        world.screen.setResolution(1280, 720, false);
        (*this)("capture " + std::string(dir) + "/" + name + ".png");
        // A file stream does not create folders, so the folder named by the variable has to exist
        // already.
        std::ofstream(std::string(dir) + "/" + name + ".txt") << (*this)("screen");
    }
};

// Two placed texts with something to say that share pixels, where neither lies under a picture or
// panel drawn over it (a dialog's dim hides the HUD under it).
std::vector<std::string> textsOverTexts(const std::vector<Box>& boxes) {
    // Sharing a single unit does not count, so texts whose boxes just touch or round into each
    // other are not reported.
    auto meets = [](const Box& a, const Box& b) {
        return a.x + 1 < b.x + b.w && b.x + 1 < a.x + a.w && a.y + 1 < b.y + b.h && b.y + 1 < a.y + a.h;
    };
    // True when a later picture, at least half opaque, contains the whole of box i to within half
    // a unit. The limit of 0.5 lets a dialog's dim count as cover. A picture on an ancestor of the
    // box is left out, since a panel does not hide its own text.
    auto covered = [&](size_t i) {
        for (size_t k = i + 1; k < boxes.size(); ++k) {
            const Object* o = boxes[k].object;
            const auto* im = o->get<platform::Image>();
            bool ancestor = false;
            for (const Object* p = boxes[i].object->parent(); p && !ancestor; p = p->parent()) ancestor = p == o;
            if (im && im->color.a >= 0.5f && !ancestor && meets(boxes[k], boxes[i]) &&
                boxes[k].x <= boxes[i].x + 0.5f && boxes[k].y <= boxes[i].y + 0.5f &&
                boxes[k].x + boxes[k].w >= boxes[i].x + boxes[i].w - 0.5f &&
                boxes[k].y + boxes[k].h >= boxes[i].y + boxes[i].h - 0.5f)
                return true;
        }
        return false;
    };
    auto placedText = [](const Box& b) {
        return b.object->get<platform::Text>() && b.object->get<platform::RectTransform>();
    };
    std::vector<std::string> out;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Empty texts take up a box but draw nothing, so they are passed over. Both partners are
        // tested for cover, the first here and the second in the inner loop.
        if (!placedText(boxes[i]) || boxes[i].object->get<platform::Text>()->text.empty() || covered(i)) continue;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (placedText(boxes[j]) && !boxes[j].object->get<platform::Text>()->text.empty() && !covered(j) &&
                meets(boxes[i], boxes[j]))
                out.push_back(boxes[i].object->path() + " / " + boxes[j].object->path());
    }
    return out;
}

// One row of the table: a way to a screen from a newly built Sea, what must be shown there, and
// what the dialog on it must block.
struct Screen {
    const char* name;
    // Receives a Sea whose scene is not loaded yet, so that the row can store keys before it calls
    // one of the opening helpers.
    std::function<void(Sea&)> reach;
    std::vector<std::string> mustShow;   // paths that prove the screen was reached
    std::vector<std::string> held = {};  // what the screen's dialog holds: shown, but every button out of reach
};

// Rows are independent and may be reordered, as each is given its own Sea. Waits are part of the
// route: panels slide, notices come up after a delay, and some screens are shown only for a short
// time.
const Screen kScreens[] = {
    {"board",
     [](Sea& s) { s.open(kEnglish); },
     {"CurseCanvas/jobs/cargodreapta/quebecjob/quebecaccept", "CurseCanvas/jobs/cargodreapta/closedreapta"}},
    {"hud",
     [](Sea& s) {
         s.open(kEnglish);
         s.closeJobBoard();
         s("wait 3.5");
         s("press CurseManager.PanelSus");
         s("wait 1");
     },
     {"Canvas/speed", "Canvas/fuelBar", "Canvas/throttle", "Canvas/pausebutton", "Canvas/HudTime", "Canvas/radiobutton",
      "Canvas/panouinfo/levelBar", "Canvas/leftarrow"}},
    {"wheel",
     [](Sea& s) {
         // Has to come before open(), so that the scene starts with the wheel.
         s("set int controltype 1");
         s.open(kEnglish);
         s.closeJobBoard();
         s("wait 1");
     },
     {"Canvas/rudder/rudderslider"}},
    {"trip panels",
     [](Sea& s) {
         s.voyage(kEnglish);
         s("wait 3.5");
         s("press CurseManager.BonusSus");
         s("wait 1");
     },
     {"Canvas/destinationtext", "Canvas/bonusinfo/bonussuma", "Canvas/arroww/arrow"}},
    {"camera 5 views",
     [](Sea& s) {
         s.open(kEnglish);
         s.closeJobBoard();
         // Four presses lead from the camera the sea opens with to the fifth, and the views button
         // checked below is the control for that one.
         for (int k = 0; k < 4; ++k) s("press ChangeCamera.ChangeCam");
         s("press CameraCMove.ChangeCam");
         s("wait 1.5");
     },
     {"Canvas/viewsbutton", "Canvas/minimapframe/minimapview"}},
    {"low water",
     [](Sea& s) {
         s.open(kEnglish);
         s.closeJobBoard();
         ASSERT_NO_FATAL_FAILURE(s.moveBoatTo({-3270, 0, 0}));
         s("wait 0.5");
     },
     {"Canvas/wlevel/warningtext"}},
    {"empty tank",
     [](Sea& s) {
         // Three rather than zero, because open() refills a zero to 100. The wait then gives the
         // menu time to come up.
         s("set int fuel1 3");
         s.open(kEnglish);
         s.closeJobBoard();
         s("wait 2.5");
     },
     {"Menus/fuelmenu/refill", "Menus/fuelmenu/watchad", "Menus/fuelmenu/buy"}},
    {"empty tank offline",
     [](Sea& s) {
         s("set int fuel1 3");
         // Goes before open() together with the low fuel. The same menu then has to show its
         // no-network text, where the row above looks for the refill, advert and buy buttons.
         s("net off");
         s.open(kEnglish);
         s.closeJobBoard();
         s("wait 2.5");
     },
     {"Menus/fuelmenu/nonet/text"}},
    {"repair",
     [](Sea& s) {
         // As with the fuel, a zero would be replaced by 100, so a small value above it is stored.
         s("set int damage1 3");
         s.open(kEnglish);
         s.closeJobBoard();
         s("wait 5.5");
     },
     {"Menus/damagemenu/repair", "Menus/damagemenu/watchad"}},
    {"pirates",
     [](Sea& s) {
         s.voyage(kEnglish);
         ASSERT_NO_FATAL_FAILURE(s.pirates(10));
         s("press CurseManager.Gun");
     },
     {"Canvas/pirate/punch", "Canvas/pirate/gun", "CurseCanvas/notification"}},
    {"lost fight",
     [](Sea& s) {
         s.voyage(kEnglish);
         ASSERT_NO_FATAL_FAILURE(s.pirates(12));
         // No Punch or Gun is pressed during these 56 seconds, so the twelve pirates win and the
         // defeat text comes up.
         s("wait 56");
     },
     {"CurseCanvas/losetext"}},
    {"pause",
     [](Sea& s) {
         s.open(kEnglish);
         s.closeJobBoard();
         s("press PauseButton.Pause1");
         s("wait 1.2");
     },
     {"Menus/panelpause/resume", "Menus/panelpause/gotoport", "Menus/panelpause/rightresolution"},
     {"Canvas/"}},
    {"going to port",
     [](Sea& s) {
         s.open(kEnglish);
         s.closeJobBoard();
         s("press PauseButton.Pause1");
         s("wait 1.2");
         s("press PauseButton.Confirm");
         // Just one frame after confirming, so that the loading panel is still on the screen when
         // it is measured.
         s("frames 1");
     },
     {"Menus/panelloading/loadingtext"},
     {"Canvas/", "Menus/panelpause/"}},
    {"leave warning",
     [](Sea& s) {
         // The only difference from the row above is the trip under way: with it the same Confirm
         // press brings up the leave warning instead of the loading panel.
         s.voyage(kEnglish);
         s("press PauseButton.Pause1");
         s("wait 1.2");
         s("press PauseButton.Confirm");
     },
     {"Menus/confirmpanel/leave", "Menus/confirmpanel/stay"},
     {"Canvas/", "Menus/panelpause/"}},
    {"map",
     [](Sea& s) {
         s.voyage(kEnglish);
         s("press MapManager.ShowMap");
     },
     {"Menus/bigmap/t2", "Menus/bigmap/quebecmarker", "Menus/backbutton"}},
    {"choose controls", [](Sea& s) { s.firstVoyage(kEnglish, 0); }, {"CurseCanvas/choosecontrol/wheel"}},
    {"throttle lesson",
     [](Sea& s) { s.firstVoyage(kEnglish, 1); },
     {"CurseCanvas/throtletut/hidehand", "Canvas/throttle"}},
    {"welcome lesson", [](Sea& s) { s.firstVoyage(kEnglish, 2); }, {"CurseCanvas/info2/hidecursainfo"}},
    {"navigation lesson",
     [](Sea& s) { s.firstVoyage(kEnglish, 3); },
     {"CurseCanvas/navpanel/hidenavigation", "CurseCanvas/navpanel/postext"}},
    {"boost lesson", [](Sea& s) { s.firstVoyage(kEnglish, 4); }, {"CurseCanvas/doublepanel/hidespeed"}},
    {"parking lesson", [](Sea& s) { s.firstVoyage(kEnglish, 5); }, {"CurseCanvas/areapanel/hidearea"}},
    {"objectives", [](Sea& s) { s.firstVoyage(kEnglish, 6); }, {"CurseCanvas/objectives/complete"}},
    {"finish",
     [](Sea& s) {
         s.voyage(kEnglish);
         ASSERT_NO_FATAL_FAILURE(s.arrive());
     },
     {"CurseCanvas/finishpanel/continue", "CurseCanvas/finishpanel/finishreward", "CurseCanvas/finishpanel/totalcash"}},
    {"tip",
     [](Sea& s) {
         // Stored before the voyage, so that the trip finished below is not counted as the first
         // one.
         s("set int totalcurse 1");
         s.voyage(kEnglish);
         ASSERT_NO_FATAL_FAILURE(s.arrive());
         s("press CurseManager.ContinueGame");
         s("wait 9");
         s.closeJobBoard();  // the next board opens first: sail out of its reach
         const game::PortInfo& quebec = *game::portInfo(game::port::Quebec);
         // 150 units out from Quebec's load point along the dock's forward direction, which takes
         // the boat away from the berth where the next board opened.
         ASSERT_NO_FATAL_FAILURE(s.moveBoatTo(game::loadPointPosition(quebec) + game::dockForward(quebec) * 150.0f));
         s("wait 13");
     },
     {"CurseCanvas/biz/hideinfo"},
     {"Canvas/"}},
    {"cruise",
     [](Sea& s) {
         // The cruise needs its own set of values: business 11 owned, game mode 3 and boat 11.
         s("set int biz11 1");
         s.voyage(kEnglish, 3, 11);
         s("wait 24.5");
     },
     {"CurseCanvas/infobox/incasari", "CurseCanvas/party"}},
    {"cruise paused",
     [](Sea& s) {
         s("set int biz11 1");
         s.voyage(kEnglish, 3, 11);
         s("wait 24.5");
         // The pause comes while the party is on, so controls on both canvases are up. The row has
         // to name each of them as held, because "Canvas/" is not the beginning of a
         // "CurseCanvas/" path.
         s("press PauseButton.Pause1");
         s("wait 1.2");
     },
     {"Menus/panelpause/resume", "CurseCanvas/party"},
     {"CurseCanvas/", "Canvas/"}},
    {"quest start", [](Sea& s) { s.quest(kEnglish); }, {"Canvas/questinfo/confirm"}},
    {"quest hunt",
     [](Sea& s) {
         s.quest(kEnglish);
         s("press questmanager.ConfirmQuest");
         s("wait 1");
     },
     {"Canvas/ballquest/timpnr", "Canvas/dist", "Canvas/changecamera"}},
    {"quest prizes",
     [](Sea& s) {
         s.quest(kEnglish);
         ASSERT_NO_FATAL_FAILURE(s.huntAllBalls());
         s.world.random.scriptInts({0, 181999});  // box 1: cash
         s("press questmanager.ChooseReward1");
     },
     {"Canvas/rewardpanel/but2", "Canvas/rewardpanel/ca1", "Canvas/rewardpanel/not1", "Canvas/rewardpanel/cash1"}},
    {"quest way back",
     [](Sea& s) {
         s.quest(kEnglish);
         ASSERT_NO_FATAL_FAILURE(s.huntAllBalls());
         for (int box = 1; box <= 2; ++box) {
             // Scripted anew for each box, since a choice uses the numbers up. After the second
             // box the quest is over and the way back begins, which is the screen this row is
             // after.
             s.world.random.scriptInts({0, 1000});
             s("press questmanager.ChooseReward" + std::to_string(box));
             s("wait 2.1");
         }
         s("wait 1");
     },
     {"Canvas/rudder", "Canvas/loadingpanel/loadingtext"},
     {"Canvas/changecamera"}},
    {"board in Russian", [](Sea& s) { s.open(kRussian); }, {"CurseCanvas/jobs/cargodreapta/riojob/rioaccept"}},
    {"empty tank in Russian",
     [](Sea& s) {
         s("set int fuel1 3");
         s.open(kRussian);
         s.closeJobBoard();
         s("wait 2.5");
     },
     {"Menus/fuelmenu/refill"}},
    {"trip panels in Russian",
     [](Sea& s) {
         s.voyage(kRussian);
         s("wait 3.5");
         s("press CurseManager.BonusSus");
         s("wait 1");
     },
     {"Canvas/bonusinfo/damaget", "Canvas/bonusinfo/timp"}},
    {"pause in Chinese",
     [](Sea& s) {
         s.open(kChinese);
         s.closeJobBoard();
         s("press PauseButton.Pause1");
         s("wait 1.2");
     },
     {"Menus/panelpause/graphtext"},
     {"Canvas/"}},
    {"finish in Chinese",
     [](Sea& s) {
         s.voyage(kChinese);
         ASSERT_NO_FATAL_FAILURE(s.arrive());
     },
     {"CurseCanvas/finishpanel/continue"}},
    {"navigation lesson in Chinese",
     [](Sea& s) { s.firstVoyage(kChinese, 3); },
     {"CurseCanvas/navpanel/hidenavigation"}},
    {"quest start in Chinese", [](Sea& s) { s.quest(kChinese); }, {"Canvas/questinfo/confirm"}},
};

TEST(SeaLayout, EveryScreenIsLaidOutOnScreenAndClickable) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // Built inside the loop so that each screen starts from an empty store and a new world.
        Sea s;
        // A fatal assertion inside a row returns only from its lambda. The failure is recorded,
        // and the checks below still run on whatever screen was reached.
        screen.reach(s);
        std::string file = screen.name;
        // The row's name becomes a file name: "empty tank offline" gives "empty_tank_offline".
        std::replace(file.begin(), file.end(), ' ', '_');
        s.look(file);
        const std::vector<Box> boxes = s.boxes();
        for (const std::string& path : screen.mustShow)
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.object->path() == path; }))
                << path << " is not on this screen";
        // The held paths are passed on so that being covered by the dialog is not reported for
        // them; the loop further down demands the opposite, that they really are out of reach.
        const testrig::LayoutFaults f = testrig::layoutFaults(s.world, screen.held);
        EXPECT_TRUE(f.empty()) << testrig::describe(f);
        EXPECT_EQ(textsOverTexts(boxes), std::vector<std::string>{});
        int held = 0;
        for (const Box& b : boxes) {
            auto* button = b.object->get<platform::Button>();
            const std::string path = b.object->path();
            // Only interactable buttons whose path begins with a held entry go on from here. With
            // an empty held list none_of is true for each button, so the loop counts nothing.
            if (!button || !button->interactable ||
                std::none_of(screen.held.begin(), screen.held.end(), [&](auto& p) { return path.rfind(p, 0) == 0; }))
                continue;
            ++held;
            // The boxes are at the reference size, which equals the 1280 by 720 given here, so
            // their centres need no scaling. Any other button, or none, may be on top.
            EXPECT_NE(platform::gfx::buttonAt(s.world, 1280, 720, b.x + b.w / 2, b.y + b.h / 2), button)
                << path << " takes a click through the dialog over it";
        }
        // Checks both ways: a row that names held paths must have found at least one button under
        // them, so a misspelt path cannot pass silently, and a row without them must have found
        // none.
        EXPECT_EQ(held > 0, !screen.held.empty()) << "nothing held under the dialog";
    }
}

}  // namespace

namespace {

// Where a laid-out arrow's tip points on screen, as a unit vector (y down): from its middle to the
// middle of its box's bottom edge (the picture's tip), through the turn it is drawn with.
platform::Vec3 tipOnScreen(const Box& b) {
    // Both points go through the same turn and only their difference is used, so the pivot drops
    // out. For a 48 by 48 box the tip lies 24 below the middle; turned by 180 it lies 24 above,
    // which gives (0, -1).
    float cx, cy, tx, ty;
    b.turn.apply(b.x + b.w / 2, b.y + b.h / 2, cx, cy);
    b.turn.apply(b.x + b.w / 2, b.y + b.h, tx, ty);
    // The box must have some height: with none, both points fall together and the division is by
    // zero.
    const float l = std::hypot(tx - cx, ty - cy);
    return {(tx - cx) / l, (ty - cy) / l, 0};
}

// Returns the first match, or null if the path is not laid out. The pointer leads into the
// caller's vector, so that vector must be kept in a variable for as long as the box is used.
const Box* boxOf(const std::vector<Box>& boxes, const std::string& path) {
    for (const Box& b : boxes)
        if (b.object->path() == path) return &b;
    return nullptr;
}

// The boat put at a place with a heading (degrees, +z toward +x), at rest.
void placeBoat(Sea& s, const platform::Vec3& at, float heading) {
    Object* boat = game::playerBoat(s.world);
    ASSERT_NE(boat, nullptr);
    // Sets the heading along with the place, with no pitch or roll, and keeps the boat's own
    // height. moveBoatTo differs in keeping the heading.
    boat->get<platform::Rigidbody>()->teleport({at.x, boat->transform.position().y, at.z},
                                               platform::Quat::euler(0, heading, 0), false);
    s("wait 0.3");
}

TEST(SeaGuidance, TheArrowsTipPointsWhereTheDestinationLiesSeenFromTheHelm) {
    const platform::Vec3 quebec = game::loadPointPosition(*game::portInfo(game::port::Quebec));
    // Heading 0 looks along +z and 90 along +x, so Quebec, on the -x side, is ahead at 270. At 180
    // the boat looks along -z and has -x on its right hand. The picture's tip points down when
    // unturned, which is why "behind" lists no turn.
    struct Case {
        const char* where;
        float heading;  // the boat's, 600 units east of Quebec's load point (so Quebec lies to the west)
        float tipX, tipY;
        const char* turn;  // as the screen listing gives it
    } cases[] = {
        {"ahead", 270, 0, -1, " | 586,8 48x48 | turn 180 mirrored"},
        {"to the right", 180, 1, 0, " | 586,8 48x48 | turn 270 mirrored"},
        {"to the left", 0, -1, 0, " | 586,8 48x48 | turn 90 mirrored"},
        {"behind", 90, 0, 1, " | 586,8 48x48 mirrored"},
    };
    // One voyage serves all four cases, as each puts the boat back at the same place and changes
    // only its heading.
    Sea s;
    s.voyage(kEnglish);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        placeBoat(s, quebec + platform::Vec3{600, 0, 0}, c.heading);
        const auto boxes = s.boxes();
        const Box* arrow = boxOf(boxes, "Canvas/arroww/arrow");
        ASSERT_NE(arrow, nullptr);
        const platform::Vec3 tip = tipOnScreen(*arrow);
        // The component that should be zero is the strict one: 0.05 allows a deviation of about 3
        // degrees, enough for a little drift during the wait in placeBoat.
        EXPECT_NEAR(tip.x, c.tipX, 0.05f);
        EXPECT_NEAR(tip.y, c.tipY, 0.05f);
        const std::string listing = s("screen");
        // The line break at the end is part of the search, so a listing with anything more after
        // the expected turn does not match.
        EXPECT_NE(listing.find("image Canvas/arroww/arrow: Images/arrow rgba(1,1,1,1)" + std::string(c.turn) + "\n"),
                  std::string::npos)
            << listing;
    }
    s.look("arrow");
}

TEST(SeaGuidance, TheQuestArrowPointsAtTheBallSought) {
    Sea s;
    s.quest(kEnglish);
    s("press questmanager.ConfirmQuest");
    s("wait 1");
    Object* ball = s.world.findAny("balls/minge1");
    ASSERT_TRUE(ball && ball->activeInHierarchy());
    // The ball 100 units off the boat's starboard beam.
    placeBoat(s, ball->transform.position() + platform::Vec3{0, 0, 100}, 90);
    const auto boxes = s.boxes();
    const Box* arrow = boxOf(boxes, "Canvas/arroww/arrow");
    ASSERT_NE(arrow, nullptr);
    const platform::Vec3 tip = tipOnScreen(*arrow);
    // The boat is 100 units along +z from the ball and heads 90, along +x. Its right side faces
    // -z, where the ball lies, so the tip has to point right on the screen.
    EXPECT_NEAR(tip.x, 1, 0.05f);
    EXPECT_NEAR(tip.y, 0, 0.05f);
    s.look("quest_arrow");
}

}  // namespace

namespace {

// The screen as drawn at the reference size (a scene's start applies the stored resolution).
platform::RgbImage drawn(Sea& s) {
    // Call it after the scene is loaded, or the stored resolution would replace this one. At this
    // size a layout coordinate is also a pixel of the picture, which the tests below use to look
    // up colours.
    s.world.screen.setResolution(1280, 720, false);
    return testrig::capture(s.world, false);
}

// Pixels that differ clearly between two pictures of one size, within a rectangle.
int changed(const platform::RgbImage& a, const platform::RgbImage& b, int x0, int y0, int x1, int y1) {
    // The right and bottom limits are not included. The rows are read as packed three-byte pixels
    // with a's width for both pictures, so the two must have the same size and contain the whole
    // rectangle.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 3;
            int d = 0;
            for (int k = 0; k < 3; ++k) d += std::abs(int(a.rgb[i + size_t(k)]) - int(b.rgb[i + size_t(k)]));
            // The differences of the three channels are added up: 20 in each makes 60 and is not
            // counted, 21 in each makes 63 and is.
            n += d > 60;
        }
    return n;
}

TEST(SeaGuidance, TheDestinationsMarkersShowFromThreeHundredUnitsOff) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Sea s;
    s.voyage(kEnglish);
    s("clock 12 0");
    const game::PortInfo& quebec = *game::portInfo(game::port::Quebec);
    const platform::Vec3 load = game::loadPointPosition(quebec);
    // Out at sea from the load point, the bow a little off it.
    const platform::Vec3 fwd = game::dockForward(quebec);
    // The heading of a direction is atan2(x, z) turned into degrees. Negating both parts of the
    // dock's forward vector makes the boat look back at the berth from 300 units out, and the 8
    // degrees move the berth a little off the bow.
    placeBoat(s, load + fwd * 300.0f, std::atan2(-fwd.x, -fwd.z) * 57.29578f + 8);
    s("wait 3");
    Object* beacon = s.world.findAny(std::string(quebec.markerD));
    Object* area = s.world.findAny(std::string(quebec.markerSh));
    ASSERT_TRUE(beacon && area);
    s.look("destination_far");
    s.world.time.timeScale = 0;  // the same waves in both pictures
    const platform::RgbImage with = drawn(s);
    // Only the two markers are switched off between the pictures, so with time stopped the pixels
    // that change are those the markers were drawn on.
    beacon->setActive(false);
    area->setActive(false);
    const platform::RgbImage without = drawn(s);
    // The world's part of the screen, under the top bar and over the controls.
    EXPECT_GT(changed(with, without, 300, 70, 980, 540), 40);
}

}  // namespace

namespace {

using testrig::Pixel;
Pixel pixel(const platform::RgbImage& img, float x, float y) {
    // Rounds to the nearest pixel; the point has to lie within the picture.
    return testrig::pixelAt(img, int(std::lround(x)), int(std::lround(y)));
}
// Where a world point is drawn on a chart element laid out on the 1280 by 720 screen.
void onChart(const Box& b, const platform::Vec3& p, float& x, float& y) {
    // toBox gives the place within the element, so the element's own corner is added to get the
    // place on the screen.
    b.object->get<platform::Chart>()->toBox(p, b.w, b.h, x, y);
    x += b.x, y += b.y;
}

TEST(SeaGuidance, TheMapShowsTheLandTheBoatAndTheDestination) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Sea s;
    s.voyage(kEnglish);
    const platform::Vec3 open{-400, 0, 300};
    // Taken away from the berth before the map is opened, so that the boat's arrow is looked for
    // in open water.
    ASSERT_NO_FATAL_FAILURE(s.moveBoatTo(open));
    s("press MapManager.ShowMap");
    const auto boxes = s.boxes();
    const Box* chart = boxOf(boxes, "Menus/bigmap/chart");
    ASSERT_NE(chart, nullptr);
    const platform::RgbImage img = drawn(s);
    float x, y;
    // Land where the world has land: the ground behind Salvador's berth, and the east continent.
    for (const char* ground : {"land/salvadorcoast", "land/coast2"}) {
        SCOPED_TRACE(ground);
        Object* o = s.world.findAny(ground);
        ASSERT_NE(o, nullptr);
        const platform::Vec3 at = o->transform.position();
        // The land piece lying beyond x 3000 is sampled at a fixed point, 3850 on the x axis,
        // instead of at its own position; the other one is sampled where it stands.
        onChart(*chart, at.x > 3000 ? platform::Vec3{3850, 0, 0} : at, x, y);
        const Pixel c = pixel(img, x, y);
        // Land is recognised as green: above red, and more than 20 above blue. The open sea below
        // has to have blue more than 40 above red.
        EXPECT_TRUE(c.g > c.b + 20 && c.g > c.r) << c.r << "," << c.g << "," << c.b;
    }
    // Open sea between the ports.
    onChart(*chart, {0, 0, -1200}, x, y);
    const Pixel sea = pixel(img, x, y);
    EXPECT_GT(sea.b, sea.r + 40);
    // The boat, an amber arrow where it is; the destination's badge over Quebec's load point.
    int amber = 0;
    onChart(*chart, game::playerBoat(s.world)->transform.position(), x, y);
    // Looks at a square of 17 by 17 pixels, 289 in all, around the boat and asks for more than 20
    // amber ones, so the arrow's shape and heading do not matter.
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx) {
            const Pixel c = pixel(img, x + float(dx), y + float(dy));
            amber += c.r > 200 && c.g > 140 && c.b < 90;
        }
    EXPECT_GT(amber, 20);
    const Box* badge = boxOf(boxes, "Menus/bigmap/quebecmarker");
    ASSERT_NE(badge, nullptr);
    onChart(*chart, game::loadPointPosition(*game::portInfo(game::port::Quebec)), x, y);
    // The badge need not be centred on the load point; it is enough that its box covers it.
    EXPECT_TRUE(badge->contains(x, y));
    s.look("map_open_sea");
}

TEST(SeaGuidance, TheMinimapFollowsTheBoatHeadingUpAndZooms) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Sea s;
    s.open(kEnglish);
    s.closeJobBoard();
    const platform::Vec3 porto = game::loadPointPosition(*game::portInfo(game::port::Porto));
    // 250 units south of Porto's load point, heading north: Porto straight up the minimap.
    placeBoat(s, porto + platform::Vec3{0, 0, -250}, 0);
    s("frames 2");
    float previous = 0;
    // The first pass presses nothing and gives the starting scale. After that comes one step in
    // and two out, each measured against the pass before it.
    for (const char* press : {"", "minimap.ZoomIn", "minimap.ZoomOut", "minimap.ZoomOut"}) {
        SCOPED_TRACE(press);
        if (*press) s(std::string("press ") + press);
        s("frames 1");
        const auto boxes = s.boxes();
        const Box* view = boxOf(boxes, "Canvas/minimapframe/minimapview");
        ASSERT_NE(view, nullptr);
        const platform::RgbImage img = drawn(s);
        float x, y;
        onChart(*view, porto, x, y);
        // The boat heads straight for Porto, so on a heading-up map the port lies on the vertical
        // line through the middle, above the boat by more than 20 pixels at each zoom step.
        EXPECT_NEAR(x, view->x + view->w / 2, 2.0f);
        EXPECT_LT(y, view->y + view->h / 2 - 20);
        const Pixel dot = pixel(img, x, y);  // the port's white mark
        EXPECT_TRUE(dot.r > 200 && dot.g > 200 && dot.b > 200) << dot.r << "," << dot.g << "," << dot.b;
        const float up = view->y + view->h / 2 - y;  // pixels from the boat up to the port
        // Skipped on the first pass, when there is no earlier distance. Later the rounded distance
        // must differ from the last one, which shows that the press changed the scale; the
        // direction of the change is not checked.
        if (previous > 0) {
            EXPECT_NE(std::lround(up), std::lround(previous));
        }
        previous = up;
    }
    s.look("minimap");
}

}  // namespace

namespace {

TEST(SeaGuidance, TheHudNamesTheNearestPortTheBoatIsNear) {
    auto hudName = [](Sea& s) { return s.world.findAny("Canvas/portname")->get<platform::Text>()->text; };
    // Each port has its own Sea, because the dock has to be set before the scene is opened.
    for (int32_t dock : {game::port::Porto, game::port::Barcelona}) {
        Sea s;
        s.dock = dock;
        s.open(kEnglish);
        s("wait 5.5");
        EXPECT_EQ(hudName(s), game::portInfo(dock)->displayName) << "docked";
    }
    // Off Liverpool on the side away from the other ports: inside its radius, then just outside.
    Sea s;
    s.open(kEnglish);
    s.closeJobBoard();
    const platform::Vec3 liverpool = game::loadPointPosition(*game::portInfo(game::port::Liverpool));
    // This has a length of one, so units is the true distance from the load point: 380 puts the
    // boat about 269 units off in both x and z.
    const platform::Vec3 away = platform::Vec3{0.7071f, 0, 0.7071f};
    // The two distances lie on either side of the limit: the name must still be there at 380 units
    // and be gone at 420.
    for (auto [units, name] : {std::pair{380.0f, "Liverpool"}, {420.0f, ""}}) {
        ASSERT_NO_FATAL_FAILURE(s.moveBoatTo(liverpool + away * units));
        s("wait 5.5");
        EXPECT_EQ(hudName(s), name) << units;
    }
}

}  // namespace

namespace {

TEST(SeaGuidance, ThePassengersFaceIsDrawnForEachMood) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Sea s;
    // Game mode 3 with boat 11 is the passenger trip, which has the info box that the face is
    // shown in.
    s.voyage(kEnglish, 3, 11);
    s("wait 1");
    auto& cm = *s.world.findAny("CurseManager")->get<game::CurseManager>();
    struct Case {
        int mood;
        const char* face;
        bool red, blue;  // the face's colour
    } cases[] = {{2, "happy", true, false}, {1, "sad", false, true}, {0, "angry", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        // The mood is set directly on the manager, and one frame is run before the screen is laid
        // out again.
        cm.setMood(c.mood);
        s("frames 1");
        const auto boxes = s.boxes();
        // Counts how many of the three faces are laid out. Exactly one may be: a face left on from
        // the mood before would make two.
        int faces = 0;
        for (const char* f : {"happy", "sad", "angry"})
            faces += boxOf(boxes, std::string("CurseCanvas/infobox/") + f) != nullptr;
        EXPECT_EQ(faces, 1);
        const Box* face = boxOf(boxes, std::string("CurseCanvas/infobox/") + c.face);
        ASSERT_NE(face, nullptr);
        const platform::RgbImage img = drawn(s);
        // Sampled in the middle, 16 percent of the height down from the top edge.
        const Pixel skin = pixel(img, face->x + face->w / 2, face->y + face->h * 0.16f);  // the forehead
        // The expectation holds in both directions: a face marked red must have red above 200, and
        // one not marked must not.
        EXPECT_EQ(skin.r > 200, c.red) << skin.r << "," << skin.g << "," << skin.b;
        EXPECT_EQ(skin.b > 200, c.blue) << skin.r << "," << skin.g << "," << skin.b;
        // Happy and angry both have strong red and no strong blue, so green tells them apart:
        // below 140 for the angry face and not below it for the other two.
        EXPECT_EQ(c.mood == 0, skin.g < 140) << skin.r << "," << skin.g << "," << skin.b;  // angry is red
        s.look(std::string("face_") + c.face);
    }
}

}  // namespace

namespace {

TEST(SeaGuidance, TheMoonIsInTheNightSkyAndGoneByDay) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Sea s;
    s.open(kEnglish);
    s.closeJobBoard();
    Object* moon = s.world.findAny("moon");
    ASSERT_NE(moon, nullptr);
    // Turned toward the moon, at night: it is drawn; by day the clock hides it.
    placeBoat(s, {0, 0, 0}, std::atan2(-420.0f, 500.0f) * 57.29578f);
    s("clock 22 0");
    s("wait 2");
    // Must hold before the pictures are taken: if the moon were already off, switching it off
    // would change nothing.
    ASSERT_TRUE(moon->activeInHierarchy());
    s.world.time.timeScale = 0;
    // Time is stopped first, so waves and sky are the same in both pictures and the moon is the
    // only difference.
    const platform::RgbImage night = drawn(s);
    moon->setActive(false);
    const platform::RgbImage without = drawn(s);
    EXPECT_GT(changed(night, without, 0, 64, 1280, 400), 200);
    // Switched on again because the second picture turned it off by hand. Otherwise the last check
    // would find it inactive whatever the clock had done.
    moon->setActive(true);
    s.look("moon_night");
    // Time has to run again before the wait, or the scene would not get to act on the new hour.
    s.world.time.timeScale = 1;
    s("clock 9 0");
    s("wait 1");
    EXPECT_FALSE(moon->activeInHierarchy());
}

}  // namespace
