/*
 * Keeps rasterised bitmaps as files made of a fixed header followed by the raw pixels, four bytes
 * each. Get in the header file builds the entry name, tries Load, and on a miss rasterises and
 * calls Store. Load checks the header, length and checksum before it returns any pixels, and each
 * failure counts as a miss.
 */
#include "SpriteDiskCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/system/Files.h"

namespace {
constexpr char kMagic[8] = {'V', 'S', 'P', 'R', 'I', 'T', 'E', '1'};

// FNV-1a over n bytes; n = 0 returns h unchanged. It serves both entry names and pixel checksums,
// so changing it makes existing entries unreachable.
uint64_t Fnv1a(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Written and read as raw memory, so field order, sizes and byte order are the file format. Change
// kMagic together with the layout, so that old files are rejected.
struct Header {
    char magic[8];
    uint32_t width, height;
    uint64_t checksum;
};

std::filesystem::path Folder() { return Files::CacheFolder() / "sprites"; }
} // namespace

std::string SpriteDiskCache::EntryName(const std::string& svg, int width, int height) {
    const uint64_t h = Fnv1a(reinterpret_cast<const uint8_t*>(svg.data()), svg.size());
    char name[64];
    // A 64x48 drawing gives 16 hex digits followed by "-64x48.px".
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(h), width, height);
    return name;
}

std::optional<Bitmap> SpriteDiskCache::Load(const std::string& name, int width, int height) {
    const std::filesystem::path path = Folder() / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // not cached yet
    Header h{};
    Bitmap bmp(width, height);
    const auto bytes = static_cast<std::streamsize>(static_cast<size_t>(width) * height * 4);
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    const bool headerOk = in.gcount() == sizeof h && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
                          h.width == static_cast<uint32_t>(width) && h.height == static_cast<uint32_t>(height);
    if (headerOk) in.read(reinterpret_cast<char*>(bmp.MutableData()), bytes);
    // After a good header, gcount() is the pixel byte count; the peek also rejects a file with
    // extra bytes at its end.
    if (!headerOk || in.gcount() != bytes || in.peek() != std::char_traits<char>::eof() ||
        Fnv1a(bmp.Data(), static_cast<size_t>(bytes)) != h.checksum) {
        Log::Warning("Sprite cache: ignoring the damaged entry " + path.string());
        return std::nullopt;
    }
    return bmp;
}

void SpriteDiskCache::Store(const std::string& name, const Bitmap& bitmap) {
    std::error_code ec;
    const std::filesystem::path folder = Folder();
    std::filesystem::create_directories(folder, ec);
    // Written beside and renamed into place, so a reader never sees half a file.
    const std::filesystem::path tmp = folder / (name + ".tmp" + std::to_string(getpid()));
    const size_t bytes = static_cast<size_t>(bitmap.Width()) * bitmap.Height() * 4;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = static_cast<uint32_t>(bitmap.Width());
    h.height = static_cast<uint32_t>(bitmap.Height());
    h.checksum = Fnv1a(bitmap.Data(), bytes);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(bitmap.Data()), static_cast<std::streamsize>(bytes));
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return;  // a cache that cannot be written only costs the next start its time
        }
    }
    // The temporary file is in the same folder, so this is a plain rename within one file system.
    std::filesystem::rename(tmp, folder / name, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}
