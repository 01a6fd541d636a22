#pragma once
// Bitmaps to and from PNG files (screenshots, cached art). Failures log an error naming the file.
#include <optional>
#include <string>

#include "platform/core/Bitmap.h"

class PngFile {
public:
    static bool Save(const Bitmap& bitmap, const std::string& path);
    static std::optional<Bitmap> Load(const std::string& path);
};
