#include "frontend/PrivacyPolicy.h"

#include "platform/consent.h"
#include "platform/world.h"

namespace game {

void PrivacyPolicy::Start() {
    if (world().store.getInt(policyKey) == 1) return;
    std::weak_ptr<int> alive = alive_;
    platform::consent::show(world(), termsPage, privacyPage, [this, alive] {
        if (!alive.expired()) OnMenuClosed();
    });
}

void PrivacyPolicy::OnMenuClosed() {
    world().log.warn("Policy Accepted");
    world().store.setInt(policyKey, 1);
}

}  // namespace game
