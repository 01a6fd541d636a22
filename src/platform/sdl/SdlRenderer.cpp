#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "SdlTexture.h"
#include "SoftwareFill.h"
#include "platform/core/Log.h"

namespace {
SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* softwareTarget)
    : renderer_(renderer), token_(std::make_shared<int>(0)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_ && softwareTarget && SoftwareFill::Supports(*softwareTarget)) softwareTarget_ = softwareTarget;
}

bool SdlRenderer::BlendIntoTarget(const Rect& dst, SDL_Color c) {
    if (!softwareTarget_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return false;
    // Whole pixels as SDL's software renderer takes a filled rectangle (truncated, at least one).
    SDL_Rect rect{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.width), 1),
                  std::max(static_cast<int>(dst.height), 1)};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&rect, &clip, &rect)) return true;
    }
    // What is queued lands in the surface first.
    SDL_RenderFlush(renderer_);
    SoftwareFill::Blend(*softwareTarget_, rect, c);
    return true;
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
    // Opaque art needs no blending: the same pixels, copied instead of mixed.
    const uint8_t* p = bitmap.Data();
    const size_t bytes = static_cast<size_t>(bitmap.Width()) * bitmap.Height() * 4;
    texture.opaque = true;
    for (size_t i = 3; i < bytes && texture.opaque; i += 4) texture.opaque = p[i] == 255;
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

uint32_t SdlRenderer::TintKey(Color tint) {
    return static_cast<uint32_t>(tint.R8()) << 24 | static_cast<uint32_t>(tint.G8()) << 16 |
           static_cast<uint32_t>(tint.B8()) << 8 | tint.A8();
}

