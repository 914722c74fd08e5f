#pragma once

// The trip component of the sea scene ("curse" = trips). It holds the whole contract cycle of a
// visit: it puts the boat at the port where it last docked, opens the job board of a side of the
// ocean when the boat comes within reach of a load point there, fills one contract per port
// across the ocean, starts the accepted trip with its timer and bonus, follows the boat to the
// destination, pays on arrival, applies the level rule, runs the first voyage's completion, and
// advances the business clocks while the player is at sea. It meets the rest of the game through
// the store, the objects bound below, the tags "Player" and "marfa" and the animators' "open".
//
// The rules it applies are free functions in trips/curseRules.h.
//
// Bound in the scene (a field left unbound skips what needs it):
// - per port (ports[portid - 1], named as in common/ports.h): the port object, the load point, the
//   two destination markers, the board row's texts (distanta, money, fuel, greutate, marfa) and
//   images (fundal, iconita);
// - the board: jobs, cargostanga (at a west port, rows 8..15), cargodreapta (at an east port, rows
//   1..7), jtext;
// - the HUD: CanvasObject, destinationtext, destinatie, timetext, bonussuma, damagetimes,
//   consecutive, xpnr, coinnr, cashnr, levelBar, questicon, startquest, questav (animated),
//   panouinfo and bonusinfo (animated panels), butonpanou, butonbonus, speedbutton (with an image);
// - the finish panel finishpanel with totalcash, bizbonus, othb, totalcoins, totalxp, premiumb;
//   the tutorial's objectives panel; the tip panel biz with bizinfo;
// - the pirate and cruise objects and labels the start-up and the arrival touch;
// - the clips showcurse and selectcurse, played on the component's own audio source.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/LevelSlider.h"
#include "frontend/PirateSlider.h"
#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"
#include "trips/curseRules.h"

namespace game {

class CurseManager : public platform::Component {
 public:
    // ---- Found when the component starts ----
    platform::Object* barcamea = nullptr;  // "the boat" (tag "Player"): placed at start, measured by SaveDistance
    platform::Object* Player = nullptr;    // the same boat; every reach and distance test is made from it
    platform::Object* marfa = nullptr;     // "cargo": the deck cargo (tag "marfa")
    platform::AudioSource* source = nullptr;

    // ---- One row per port, by portid - 1 ----
    struct PortRow {
        platform::Object* port = nullptr;      // the port's scenery at sea
        platform::Object* load = nullptr;      // load point: the board opens or the trip ends near it
        platform::Object* markerd = nullptr;   // destination markers <stem>d and <stem>sh
        platform::Object* markersh = nullptr;
        platform::Text* distanta = nullptr;    // board row: distance
        platform::Text* money = nullptr;       // pay
        platform::Text* fuel = nullptr;
        platform::Text* greutate = nullptr;    // "weight" (passengers on a cruise)
        platform::Text* marfa = nullptr;       // goods name
        platform::Image* fundal = nullptr;     // "background", by game mode
        platform::Image* iconita = nullptr;    // "little icon": the goods icon
        int marfatype = 0;                     // goods type drawn for the row at the last board opening
    };
    std::array<PortRow, 15> ports{};
    PortRow* row(int32_t portid);  // null outside 1..15

    // ---- Job board and HUD ----
    platform::Object* jobs = nullptr;
    platform::Object* cargostanga = nullptr;   // "cargo left": the board at a west port
    platform::Object* cargodreapta = nullptr;  // "cargo right": the board at an east port
    platform::Text* jtext = nullptr;
    platform::Canvas* CanvasObject = nullptr;
    std::shared_ptr<platform::AudioClip> showcurse;    // a trip menu opens or closes
    std::shared_ptr<platform::AudioClip> selectcurse;  // a contract is accepted
    platform::Text* destinationtext = nullptr;
    platform::Text* destinatie = nullptr;  // "destination": the accepted port's name
    platform::Text* timetext = nullptr;
    platform::Text* bonussuma = nullptr;   // "bonus sum"
    platform::Text* damagetimes = nullptr;
    platform::Text* consecutive = nullptr;
    platform::Text* xpnr = nullptr;
    platform::Text* coinnr = nullptr;
    platform::Text* cashnr = nullptr;
    LevelSlider* levelBar = nullptr;
    platform::Object* questicon = nullptr;
    platform::Object* startquest = nullptr;
    platform::Object* questav = nullptr;    // quest-available banner ("open")
    platform::Object* panouinfo = nullptr;  // "info panel" ("open")
    platform::Object* butonpanou = nullptr;
    platform::Object* bonusinfo = nullptr;  // ("open")
    platform::Object* butonbonus = nullptr;

