#pragma once
// The texture an SdlRenderer keeps beside a Bitmap. SDL frees every texture of a renderer when the
// renderer goes, so a texture remembers its renderer through a weak token and frees itself only
// while that renderer is alive: bitmaps may outlive the renderer, and nothing is freed twice.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Bitmap.h"

// What a software renderer drew into a ready-made copy at the drawn size (see SdlRenderer::DrawBitmap):
// the source rectangle, the size it was stretched to, flips, tint and the bitmap version.
struct SdlBakeKey {
    SDL_Rect source{0, 0, 0, 0};
    int width = 0, height = 0;
    int flip = 0;
    uint32_t tint = 0;
    uint64_t version = 0;
    bool operator==(const SdlBakeKey& o) const {
        return source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
               source.h == o.source.h && width == o.width && height == o.height && flip == o.flip &&
               tint == o.tint && version == o.version;
    }
};

class SdlTexture : public BackendTexture {
public:
    SdlTexture(SDL_Texture* texture, std::weak_ptr<const void> rendererToken, int width, int height);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    bool BelongsTo(const std::shared_ptr<const void>& rendererToken) const;
    SDL_Texture* native() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t version = 0;  // the bitmap version last uploaded
    bool opaque = false;   // every pixel of that version has full alpha: drawn without blending

    // Copies with a tint baked in, for software renderers (see SdlRenderer::DrawBitmap). A few of
    // them: one picture is often drawn in several colours in the same frame (a tile or a shape in
    // every player's colour), and a single copy would be remade at every draw.
    struct Tinted {
        SDL_Texture* texture = nullptr;
        uint32_t key = 0;      // RGBA8 of the tint baked in
        uint64_t version = 0;  // the bitmap version it was made from
    };
    static constexpr int NUM_TINTED = 16;
    // The copy with this tint, or the slot to make it in (empty, else the one made longest ago).
    Tinted& TintedSlot(uint32_t key);
    void SetTinted(Tinted& slot, SDL_Texture* texture);

    // Copies already stretched (and flipped, tinted) to the size they are drawn at, for software
    // renderers: a steady frame then only copies pixels. As many per bitmap as it is drawn at sizes
    // and tints in one frame (a badge in every player's colour at several sizes), up to
    // kBakedSlots: a slot not drawn in the last kBakedStaleFrames is remade first, and with all of
    // them in use the one used longest ago makes room.
    struct Baked {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // of the texture
        SdlBakeKey key;
        bool opaque = false;
        uint64_t lastUsed = 0;
    };
    static constexpr size_t kBakedSlots = 16;
    static constexpr uint64_t kBakedStaleFrames = 60;
    // The slot holding `key`, else the one to remake (its texture may have another size); `frame`
    // is the renderer's present count, for what counts as stale.
    Baked& BakedSlot(const SdlBakeKey& key, uint64_t frame, bool& found);
    // Puts `texture` (width x height) into a slot, freeing what it held if that is another texture.
    void SetBakedTexture(Baked& slot, SDL_Texture* texture, int width, int height);

private:
    void Free(SDL_Texture* texture) const;

    SDL_Texture* texture_;
    std::array<Tinted, NUM_TINTED> tinted_{};
    int nextTinted_ = 0;
    std::vector<Baked> baked_;  // grows only when a bitmap is drawn a new way
    std::weak_ptr<const void> rendererToken_;
    int width_, height_;
};
