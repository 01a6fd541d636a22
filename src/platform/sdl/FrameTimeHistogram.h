#pragma once
// The times between presented frames of a window, kept as a histogram (fixed size: adding one never
// allocates), for percentiles and the share of slow frames.
#include <array>
#include <cstdint>

class FrameTimeHistogram {
public:
    static constexpr double kBucketMs = 0.25;
    static constexpr int kBuckets = 400;  // up to 100 ms; longer frames land in the last bucket

    void Add(double seconds);
    void Clear() { *this = {}; }
    uint64_t count() const { return count_; }
    double totalSeconds() const { return total_; }
    // The time (ms, upper edge of its bucket) that `fraction` of the frames take at most.
    double PercentileMs(double fraction) const;
    // The share of frames that took longer than `ms`.
    double ShareOver(double ms) const;

private:
    std::array<uint32_t, kBuckets> buckets_{};
    uint64_t count_ = 0;
    double total_ = 0;
};
