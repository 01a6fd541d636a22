#pragma once
// A named mono clip of float samples. Clips are immutable once built and shared between the
// voices that play them, so a clip stays alive while any voice still refers to it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    AudioClip() = default;
    AudioClip(std::string name_, std::vector<float> samples_)
        : name(std::move(name_)), samples(std::move(samples_)) {}

    std::size_t Frames() const { return samples.size(); }
    float Duration() const { return static_cast<float>(samples.size()) / SAMPLE_RATE; }

    std::string name;
    std::vector<float> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
