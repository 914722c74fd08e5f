#pragma once

// Boat builder of the sea scene ("Ocean1"). Shows the boat taken to sea ("vaporr") dressed as it
// was customised in the hub: its flag ("b<N>flagid"), the saved hull colours ("smat<N>"/"mat<N>",
// every hull 1..13, shown or not), and the painted name with its colour ("b<N>text",
// "b<N>color"). The model is activated in the creation step, so every sea component finds the
// boat tagged "Player" when it starts. Writes "vapor" = "vaporr" at start.
//
// Expects bound: `b1`..`b14` (the boat models, inactive in the scene; the model carries the
// "Player" object), `mat1`..`mat26` (the flag materials in flag-number order, the same order as
// the hub's flag editor), `cc1`..`cc14` (one group per boat, all switched off at start but the
// one in use), `f1`..`f14` (each boat's flag, with a Renderer) and `bb1`..`bb13` (each hull, with
// a Renderer whose material order follows the hull slot table; boat 14 has none). The two name
// plates of each model carry the tags "text1" and "text2" (with a Text label) and lie outside
// the `cc` groups; they are looked up at start.

#include <memory>
#include <optional>
#include <string_view>

#include "fleet/colorText.h"
#include "platform/core/object.h"
#include "platform/core/render.h"

namespace game {

class LoadBoat : public platform::Component {
 public:
    platform::Object *b1 = nullptr, *b2 = nullptr, *b3 = nullptr, *b4 = nullptr, *b5 = nullptr, *b6 = nullptr,
                     *b7 = nullptr, *b8 = nullptr, *b9 = nullptr, *b10 = nullptr, *b11 = nullptr, *b12 = nullptr,
                     *b13 = nullptr, *b14 = nullptr;
    std::shared_ptr<platform::Material> mat1, mat2, mat3, mat4, mat5, mat6, mat7, mat8, mat9, mat10, mat11, mat12,
        mat13, mat14, mat15, mat16, mat17, mat18, mat19, mat20, mat21, mat22, mat23, mat24, mat25, mat26;
    platform::Object *cc1 = nullptr, *cc2 = nullptr, *cc3 = nullptr, *cc4 = nullptr, *cc5 = nullptr,
                     *cc6 = nullptr, *cc7 = nullptr, *cc8 = nullptr, *cc9 = nullptr, *cc10 = nullptr,
                     *cc11 = nullptr, *cc12 = nullptr, *cc13 = nullptr, *cc14 = nullptr;
    platform::Object *f1 = nullptr, *f2 = nullptr, *f3 = nullptr, *f4 = nullptr, *f5 = nullptr, *f6 = nullptr,
                     *f7 = nullptr, *f8 = nullptr, *f9 = nullptr, *f10 = nullptr, *f11 = nullptr, *f12 = nullptr,
                     *f13 = nullptr, *f14 = nullptr;
    platform::Object *bb1 = nullptr, *bb2 = nullptr, *bb3 = nullptr, *bb4 = nullptr, *bb5 = nullptr,
                     *bb6 = nullptr, *bb7 = nullptr, *bb8 = nullptr, *bb9 = nullptr, *bb10 = nullptr,
                     *bb11 = nullptr, *bb12 = nullptr, *bb13 = nullptr;
    // Hull renderers of boats 1..13, kept as the hull pass colours them.
    platform::Renderer *myRend = nullptr, *myRend2 = nullptr, *myRend3 = nullptr, *myRend4 = nullptr,
                       *myRend5 = nullptr, *myRend6 = nullptr, *myRend7 = nullptr, *myRend8 = nullptr,
                       *myRend9 = nullptr, *myRend10 = nullptr, *myRend11 = nullptr, *myRend12 = nullptr,
                       *myRend13 = nullptr;
    platform::Object* text1 = nullptr;  // name plates of the boat in use, found by tag at start
    platform::Object* text2 = nullptr;

    LoadBoat();
    void Awake() override;
    void Start() override;

    static std::optional<platform::Color> HexToColor(std::string_view text) { return game::HexToColor(text); }

    void InitMats();  // started by name; never waits
    platform::Routine InitMaterials();
    platform::Routine InitColors();
    platform::Routine initext();

    // Boat N's model, group, flag (1..14), hull (1..13) and kept renderer (1..13); null out of range.
    platform::Object* model(int32_t boat) const;
    platform::Object* group(int32_t boat) const;
    platform::Object* boatFlag(int32_t boat) const;
    platform::Object* hull(int32_t boat) const;
    platform::Renderer** keptRenderer(int32_t boat);
    const std::shared_ptr<platform::Material>* flagMaterial(int32_t k) const;  // mat1..mat26

 private:
    int32_t boatInUse() const;
};

}  // namespace game
