/*
 * Keeps RGBA pixels in memory and raises a version with each change, so a texture made from an
 * older state can be told apart. The pixels may not exist yet: code that reads them or changes
 * part of them goes through Ensure first, which runs the stored function once, while Fill and
 * Reshape replace everything and just drop that function.
 */
#include "Bitmap.h"

#include <algorithm>
#include <atomic>

uint64_t Bitmap::FreshVersion() {
    // Ranges of 2^20 changes each.
    static std::atomic<uint64_t> next{1};
    // Starting values lie 2^20 apart: the first is 1048576, the next 2097152. Relaxed order is
    // enough, as only the uniqueness of the number matters.
    return next.fetch_add(1, std::memory_order_relaxed) << 20;
}

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    Fill(fill);
}

Bitmap Bitmap::Deferred(int width, int height, std::function<Bitmap()> make) {
    Bitmap b;
    b.width_ = std::max(0, width);
    b.height_ = std::max(0, height);
    b.make_ = std::move(make);
    return b;
}

void Bitmap::Make() const {
    // Taken out before it runs, so make_ is already empty and later calls to Ensure do nothing.
    // The version stays, because making the pixels is not a change of picture.
    auto make = std::move(make_);
    make_ = nullptr;
    Bitmap made = make();
    if (made.width_ == width_ && made.height_ == height_) {
        // The result may itself be deferred, so its pixels must exist before they are moved.
        made.Ensure();
        pixels_ = std::move(made.pixels_);
    } else {
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    }
}

void Bitmap::Reshape(int width, int height) {
    make_ = nullptr;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    ++version_;
}

// The comma expression makes the other's pixels before copying them, so a copy is never deferred.
// Version and texture are not taken over.
Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_), height_(other.height_), pixels_((other.Ensure(), other.pixels_)) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) {
        other.Ensure();
        make_ = nullptr;
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = other.pixels_;
        version_ = FreshVersion();
        texture_.reset();
    }
    return *this;
}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    Ensure();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Ensure();
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.R8(); p[1] = c.G8(); p[2] = c.B8(); p[3] = c.A8();
    ++version_;
}

void Bitmap::Fill(Color c) {
    if (make_) {
        make_ = nullptr;
        pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    }
    const uint8_t rgba[4] = {c.R8(), c.G8(), c.B8(), c.A8()};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba, rgba + 4, &pixels_[i]);
    ++version_;
}

void Bitmap::Blend(const Bitmap& src, int ox, int oy) {
    Ensure();
    src.Ensure();
    for (int y = 0; y < src.height_; ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < src.width_; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= width_) continue;
            const uint8_t* s = &src.pixels_[(static_cast<size_t>(y) * src.width_ + x) * 4];
            uint8_t* d = &pixels_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            const float sa = s[3] / 255.f, da = d[3] / 255.f;
            const float oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k) {
                // Straight alpha needs colours weighted by alpha and divided by the combined
                // alpha: red 255 at alpha 128 over opaque black gives 128. A fully transparent
                // result skips the division.
                float v = oa > 0 ? (s[k] * sa + d[k] * da * (1 - sa)) / oa : 0;
                d[k] = static_cast<uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f));
            }
            d[3] = static_cast<uint8_t>(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f));
        }
    }
    ++version_;
}
