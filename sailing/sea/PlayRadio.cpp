/*
 * Keeps the sea's radio going by polling. CheckMusicOn looks every 3 s at the network and the
 * audio source, and when the source has fallen silent it starts either CheckJingle or CheckSong,
 * as `jormusic` says. CheckSong draws a number and hands over to GetAudioClip, which fetches the
 * file, sets the caption and plays it. `delay` stays 1 from the choice of a song to the end of its
 * fetch, so no poll starts a second item meanwhile.
 */
#include "sailing/sea/PlayRadio.h"

#include <array>

#include "platform/core/world.h"
#include "sailing/sea/seaKit.h"

namespace game {

namespace {

// Entry 0 is a filler so that a draw indexes the table directly. The upper ends are exclusive:
// draw 2 gives songs 34 to 64.
constexpr std::array<SongRange, 10> kRanges{{
    {0, 0}, {1, 25}, {34, 65}, {20, 40}, {10, 25}, {40, 50}, {1, 10}, {10, 24}, {50, 65}, {35, 45},
}};

}  // namespace

bool songRangeFor(int d, SongRange& out) {
    if (d < 1 || d > 9) return false;
    out = kRanges[size_t(d)];
    return true;
}

int songFileFor(int songid) {
    if (songid == 2 || songid == 33) return 17;
    if (songid == 64) return 2;
    return songid;
}

std::string songUrl(const std::string& base, int file) { return base + "muzica/" + std::to_string(file) + ".mp3"; }

std::vector<std::string> PlayRadio::defaultCaptions() {
    // 65 entries, so that song 64 can be looked up by its own number.
    std::vector<std::string> c(65);
    for (int n = 1; n <= 64; ++n) c[size_t(n)] = "Radio 24/7 - Song " + std::to_string(n);
    return c;
}

// Songs played from another file show that file's caption, except 64, which has its own.
std::string PlayRadio::captionFor(int n) const {
    if (n == 2 || n == 33) n = 17;
    // A number out of range or an empty caption falls back to the station name.
    return n >= 0 && size_t(n) < captions.size() && !captions[size_t(n)].empty() ? captions[size_t(n)] : kStation;
}

void PlayRadio::Start() {
    sursa = radiobutton ? radiobutton->get<platform::AudioSource>() : nullptr;
    if (sursa) sursa->volume = kStartVolume;
    startRoutine(CheckMusicOn());
    if (songtext) songtext->text = kStation;
    sea::tint(radiobutton, sea::kGrey);
    radioactive = 1;
    // The display routine sets `conexiune` after 0.1 s, well before the first poll at 3 s needs
    // it.
    startConnectionDisplay();
}

void PlayRadio::startConnectionDisplay() {
    startRoutine(world().network.reachable() ? Checkconnection() : Checknoconnection());
}

void PlayRadio::SwitchRadio() {
    if (radioactive == 1) {
        sea::tint(radiobutton, sea::kWhite);
        // With `radioactive` at 0 the poll does not take the paused source for a finished song.
        radioactive = 0;
        setActive(songtitle, false);
        if (sursa) sursa->pause();
    } else {
        setActive(songtitle, true);
        if (sursa) sursa->play();  // a paused clip goes on where it stopped
        sea::tint(radiobutton, sea::kGrey);
        radioactive = 1;
    }
}

platform::Routine PlayRadio::Checkconnection() {
    co_await wait(0.1);
    conexiune = 1;
    setActive(songtitle, true);
    setActive(radiobutton, true);
    setActive(noconection, false);
}

platform::Routine PlayRadio::Checknoconnection() {
    co_await wait(0.1);
    setActive(songtitle, false);
    conexiune = 0;
    if (sursa) sursa->pause();
    setActive(radiobutton, false);
    setActive(noconection, true);
}

platform::Routine PlayRadio::CheckMusicOn() {
    co_await wait(3);
    const bool online = world().network.reachable();
    // Only a difference between the network and the shown state starts a switch. The routine
    // updates `conexiune` after 0.1 s, so the next poll finds them equal again.
    if (online && conexiune == 0) startRoutine(Checkconnection());
    if (!online && conexiune == 1) startRoutine(Checknoconnection());
    const bool idle = sursa && !sursa->isPlaying();
    // Silence alone is not enough: the source is also silent while a song is fetched, while the
    // radio is off and while the device is offline.
    if (idle && delay == 0 && conexiune == 1 && radioactive == 1) {
        if (jingles.empty() && !warnedNoJingles_) {
            warnedNoJingles_ = true;
            world().log.warn("radio: no jingles, songs only");
        }
        // Without jingles this branch is never taken and songs follow one another.
        if (jormusic == 0 && !jingles.empty()) {
            jormusic = 1;
            startRoutine(CheckJingle());
        } else {
            delay = 1;
            startRoutine(CheckSong());
            lastsong = songid;
        }
    }
    startRoutine(CheckMusicOn());
}

platform::Routine PlayRadio::CheckJingle() {
    jingleid = draws.range(0, int(jingles.size()));
    if (sursa && jingleid >= 0 && size_t(jingleid) < jingles.size()) {
        sursa->clip = jingles[size_t(jingleid)];
        sursa->play();
    }
    co_await nextFrame();
    if (songtext) songtext->text = kStation;
}

platform::Routine PlayRadio::CheckSong() {
    // A draw that repeats the last song is drawn again (d 0 keeps the current number, so it
    // repeats whenever the current number is the last one).
    do {
        SongRange r;
        if (songRangeFor(draws.range(0, 10), r)) songid = draws.range(r.lo, r.hi);
    } while (songid == lastsong);
    co_await nextFrame();
    startRoutine(GetAudioClip());
    setActive(songtitle, true);
    jormusic = 0;
    startConnectionDisplay();
}

platform::Routine PlayRadio::CheckNumePiesa() {
    const int drawn = songid;
    songid = songFileFor(drawn);
    if (songid != drawn) co_await nextFrame();
    numemelodie = captionFor(drawn);
}

platform::Routine PlayRadio::GetAudioClip() {
    // CheckNumePiesa replaces songid with the file number, so the drawn number is kept for the
    // caption. Drawn 64 turns songid into 2, and captionFor(2) would show song 17's caption
    // instead of 64's own.
    const int drawn = songid;
    startRoutine(CheckNumePiesa());
    platform::HttpOptions options;
    options.timeoutSeconds = fetchTimeoutSeconds;
    options.maxBytes = fetchMaxBytes;
    auto request = world().http.getAudio(songUrl(musicServer, songid), options);
    while (!request->isDone()) co_await nextFrame();
    // A failed fetch leaves the old clip and caption in place.
    if (!request->ok()) {
        world().log.warn("radio: song " + std::to_string(songid) + " not played: " + request->error());
    } else if (sursa) {
        sursa->stop();
        sursa->clip = request->audioClip();  // the last song's samples go with the old clip
        // An answer within a frame can come before the caption is chosen: choose it now.
        numemelodie = captionFor(drawn);
        if (songtext) songtext->text = numemelodie;
        // Kept while the radio is off or offline; switching it on plays it.
        if (radioactive == 1 && conexiune == 1) sursa->play();
    }
    // Reached after success and failure alike; otherwise one failed fetch would silence the radio
    // for the rest of the visit.
    delay = 0;
}

}  // namespace game