void SdlRenderer::TintInto(const Bitmap& bitmap, Color tint) {
    const uint8_t mod[4] = {tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    const size_t bytes = static_cast<size_t>(bitmap.Width()) * bitmap.Height() * 4;
    if (scratch_.size() < bytes) scratch_.resize(bytes);
    const uint8_t* src = bitmap.Data();
    for (size_t i = 0; i < bytes; ++i) scratch_[i] = static_cast<uint8_t>((src[i] * mod[i & 3] + 127) / 255);
}

SDL_Texture* SdlRenderer::TintedFor(const Bitmap& bitmap, SdlTexture& texture, Color tint) {
    const uint32_t key = TintKey(tint);
    SdlTexture::Tinted& slot = texture.TintedSlot(key);
    if (slot.texture && slot.key == key && slot.version == bitmap.Version()) return slot.texture;
    if (!slot.texture) texture.SetTinted(slot, CreateTexture(bitmap.Width(), bitmap.Height()));
    if (!slot.texture) return nullptr;
    TintInto(bitmap, tint);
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
    // Art is rasterised for the size it is drawn at: within half a pixel of that size, draw it at
    // exactly that size, which keeps it crisp and spares a resampling.
    SDL_FRect rect{dst.x, dst.y, dst.width, dst.height};
    if (std::fabs(rect.w - static_cast<float>(bitmap.Width())) < 0.5f &&
        std::fabs(rect.h - static_cast<float>(bitmap.Height())) < 0.5f) {
        rect.w = static_cast<float>(bitmap.Width());
        rect.h = static_cast<float>(bitmap.Height());
    }
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (software_ && std::fmod(angleDeg, 360.f) == 0) {
        DrawUpright(bitmap, *cached, rect, tint, flip);
        return;
    }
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
    // Keyed by the bitmap's own texture, not by the tinted copy's, whose slot may change hands.
    if (software_ && DrawTurned(tex, cached->native(), rect, angleDeg, pivot, flip, TintKey(tint), bitmap.Version()))
        return;
    SDL_SetTextureBlendMode(tex, cached->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Drawn texel for pixel (its own size, upright, on whole pixels), filtering takes each texel
    // as it is: nearest sampling gives the same pixels as linear, for a fraction of the work of a
    // software GL driver.
    const bool texelForPixel = angleDeg == 0 && rect.w == static_cast<float>(bitmap.Width()) &&
                               rect.h == static_cast<float>(bitmap.Height()) && rect.x == std::floor(rect.x) &&
                               rect.y == std::floor(rect.y);
    SetScaleMode(tex, texelForPixel ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_FPoint center{pivot.x, pivot.y};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &rect, angleDeg, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::SetScaleMode(SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &now) != 0 || now == mode) return;
    // The driver applies a texture's filter when the queued draws run: draws queued with the old
    // one are run first.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, mode);
}

void SdlRenderer::DrawUpright(const Bitmap& bitmap, SdlTexture& texture, const SDL_FRect& rect, Color tint, int flip) {
    // Whole pixels as SDL's software renderer takes them (it truncates).
    const SDL_Rect d{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
                     static_cast<int>(rect.h)};
    if (d.w <= 0 || d.h <= 0) return;
    const int bw = bitmap.Width(), bh = bitmap.Height();
    const uint32_t key = TintKey(tint);
    if (d.w == bw && d.h == bh && flip == 0) {
        // A plain copy: SDL blits it straight, clipped to the output pixel by pixel.
        SDL_Texture* tex = key == kNoTint ? texture.native() : TintedFor(bitmap, texture, tint);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, texture.opaque && tint.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, tex, nullptr, &d);
        return;
    }
    // A stretched or flipped draw. SDL would stretch it into a fresh surface on every draw, one of
    // the whole draw's size when it reaches past the output. Instead, keep a copy stretched to the
    // drawn size (the same resampling SDL does), of only the part inside the output, and copy that.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const SDL_Rect output{0, 0, outW, outH};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&d, &output, &visible)) return;
    SdlBakeKey k;
    k.flip = flip;
    k.tint = key;
    k.version = bitmap.Version();
    SDL_Rect at = d;
    if (SDL_RectEquals(&visible, &d)) {
        k.source = {0, 0, bw, bh};
        k.width = d.w;
        k.height = d.h;
    } else {
        // The visible span in the unflipped drawing, the source texels that cover it and where
        // those land.
        auto span = [](int vis0, int vis1, int origin, int size, int texels, bool flipped, int& s0, int& s1, int& p0,
                       int& p1) {
            double u0 = vis0 - origin, u1 = vis1 - origin;
            if (flipped) {
                const double t = u0;
                u0 = size - u1;
                u1 = size - t;
            }
            const double perTexel = static_cast<double>(size) / texels;
            s0 = std::clamp(static_cast<int>(std::floor(u0 / perTexel)), 0, texels);
            s1 = std::clamp(static_cast<int>(std::ceil(u1 / perTexel)), s0, texels);
            p0 = static_cast<int>(std::lround(s0 * perTexel));
            p1 = static_cast<int>(std::lround(s1 * perTexel));
            if (flipped) {
                const int t = p0;
                p0 = size - p1;
                p1 = size - t;
            }
        };
        int sx0, sx1, px0, px1, sy0, sy1, py0, py1;
        span(visible.x, visible.x + visible.w, d.x, d.w, bw, flip & SDL_FLIP_HORIZONTAL, sx0, sx1, px0, px1);
        span(visible.y, visible.y + visible.h, d.y, d.h, bh, flip & SDL_FLIP_VERTICAL, sy0, sy1, py0, py1);
        if (sx1 <= sx0 || sy1 <= sy0 || px1 <= px0 || py1 <= py0) return;
        k.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
        k.width = px1 - px0;
        k.height = py1 - py0;
        at = {d.x + px0, d.y + py0, k.width, k.height};
    }
    bool found = false;
    SdlTexture::Baked& slot = texture.BakedSlot(k, frame_, found);
    if (!found && !Bake(bitmap, texture, slot, k, tint)) return;
    slot.lastUsed = frame_;
    SDL_SetTextureBlendMode(slot.texture, slot.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, slot.texture, nullptr, &at);
}

bool SdlRenderer::Bake(const Bitmap& bitmap, SdlTexture& texture, SdlTexture::Baked& slot, const SdlBakeKey& key,
                       Color tint) {
    const int bw = bitmap.Width(), bh = bitmap.Height();
    const uint8_t* pixels = bitmap.Data();
    if (key.tint != kNoTint) {
        TintInto(bitmap, tint);
        pixels = scratch_.data();
    }
    if (!slot.texture || slot.width != key.width || slot.height != key.height)
        texture.SetBakedTexture(slot, CreateTexture(key.width, key.height), key.width, key.height);
    if (!slot.texture) return false;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), bw, bh, 32, bw * 4,
                                                          SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = src && out;
    if (ok) {
        SDL_Rect source = key.source;
        if (source.w == key.width && source.h == key.height) {
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
            ok = SDL_BlitSurface(src, &source, out, nullptr) == 0;
        } else {
            ok = SDL_SoftStretchLinear(src, &source, out, nullptr) == 0;
        }
    }
    if (ok) {
        Mirror(*out, key.flip);
        ok = SDL_UpdateTexture(slot.texture, nullptr, out->pixels, out->pitch) == 0;
    }
    if (src) SDL_FreeSurface(src);
    if (out) SDL_FreeSurface(out);
    if (!ok) {
        texture.SetBakedTexture(slot, nullptr, 0, 0);
        return false;
    }
    slot.key = key;
    slot.opaque = texture.opaque && tint.A8() == 255;
    ++bakes_;
    return true;
}

size_t SdlRenderer::TurnKeyHash::operator()(const TurnKey& k) const {
    size_t h = std::hash<const void*>()(k.texture) ^ (std::hash<uint32_t>()(k.tint) << 1);
    for (const float f : {k.angle, k.cx, k.cy}) h = h * 31 + std::hash<float>()(f);
    return h * 31 + static_cast<size_t>(k.w * 8191 + k.h * 131 + k.flip);
}

