// "EngineCheck": one screen that exercises the engine end to end — camera framing, SVG art and
// shapes rasterised for the display, rotation, tint and sorting.
#include <algorithm>
#include <string>

#include "Bobber.h"
#include "Spinner.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"

namespace {
// The play area, 16:9; narrower or wider windows show more of the background around it.
constexpr Rect kFrame{-8.f, -4.5f, 16.f, 9.f};

struct Palette {
    static constexpr Color sky{0.75f, 0.90f, 0.97f};
    static constexpr Color grass{0.48f, 0.78f, 0.49f};
    static constexpr Color grassEdge{0.38f, 0.66f, 0.40f};
    static constexpr Color panel{1.f, 1.f, 1.f, 0.85f};
    static constexpr Color players[] = {{0.94f, 0.33f, 0.31f}, {0.26f, 0.55f, 0.93f},
                                        {1.f, 0.76f, 0.20f},   {0.40f, 0.73f, 0.42f}};
};

SpriteRenderer& AddSprite(Scene& scene, const std::string& name, std::shared_ptr<const Sprite> sprite, Vector3 at,
                          int order, Color color = Color::White()) {
    Object& o = scene.CreateObject(name);
    o.SetPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    r.color = color;
    return r;
}

void Build(Scene& scene) {
    Object& camObject = scene.CreateObject("Main Camera");
    auto& camera = camObject.AddComponent<Camera>();
    camera.backgroundColor = Palette::sky;
    camera.KeepVisible(kFrame);

    // Art is rasterised for the screen the scene opens on.
    const Vector2 screen = scene.engine().screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
    const float visibleHeight = std::max(kFrame.height, kFrame.width / aspect);
    const float ppu = SpriteCache::PixelsPerUnitFor(visibleHeight, screen.y);

    AddSprite(scene, "Ground", SpriteCache::ShapeSprite(Shape::RoundedRect, {16.5f, 1.6f}, ppu, 0.3f), {0, -4.1f, 0},
              1, Palette::grassEdge);
    AddSprite(scene, "Floor", SpriteCache::ShapeSprite(Shape::RoundedRect, {16.f, 1.2f}, ppu, 0.3f), {0, -3.9f, 0}, 2,
              Palette::grass);

    auto& sun = AddSprite(scene, "Sun", SpriteCache::Svg("engine/sun.svg", {2.4f, 2.4f}, ppu), {-6.2f, 3.f, 0}, 1);
    sun.object()->AddComponent<Spinner>().degreesPerSecond = -12;

    auto& cloud = AddSprite(scene, "Cloud", SpriteCache::Svg("engine/cloud.svg", {3.2f, 1.8f}, ppu), {4.f, 3.f, 0}, 1);
    cloud.object()->AddComponent<Bobber>().amplitude = {0.6f, 0, 0};
    cloud.object()->GetComponent<Bobber>()->periodSeconds = 12;
    auto& cloud2 =
        AddSprite(scene, "CloudSmall", SpriteCache::Svg("engine/cloud.svg", {2.f, 1.1f}, ppu), {-2.6f, 3.6f, 0}, 1);
    cloud2.flipX = true;
    cloud2.color = {1, 1, 1, 0.8f};

    auto& critter =
        AddSprite(scene, "Critter", SpriteCache::Svg("engine/critter.svg", {2.f, 2.f}, ppu), {-3.2f, -2.35f, 0}, 3);
    auto& hop = critter.object()->AddComponent<Bobber>();
    hop.amplitude = {0, 0.12f, 0};
    hop.periodSeconds = 1.4f;

    auto& star = AddSprite(scene, "Star", SpriteCache::Svg("engine/star.svg", {1.4f, 1.4f}, ppu), {6.f, 0.6f, 0}, 3);
    star.object()->AddComponent<Spinner>().degreesPerSecond = 45;

    for (int i = 0; i < 3; ++i) {
        auto& f = AddSprite(scene, "Flower" + std::to_string(i), SpriteCache::Svg("engine/flower.svg", {0.6f, 1.f}, ppu),
                            {4.6f + 0.7f * static_cast<float>(i), -2.8f, 0}, 3);
        f.object()->SetRotation(static_cast<float>(i - 1) * 8.f);
    }

    // One dot per player colour, with a ring around the first: tint and shapes drawn in code.
    for (int i = 0; i < 4; ++i) {
        const Vector3 at{-1.5f + static_cast<float>(i), -0.2f, 0};
        AddSprite(scene, "Dot" + std::to_string(i), SpriteCache::ShapeSprite(Shape::Circle, {0.6f, 0.6f}, ppu), at, 4,
                  Palette::players[i]);
    }
    AddSprite(scene, "DotRing", SpriteCache::ShapeSprite(Shape::Ring, {0.85f, 0.85f}, ppu, 0.12f), {-1.5f, -0.2f, 0},
              4, Palette::players[0]);

    AddSprite(scene, "TitlePanel", SpriteCache::ShapeSprite(Shape::RoundedRect, {7.f, 1.3f}, ppu, 0.5f),
              {0, 3.2f, 0}, 5, Palette::panel);
}

const bool registered = SceneRegistry::Add("EngineCheck", &Build);
} // namespace
