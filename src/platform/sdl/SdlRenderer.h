#pragma once
// Renderer over an SDL_Renderer: a window's (hardware or software) or a software renderer drawing
// into an SDL_Surface (headless runs). Bitmaps are uploaded on first use and again whenever their
// version changes; the texture stays cached beside the bitmap (see SdlTexture).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "SdlTexture.h"
#include "platform/core/Renderer.h"


class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer` (must not be null); it is destroyed with this object.
    // `softwareTarget`: the surface a software renderer draws into, when the caller owns it (some
    // draws then go into it directly).
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* softwareTarget = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vector2 OutputSize() const override;
    void Clear(Color color) override;
    void DrawBitmap(const Bitmap& bitmap, const Rect& dst, float angleDeg, Vector2 pivot, Color tint, bool flipX,
                    bool flipY) override;
    void FillRect(const Rect& dst, Color color) override;
    void SetClip(const std::optional<Rect>& clip) override;

    // Shows what was drawn (window) or finishes drawing into the surface (software).
    void Present();
    // The output pixels drawn so far this frame (call before Present), opaque. Empty on failure.
    Bitmap Capture();

    SDL_Renderer* native() const { return renderer_; }
    bool isSoftware() const { return software_; }
    // Uploads made since creation: first uses and re-uploads of changed bitmaps.
    int textureUploads() const { return uploads_; }
    // Tinted copies made or remade (software renderers only).
    int tintBakes() const { return tintBakes_; }
    // Turned copies made (software renderers only).
    int turnBakes() const { return turnBakes_; }
    // Copies stretched, flipped or cut to the drawn size made or remade (software renderers only).
    int sizeBakes() const { return bakes_; }

private:
    SdlTexture* TextureFor(const Bitmap& bitmap);
    // A translucent fill on a software renderer whose surface is known, blended straight into it;
    // false when the renderer's state (a target texture, a scale, a viewport) asks for SDL's own.
    bool BlendIntoTarget(const Rect& dst, SDL_Color c);
    static constexpr uint32_t kNoTint = 0xFFFFFFFF;
    static uint32_t TintKey(Color tint);
    // The bitmap's pixels times the tint, into scratch_.
    void TintInto(const Bitmap& bitmap, Color tint);
    SDL_Texture* TintedFor(const Bitmap& bitmap, SdlTexture& texture, Color tint);
    // Changes a texture's filtering, after running the draws queued with the old one.
    void SetScaleMode(SDL_Texture* texture, SDL_ScaleMode mode);
    // An unrotated draw on a software renderer: copies only, from textures at the drawn size.
    void DrawUpright(const Bitmap& bitmap, SdlTexture& texture, const SDL_FRect& rect, Color tint, int flip);
    bool Bake(const Bitmap& bitmap, SdlTexture& texture, SdlTexture::Baked& slot, const SdlBakeKey& key, Color tint);
    static void Mirror(SDL_Surface& surface, int flip);
    // A turned draw on a software renderer: from a copy turned once, while it stays put.
    // `picture` (the bitmap's texture), `tint` and `version` (the bitmap's) say what `tex` shows.
    bool DrawTurned(SDL_Texture* tex, const void* picture, const SDL_FRect& rect, float angleDeg, Vector2 pivot,
                    int flip, uint32_t tint, uint64_t version);

    // A turned draw as SDL places it (whole pixels) and the copy of it, kept while it is drawn frame
    // after frame; a draw seen once is only remembered (it may be moving). What the picture shows
    // is not part of the key: a changed picture (a score) is turned again into the same copy.
    struct TurnKey {
        const void* texture;
        uint32_t tint;
        int w, h, flip;
        float angle, cx, cy;
        bool operator==(const TurnKey& o) const {
            return texture == o.texture && tint == o.tint && w == o.w && h == o.h && flip == o.flip &&
                   angle == o.angle && cx == o.cx && cy == o.cy;
        }
    };
    struct TurnKeyHash {
        size_t operator()(const TurnKey& k) const;
    };
    struct Turned {
        SDL_Texture* target = nullptr;  // null while only seen once
        int marginX = 0, marginY = 0, width = 0, height = 0;  // where the drawn rectangle sits in it
        uint64_t lastUsed = 0;
        uint64_t version = 0;  // of the picture last seen
        bool current = false;  // the target shows that version
    };
    std::unordered_map<TurnKey, Turned, TurnKeyHash> turned_;
    bool Upload(SdlTexture& texture, const Bitmap& bitmap);
    SDL_Texture* CreateTexture(int width, int height);

    SDL_Renderer* renderer_;
    // Alive exactly as long as renderer_: cached textures hold a weak reference to it.
    std::shared_ptr<const void> token_;
    bool software_ = false;
    SDL_Surface* softwareTarget_ = nullptr;  // set when translucent fills may go straight into it
    std::vector<uint8_t> scratch_;  // tinted pixels on their way to a texture; only ever grows
    int uploads_ = 0;
    int tintBakes_ = 0;
    int bakes_ = 0;
    int turnBakes_ = 0;
    uint64_t frame_ = 0;  // presents so far: when a baked copy was last used
    bool warnedUploadFailure_ = false;
};
