/*
 * Asks for consent and keeps the answer in the store. Start opens the dialog unless the flag is
 * already 1, Update rewords it while it is open, and the closing callback writes the flag. dialog_
 * ties these together: while it is null, Update has nothing to do.
 */
#include "frontend/PrivacyPolicy.h"

#include <array>
#include <string>
#include <string_view>

#include "common/keys.h"
#include "common/numbers.h"
#include "platform/net/consent.h"
#include "platform/core/world.h"

namespace game {

namespace {

struct ConsentTexts {
    std::string_view message, terms, privacy, close;
};

// By language 1..8; before a language is chosen the dialog speaks English.
constexpr std::array<ConsentTexts, kLanguageCount> kTexts{{
    {"Please read our Terms of Service and Privacy Policy.\nBy closing this window you accept them.",
     "Terms of Service", "Privacy Policy", "Close"},
    {"Lee nuestras Condiciones del servicio y nuestra Política de privacidad.\nAl cerrar esta ventana, las aceptas.",
     "Condiciones del servicio", "Política de privacidad", "Cerrar"},
    {"Bitte lies unsere Nutzungsbedingungen und unsere Datenschutzerklärung.\nMit dem Schließen dieses Fensters "
     "akzeptierst du sie.",
     "Nutzungsbedingungen", "Datenschutzerklärung", "Schließen"},
    {"Te rugăm să citești Termenii și condițiile și Politica de confidențialitate.\nÎnchizând această fereastră, "
     "ești de acord cu ele.",
     "Termeni și condiții", "Politica de confidențialitate", "Închide"},
    {"Пожалуйста, ознакомьтесь с Условиями использования и Политикой конфиденциальности.\nЗакрывая это окно, вы "
     "принимаете их.",
     "Условия использования", "Политика конфиденциальности", "Закрыть"},
    {"请阅读我们的服务条款和隐私政策。\n关闭此窗口即表示您接受这些条款。", "服务条款", "隐私政策", "关闭"},
    {"Leggi i nostri Termini di servizio e l'Informativa sulla privacy.\nChiudendo questa finestra li accetti.",
     "Termini di servizio", "Informativa sulla privacy", "Chiudi"},
    {"Veuillez lire nos Conditions d'utilisation et notre Politique de confidentialité.\nEn fermant cette "
     "fenêtre, vous les acceptez.",
     "Conditions d'utilisation", "Politique de confidentialité", "Fermer"},
}};

// A number outside the table is replaced by 1 first, which is why the pointer from byLanguage is
// dereferenced without a null check. The views are copied into strings that the dialog's texts
// own.
platform::consent::Texts consentTexts(int32_t language) {
    const ConsentTexts& t = *byLanguage(kTexts, isLanguage(language) ? language : 1);
    return {std::string(t.message), std::string(t.terms), std::string(t.privacy), std::string(t.close)};
}

}  // namespace

void PrivacyPolicy::Start() {
    if (world().store.getInt(policyKey) == 1) return;
    // The callback captures a raw this, which cannot tell whether the component still exists.
    // alive_ is destroyed with the component, so this weak pointer expires then.
    std::weak_ptr<int> alive = alive_;
    // Remembered so that Update can tell when the dialog's words no longer match the stored
    // language.
    language_ = keys::get(world().store, keys::language);
    dialog_ = &platform::consent::show(
        world(), termsPage, privacyPage,
        [this, alive] {
            // Must precede every use of a member, since this may be dangling here.
            if (alive.expired()) return;
            // Stops Update from rewording a dialog that has closed.
            dialog_ = nullptr;
            OnMenuClosed();
        },
        consentTexts(language_));
}

// A first start shows the dialog before any language is chosen: it takes the language picked under it.
void PrivacyPolicy::Update() {
    if (!dialog_) return;
    const int32_t language = keys::get(world().store, keys::language);
    if (language == language_) return;
    language_ = language;
    platform::consent::retext(*dialog_, consentTexts(language));
}

void PrivacyPolicy::OnMenuClosed() {
    world().log.warn("Policy Accepted");
    world().store.setInt(policyKey, 1);
}

}  // namespace game
