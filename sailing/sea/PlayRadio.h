#pragma once

// The sea's internet radio: while the device is online and the radio is on, a local jingle and a
// song from the music server take turns, with a caption for what plays; the button and a
// no-connection sign follow the network.
//
// Bound by the scene: `radiobutton` (object with an AudioSource and an Image; it must not carry
// this component, since going offline switches it off), `jingles`, `noconection`, `songtitle`
// (the caption panel), `songtext` (its label), `musicServer` (base address ending in "/").
// Button: "PlayRadio.SwitchRadio".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/audio.h"
#include "platform/net/http.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/ui.h"

namespace game {

// The song-number range [lo, hi) of a draw d of 1..9; d 0 (and any other) keeps the number.
struct SongRange {
    int lo, hi;
};
bool songRangeFor(int d, SongRange& out);
// The file a song number is played from: 2 and 33 come from 17, 64 from 2.
int songFileFor(int songid);
// The address of a song file: base + "muzica/" + number + ".mp3".
std::string songUrl(const std::string& base, int file);

class PlayRadio : public platform::Component {
 public:
    static constexpr const char* kStation = "Quenloft - Radio 24/7";
    static constexpr float kStartVolume = 0.32f;

    // The radio's own draws: when a song ends hangs on how fast the music server answers, so
    // they must not shift the draws of the sea (one seed, one sea).
    platform::Random draws{0x7261646f};
    platform::Object* radiobutton = nullptr;
    platform::AudioSource* sursa = nullptr;  // "source": the button's, taken at start
    std::vector<std::shared_ptr<platform::AudioClip>> jingles;
    platform::Object* noconection = nullptr;
    platform::Object* songtitle = nullptr;
    platform::Text* songtext = nullptr;
    int radioactive = 0;  // 1 switched on
    int conexiune = 0;    // "connection": 1 while the connected state is shown
    int jormusic = 0;     // "jingle or music": 0 the next item is a jingle, 1 a song
    int delay = 0;        // 1 while a song is being fetched
    int songid = 0;
    int lastsong = 0;
    int jingleid = 0;
    std::string numemelodie;  // "song name": the caption of the current song

    std::string musicServer = "http://127.0.0.1:8766/";
    // Captions by song number 1..64 (index 0 unused); a number without one shows the station.
    std::vector<std::string> captions = defaultCaptions();
    double fetchTimeoutSeconds = 20;
    size_t fetchMaxBytes = 16u << 20;

    static std::vector<std::string> defaultCaptions();
    std::string captionFor(int songid) const;

    void Start() override;
    void SwitchRadio();

    platform::Routine CheckMusicOn();
    platform::Routine Checkconnection();
    platform::Routine Checknoconnection();
    platform::Routine CheckJingle();
    platform::Routine CheckSong();
    platform::Routine GetAudioClip();
    platform::Routine CheckNumePiesa();

 private:
    void startConnectionDisplay();
    bool warnedNoJingles_ = false;
};

}  // namespace game
