#pragma once

// The bytes this test program holds through new (counted by the replacement in frame_test.cpp).

namespace testalloc {
long long startPeak();                // from now on the peak is tracked; returns what is held now
long long peakAbove(long long base);  // the most held since startPeak(), above what it returned
}  // namespace testalloc
