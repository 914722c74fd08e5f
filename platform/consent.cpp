#include "platform/consent.h"

#include <utility>

#include "platform/ui.h"
#include "platform/world.h"

namespace platform {

namespace {

Button& addButton(Object& parent, const char* name, const std::string& label, const char* binding, ConsentDialog& dialog,
                  void (ConsentDialog::*action)()) {
    Object& o = parent.addChild(name);
    o.add<Text>().text = label;
    auto& b = o.add<Button>();
    b.addHandler(binding, [&dialog, action] { (dialog.*action)(); });
    return b;
}

}  // namespace

namespace consent {

Object& show(World& world, std::string termsUrl, std::string privacyUrl, std::function<void()> onClosed,
             const Texts& texts) {
    Object& root = world.createObject(kDialogName);
    root.add<Canvas>();
    auto& dialog = root.add<ConsentDialog>();
    dialog.termsUrl = std::move(termsUrl);
    dialog.privacyUrl = std::move(privacyUrl);
    dialog.onClosed = std::move(onClosed);

    root.addChild("Text").add<Text>().text = texts.message;
    addButton(root, "Terms", texts.terms, kTermsBinding, dialog, &ConsentDialog::Terms);
    addButton(root, "Privacy", texts.privacy, kPrivacyBinding, dialog, &ConsentDialog::Privacy);
    addButton(root, "Close", texts.close, kCloseBinding, dialog, &ConsentDialog::Close);
    world.log.info("consent dialog shown");
    return root;
}

}  // namespace consent

void ConsentDialog::Terms() {
    if (!closed_) world().app.openURL(termsUrl);
}

void ConsentDialog::Privacy() {
    if (!closed_) world().app.openURL(privacyUrl);
}

void ConsentDialog::Close() {
    if (closed_) return;
    closed_ = true;
    // Hidden at once so nothing on it can be pressed again; the objects go at the frame's end.
    object().setActive(false);
    world().destroy(object());
    // Moved out first: the callback may be the last owner of what it captures.
    auto done = std::move(onClosed);
    onClosed = nullptr;
    if (done) done();
}

}  // namespace platform
