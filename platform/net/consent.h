#pragma once

// The terms-of-service and privacy consent dialog: a small canvas of scene objects with a text, a
// button per policy page (opened with the system) and a close button. Closing is the player's
// answer; what it means is up to the caller. The dialog belongs to the active scene and goes with it.

#include <functional>
#include <string>

#include "platform/core/object.h"

namespace platform {

class World;

namespace consent {

// Names of the dialog's objects and the binding names of its buttons (the console presses these).
inline constexpr const char* kDialogName = "ConsentDialog";
inline constexpr const char* kTermsBinding = "ConsentDialog.Terms";
inline constexpr const char* kPrivacyBinding = "ConsentDialog.Privacy";
inline constexpr const char* kCloseBinding = "ConsentDialog.Close";

// The dialog's words, which the caller gives in the player's language.
struct Texts {
    std::string message =
        "Please read our Terms of Service and Privacy Policy.\nBy closing this window you accept them.";
    std::string terms = "Terms of Service";
    std::string privacy = "Privacy Policy";
    std::string close = "Close";
};

// Builds the dialog and shows it. onClosed runs exactly once, when the player closes the dialog;
// the dialog disappears at once and its objects are destroyed at the end of the frame.
// Returns the dialog's root object.
Object& show(World& world, std::string termsUrl, std::string privacyUrl, std::function<void()> onClosed,
             const Texts& texts = {});

// Puts new words on a dialog that is already shown (the player chose a language under it).
void retext(Object& dialog, const Texts& texts);

}  // namespace consent

// The dialog's own component, on its root object.
class ConsentDialog : public Component {
 public:
    std::string termsUrl;
    std::string privacyUrl;
    std::function<void()> onClosed;

    void Terms();    // opens the terms page
    void Privacy();  // opens the privacy page
    void Close();    // hides the dialog, then calls onClosed; later presses do nothing
    bool closed() const { return closed_; }

 private:
    bool closed_ = false;
};

}  // namespace platform
