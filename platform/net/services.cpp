/*
 * Empties the queue before running its batch, so callbacks may post.
 */
#include "platform/net/services.h"

namespace platform {

void MainThreadQueue::run() {
    auto due = std::move(queued_);
    queued_.clear();
    for (auto& fn : due) fn();
}

}  // namespace platform
