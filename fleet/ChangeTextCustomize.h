#pragma once

// Painted-name editor of the hub ("MainMenu2"). Every boat carries its name on two plates. The
// player types a name, previewed live on the plates of the boat on show, and buys it for 50
// coins ("b<N>text"); a colour picker previews a name colour, bought for 35 coins ("b<N>color",
// colour text). At start it writes a default name "QUENLOFT" and the plate's scene colour for
// every boat without defaults yet ("cs<N>" 0); the sea scene relies on those keys.
//
// Expects bound: `customizepanel` (animator "open"), `textpanel`, `cam1`, `cam2`, the clips
// `click`, `buy`, `error`, `playertext` (an InputField; the scene adds OnEdit to its edit event,
// and setting its text from code raises no edit), the 28 plates (objects with a Text label):
// `c1t`..`c5t` / `c1tt`..`c5tt` (boats 1..5), `t1t`..`t5t` / `t1tt`..`t5tt` (6..10),
// `cr1t`..`cr4t` / `cr1tt`..`cr4tt` (11..14), `picker` (a ColorPicker of its own: the hull
// editor has another) and `butonculoare` (the colour save button). An AudioSource on this object
// (taken at start). Buttons: ShowFlag, HideFlagMenu, SaveText, ClearText, SaveColor.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fleet/colorText.h"
#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class ChangeTextCustomize : public platform::Component {
 public:
    inline static constexpr int32_t kNamePrice = 50;
    inline static constexpr int32_t kColourPrice = 35;
    inline static constexpr std::string_view kDefaultName = "QUENLOFT";
    inline static constexpr std::string_view kPrompt = "text...";

    platform::Object* customizepanel = nullptr;
    platform::Object* textpanel = nullptr;
    platform::Object* cam1 = nullptr;
    platform::Object* cam2 = nullptr;
    std::shared_ptr<platform::AudioClip> click, buy, error;
    platform::AudioSource* source = nullptr;  // own, taken at start
    platform::InputField* playertext = nullptr;
    platform::Object *c1t = nullptr, *c1tt = nullptr, *c2t = nullptr, *c2tt = nullptr, *c3t = nullptr,
                     *c3tt = nullptr, *c4t = nullptr, *c4tt = nullptr, *c5t = nullptr, *c5tt = nullptr;
    platform::Object *t1t = nullptr, *t1tt = nullptr, *t2t = nullptr, *t2tt = nullptr, *t3t = nullptr,
                     *t3tt = nullptr, *t4t = nullptr, *t4tt = nullptr, *t5t = nullptr, *t5tt = nullptr;
    platform::Object *cr1t = nullptr, *cr1tt = nullptr, *cr2t = nullptr, *cr2tt = nullptr, *cr3t = nullptr,
                     *cr3tt = nullptr, *cr4t = nullptr, *cr4tt = nullptr;
    platform::ColorPicker* picker = nullptr;
    // "colour": the name colour last picked for boat N, as colour text; empty until then.
    std::string culoare1, culoare2, culoare3, culoare4, culoare5, culoare6, culoare7, culoare8, culoare9,
        culoare10, culoare11, culoare12, culoare13, culoare14;
    platform::Object* butonculoare = nullptr;  // "colour button": the colour save button
    int scris = 0;   // "written": 1 after a paid name save until the field is next edited
    int apasat = 0;  // "pressed": here the panel's state, 1 open, 0 closed

    ChangeTextCustomize();
    void Start() override;
    void OnDestroy() override;

    void ShowFlag();
    void HideFlagMenu();
    void SaveText();
    void ClearText();
    void OnEdit();
    void SaveColor();
    void OnColorChanged(const platform::Color& c);

    static std::string ColorToHex(const Color32& c) { return game::ColorToHex(c); }
    static std::optional<platform::Color> HexToColor(std::string_view text) { return game::HexToColor(text); }

    platform::Routine InitColors();
    platform::Routine initext();
    platform::Routine textupdate();
    platform::Routine reset();
    platform::Routine showtextcustom();

    // The label of boat N's first (0) or second (1) plate; null out of range or when unbound.
    platform::Text* plate(int32_t boat, int which) const;
    std::string* pending(int32_t boat);  // culoare1..culoare14

 private:
    void play(const std::shared_ptr<platform::AudioClip>& clip);
    std::optional<int32_t> boatOnShow() const;
    void setPlatesText(int32_t boat, const std::string& text);
    void setPlatesColor(int32_t boat, const platform::Color& c);
    void setField(std::string_view text);
    std::shared_ptr<ChangeTextCustomize*> subscription_;  // disarmed on destroy
};

}  // namespace game
