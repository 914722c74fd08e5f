/*
 * Models a sound source as state: a main clip with a position, plus a list of one-shots with their
 * remaining time. The control methods change that state and append to a history, and Update moves
 * it on each frame.
 */
#include "platform/core/audio.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

namespace {
std::string clipName(const std::shared_ptr<AudioClip>& c) { return c ? c->name : "<none>"; }
}  // namespace

void AudioSource::Awake() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    if (!clip) return;
    // A paused clip keeps its position; any other play, even of a clip already playing, starts
    // from 0.
    if (!paused_) time_ = 0;
    paused_ = false;
    playing_ = true;
    history_.push_back("play " + clip->name);
}

void AudioSource::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    history_.push_back("pause " + clipName(clip));
}

void AudioSource::unPause() {
    if (paused_) play();
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    history_.push_back("stop " + clipName(clip));
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    oneShots_.push_back({c, volumeScale, c->length});
    history_.push_back("oneshot " + c->name);
}

void AudioSource::Update() {
    // Unscaled time ignores the game's time scale, and a negative pitch counts as 0.
    double dt = world().time.unscaledDeltaTime * std::max(0.0f, pitch);
    if (playing_ && clip) {
        time_ += dt;
        if (time_ >= clip->length) {
            // A zero length must not reach the subtraction loop, which would never end. At 7 s, a
            // 3 s clip wraps to 1 s.
            if (loop && clip->length > 0) {
                while (time_ >= clip->length) time_ -= clip->length;
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    // One-shots run down even while the main clip is paused; only stop() cuts them short.
    for (auto& s : oneShots_) s.remaining -= dt;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0; });
}

}  // namespace platform
