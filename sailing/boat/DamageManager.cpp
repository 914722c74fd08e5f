/*
 * Turns hits into a loss of the stored condition of the boat in use and shows the result on the
 * damage bar. Collisions pass a gate, delaysunet, which crash closes and ResetDelay reopens;
 * LowWater does not check it. The store is the reference: currentDamage is a copy, refreshed from
 * it at each hit.
 */
#include "sailing/boat/DamageManager.h"

#include <algorithm>

#include "common/keys.h"
#include "common/money.h"
#include "platform/core/world.h"

namespace game {

int collisionDamage(std::string_view tag) {
    if (tag == "Terrain") return 10;
    if (tag == "ports") return 15;
    if (tag == "boats") return 30;
    return 0;
}

void DamageManager::Awake() { registerRoutine("ResetDelay", &DamageManager::ResetDelay); }

void DamageManager::Start() {
    crashSource = sursasunet ? sursasunet->get<platform::AudioSource>() : nullptr;
    auto& store = world().store;
    currentDamage = keys::get(store, keys::damage(keys::get(store, keys::vaporr)));
    if (damageBar) damageBar->SetDamage(currentDamage);
}

void DamageManager::crash() {
    delaysunet = 1;
    if (crashSource && crashsound) crashSource->playOneShot(crashsound, 0.3f);
    startRoutine("ResetDelay");
}

void DamageManager::OnCollisionEnter(platform::Collision& collision) {
    if (delaysunet == 1 || !collision.gameObject) return;
    const int amount = collisionDamage(collision.gameObject->tag());
    // Leaving before crash means an object that does not count makes no sound and does not start
    // the 2 s pause.
    if (amount == 0) return;
    crash();
    TakeDamage(amount);
}

void DamageManager::LowWater() {
    crash();
    TakeDamage(10);
}

void DamageManager::TakeDamage(int damageamount) {
    auto& store = world().store;
    const auto key = keys::damage(keys::get(store, keys::vaporr));
    // A condition of 20 hit for 30 gives -10, which is stored as 0.
    currentDamage = std::max(0, int(subtractSaturating(keys::get(store, key), damageamount)));
    keys::set(store, key, currentDamage);
    if (damageBar) damageBar->SetDamage(currentDamage);
    // damagetime counts the hits already charged: 0 to 4 pass, so the sixth hit leaves the bonus
    // alone.
    if (keys::get(store, keys::cursa) >= 1 && keys::get(store, keys::damagetime) <= 4) {
        keys::set(store, keys::damagetime, keys::get(store, keys::damagetime) + 1);
        keys::set(store, keys::cursabonus, subtractSaturating(keys::get(store, keys::cursabonus), 1000));
    }
}

platform::Routine DamageManager::ResetDelay() {
    co_await wait(2);
    delaysunet = 0;
}

}  // namespace game
