#include "platform/media/mpeg.h"

#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>
#include <mutex>

namespace platform {

namespace {

struct Handle {
    mpg123_handle* h = nullptr;
    ~Handle() {
        if (h) mpg123_delete(h);
    }
};

// The downloaded bytes as the decoder's file: read in place (no copy of the song is fed) and
// seekable, so its frame headers can be counted before a sample is decoded.
struct Bytes {
    std::string_view data;
    size_t pos = 0;
};

mpg123_ssize_t readBytes(void* handle, void* buf, size_t n) {
    auto& b = *static_cast<Bytes*>(handle);
    n = std::min(n, b.data.size() - b.pos);
    std::memcpy(buf, b.data.data() + b.pos, n);
    b.pos += n;
    return mpg123_ssize_t(n);
}

off_t seekBytes(void* handle, off_t offset, int whence) {
    auto& b = *static_cast<Bytes*>(handle);
    const long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (long long)b.pos : (long long)b.data.size();
    const long long to = base + offset;
    if (to < 0 || to > (long long)b.data.size()) return -1;
    b.pos = size_t(to);
    return off_t(to);
}

}  // namespace

bool decodeMpeg(std::string_view bytes, AudioClip& out, std::string& error, double maxSeconds) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    out.samples = {};
    int err = MPG123_OK;
    Handle mh{mpg123_new(nullptr, &err)};
    if (!mh.h) {
        error = "no MPEG decoder";
        return false;
    }
    mpg123_param(mh.h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // 16-bit samples, as the decoder makes them, whatever the rate and channels of the file.
    mpg123_format_none(mh.h);
    const long* rates = nullptr;
    size_t nrates = 0;
    mpg123_rates(&rates, &nrates);
    for (size_t i = 0; i < nrates; ++i) mpg123_format(mh.h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    Bytes source{bytes};
    if (mpg123_replace_reader_handle(mh.h, readBytes, seekBytes, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh.h, &source) != MPG123_OK) {
        error = "MPEG decoder refused the data";
        return false;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    // The length is counted from the frame headers first: a song over the cap costs no samples.
    if (mpg123_scan(mh.h) != MPG123_OK || mpg123_getformat(mh.h, &rate, &channels, &encoding) != MPG123_OK ||
        channels <= 0 || rate <= 0) {
        error = "not MPEG audio";
        return false;
    }
    const off_t frames = mpg123_length(mh.h);
    const double capFrames = std::max(0.0, maxSeconds) * double(rate);
    if (frames > 0 && double(frames) > capFrames) {
        error = "MPEG audio too long";
        return false;
    }
    std::vector<int16_t> samples;
    if (frames > 0) samples.reserve(size_t(frames) * size_t(channels));
    std::array<unsigned char, 1 << 15> buf;
    for (;;) {
        size_t done = 0;
        int r = mpg123_read(mh.h, buf.data(), buf.size(), &done);
        if (done > 0) {
            // The decode stops at the cap too, should the headers have told less than the frames hold.
            if (double(samples.size() + done / sizeof(int16_t)) / channels > capFrames) {
                error = "MPEG audio too long";
                return false;
            }
            const auto* s = reinterpret_cast<const int16_t*>(buf.data());
            samples.insert(samples.end(), s, s + done / sizeof(int16_t));
        }
        if (r == MPG123_NEW_FORMAT) {
            mpg123_getformat(mh.h, &rate, &channels, &encoding);
            continue;
        }
        if (r == MPG123_OK) continue;
        if (r == MPG123_DONE || r == MPG123_NEED_MORE) break;  // everything there was is decoded
        error = std::string("MPEG decode failed: ") + mpg123_plain_strerror(r);
        return false;
    }
    if (samples.empty() || channels <= 0 || rate <= 0) {
        error = "not MPEG audio";
        return false;
    }
    samples.shrink_to_fit();  // no-op when the headers told the length
    out.samples = std::move(samples);
    out.channels = channels;
    out.sampleRate = int(rate);
    out.length = double(out.samples.size()) / channels / double(rate);
    return true;
}

bool isMpegContentType(std::string_view contentType) {
    std::string t;
    for (char c : contentType.substr(0, contentType.find(';')))
        if (!std::isspace(static_cast<unsigned char>(c))) t += char(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 6> kTypes{"audio/mpeg", "audio/mp3",     "audio/mpeg3",
                                                            "audio/x-mpeg", "audio/x-mpeg-3", "audio/x-mp3"};
    return std::find(kTypes.begin(), kTypes.end(), t) != kTypes.end();
}

}  // namespace platform
