#pragma once

// The business panel's content: the 15 tiles, the info panel with the selected business and its
// buy button, the purchase, the error panel when cash is short, the dollar animation after a
// purchase, and the refresh of the cash label, the owned count and the owned tiles (about 1 s
// after the hub opens and after each purchase).
//
// Bound in the scene: dolaranim (with an Animator), moneyerror and moneyerrortext, infopanel and
// infotext, buybuton and buytext, the tiles b1..b15 (with an Image) and their owned marks
// ot1..ot15 (with a Text), the labels cashamount, nrbiz, ownedbiz and buynewbiz, and the clips
// buysound, error and click. The sounds play on this object's AudioSource. Buttons: Buybiz1 ..
// Buybiz15 (tiles), BuyButton, HideInfoBiz, HideMoneyError.

#include <cstdint>
#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class BuyBiz : public platform::Component {
 public:
    platform::Object* dolaranim = nullptr;
    platform::Object* moneyerror = nullptr;
    platform::Text* moneyerrortext = nullptr;
    platform::Object* infopanel = nullptr;
    platform::Text* infotext = nullptr;
    platform::Object* buybuton = nullptr;
    platform::Text* buytext = nullptr;
    platform::Object *b1 = nullptr, *b2 = nullptr, *b3 = nullptr, *b4 = nullptr, *b5 = nullptr, *b6 = nullptr,
                     *b7 = nullptr, *b8 = nullptr, *b9 = nullptr, *b10 = nullptr, *b11 = nullptr, *b12 = nullptr,
                     *b13 = nullptr, *b14 = nullptr, *b15 = nullptr;
    platform::Object *ot1 = nullptr, *ot2 = nullptr, *ot3 = nullptr, *ot4 = nullptr, *ot5 = nullptr, *ot6 = nullptr,
                     *ot7 = nullptr, *ot8 = nullptr, *ot9 = nullptr, *ot10 = nullptr, *ot11 = nullptr, *ot12 = nullptr,
                     *ot13 = nullptr, *ot14 = nullptr, *ot15 = nullptr;
    platform::Text* cashamount = nullptr;
    platform::Text* nrbiz = nullptr;
    platform::Text* ownedbiz = nullptr;
    platform::Text* buynewbiz = nullptr;
    std::shared_ptr<platform::AudioClip> buysound, error, click;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    int apasat = 0;       // "pressed": tile and buy debounce, 1 for 1 s after an accepted press
    int actualizat = 0;   // "updated": 0 while the labels need a refresh
    int bizselectat = 0;  // "business selected": the bizid in the info panel, 0 before any tile

    void Start() override;

    void Buybiz1();
    void Buybiz2();
    void Buybiz3();
    void Buybiz4();
    void Buybiz5();
    void Buybiz6();
    void Buybiz7();
    void Buybiz8();
    void Buybiz9();
    void Buybiz10();
    void Buybiz11();
    void Buybiz12();
    void Buybiz13();
    void Buybiz14();
    void Buybiz15();
    // The press of tile n (1..15), which the fifteen above make.
    void tapBusiness(int32_t n);

    void BuyButton();
    void HideInfoBiz();
    void HideMoneyError();

    // Every 1 s of game time: the labels, when a refresh is due; then a fresh copy of itself.
    platform::Routine CheckUpdateBiz();
    // 1 s after an accepted press, the debounce lifts.
    platform::Routine ResetApasare();
    // 3 s after a purchase, the dollar animation closes and hides.
    platform::Routine DisableDolar();

    // The tile and owned mark of business n; null outside 1..15.
    platform::Object* tile(int32_t n) const;
    platform::Object* ownedMark(int32_t n) const;

 private:
    void play(const std::shared_ptr<platform::AudioClip>& clip);
    void refresh();
};

}  // namespace game
