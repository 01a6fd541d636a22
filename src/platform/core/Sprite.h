#pragma once
// A sprite: a bitmap with a pivot (0..1 of its size, from the bottom left) and a density
// (pixels per world unit). Bitmaps are shared between sprites and their copies.
#include <memory>

#include "Bitmap.h"
#include "Geometry.h"

struct Sprite {
    std::shared_ptr<const Bitmap> bitmap;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    Vector2 WorldSize() const {
        if (!bitmap || pixelsPerUnit <= 0) return {};
        return {bitmap->Width() / pixelsPerUnit, bitmap->Height() / pixelsPerUnit};
    }
    static std::shared_ptr<const Sprite> Make(std::shared_ptr<const Bitmap> bitmap, float pixelsPerUnit,
                                              Vector2 pivot = {0.5f, 0.5f}) {
        auto s = std::make_shared<Sprite>();
        s->bitmap = std::move(bitmap);
        s->pixelsPerUnit = pixelsPerUnit;
        s->pivot = pivot;
        return s;
    }
};
