#pragma once
// The texture an SdlRenderer keeps beside a Bitmap. SDL frees every texture of a renderer when the
// renderer goes, so a texture remembers its renderer through a weak token and frees itself only
// while that renderer is alive: bitmaps may outlive the renderer, and nothing is freed twice.
#include <SDL.h>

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

    // A copy with the tint baked in, for software renderers (see SdlRenderer::DrawBitmap).
    SDL_Texture* tinted() const { return tinted_; }
    void SetTinted(SDL_Texture* texture);
    uint32_t tintKey = 0;         // RGBA8 of the tint baked into tinted()
    uint64_t tintedVersion = 0;   // the bitmap version it was made from

private:
    void Free(SDL_Texture* texture) const;

    SDL_Texture* texture_;
    SDL_Texture* tinted_ = nullptr;
    std::weak_ptr<const void> rendererToken_;
    int width_, height_;
};
