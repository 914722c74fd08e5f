/*
 * Plays a randomly drawn hub track in a loop and swaps it for a panel's theme while that panel is
 * open. The Show and Select handlers go through open(), which pauses the track and starts a named
 * repeating call; each call lands in playTheme(), which plays the theme once and counts down. The
 * Hide handlers share close(), which undoes all of this. The member apasat lets one panel at a
 * time hold the music, so a second open is ignored until a close.
 */
#include "frontend/backmusic.h"

#include "common/keys.h"
#include "platform/core/world.h"

namespace game {

namespace {
// The same names register, start and cancel the repeating calls, so they must match in all three
// uses.
constexpr const char* kBizCall = "PlayBizBackground";
constexpr const char* kMapCall = "PlayMapBackground";
constexpr const char* kBoatCall = "BoatSelectBackground";
}  // namespace

int hubTrackFor(int r) {
    switch (r) {
        case 1:
        case 4:
            return 1;
        case 2:
            return 2;
        case 3:
        case 5:
            return 3;
        default:
            return 0;
    }
}

backmusic::backmusic() {
    registerMethod(kBizCall, &backmusic::PlayBizBackground);
    registerMethod(kMapCall, &backmusic::PlayMapBackground);
    registerMethod(kBoatCall, &backmusic::BoatSelectBackground);
}

void backmusic::Start() {
    source = object().get<platform::AudioSource>();
    const std::shared_ptr<platform::AudioClip>* tracks[] = {&sunet, &sunet2, &sunet3, &sunet4};
    // range(0, 6) yields 0..5, and hubTrackFor maps that to an index within the four tracks.
    const auto& track = *tracks[hubTrackFor(world().random.range(0, 6))];
    if (!source) return;
    source->clip = track;
    source->loop = true;
    source->volume = 0.8f;
    source->play();
}

void backmusic::ShowBiz() {
    if (apasat == 1 || keys::get(world().store, keys::apasat) != 0) return;
    open(kBizCall, 42);
}
void backmusic::ShowMap() {
    if (apasat == 1) return;
    open(kMapCall, 31);
}
void backmusic::SelectBoat() {
    if (apasat == 1) return;
    open(kBoatCall, 38);
}

void backmusic::HideBiz() { close(); }
void backmusic::HideMap() { close(); }
void backmusic::HideBoatSelect() { close(); }

void backmusic::PlayBizBackground() { playTheme(kBizCall, buybizmusic); }
void backmusic::PlayMapBackground() { playTheme(kMapCall, mapmusic); }
void backmusic::BoatSelectBackground() { playTheme(kBoatCall, playmusic); }

void backmusic::open(const char* call, double interval) {
    repetari = 15;
    apasat = 1;
    holder_ = call;
    if (source) source->pause();
    invokeRepeating(call, 0, interval);
}

// Without an open panel this does nothing, so a stray Hide press cannot restart the hub track.
void backmusic::close() {
    if (apasat != 1) return;
    apasat = 0;
    if (auto* s = themeSource()) s->stop();
    if (!holder_.empty()) cancelInvoke(holder_);
    holder_.clear();
    // The track was paused, not stopped, so play() continues from where it was.
    if (source) source->play();
}

void backmusic::playTheme(const char* call, const std::shared_ptr<platform::AudioClip>& theme) {
    if (auto* s = themeSource(); s && theme) s->playOneShot(theme, 1.0f);
    // The count before this play decides: from 15, the fifteenth call sees 1 and cancels the
    // repetition. With a 42 s interval that is 588 s after the first play.
    const int before = repetari;
    repetari = before - 1;
    if (before == 1) cancelInvoke(call);
}

platform::AudioSource* backmusic::themeSource() const {
    return othersounds ? othersounds->get<platform::AudioSource>() : nullptr;
}

}  // namespace game
