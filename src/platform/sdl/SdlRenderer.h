#pragma once
// Renderer over an SDL_Renderer: a window's (hardware or software) or a software renderer drawing
// into an SDL_Surface (headless runs). Bitmaps are uploaded on first use and again whenever their
// version changes; the texture stays cached beside the bitmap (see SdlTexture).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Renderer.h"

class SdlTexture;

class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer` (must not be null); it is destroyed with this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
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

private:
    SdlTexture* TextureFor(const Bitmap& bitmap);
    SDL_Texture* TintedFor(const Bitmap& bitmap, SdlTexture& texture, Color tint);
    bool Upload(SdlTexture& texture, const Bitmap& bitmap);
    SDL_Texture* CreateTexture(int width, int height);

    SDL_Renderer* renderer_;
    // Alive exactly as long as renderer_: cached textures hold a weak reference to it.
    std::shared_ptr<const void> token_;
    bool software_ = false;
    std::vector<uint8_t> scratch_;  // tinted pixels on their way to a texture; only ever grows
    int uploads_ = 0;
    int tintBakes_ = 0;
    bool warnedUploadFailure_ = false;
};
