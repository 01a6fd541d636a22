#include "SdlRenderer.h"

#include <cmath>
#include <string>

#include "SdlTexture.h"
#include "platform/core/Log.h"

namespace {
SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), token_(std::make_shared<int>(0)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    // Expire the token first: textures still cached on bitmaps must not free themselves later,
    // because SDL_DestroyRenderer frees them all.
    token_.reset();
    SDL_DestroyRenderer(renderer_);
}

Vector2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Clear(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

bool SdlRenderer::Upload(SdlTexture& texture, const Bitmap& bitmap) {
    ++uploads_;
    if (SDL_UpdateTexture(texture.native(), nullptr, bitmap.Data(), bitmap.Width() * 4) != 0) {
        if (!warnedUploadFailure_) Log::Warning(std::string("Renderer: texture upload failed: ") + SDL_GetError());
        warnedUploadFailure_ = true;
        return false;
    }
    texture.version = bitmap.Version();
    return true;
}

SDL_Texture* SdlRenderer::CreateTexture(int width, int height) {
    // Bytes R, G, B, A in memory order, straight alpha: blended as such.
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        if (!warnedUploadFailure_)
            Log::Warning("Renderer: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                         " texture: " + SDL_GetError());
        warnedUploadFailure_ = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

SdlTexture* SdlRenderer::TextureFor(const Bitmap& bitmap) {
    auto& slot = bitmap.Texture();
    auto* cached = dynamic_cast<SdlTexture*>(slot.get());
    if (cached && cached->BelongsTo(token_) && cached->width() == bitmap.Width() &&
        cached->height() == bitmap.Height()) {
        if (cached->version != bitmap.Version() && !Upload(*cached, bitmap)) return nullptr;
        return cached;
    }
    SDL_Texture* tex = CreateTexture(bitmap.Width(), bitmap.Height());
    if (!tex) return nullptr;
    auto fresh = std::make_unique<SdlTexture>(tex, token_, bitmap.Width(), bitmap.Height());
    SdlTexture* ref = fresh.get();
    slot = std::move(fresh);  // frees a stale texture of this or a live other renderer
    return Upload(*ref, bitmap) ? ref : nullptr;
}

SDL_Texture* SdlRenderer::TintedFor(const Bitmap& bitmap, SdlTexture& texture, Color tint) {
    const uint32_t key = static_cast<uint32_t>(tint.R8()) << 24 | static_cast<uint32_t>(tint.G8()) << 16 |
                         static_cast<uint32_t>(tint.B8()) << 8 | tint.A8();
    SdlTexture::Tinted& slot = texture.TintedSlot(key);
    if (slot.texture && slot.key == key && slot.version == bitmap.Version()) return slot.texture;
    if (!slot.texture) texture.SetTinted(slot, CreateTexture(bitmap.Width(), bitmap.Height()));
    if (!slot.texture) return nullptr;
    const uint8_t mod[4] = {tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    const size_t bytes = static_cast<size_t>(bitmap.Width()) * bitmap.Height() * 4;
    if (scratch_.size() < bytes) scratch_.resize(bytes);
    const uint8_t* src = bitmap.Data();
    for (size_t i = 0; i < bytes; ++i) scratch_[i] = static_cast<uint8_t>((src[i] * mod[i & 3] + 127) / 255);
    ++tintBakes_;
    if (SDL_UpdateTexture(slot.texture, nullptr, scratch_.data(), bitmap.Width() * 4) != 0) return nullptr;
    slot.key = key;
    slot.version = bitmap.Version();
    return slot.texture;
}

void SdlRenderer::DrawBitmap(const Bitmap& bitmap, const Rect& dst, float angleDeg, Vector2 pivot, Color tint,
                             bool flipX, bool flipY) {
    if (bitmap.Empty() || dst.width <= 0 || dst.height <= 0 || tint.a <= 0) return;
    SdlTexture* cached = TextureFor(bitmap);
    if (!cached) return;
    SDL_Texture* tex = cached->native();
    const SDL_Color c = ToSdl(tint);
    if (software_ && (c.r & c.g & c.b & c.a) != 255) {
        // SDL's software blitters are several times slower with a colour or alpha modulation than
        // without: draw a copy with the tint baked in, remade only when the tint or bitmap changes.
        tex = TintedFor(bitmap, *cached, tint);
        if (!tex) return;
    } else {
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
    }
    // Art is rasterised for the size it is drawn at: within half a pixel of that size, draw it at
    // exactly that size, which keeps it crisp and spares a resampling.
    SDL_FRect rect{dst.x, dst.y, dst.width, dst.height};
    if (std::fabs(rect.w - static_cast<float>(bitmap.Width())) < 0.5f &&
        std::fabs(rect.h - static_cast<float>(bitmap.Height())) < 0.5f) {
        rect.w = static_cast<float>(bitmap.Width());
        rect.h = static_cast<float>(bitmap.Height());
    }
    const SDL_FPoint center{pivot.x, pivot.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, nullptr, &rect, angleDeg, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::FillRect(const Rect& dst, Color color) {
    if (dst.width <= 0 || dst.height <= 0 || color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{dst.x, dst.y, dst.width, dst.height};
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels that the rectangle covers at least half of, never negative in size.
    const int x0 = static_cast<int>(std::lround(clip->x)), y0 = static_cast<int>(std::lround(clip->y));
    const int x1 = static_cast<int>(std::lround(clip->xMax())), y1 = static_cast<int>(std::lround(clip->yMax()));
    const SDL_Rect r{x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

Bitmap SdlRenderer::Capture() {
    const Vector2 size = OutputSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return {};
    Bitmap out(w, h);
    // Read the whole output even while a clip is set.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.MutableData(), w * 4);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    if (rc != 0) {
        Log::Error(std::string("Renderer: cannot read the output pixels: ") + SDL_GetError());
        return {};
    }
    // The screen is opaque whatever the back buffer's alpha says.
    uint8_t* p = out.MutableData();
    for (size_t i = 3; i < static_cast<size_t>(w) * h * 4; i += 4) p[i] = 255;
    return out;
}
