/*
 * Plays a call as a chain of timed routines guarded by apasat. WalkieChat starts ReplyVoice, which
 * starts ReplyVoice2, which starts ResetApasare; that last one restores the radio and lets the
 * button work again.
 */
#include "sailing/sea/WalkieTalkie.h"

#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

WalkieTalkie::WalkieTalkie() { registerRoutine("ReplyVoice", &WalkieTalkie::ReplyVoice); }

void WalkieTalkie::Start() { source = object().get<platform::AudioSource>(); }

void WalkieTalkie::reply(int k) {
    // Clip numbers count from 1, so k = 15 plays i[14]; a number outside the array plays nothing.
    if (k >= 1 && k <= int(i.size())) sea::oneShot(source, i[size_t(k - 1)]);
}

void WalkieTalkie::WalkieChat() {
    if (apasat != 0) return;
    sea::duckFor(radiomusic, walkie, 0.2f);
    apasat = 1;
    const int n = world().random.range(0, 3);
    if (n >= 0 && n < 3) sea::oneShot(source, c[size_t(n)]);
    startRoutine("ReplyVoice");
}

platform::Routine WalkieTalkie::ReplyVoice() {
    co_await wait(4);
    // Started before the clip is drawn, so the chain reaches its reset whatever this reply plays.
    startRoutine(ReplyVoice2());
    const int r = world().random.range(0, 8);
    if (r >= 0 && r < 8) reply(kFirstReplies[size_t(r)]);
}

platform::Routine WalkieTalkie::ReplyVoice2() {
    co_await wait(3.5);
    startRoutine(ResetApasare());
    const int r = world().random.range(0, 7);
    if (r >= 0 && r < 7) reply(kSecondReplies[size_t(r)]);
}

platform::Routine WalkieTalkie::ResetApasare() {
    co_await wait(4.5);
    sea::endDuck(radiomusic, walkie);
    apasat = 0;
}

}  // namespace game
