#pragma once
// A renderer that keeps what it was asked to draw, with the clip in force at each call.
#include <optional>
#include <vector>

#include "platform/core/Renderer.h"

class RecordingRenderer : public Renderer {
public:
    struct Call {
        bool bitmap = false;  // DrawBitmap (else FillRect)
        const Bitmap* source = nullptr;
        Rect dst;
        Color color;
        std::optional<Rect> clip;
    };

    explicit RecordingRenderer(Vector2 size) : size_(size) {}
    Vector2 OutputSize() const override { return size_; }
    void Clear(Color) override { calls.clear(); }
    void DrawBitmap(const Bitmap& b, const Rect& dst, float, Vector2, Color tint, bool, bool) override {
        calls.push_back({true, &b, dst, tint, clip_});
    }
    void FillRect(const Rect& dst, Color color) override { calls.push_back({false, nullptr, dst, color, clip_}); }
    void SetClip(const std::optional<Rect>& clip) override { clip_ = clip; }

    std::vector<Call> calls;

private:
    Vector2 size_;
    std::optional<Rect> clip_;
};
