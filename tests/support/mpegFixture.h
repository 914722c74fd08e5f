#pragma once

// Small MPEG audio files made on the spot for tests: frames of MPEG-1 layer III, 44.1 kHz mono at
// 128 kbit/s, whose side information and main data are all zero, so they decode to silence.

#include <string>

namespace testrig {

inline constexpr int kMpegFrameBytes = 417;      // 144 x 128000 / 44100, no padding
inline constexpr int kMpegFrameSamples = 1152;

inline std::string silentMpeg(int frames) {
    std::string out;
    for (int i = 0; i < frames; ++i) {
        std::string f(kMpegFrameBytes, '\0');
        f[0] = char(0xFF);
        f[1] = char(0xFB);  // MPEG-1, layer III, no CRC
        f[2] = char(0x90);  // 128 kbit/s, 44.1 kHz
        f[3] = char(0xC4);  // mono, original
        out += f;
    }
    return out;
}

// The smallest frames of the same kind (32 kbit/s, 104 bytes): many seconds in few bytes.
inline constexpr int kTinyFrameBytes = 104;

inline std::string tinyMpeg(int frames) {
    std::string f(kTinyFrameBytes, '\0');
    f[0] = char(0xFF);
    f[1] = char(0xFB);
    f[2] = char(0x10);  // 32 kbit/s, 44.1 kHz
    f[3] = char(0xC4);
    std::string out;
    out.reserve(size_t(frames) * f.size());
    for (int i = 0; i < frames; ++i) out += f;
    return out;
}

// Seconds of audio in `frames` frames.
inline double mpegSeconds(int frames) { return double(frames) * kMpegFrameSamples / 44100.0; }

}  // namespace testrig
