#pragma once
// Rasterised art kept on disk between runs, in the cache folder (Files::CacheFolder()/sprites),
// one file per drawing and pixel size, named after a hash of the SVG file's content and the size:
// an edited drawing gets a new name, and the old file is simply never read again. A file that does
// not hold what its name promises (cut short, another size, pixels not matching their checksum) is
// ignored with a warning and written anew.
#include <optional>
#include <string>

#include "platform/core/Bitmap.h"

class SpriteDiskCache {
public:
    // The SVG text `svg` rasterised at width x height: from the cache when it holds it, else from
    // `rasterise` (nullopt when that fails), then stored for the next run.
    template <class Rasterise>
    static std::optional<Bitmap> Get(const std::string& svg, int width, int height, Rasterise&& rasterise) {
        const std::string name = EntryName(svg, width, height);
        if (std::optional<Bitmap> hit = Load(name, width, height)) return hit;
        std::optional<Bitmap> made = rasterise();
        if (made) Store(name, *made);
        return made;
    }

    static std::string EntryName(const std::string& svg, int width, int height);
    static std::optional<Bitmap> Load(const std::string& name, int width, int height);
    static void Store(const std::string& name, const Bitmap& bitmap);
};
