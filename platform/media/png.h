#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/render.h"

namespace platform {

// 24-bit RGB PNG, rows top down. False (with *why) on an empty image or an encoder failure.
bool encodePng(const RgbImage& img, std::vector<uint8_t>& out, std::string* why);
// Reads an 8-bit RGB PNG back (tests and tools); false for anything else.
bool decodePng(const std::vector<uint8_t>& bytes, RgbImage& img, int* colorType, std::string* why);

// Writes the image as dir/name: encoded first, then written to a file created exclusively in dir
// (mode 0600), flushed, and renamed over name, so a reader never sees a partial file and a failure
// leaves none behind.
bool writePngFile(const std::string& dir, const std::string& name, const RgbImage& img, std::string* why);

}  // namespace platform
