/*
 * Builds a complete sea scene in code and starts it, so that a test can drive CurseManager as the
 * game would: place the boat, run frames, and read the store, texts and panels. The constructor
 * registers the scenes, stores the settings and loads the sea, which calls build to create the
 * objects and connect them to the manager's fields. Those connections must be complete before the
 * first frame runs Start, which looks up the boat, the cargo and the sound source. Placeholder
 * texts show afterwards which fields the manager wrote to.
 */
#pragma once

// A small sea scene around the trip component: the boat (tag "Player") with its deck cargo
// (tag "marfa"), the 15 ports with their load points, markers and board rows, both boards, the
// HUD lines, the panels, and marker scenes for the hub and the quest. The store is set before
// the sea loads; no physics: tests move the boat by its transform.

#include <array>
#include <functional>
#include <string>

#include "common/ports.h"
#include "frontend/LevelSlider.h"
#include "support/gameRig.h"
#include "trips/CurseManager.h"

namespace testrig {

// The pointers are filled by build while the sea loads. The world owns the objects; the rig just
// points to them.
struct SeaRig : Rig {
    game::CurseManager* cm = nullptr;
    platform::Object* boat = nullptr;
    platform::Object* cargo = nullptr;
    platform::AudioSource* source = nullptr;
    platform::Canvas* hud = nullptr;
    platform::Slider* levelSlider = nullptr;
    platform::Vec3 scenePose{5000, 0, 5000};  // where the scene puts the boat: far from every port

    // Stores the given values, then loads the sea and runs its first frame.
    explicit SeaRig(const std::function<void(SeaRig&)>& before = {}) {
        // Index 2 is what ContinueGame loads after the first voyage, and "quest" is the name
        // loadquest asks for. The objects hub and questscene let a test see that the switch took
        // place.
        world.scenes.add(2, "MainMenu2", [](platform::World& w) { w.createObject("hub"); });
        world.scenes.add(3, "Ocean1", [this](platform::World& w) { build(w); });
        world.scenes.add(4, "quest", [](platform::World& w) { w.createObject("questscene"); });
        set(game::keys::gamemode, 1);
        set(game::keys::vaporr, 1);
        set(game::keys::language, 1);
        set(game::keys::level, 1);
        set(game::keys::tutorial, 1);
        // Runs after the defaults, so a test can replace them, and before the load, because Start
        // reads these keys.
        if (before) before(*this);
        for (const char* p : {"Images/fillyellow", "Images/fillred", "Images/fillbar", "Images/vegetables",
                              "Images/tuna", "Images/passengers", "Images/vip", "Images/petroleum"})
            world.resources.addSprite(p);
        world.scenes.loadScene("Ocean1");
        world.frame(kFrame);  // the switch
        world.frame(kFrame);  // the starts
    }

    // portid must be 1 to 15. There is no null result for other numbers, unlike the manager's own
    // row function.
    game::CurseManager::PortRow& row(int portid) { return cm->ports[size_t(portid - 1)]; }
    std::string scene() const { return world.scenes.activeName(); }
    double scale() const { return world.time.timeScale; }
    bool boardOpen() const { return cm->openBoard() != game::CurseManager::Board::None; }

