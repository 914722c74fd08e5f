#pragma once

// Hull colour editor of the hub ("MainMenu2"). From the customise view it opens a colour picker
// for the hull of the boat on show ("menusection"/"boatid"), previews every picked colour live
// on that hull and keeps it for 40 coins ("mat<N>" colour text, "smat<N>" = 1). Every saved hull
// colour is put back on the hub models when the hub starts and whenever the editor closes.
// Boats 5 and 14 cannot be recoloured.
//
// Expects bound: `pickerpanel`, `customizepanel` (animator "open"), `cam1`, `cam2`, the clips
// `click`, `error`, `buy`, `picker` (a ColorPicker of its own: the name editor has another),
// `b1`..`b13` (the hull object of each hub boat model, with a Renderer whose material order
// follows the hull slot table) and `butonculoare` (the save button). The hull of the model on
// show carries the tag "barcaculoare", only that model being active. An AudioSource on this
// object (taken at start). Buttons: ChangeColorr, SaveColor, HideColorMenu.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fleet/colorText.h"
#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/render.h"
#include "platform/core/ui.h"

namespace game {

class ChangeColor : public platform::Component {
 public:
    inline static constexpr int32_t kPrice = 40;

    platform::Object* pickerpanel = nullptr;
    platform::Object* customizepanel = nullptr;
    platform::Object* cam1 = nullptr;
    platform::Object* cam2 = nullptr;
    std::shared_ptr<platform::AudioClip> click, error, buy;
    platform::AudioSource* source = nullptr;  // own, taken at start
    platform::ColorPicker* picker = nullptr;
    platform::Object *b1 = nullptr, *b2 = nullptr, *b3 = nullptr, *b4 = nullptr, *b5 = nullptr, *b6 = nullptr,
                     *b7 = nullptr, *b8 = nullptr, *b9 = nullptr, *b10 = nullptr, *b11 = nullptr, *b12 = nullptr,
                     *b13 = nullptr;
    platform::Object* barcac = nullptr;     // "boat": the hull last found by the tag "barcaculoare"
    platform::Renderer* myRend = nullptr;   // its renderer
    // Colour text last previewed on boat N, waiting to be paid for; empty until then.
    std::string pmat1, pmat2, pmat3, pmat4, pmat5, pmat6, pmat7, pmat8, pmat9, pmat10, pmat11, pmat12, pmat13;
    platform::Object* butonculoare = nullptr;  // "colour button": the save button
    int apasat = 0;  // "pressed": here the editor's state, 1 open, 0 closed

    ChangeColor();
    void Start() override;
    void OnDestroy() override;

    void ChangeColorr();
    void OnColorChanged(const platform::Color& c);
    void SaveColor();
    void HideColorMenu();

    static std::string ColorToHex(const Color32& c) { return game::ColorToHex(c); }
    static std::optional<platform::Color> HexToColor(std::string_view text) { return game::HexToColor(text); }

    platform::Routine InitMats();
    platform::Routine reset();
    platform::Routine showcolor();

    // Boat N's hull object (b1..b13) and pending text (pmat1..pmat13); null outside 1..13.
    platform::Object* hull(int32_t boat) const;
    std::string* pending(int32_t boat);

 private:
    void play(const std::shared_ptr<platform::AudioClip>& clip);
    // Disarmed on destroy, so a picker that outlives this editor never calls into it.
    std::shared_ptr<ChangeColor*> subscription_;
};

}  // namespace game