    // ---- Arrival ----
    platform::Object* finishpanel = nullptr;
    platform::Object* objectives = nullptr;  // the first voyage's objectives panel
    platform::Object* biz = nullptr;         // the tip panel
    platform::Text* bizinfo = nullptr;
    platform::Text* totalcash = nullptr;
    platform::Text* bizbonus = nullptr;      // business bonus line
    platform::Text* othb = nullptr;          // time bonus line
    platform::Text* totalcoins = nullptr;
    platform::Text* totalxp = nullptr;
    platform::Text* premiumb = nullptr;      // the doubled contract pay line
    platform::Object* speedbutton = nullptr;
    std::string bani, bani1;                 // "money": kept by the scene, unused

    // ---- Pirate fight and cruise passengers: what the start-up and the arrival touch ----
    platform::Object* pirate = nullptr;      // the fight panel
    PirateSlider* pirateBar = nullptr;       // the fight's time left, 50 a full bar
    platform::Object* cinema = nullptr;
    platform::Object* food = nullptr;
    platform::Object* party = nullptr;
    platform::Object* infobox = nullptr;
    platform::Object* happy = nullptr;
    platform::Object* sad = nullptr;
    platform::Object* angry = nullptr;
    platform::Text* wintext = nullptr;
    platform::Text* losetext = nullptr;
    platform::Text* attackinfo = nullptr;
    platform::Text* notification = nullptr;
    platform::Text* satisfaction = nullptr;
    platform::Text* incomes = nullptr;
    platform::Text* cinemat = nullptr;
    platform::Text* foodt = nullptr;
    platform::Text* partyt = nullptr;

    // ---- Pirate fight (CurseManager_pirates.cpp) ----
    platform::Object* hinthand = nullptr;    // the punch hint while no weapons are owned
    platform::Object* punch = nullptr;       // the fight's buttons, hidden while they cool down
    platform::Object* gun = nullptr;
    platform::Object* win = nullptr;         // the result panels
    platform::Object* defeat = nullptr;
    platform::Text* totpirates = nullptr;    // pirates left
    std::shared_ptr<platform::AudioClip> piratesound, screamsound, punchsound, gunsound, error, winsound, lostsound;
    int piratenr = 0;     // pirates left; 0 or less is all down
    int atime = -1;       // fight ticks left, -1 once the fight is over
    int currentTimp = 50; // "current time": the gauge's value

    void Punch();
    void Gun();
    void TakeTimp(int fuelcost);
    platform::Routine LoadPirates();      // 50..75 s into a trip: the roll
    platform::Routine InitPirates();      // ~7 real s after the alarm: the fight opens
    platform::Routine CheckPirateTime();  // one tick a real second
    platform::Routine winner();
    platform::Routine defeated();
    platform::Routine hidewinner();
    platform::Routine hidedefeated();
    platform::Routine resetpunch();
    platform::Routine resetgun();

    // ---- Cruise passengers (CurseManager_cruise.cpp) ----
    platform::Text* incasari = nullptr;  // "takings": the passengers' income of the trip
    std::shared_ptr<platform::AudioClip> partysound, clapping;
    int mood = 1;  // 0 angry, 1 sad, 2 happy
    int sparty = 0, sfood = 0, scinema = 0;  // "started": the activity ran on this trip
    int partytime = 0, foodtime = 0, cinematime = 0;  // seconds of activity left
    int partyincomes = 0, foodincomes = 0, cinemaincomes = 0;
    int i1 = 0, i2 = 0, i3 = 0;  // the last paying check's amounts
    int modactive = 0;     // seconds since the latest activity start, counted down
    int totalincomes = 0;
    int izbit = 0;         // "hit": damage levels that angered the passengers on this trip

    void StartParty();
    void StartFood();
    void StartCinema();
    void setMood(int m);
    platform::Routine cruisebegin();
    platform::Routine makeangry();
    platform::Routine makesad();
    platform::Routine bparty();
    platform::Routine bfood();
    platform::Routine bcinema();
    platform::Routine CheckInfo();

    // ---- Contract numbers ----
    PayBase paybase;  // vaporbonus 1279, vaporgreutate 215, cruisebonus 0, cruisegreutate 0 at creation

    // ---- Destination ----
    platform::Object* port = nullptr;  // the running trip's port object
    std::string portname = "Home";

