#pragma once

// MPEG audio (layers I to III) decoded to float samples, for the clips the game downloads.

#include <string>
#include <string_view>

#include "platform/audio.h"

namespace platform {

// Decodes a whole file into `out` (samples interleaved, length in seconds). False, with a short
// reason, when the bytes hold no MPEG audio, break off in a way the decoder cannot get past, or
// would decode to more than `maxSeconds`.
bool decodeMpeg(std::string_view bytes, AudioClip& out, std::string& error, double maxSeconds = 1200);

// Whether a Content-Type header names MPEG audio ("audio/mpeg", "audio/mp3", ...; parameters ignored).
bool isMpegContentType(std::string_view contentType);

}  // namespace platform
