#pragma once
// A render pass that draws nothing and only makes ready the pixels of every bitmap it is handed.
// Art is rasterised on first use, which would otherwise be on the drawing thread in the middle of
// the first frame; run over a scene from another thread while the real renderer is still being
// made, it moves that work out of the way.
#include "Renderer.h"

class WarmUpRenderer : public Renderer {
public:
    explicit WarmUpRenderer(Vector2 outputSize) : size_(outputSize) {}

    Vector2 OutputSize() const override { return size_; }
    void Clear(Color) override {}
    void DrawBitmap(const Bitmap& bitmap, const Rect& dst, float angleDeg, Vector2 pivot, Color tint, bool flipX,
                    bool flipY) override;
    void FillRect(const Rect&, Color) override {}
    void SetClip(const std::optional<Rect>&) override {}

private:
    Vector2 size_;
};
