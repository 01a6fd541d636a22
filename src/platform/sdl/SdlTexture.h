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

private:
    SDL_Texture* texture_;
    std::weak_ptr<const void> rendererToken_;
    int width_, height_;
};