    // Puts the boat at a point (no physics here).
    void moveBoat(const platform::Vec3& p) { boat->transform.setPosition(p); }
    // Puts the boat at a port's load point, or `offset` away from it.
    void toLoadPoint(int portid, platform::Vec3 offset = {}) {
        moveBoat(row(portid).load->transform.position() + offset);
    }
    // Runs until the predicate holds or the real seconds run out; true when it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        // Counts 60 frames to the second, so half a second is at most 30 frames. The predicate is
        // asked before each frame and once more after the last; if it holds at the start, no frame
        // is run.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            world.frame(kFrame);
        }
        return done();
    }

 private:
    void build(platform::World& w) {
        using platform::Object;
        using platform::Text;
        boat = &w.createObject("b1");
        boat->setTag("Player");
        // The start is away from the load points, so the first ticks do not open a board before a
        // test asks for one.
        boat->transform.setPosition(scenePose);
        cargo = &boat->addChild("marfa");
        cargo->setTag("marfa");

        Object& hudObject = w.createObject("Canvas");
        hud = &hudObject.add<platform::Canvas>();
        Object& menus = w.createObject("CurseCanvas");
        menus.add<platform::Canvas>();

        Object& manager = w.createObject("CurseManager");
        // Start takes its sound source from the manager's own object, so the two components have
        // to share it.
        source = &manager.add<platform::AudioSource>();
        cm = &manager.add<game::CurseManager>();
        cm->CanvasObject = hud;
        cm->showcurse = shortClip("showcurse");
        cm->selectcurse = shortClip("selectcurse");

        Object& ports = w.createObject("ports");
        for (const game::PortInfo& info : game::kPorts) {
            auto& r = row(info.portid);
            r.port = &ports.addChild(std::string(info.portObject));
            // The port object stands 60 units ahead of the dock, while the load point has a place
            // of its own. Distances shown to the player are measured to the port object, but
            // arrival is judged at the load point.
            r.port->transform.setPosition(info.dock.position + game::dockForward(info) * 60.0f);
            r.load = &w.createObject(std::string(info.loadPoint));
            r.load->transform.setPosition(game::loadPointPosition(info));
            r.markerd = &w.createObject(std::string(info.markerD));
            r.markersh = &w.createObject(std::string(info.markerSh));
        }
        Object& jobs = w.createObject("jobs", &menus);
        jobs.setActive(false);
        cm->jobs = &jobs;
        cm->cargostanga = &jobs.addChild("cargostanga");
        cm->cargodreapta = &jobs.addChild("cargodreapta");
        cm->cargostanga->setActive(false);
        cm->cargodreapta->setActive(false);
        for (const game::PortInfo& info : game::kPorts) {
            auto& r = row(info.portid);
            // Eastern ports are listed on cargostanga and western ones on cargodreapta. This has
            // to match openBoardAt, which shows cargostanga to a boat at a western port.
            Object& board = info.side == game::Side::East ? *cm->cargostanga : *cm->cargodreapta;
            const std::string stem(info.rowStem);
            // Adds one cell of a row. It starts as "-", so a cell that still reads "-" was not
            // filled.
            auto text = [&](const char* suffix) {
                auto& t = board.addChild(stem + suffix).add<Text>();
                t.text = "-";
                return &t;
            };
            r.distanta = text("distanta");
            r.money = text("money");
            r.fuel = text("fuel");
            r.greutate = text("greutate");
            r.marfa = text("marfa");
            r.fundal = &board.addChild(stem + "fundal").add<platform::Image>();
            r.iconita = &board.addChild(stem + "iconita").add<platform::Image>();
        }
        auto hudText = [&](const char* name) { return &hudObject.addChild(name).add<Text>(); };
        cm->destinationtext = hudText("destinationtext");
        cm->destinatie = hudText("destinatie");
        cm->timetext = hudText("timetext");
        cm->bonussuma = hudText("bonussuma");
        cm->damagetimes = hudText("damagetimes");
        cm->consecutive = hudText("consecutive");
        cm->xpnr = hudText("xpnr");
        cm->coinnr = hudText("coinnr");
        cm->cashnr = hudText("cashnr");
        cm->jtext = hudText("jtext");
        Object& bar = hudObject.addChild("levelBar");
        levelSlider = &bar.add<platform::Slider>();
        // The gauge and its slider sit on the same object. The manager talks to the gauge, while
        // tests read the result from levelSlider.
        auto& gauge = bar.add<game::LevelSlider>();
        gauge.slider = levelSlider;
        cm->levelBar = &gauge;
        cm->questicon = &hudObject.addChild("questicon");
        cm->startquest = &hudObject.addChild("startquest");
        cm->startquest->setActive(false);
        cm->questav = &animated(w, "questav");
        cm->panouinfo = &animated(w, "panouinfo");
        cm->bonusinfo = &animated(w, "bonusinfo");
        cm->butonpanou = &hudObject.addChild("butonpanou");
        cm->butonbonus = &hudObject.addChild("butonbonus");
        // Hidden at first, as the manager shows this button once a trip is under way.
        cm->butonbonus->setActive(false);
        cm->speedbutton = &hudObject.addChild("speedbutton");
        // Grey at the start, so that the white set by Finish is a visible change.
        cm->speedbutton->add<platform::Image>().color = {0.5f, 0.5f, 0.5f, 1};

        cm->finishpanel = &hidden(w, "finishpanel", &menus);
        auto panelText = [&](const char* name) { return &cm->finishpanel->addChild(name).add<Text>(); };
        cm->totalcash = panelText("totalcash");
        cm->bizbonus = panelText("bizbonus");
        cm->othb = panelText("othb");
        cm->totalcoins = panelText("totalcoins");
        cm->totalxp = panelText("totalxp");
        cm->premiumb = panelText("premiumb");
        cm->objectives = &hidden(w, "objectives", &menus);
        cm->biz = &hidden(w, "biz", &menus);
        cm->bizinfo = &cm->biz->addChild("bizinfo").add<Text>();
        cm->bizinfo->text = "scene tip";
        // One object for each field, so that switching one of them does not affect the others.
        for (auto* field : {&cm->cinema, &cm->food, &cm->party, &cm->infobox, &cm->happy, &cm->sad, &cm->angry})
            *field = &w.createObject("cruise");
        // The texts beginning with "scene" differ from the translated labels. In English, Start
        // replaces just wintext and losetext, so attackinfo keeps its scene text there.
        auto label = [&](const char* name, const char* text) {
            auto& t = w.createObject(name).add<Text>();
            t.text = text;
            return &t;
        };
        cm->wintext = label("wintext", "scene win");
        cm->losetext = label("losetext", "scene lose");
        cm->attackinfo = label("attackinfo", "scene attack");
        cm->notification = label("notification", "scene notification");
        cm->satisfaction = label("satisfaction", "satisfaction");
        cm->incomes = label("incomes", "incomes");
        cm->cinemat = label("cinemat", "cinema");
        cm->foodt = label("foodt", "room service");
        cm->partyt = label("partyt", "party");
    }
};

}  // namespace testrig