bool SdlRenderer::DrawTurned(SDL_Texture* tex, const void* picture, const SDL_FRect& rect, float angleDeg,
                             Vector2 pivot, int flip, uint32_t tint, uint64_t version) {
    // SDL turns the drawing into a fresh surface on every draw. A turned drawing that stays put is
    // turned once into a transparent copy (with its exact pixels: no blending into the copy) and
    // then blended as a plain copy. SDL places a turned draw by whole pixels of its rectangle, so
    // the copy, drawn at a whole-pixel offset, lands where the turned draw would.
    const TurnKey key{picture, tint, static_cast<int>(rect.w), static_cast<int>(rect.h), flip, angleDeg, pivot.x, pivot.y};
    if (key.w <= 0 || key.h <= 0) return true;
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        Turned seen;
        seen.lastUsed = frame_;
        seen.version = version;
        turned_.emplace(key, seen);
        return false;  // seen once: drawn as it is
    }
    Turned& t = it->second;
    const bool again = t.lastUsed + 1 >= frame_;
    t.lastUsed = frame_;
    if (t.version != version) {
        // A new picture in the same place: drawn as it is until it stays for a second frame.
        t.version = version;
        t.current = false;
        return false;
    }
    if (!t.current && !again) return false;
    if (!t.target) {
        // The turned corners (turned either way, to be safe about the sense) bound the copy.
        const double rad = angleDeg * M_PI / 180.0, c = std::cos(rad), s = std::fabs(std::sin(rad));
        double x0 = 0, x1 = key.w, y0 = 0, y1 = key.h;
        for (const double sn : {s, -s})
            for (const double x : {0.0, static_cast<double>(key.w)})
                for (const double y : {0.0, static_cast<double>(key.h)}) {
                    const double dx = x - pivot.x, dy = y - pivot.y;
                    const double tx = pivot.x + dx * c - dy * sn, ty = pivot.y + dx * sn + dy * c;
                    x0 = std::min(x0, tx);
                    x1 = std::max(x1, tx);
                    y0 = std::min(y0, ty);
                    y1 = std::max(y1, ty);
                }
        const int marginX = static_cast<int>(std::ceil(-x0)) + 2, marginY = static_cast<int>(std::ceil(-y0)) + 2;
        const int w = marginX + static_cast<int>(std::ceil(x1)) + 2, h = marginY + static_cast<int>(std::ceil(y1)) + 2;
        SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target) return false;
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
        t.target = target;
        t.marginX = marginX;
        t.marginY = marginY;
        t.width = w;
        t.height = h;
    }
    if (!t.current) {
        SDL_Rect clip;
        const bool clipped = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderGetClipRect(renderer_, &clip);
        SDL_SetRenderTarget(renderer_, t.target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        const SDL_FRect local{static_cast<float>(t.marginX), static_cast<float>(t.marginY), rect.w, rect.h};
        const SDL_FPoint center{pivot.x, pivot.y};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &local, angleDeg, &center, static_cast<SDL_RendererFlip>(flip));
        SDL_SetRenderTarget(renderer_, nullptr);
        if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
        t.current = true;
        ++turnBakes_;
    }
    const SDL_Rect at{static_cast<int>(rect.x) - t.marginX, static_cast<int>(rect.y) - t.marginY, t.width, t.height};
    SDL_RenderCopy(renderer_, t.target, nullptr, &at);
    return true;
}

void SdlRenderer::Mirror(SDL_Surface& s, int flip) {
    auto* p = static_cast<uint32_t*>(s.pixels);
    const int stride = s.pitch / 4;
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < s.h; ++y) std::reverse(p + y * stride, p + y * stride + s.w);
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < s.h / 2; ++y) std::swap_ranges(p + y * stride, p + y * stride + s.w, p + (s.h - 1 - y) * stride);
}

void SdlRenderer::FillRect(const Rect& dst, Color color) {
    if (dst.width <= 0 || dst.height <= 0 || color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (c.a == 255 && !SDL_RenderIsClipEnabled(renderer_)) {
        // An opaque fill over the whole output is a clear, which a GL driver does without shading a
        // pixel (a software one fills the same pixels either way). A clear ignores the clip, hence
        // only without one.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (dst.x <= 0 && dst.y <= 0 && dst.xMax() >= static_cast<float>(w) && dst.yMax() >= static_cast<float>(h)) {
            SDL_RenderClear(renderer_);
            return;
        }
    }
    if (c.a != 255 && BlendIntoTarget(dst, c)) return;
    // An opaque fill replaces what is below: blending it would give the same pixels, slower.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
    ++frame_;
    // Turned copies not drawn in the frame just shown go (a drawing that moved or left).
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (it->second.lastUsed + 1 < frame_) {
            if (it->second.target) SDL_DestroyTexture(it->second.target);
            it = turned_.erase(it);
        } else {
            ++it;
        }
    }
}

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
