/*
 * Decodes MPEG audio held in memory to interleaved float samples with libmpg123, and recognises
 * its content types. The whole input is fed at once, then read out in blocks that are appended to
 * the clip until the decoder has nothing left. Rate and channel count come from the decoder's
 * format report during that loop, and the length is worked out from them at the end.
 */
#include "platform/mpeg.h"

#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

namespace platform {

namespace {

// Owns the decoder, so each early return below frees it.
struct Handle {
    mpg123_handle* h = nullptr;
    ~Handle() {
        if (h) mpg123_delete(h);
    }
};

}  // namespace

bool decodeMpeg(std::string_view bytes, AudioClip& out, std::string& error, double maxSeconds) {
    static std::once_flag once;
    // Library setup runs once per process, even if several threads decode at the same time.
    std::call_once(once, [] { mpg123_init(); });
    out.samples.clear();
    int err = MPG123_OK;
    Handle mh{mpg123_new(nullptr, &err)};
    if (!mh.h) {
        error = "no MPEG decoder";
        return false;
    }
    mpg123_param(mh.h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Floats out, whatever the rate and channels of the file.
    mpg123_format_none(mh.h);
    const long* rates = nullptr;
    size_t nrates = 0;
    mpg123_rates(&rates, &nrates);
    // All formats were cleared above; allowing just float at each supported rate keeps the cast of
    // the read buffer valid.
    for (size_t i = 0; i < nrates; ++i) mpg123_format(mh.h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open_feed(mh.h) != MPG123_OK ||
        mpg123_feed(mh.h, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != MPG123_OK) {
        error = "MPEG decoder refused the data";
        return false;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    std::array<unsigned char, 1 << 16> buf;
    for (;;) {
        size_t done = 0;
        int r = mpg123_read(mh.h, buf.data(), buf.size(), &done);
        if (done > 0) {
            const float* f = reinterpret_cast<const float*>(buf.data());
            out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
            // Samples count per channel: at 44100 Hz stereo, 1200 seconds is 105,840,000 floats.
            // The check follows the insert, so a refused clip has gone over by at most one block
            // of 16384 floats.
            if (channels > 0 && rate > 0 && double(out.samples.size()) / channels / double(rate) > maxSeconds) {
                out.samples.clear();
                error = "MPEG audio too long";
                return false;
            }
        }
        // Arrives ahead of the first samples, which is what gives the length check its rate and
        // channels.
        if (r == MPG123_NEW_FORMAT) {
            mpg123_getformat(mh.h, &rate, &channels, &encoding);
            continue;
        }
        if (r == MPG123_OK) continue;
        if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;  // everything fed has been decoded
        out.samples.clear();
        error = std::string("MPEG decode failed: ") + mpg123_plain_strerror(r);
        return false;
    }
    if (out.samples.empty() || channels <= 0 || rate <= 0) {
        out.samples.clear();
        error = "not MPEG audio";
        return false;
    }
    out.channels = channels;
    out.sampleRate = int(rate);
    out.length = double(out.samples.size()) / channels / double(rate);
    return true;
}

bool isMpegContentType(std::string_view contentType) {
    std::string t;
    // Cuts the parameters, drops spaces and lowers case: "Audio/MPEG; x=1" becomes "audio/mpeg".
    // Without a semicolon, find gives npos and the whole text is kept.
    for (char c : contentType.substr(0, contentType.find(';')))
        if (!std::isspace(static_cast<unsigned char>(c))) t += char(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 6> kTypes{"audio/mpeg", "audio/mp3",     "audio/mpeg3",
                                                            "audio/x-mpeg", "audio/x-mpeg-3", "audio/x-mp3"};
    return std::find(kTypes.begin(), kTypes.end(), t) != kTypes.end();
}

}  // namespace platform
