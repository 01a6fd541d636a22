/*
 * Counts frame times in quarter-millisecond buckets and answers percentile and share questions by
 * walking those counts, so answers are only as fine as a bucket.
 */
#include "FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

void FrameTimeHistogram::Add(double seconds) {
    const int i = std::clamp(static_cast<int>(seconds * 1000.0 / kBucketMs), 0, kBuckets - 1);
    ++buckets_[static_cast<size_t>(i)];
    ++count_;
    total_ += seconds;
}

double FrameTimeHistogram::PercentileMs(double fraction) const {
    if (count_ == 0) return 0;
    const auto wanted = static_cast<uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(count_)));
    uint64_t seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += buckets_[static_cast<size_t>(i)];
        // Even a fraction of 0 needs one frame, which skips empty leading buckets. A lone 16.6 ms
        // frame sits in bucket 66 and reads as 16.75.
        if (seen >= std::max<uint64_t>(wanted, 1)) return (i + 1) * kBucketMs;
    }
    return kBuckets * kBucketMs;
}

double FrameTimeHistogram::ShareOver(double ms) const {
    if (count_ == 0) return 0;
    uint64_t over = 0;
    for (int i = 0; i < kBuckets; ++i)
        if (i * kBucketMs >= ms) over += buckets_[static_cast<size_t>(i)];
    return static_cast<double>(over) / static_cast<double>(count_);
}
