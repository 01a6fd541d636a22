#pragma once
// A renderer that draws nothing and only sums up what it was asked to draw: two frames with the same
// signature show the same picture (same bitmaps at the same versions, rects, tints, clips), so the
// windowed loop can leave a still picture on the screen instead of drawing it again.
#include <cstdint>

#include "Renderer.h"

class DrawSignature : public Renderer {
public:
    explicit DrawSignature(Vector2 outputSize = {}) : size_(outputSize) {}
    // Starts a new frame of `outputSize` pixels.
    void Reset(Vector2 outputSize);
    uint64_t value() const { return hash_; }
    int calls() const { return calls_; }

    Vector2 OutputSize() const override { return size_; }
    void Clear(Color color) override;
    void DrawBitmap(const Bitmap& bitmap, const Rect& dst, float angleDeg, Vector2 pivot, Color tint, bool flipX,
                    bool flipY) override;
    void FillRect(const Rect& dst, Color color) override;
    void SetClip(const std::optional<Rect>& clip) override;

private:
    void Mix(uint64_t v);
    void Mix(float v);
    void Mix(const Rect& r);
    void Mix(Color c);

    Vector2 size_;
    uint64_t hash_ = 0;
    int calls_ = 0;
};