    // ---- Latches ----
    int vazut = 0;           // "seen": 1 while a board or an arrival is handled; the loop's checks wait
    int panelafisat = 0;     // "panel shown": 1 during an info window
    int fixat = 0;           // "fixed": the expired timer's cut is made
    int questavailable = 0;  // 1 after the loop's first tick, 2 once the info panel closed the banner
    platform::Vec3 lastPos;  // the boat's position at the last distance count

    CurseManager();
    void Start() override;

    // ---- Buttons ----
    void CursaQuebec();
    void CursaNY();
    void CursaMiami();
    void CursaBelem();
    void CursaSalvador();
    void CursaRio();
    void CursaBuenos();
    void CursaCapeTown();
    void CursaDakar();
    void CursaWalvis();
    void CursaAbidjan();
    void CursaBarca();
    void CursaPorto();
    void CursaLiverpool();
    void CursaReyk();
    void HideCargoDreapta();  // decline the east port's board
    void HideCargoStanga();   // decline the west port's board
    void BonusSus();          // "bonus up": open the bonus panel
    void PanelSus();          // open the information panel
    void ContinueGame();
    void CompleteTutorial();
    void HideInfo();
    void StartQuest();

    // Accepts the row of portid on the open board (what each Cursa* button does).
    void AcceptContract(int32_t portid);
    // The accept handler's name of a port ("CursaPorto"), "" outside 1..15.
    static std::string_view acceptHandler(int32_t portid);

    // ---- Routines ----
    platform::Routine PanelAfisat();    // 2 s, then the info window ends
    platform::Routine ResetCursa();     // ~1 real s, then the trip is cleared
    platform::Routine NewCursa();       // ~8 real s (scale at start), then the loop may open a board
    platform::Routine SaveDistance();   // every ~3 real s: the distance count
    platform::Routine ShowButton();     // 8 s after a HUD panel opens: the buttons return
    platform::Routine TestPickup();     // 0.1 s after trip start: the destination's port object returns
    platform::Routine CheckUpdate();    // the trip loop, once a scaled second
    platform::Routine CheckPort();      // resolves the destination's object and name
    platform::Routine CheckDistance();  // the destination line, every 3 s
    platform::Routine HideShadows();    // 0.1 s, then every marker hides
    platform::Routine HidePickups();    // 0.1 s after accept: the trip starts
    platform::Routine checkbonus();     // ~1 real s after accept: the business bonus
    platform::Routine HideBonusSus();   // ~7 real s: the bonus panel closes
    platform::Routine HidePanelSus();   // ~7 real s: the information panel closes
    platform::Routine Finish();         // 0.1 s after arrival: count and pay
    platform::Routine Freeze2();        // 3 s after the finish panel: freeze
    platform::Routine checkcurse();     // 20 s after Continue: the tip of the second and third trip
    platform::Routine loadquest();      // ~1 real s, then the quest scene

    // One tick of the trip loop (the step of CheckUpdate).
    void tick();

    // Which board is open.
    enum class Board { None, Stanga, Dreapta };  // cargostanga lists the east ports, cargodreapta the west
    Board openBoard() const { return board_; }

 private:
    void reset();                           // the step of ResetCursa
    void showPorts(bool on);
    void hideMarkers();
    void openBoardAt(Side portSide);        // the board of a side's port: its rows list the other side
    void fillBoard();                       // every row's goods, weight, fuel and pay, as the board opens
    void decline(Board which);
    void openHudPanel(platform::Object* panel, std::string_view closer);
    void play(const std::shared_ptr<platform::AudioClip>& clip);
    void toggleHud();
    void startIfRegistered(std::string_view name);
    void accruePlayTime();
    bool boatWithinReach(const PortRow& r) const;
    double distanceTo(const platform::Object* o) const;

    Board board_ = Board::None;
    int acceptedType_ = 0;        // the accepted row's goods type (the tuna bonus)
    bool tutorialRepeat_ = false; // the first voyage's second arrival: paid, not counted again
    int32_t arrivedAt_ = 0;       // the port reached, written as "dock" with the delivery it ends
    bool objectivesShown_ = false; // the buttons of the panels act once, while their panel is up
    bool finishShown_ = false;
    bool tipShown_ = false;
    bool questStarted_ = false;

    void registerPirates();
    void registerCruise();
    void dropPendingAttack();  // at arrival: no roll, no fight, "atacat" back to 0
    void endFight(bool won);
    void passengerCheck();
    bool rollPending_ = false;  // one roll and one fight per trip: held while the routine waits
    bool initPending_ = false;
};

}  // namespace game
