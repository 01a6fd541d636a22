#pragma once
// Turns SVG art into bitmaps at the pixel size the display needs. The drawing's viewBox is fitted
// into width x height keeping its aspect ratio (centred); the rest stays transparent.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Bitmap.h"

class SvgRasterizer {
public:
    // nullopt (and an error line naming the file) for a missing, unreadable or malformed file.
    static std::optional<Bitmap> RenderFile(const std::string& path, int width, int height);
    static std::optional<Bitmap> RenderString(std::string_view svgText, int width, int height);
    // False when the SVG library cannot be opened (the reason is logged once): every drawing fails.
    // Opens the library if no drawing has yet.
    static bool Available();

    // Larger requests are refused rather than allocating gigabytes for a typo.
    static constexpr int kMaxSide = 8192;

private:
    static std::optional<Bitmap> Render(std::string_view svgText, int width, int height, std::string_view name);
};
