#pragma once

// Flag editor of the hub ("MainMenu2"). From the customise view it opens a panel of 26 flags for
// the boat on show. A boat's flags are locked until 200 coins are paid once for that boat
// ("b<N>flags" = 1); then any flag is chosen for free and stored at once ("b<N>flagid"). On a
// locked boat a tap previews the flag and offers the price. Every boat's stored flag is put on
// the hub models when the hub starts and after each close, one boat per frame.
//
// Expects bound: `customizepanel` (animator "open"), `flagpanel` (the 26 flag buttons), `cam1`,
// `cam2`, the clips `click`, `buy`, `error`, `flagprice` (the price panel with the BuyFlag
// button), the flag materials `mat1`..`mat26` in flag-number order (the same order as the sea
// builder's), and `f1`..`f14` (the flag object of each hub boat model, with a Renderer, tagged
// "flag"; only the model on show is active, so the tag finds its flag). An AudioSource on this
// object (taken at start). Buttons: ShowFlag, Flag1..Flag26, BuyFlag, HideFlagMenu.

#include <memory>

#include "fleet/colorText.h"
#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/render.h"

namespace game {

class ChangeFlag : public platform::Component {
 public:
    inline static constexpr int32_t kPrice = 200;

    platform::Object* customizepanel = nullptr;
    platform::Object* flagpanel = nullptr;
    platform::Object* cam1 = nullptr;
    platform::Object* cam2 = nullptr;
    std::shared_ptr<platform::AudioClip> click, buy, error;
    platform::AudioSource* source = nullptr;  // own, taken at start
    platform::Object* flag = nullptr;         // the preview flag: the active object tagged "flag"
    platform::Object* flagprice = nullptr;
    int flagselected = 0;  // flag last tapped on the locked boat being edited; 0 = none
    std::shared_ptr<platform::Material> mat1, mat2, mat3, mat4, mat5, mat6, mat7, mat8, mat9, mat10, mat11, mat12,
        mat13, mat14, mat15, mat16, mat17, mat18, mat19, mat20, mat21, mat22, mat23, mat24, mat25, mat26;
    int apasat = 0;  // "pressed": here the editor's state, 1 open, 0 closed
    platform::Object *f1 = nullptr, *f2 = nullptr, *f3 = nullptr, *f4 = nullptr, *f5 = nullptr, *f6 = nullptr,
                     *f7 = nullptr, *f8 = nullptr, *f9 = nullptr, *f10 = nullptr, *f11 = nullptr, *f12 = nullptr,
                     *f13 = nullptr, *f14 = nullptr;
    int boatid = 0;  // boat number the editor was opened on; 0 before the first opening

    ChangeFlag();
    void Start() override;

    void ShowFlag();
    void BuyFlag();
    void HideFlagMenu();
    void Flag1() { tapFlag(1); }
    void Flag2() { tapFlag(2); }
    void Flag3() { tapFlag(3); }
    void Flag4() { tapFlag(4); }
    void Flag5() { tapFlag(5); }
    void Flag6() { tapFlag(6); }
    void Flag7() { tapFlag(7); }
    void Flag8() { tapFlag(8); }
    void Flag9() { tapFlag(9); }
    void Flag10() { tapFlag(10); }
    void Flag11() { tapFlag(11); }
    void Flag12() { tapFlag(12); }
    void Flag13() { tapFlag(13); }
    void Flag14() { tapFlag(14); }
    void Flag15() { tapFlag(15); }
    void Flag16() { tapFlag(16); }
    void Flag17() { tapFlag(17); }
    void Flag18() { tapFlag(18); }
    void Flag19() { tapFlag(19); }
    void Flag20() { tapFlag(20); }
    void Flag21() { tapFlag(21); }
    void Flag22() { tapFlag(22); }
    void Flag23() { tapFlag(23); }
    void Flag24() { tapFlag(24); }
    void Flag25() { tapFlag(25); }
    void Flag26() { tapFlag(26); }
    // The button of flag k (1..26); any other k does nothing.
    void tapFlag(int k);

    platform::Routine InitMats();
    platform::Routine fixflag();
    platform::Routine reset();
    platform::Routine showflag();

    // Flag material k (mat1..mat26) and boat N's flag object (f1..f14); null out of range.
    const std::shared_ptr<platform::Material>* flagMaterial(int32_t k) const;
    platform::Object* boatFlag(int32_t boat) const;

 private:
    void play(const std::shared_ptr<platform::AudioClip>& clip);
    // Put flag k on an object's renderer; a missing object, renderer or material is skipped.
    void dress(platform::Object* o, int32_t k) const;
    // A price offer belongs to one tap on one boat in one opening.
    void withdrawOffer();
};

}  // namespace game
