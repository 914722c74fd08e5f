/*
 * Turns a collision with a ball into a flag in the store, which the quest's controller polls and
 * clears. The latch delaysunet closes before anything is reported, so a bump with several contacts
 * counts once.
 */
#include "sailing/quest/QuestCollide.h"

#include "common/keys.h"
#include "platform/sim/physics.h"
#include "platform/core/world.h"

namespace game {

void QuestCollide::Start() { source = sursa ? sursa->get<platform::AudioSource>() : nullptr; }

void QuestCollide::OnCollisionEnter(platform::Collision& c) {
    if (c.gameObject) touched(c.gameObject->tag());
}

void QuestCollide::touched(const std::string& tag) {
    if (tag != "mingi" || delaysunet != 0) return;
    delaysunet = 1;
    if (source && took) source->playOneShot(took, 0.8f);
    keys::set(world().store, keys::questluat, 1);
    startRoutine(ResetSunet());
}

platform::Routine QuestCollide::ResetSunet() {
    co_await wait(2);
    delaysunet = 0;
}

}  // namespace game
