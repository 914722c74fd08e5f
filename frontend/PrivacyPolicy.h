#pragma once

// Shows the terms-of-service and privacy consent dialog at every start of its scene until the
// player has closed it once; closing it counts as acceptance and is kept under policyKey.
//
// Set by the scene: termsPage and privacyPage, the two pages the dialog links to.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/object.h"

namespace game {

class PrivacyPolicy : public platform::Component {
 public:
    std::string policyKey = "policyy";  // int key of the consent flag
    std::string termsPage;
    std::string privacyPage;

    void Start() override;
    void Update() override;
    // The dialog's closing callback.
    void OnMenuClosed();

 private:
    // Lets a dialog that outlives this component (it should not) call back into nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    platform::Object* dialog_ = nullptr;  // the dialog while it is open
    int32_t language_ = 0;                // the language its words are in
};

}  // namespace game
