/*
 * Folds every drawing call and its arguments into one running hash. Reset starts a frame, then the
 * calls mix in their values in order, so the same calls in another order normally give another
 * value.
 */
#include "DrawSignature.h"

#include <cstring>

namespace {
constexpr uint64_t kOffset = 1469598103934665603ull, kPrime = 1099511628211ull;
} // namespace

void DrawSignature::Reset(Vector2 outputSize) {
    size_ = outputSize;
    hash_ = kOffset;
    calls_ = 0;
    Mix(size_.x);
    Mix(size_.y);
}

void DrawSignature::Mix(uint64_t v) {
    // FNV-1a over the eight bytes.
    for (int i = 0; i < 8; ++i) {
        hash_ ^= (v >> (i * 8)) & 0xFF;
        hash_ *= kPrime;
    }
}

void DrawSignature::Mix(float v) {
    // The bit pattern is hashed, so 0 and -0 count as different.
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Mix(static_cast<uint64_t>(bits));
}

void DrawSignature::Mix(const Rect& r) {
    Mix(r.x);
    Mix(r.y);
    Mix(r.width);
    Mix(r.height);
}

void DrawSignature::Mix(Color c) {
    Mix(c.r);
    Mix(c.g);
    Mix(c.b);
    Mix(c.a);
}

void DrawSignature::Clear(Color color) {
    ++calls_;
    // Each kind of call mixes in its own number first, which keeps a Clear apart from a FillRect
    // with similar arguments.
    Mix(uint64_t{1});
    Mix(color);
}

void DrawSignature::DrawBitmap(const Bitmap& bitmap, const Rect& dst, float angleDeg, Vector2 pivot, Color tint,
                               bool flipX, bool flipY) {
    ++calls_;
    Mix(uint64_t{2});
    // Address and version stand for the content; the pixels are not read, so a deferred bitmap
    // stays unmade here.
    Mix(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&bitmap)));
    Mix(bitmap.Version());
    Mix(dst);
    Mix(angleDeg);
    Mix(pivot.x);
    Mix(pivot.y);
    Mix(tint);
    Mix(static_cast<uint64_t>((flipX ? 1 : 0) | (flipY ? 2 : 0)));
}

void DrawSignature::FillRect(const Rect& dst, Color color) {
    ++calls_;
    Mix(uint64_t{3});
    Mix(dst);
    Mix(color);
}

void DrawSignature::SetClip(const std::optional<Rect>& clip) {
    Mix(uint64_t{clip ? 4u : 5u});
    if (clip) Mix(*clip);
}
