#pragma once
// An RGBA image in memory (8 bits a channel, straight alpha, rows top to bottom). Sprites, text and
// screenshots are bitmaps; a renderer uploads one to the GPU lazily and keeps the texture beside it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Geometry.h"

// What a renderer keeps next to a bitmap (its texture); destroyed with the bitmap.
class BackendTexture {
public:
    virtual ~BackendTexture() = default;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Color::Clear());
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&&) noexcept = default;
    Bitmap& operator=(Bitmap&&) noexcept = default;

    // A bitmap of known size whose pixels are made on first use (drawn, read or changed): art a
    // scene may never show costs nothing until it does. `make` must give a bitmap of that size
    // (anything else leaves the pixels transparent).
    static Bitmap Deferred(int width, int height, std::function<Bitmap()> make);
    // Whether the pixels are still to be made.
    bool IsDeferred() const { return static_cast<bool>(make_); }

    // Makes this a transparent bitmap of the given size in the memory it has: no allocation when
    // that holds the pixels, and the texture beside it stays (re-uploaded, not remade, when the
    // size is the one it had). For pictures redrawn at one size, such as a changing number.
    void Reshape(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Pixels as R, G, B, A bytes, row-major, width * 4 bytes a row.
    const uint8_t* Data() const { Ensure(); return pixels_.data(); }
    uint8_t* MutableData() { Ensure(); ++version_; return pixels_.data(); }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Draws `src` at (x, y) with source-over blending.
    void Blend(const Bitmap& src, int x, int y);

    // Bumped on every change so that a cached texture knows it is stale. Every bitmap made (or
    // copied) starts a range of its own, so two bitmaps never share a version in practice: a new
    // picture moved into an old one's place is never taken for the old one.
    uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Renderer-private cache; see BackendTexture.
    std::unique_ptr<BackendTexture>& Texture() const { return texture_; }

private:
    void Ensure() const {
        if (make_) Make();
    }
    void Make() const;

    int width_ = 0, height_ = 0;
    // Made lazily from const accessors too (see Deferred).
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<Bitmap()> make_;
    static uint64_t FreshVersion();
    uint64_t version_ = FreshVersion();
    mutable std::unique_ptr<BackendTexture> texture_;
};
