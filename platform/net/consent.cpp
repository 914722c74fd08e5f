#include "platform/net/consent.h"

#include <utility>

#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace platform {

namespace {

// Lays an element out on the reference screen (relative to its parent's rect).
Object& at(Object& o, float x, float y, float w, float h) {
    auto& r = o.add<RectTransform>();
    r.x = x, r.y = y, r.width = w, r.height = h;
    return o;
}

Button& addButton(Object& parent, const char* name, const std::string& label, const char* binding, ConsentDialog& dialog,
                  void (ConsentDialog::*action)(), float x, float y, float w, float h) {
    Object& o = at(parent.addChild(name), x, y, w, h);
    auto& t = o.add<Text>();
    t.text = label;
    t.fontSize = 16;
    auto& b = o.add<Button>();
    b.addHandler(binding, [&dialog, action] { (dialog.*action)(); });
    return b;
}

}  // namespace

namespace consent {

Object& show(World& world, std::string termsUrl, std::string privacyUrl, std::function<void()> onClosed,
             const Texts& texts) {
    // A card in the middle of a dimmed screen: nothing under it can be pressed until it is closed.
    Object& root = world.createObject(kDialogName);
    root.add<Canvas>().sortingOrder = Canvas::kOverlayOrder;  // over every scene's interface
    at(root, 0, 0, RectTransform::kReferenceWidth, RectTransform::kReferenceHeight).add<Image>().color = {0.01f, 0.04f, 0.09f, 0.7f};
    at(root.addChild("card"), 290, 150, 700, 420).add<Image>().color = {0.94f, 0.95f, 0.96f, 0.98f};
    auto& dialog = root.add<ConsentDialog>();
    dialog.termsUrl = std::move(termsUrl);
    dialog.privacyUrl = std::move(privacyUrl);
    dialog.onClosed = std::move(onClosed);

    auto& message = at(root.addChild("Text"), 330, 175, 620, 165).add<Text>();
    message.text = texts.message;
    message.fontSize = 17;
    message.color = {0.06f, 0.09f, 0.14f, 1};
    addButton(root, "Terms", texts.terms, kTermsBinding, dialog, &ConsentDialog::Terms, 330, 360, 300, 76);
    addButton(root, "Privacy", texts.privacy, kPrivacyBinding, dialog, &ConsentDialog::Privacy, 650, 360, 300, 76);
    addButton(root, "Close", texts.close, kCloseBinding, dialog, &ConsentDialog::Close, 490, 460, 300, 80);
    world.log.info("consent dialog shown");
    return root;
}

void retext(Object& dialog, const Texts& texts) {
    const std::pair<const char*, const std::string*> parts[] = {
        {"Text", &texts.message}, {"Terms", &texts.terms}, {"Privacy", &texts.privacy}, {"Close", &texts.close}};
    for (auto [name, text] : parts)
        if (Object* o = dialog.findChild(name))
            if (auto* t = o->get<Text>()) t->text = *text;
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
