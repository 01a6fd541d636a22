#include "SdlTexture.h"

SdlTexture::SdlTexture(SDL_Texture* texture, std::weak_ptr<const void> rendererToken, int width, int height)
    : texture_(texture), rendererToken_(std::move(rendererToken)), width_(width), height_(height) {}

SdlTexture::~SdlTexture() {
    Free(texture_);
    Free(tinted_);
}

void SdlTexture::Free(SDL_Texture* texture) const {
    if (texture && !rendererToken_.expired()) SDL_DestroyTexture(texture);
}

void SdlTexture::SetTinted(SDL_Texture* texture) {
    if (tinted_ != texture) Free(tinted_);
    tinted_ = texture;
}

bool SdlTexture::BelongsTo(const std::shared_ptr<const void>& rendererToken) const {
    // Same control block: a token of a destroyed renderer can never compare equal to a new one,
    // even at the same address, because this weak reference keeps the old block allocated.
    return !rendererToken_.owner_before(rendererToken) && !rendererToken.owner_before(rendererToken_);
}
