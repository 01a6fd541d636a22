#pragma once
// The texture an SdlRenderer keeps beside a Bitmap. SDL frees every texture of a renderer when the
// renderer goes, so a texture remembers its renderer through a weak token and frees itself only
// while that renderer is alive: bitmaps may outlive the renderer, and nothing is freed twice.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Bitmap.h"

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

    // Copies with a tint baked in, for software renderers (see SdlRenderer::DrawBitmap). A few of
    // them: one picture is often drawn in several colours in the same frame (a tile or a shape in
    // every player's colour), and a single copy would be remade at every draw.
    struct Tinted {
        SDL_Texture* texture = nullptr;
        uint32_t key = 0;      // RGBA8 of the tint baked in
        uint64_t version = 0;  // the bitmap version it was made from
    };
    static constexpr int NUM_TINTED = 8;
    // The copy with this tint, or the slot to make it in (empty, else the one made longest ago).
    Tinted& TintedSlot(uint32_t key);
    void SetTinted(Tinted& slot, SDL_Texture* texture);

private:
    void Free(SDL_Texture* texture) const;

    SDL_Texture* texture_;
    std::array<Tinted, NUM_TINTED> tinted_{};
    int nextTinted_ = 0;
    std::weak_ptr<const void> rendererToken_;
    int width_, height_;
};
