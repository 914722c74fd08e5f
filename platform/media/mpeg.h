#pragma once

// MPEG audio (layers I to III) decoded to 16-bit samples, for the clips the game downloads.

#include <string>
#include <string_view>

#include "platform/core/audio.h"

namespace platform {

// Decodes a whole file into `out` (samples interleaved, length in seconds). False, with a short
// reason, when the bytes hold no MPEG audio, break off in a way the decoder cannot get past, or
// would decode to more than `maxSeconds`: that is told from the frame headers before decoding,
// so a refused file never costs its samples, and a kept one holds exactly its own.
bool decodeMpeg(std::string_view bytes, AudioClip& out, std::string& error, double maxSeconds = 1200);

// Whether a Content-Type header names MPEG audio ("audio/mpeg", "audio/mp3", ...; parameters ignored).
bool isMpegContentType(std::string_view contentType);

}  // namespace platform
