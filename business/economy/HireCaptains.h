#pragma once

// The hub's captains panel: captains of the three kinds (1 cargo, 2 tanker, 3 cruise) are hired
// for coins and earn cash for every pay period of their kind. When a kind's countdown reaches 1
// its payment waits on the panel until it is collected; the next period starts only then. The
// countdowns run for the whole hub visit (TimeLaps), in game time; at sea the trip loop runs them.
// The panel opens only for an owner of business 1 (Home Dock).
//
// Bound in the scene: hirepanel; errorpanel and errortext; per kind the hire block (cargopanel,
// tankerpanel, cruisepanel), the level notice (tankererror, cruiseerror), the collect block
// (collect1..3) with its amount col1..3, the money animation dolar1..3 (an Animator), the values
// thamount1..3, teamount1..3, npamount1..3; the captions hp1..3, np1..3, te1..3, th1..3, en1..3,
// colectez1..3, hiretext, cargo, tanker, cruise; the clips click, error and buy. The sounds play
// on this object's AudioSource. Buttons: ShowHire, HidePanel, HireCargo, HireTanker, HireCruise,
// Collect1..3, HideError.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// What a captain of a kind costs and earns.
struct CaptainKind {
    int32_t hireCost;  // coins
    int32_t period;    // seconds between payments
    int32_t pay;       // cash per captain and period
};

// Kinds 1..3: cargo 500 coins, 900 s, 40,000; tanker 600, 1,200 s, 75,000; cruise 750, 2,100 s,
// 180,000 (the level a kind's hire asks is its category's `requiredLevel`). std::nullopt for any
// other kind.
std::optional<CaptainKind> captainKind(int32_t kind);

// One period's pay of count captains of the kind, in 64 bits (0 for an unknown kind).
int64_t captainsPay(int32_t kind, int32_t count);

// A countdown of n seconds as hours, minutes and seconds without leading zeros: 900 -> "0h:15m:0s".
std::string countdownText(int32_t n);

class HireCaptains : public platform::Component {
 public:
    platform::AudioSource* source = nullptr;  // taken from this object at start
    std::shared_ptr<platform::AudioClip> click, error, buy;

    platform::Object* hirepanel = nullptr;
    platform::Object* errorpanel = nullptr;
    platform::Text* errortext = nullptr;

    platform::Object *cargopanel = nullptr, *tankerpanel = nullptr, *cruisepanel = nullptr;  // hire blocks
    platform::Object *tankererror = nullptr, *cruiseerror = nullptr;                          // level notices
    platform::Object *collect1 = nullptr, *collect2 = nullptr, *collect3 = nullptr;           // collect blocks
    platform::Object *dolar1 = nullptr, *dolar2 = nullptr, *dolar3 = nullptr;                 // money animations
    platform::Text *col1 = nullptr, *col2 = nullptr, *col3 = nullptr;                         // ready amounts

    platform::Text *thamount1 = nullptr, *thamount2 = nullptr, *thamount3 = nullptr;  // captains hired
    platform::Text *teamount1 = nullptr, *teamount2 = nullptr, *teamount3 = nullptr;  // pay of a period
    platform::Text *npamount1 = nullptr, *npamount2 = nullptr, *npamount3 = nullptr;  // time to the payment

    platform::Text *hp1 = nullptr, *hp2 = nullptr, *hp3 = nullptr;  // "hire price"
    platform::Text *np1 = nullptr, *np2 = nullptr, *np3 = nullptr;  // "next payment"
    platform::Text *te1 = nullptr, *te2 = nullptr, *te3 = nullptr;  // "total earnings"
    platform::Text *th1 = nullptr, *th2 = nullptr, *th3 = nullptr;  // "total hired"
    platform::Text *en1 = nullptr, *en2 = nullptr, *en3 = nullptr;  // hire button captions
    platform::Text *colectez1 = nullptr, *colectez2 = nullptr, *colectez3 = nullptr;  // "I collect": collect captions
    platform::Text* hiretext = nullptr;
    platform::Text *cargo = nullptr, *tanker = nullptr, *cruise = nullptr;  // row names

    int apasat = 0;  // "pressed": hire and collect debounce, 0.5 s after a hire, 4 s after a collect

    HireCaptains();
    void Start() override;

    void ShowHire();
    void HidePanel();
    void HideError();
    void HireCargo();
    void HireTanker();
    void HireCruise();
    void Collect1();
    void Collect2();
    void Collect3();

    // Every 1 s of game time the countdowns above 1 go down by one; then a fresh copy of itself.
    platform::Routine TimeLaps();
    // Every 0.5 s of game time while the panel is open: the panel's rows; then a fresh copy.
    platform::Routine UpdatePanel();
    // 0.5 s after a hire the debounce lifts.
    platform::Routine resetapasaree();
    // 4 s after a collect: the kind's row offers the hire again and the debounce lifts.
    platform::Routine HideCollect1();
    platform::Routine HideCollect2();
    platform::Routine HideCollect3();

 private:
    struct Row {
        platform::Object* hire;
        platform::Object* notice;
        platform::Object* collect;
        platform::Object* dolar;
        platform::Text* col;
        platform::Text* thamount;
        platform::Text* teamount;
        platform::Text* npamount;
    };
    Row row(int32_t kind) const;
    void hire(int32_t kind);
    void collect(int32_t kind);
    platform::Routine hideCollect(int32_t kind);
    void gateRows();
    bool levelAllows(int32_t kind);  // the player's level reaches the kind's `requiredLevel`
    void refresh();
    void play(const std::shared_ptr<platform::AudioClip>& clip);
};

}  // namespace game
