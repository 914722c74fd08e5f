#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

struct AudioClip {
    std::string name;
    double length = 1.0;          // seconds
    int channels = 2;
    int sampleRate = 44100;
    std::vector<int16_t> samples; // decoded samples, full scale 32768 (downloaded clips); empty for scene clips
};

// The global listener: one volume for everything, surviving scene loads.
struct AudioListener {
    float volume = 1.0f;
};

// A source playing one clip (looped or not) plus one-shots. Headless, playback advances with
// real time (the time scale does not slow sound).
class AudioSource : public Component {
 public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void play();   // from the start, or from the paused position after pause()
    void pause();
    void unPause();
    void stop();   // also silences this source's one-shots
    void playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    void setTime(double t) { time_ = t; }

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double remaining;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // What was played, in order ("play clip", "oneshot clip", "stop", "pause"), for tests and the console.
    const std::vector<std::string>& history() const { return history_; }

    void Awake() override;
    void Update() override;

 private:
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::vector<OneShot> oneShots_;
    std::vector<std::string> history_;
};

}  // namespace platform
