/*
 * Holds one SDL texture together with two caches of copies derived from it, one looked up by tint
 * and one by a full draw key. A lookup returns a slot by reference: either the match or one to
 * refill through the matching setter, which releases the texture it replaces. Releasing goes
 * through one helper that first checks the renderer's token.
 */
#include "SdlTexture.h"

SdlTexture::SdlTexture(SDL_Texture* texture, std::weak_ptr<const void> rendererToken, int width, int height)
    : texture_(texture), rendererToken_(std::move(rendererToken)), width_(width), height_(height) {}

SdlTexture::~SdlTexture() {
    Free(texture_);
    for (Tinted& t : tinted_) Free(t.texture);
    for (Baked& b : baked_) Free(b.texture);
}

void SdlTexture::Free(SDL_Texture* texture) const {
    if (texture && !rendererToken_.expired()) SDL_DestroyTexture(texture);
}

SdlTexture::Tinted& SdlTexture::TintedSlot(uint32_t key) {
    // An empty slot has key 0, which a real tint may equal too, so a match also needs a texture.
    for (Tinted& t : tinted_)
        if (t.texture && t.key == key) return t;
    for (Tinted& t : tinted_)
        if (!t.texture) return t;
    Tinted& oldest = tinted_[static_cast<size_t>(nextTinted_)];
    nextTinted_ = (nextTinted_ + 1) % NUM_TINTED;
    return oldest;
}

void SdlTexture::SetTinted(Tinted& slot, SDL_Texture* texture) {
    if (slot.texture != texture) Free(slot.texture);
    slot.texture = texture;
}

SdlTexture::Baked& SdlTexture::BakedSlot(const SdlBakeKey& key, uint64_t frame, bool& found) {
    Baked* oldest = nullptr;
    for (Baked& b : baked_) {
        if (b.texture && b.key == key) {
            found = true;
            return b;
        }
        // An empty slot beats a filled one; between filled ones the smaller lastUsed wins.
        if (!oldest || !b.texture || (oldest->texture && b.lastUsed < oldest->lastUsed)) oldest = &b;
    }
    found = false;
    // A slot last used in frame 100 becomes stale in frame 161, since 100 + 60 must be below the
    // present frame. The lookup does not touch lastUsed, so the caller has to update it.
    const bool stale = oldest && (!oldest->texture || oldest->lastUsed + kBakedStaleFrames < frame);
    if (stale || baked_.size() >= kBakedSlots) return *oldest;
    // Growing the vector may move its elements, so a slot reference from an earlier call must not
    // be used after this one.
    return baked_.emplace_back();
}

void SdlTexture::SetBakedTexture(Baked& slot, SDL_Texture* texture, int width, int height) {
    if (slot.texture != texture) Free(slot.texture);
    slot.texture = texture;
    slot.width = texture ? width : 0;
    slot.height = texture ? height : 0;
    // Clearing the key comes last, so the caller must set the new key after this call, along with
    // opaque and lastUsed, which keep their old values.
    slot.key = {};
}

bool SdlTexture::BelongsTo(const std::shared_ptr<const void>& rendererToken) const {
    // Same control block: a token of a destroyed renderer can never compare equal to a new one,
    // even at the same address, because this weak reference keeps the old block allocated.
    return !rendererToken_.owner_before(rendererToken) && !rendererToken.owner_before(rendererToken_);
}
