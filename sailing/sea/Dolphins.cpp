/*
 * Centres each destination on the component's own object rather than on the dolphin's current
 * place.
 */
#include "sailing/sea/Dolphins.h"

#include "platform/core/world.h"

namespace game {

void Dolphins::Start() { agent = delfin ? delfin->get<platform::NavMeshAgent>() : nullptr; }

void Dolphins::MoveNow() { sendTo(destinationNear(world(), transform().position())); }

}  // namespace game
