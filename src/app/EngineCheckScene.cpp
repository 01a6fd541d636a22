// "EngineCheck": one screen that exercises the engine end to end — camera framing, SVG art and
// shapes rasterised for the display, rotation, tint and sorting, interface text and a button, and
// physics: the button drops balls that fall, bounce off the critter and come to rest on the floor.
#include <algorithm>
#include <iterator>
#include <string>

#include "BallDropper.h"
#include "Bobber.h"
#include "QuitOnBack.h"
#include "Spinner.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

namespace {
// The play area, 16:9; narrower or wider windows show more of the background around it.
constexpr Rect kFrame{-8.f, -4.5f, 16.f, 9.f};

// Shared by the world and the interface. The players array colours both the row of dots and the
// balls, and the dot loop in Build indexes entries 0 to 3, so dropping one would read past the
// end.
struct Palette {
    static constexpr Color sky{0.75f, 0.90f, 0.97f};
    static constexpr Color grass{0.48f, 0.78f, 0.49f};
    static constexpr Color grassEdge{0.38f, 0.66f, 0.40f};
    static constexpr Color panel{1.f, 1.f, 1.f, 0.9f};
    static constexpr Color ink{0.18f, 0.16f, 0.23f};
    static constexpr Color button{1.f, 0.55f, 0.26f};
    static constexpr Color players[] = {{0.94f, 0.33f, 0.31f}, {0.26f, 0.55f, 0.93f},
                                        {1.f, 0.76f, 0.20f},   {0.40f, 0.73f, 0.42f}};
};

// Returns the renderer; callers reach the new object through object() to hang colliders and movers
// on it. Orders in use are 1 for the backdrop, 2 for the floor, 3 for critter, star and flowers, 4
// for the dots and 6 for the balls.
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

// Builds the ball once as a template and gives the dropper a plain pointer to it, so the template
// must live as long as the dropper. The dropper goes on `owner`, where Build looks it up for the
// button.
void AddBalls(Scene& scene, Object& owner, float ppu) {
    constexpr float kRadius = 0.35f;
    Object& ball = scene.CreateTemplate("Ball");
    auto& sr = ball.AddComponent<SpriteRenderer>();
    // The sprite takes a full width and the collider a radius, so both derive from kRadius: 0.7
    // units across for 0.35. Changing one alone would make balls seem to sink or hover.
    sr.sprite = SpriteCache::ShapeSprite(Shape::Circle, {2 * kRadius, 2 * kRadius}, ppu);
    sr.sortingOrder = 6;
    ball.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    auto shape = Collider2D::Circle(kRadius);
    shape.bounciness = 0.45f;
    shape.friction = 0.3f;
    ball.AddComponent<Collider2D>(shape);

    auto& dropper = owner.AddComponent<BallDropper>();
    dropper.ballTemplate = &ball;
    dropper.colors.assign(std::begin(Palette::players), std::end(Palette::players));
    // -4.5 + 9 + 0.5 = 5: a ball centred there has its lowest point at 4.65, above the frame's top
    // edge at 4.5.
    dropper.spawnHeight = kFrame.yMax() + 0.5f;
}

void AddInterface(Scene& scene, BallDropper& dropper, float ppu) {
    Canvas& canvas = UiBuilder::AddCanvas(scene);
    Object& root = *canvas.object();

    ImageDef panel;
    panel.name = "TitlePanel";
    panel.rect = UiRect::At({0.5f, 1}, {0, -36}, {980, 190});
    panel.color = Palette::panel;
    panel.cornerRadius = 48;
    panel.raycastTarget = false;
    Object& panelObject = *UiBuilder::AddImage(root, panel).object();

    TextDef title;
    title.name = "Title";
    title.rect = UiRect::At({0.5f, 1}, {0, -22}, {920, 96});
    title.text = "Engine check";
    title.fontSize = 72;
    title.color = Palette::ink;
    title.raycastTarget = false;
    UiBuilder::AddText(panelObject, title);

    // The copy carries over each field not set again below, including raycastTarget = false.
    TextDef hint = title;
    hint.name = "Hint";
    hint.rect = UiRect::At({0.5f, 0}, {0, 22}, {920, 56});
    hint.text = "Press the orange button to drop a ball";
    hint.fontSize = 38;
    hint.color = Color(Palette::ink.r, Palette::ink.g, Palette::ink.b, 0.75f);
    UiBuilder::AddText(panelObject, hint);

    ButtonDef drop;
    drop.name = "ButtonDropBall";
    drop.rect = UiRect::At({0, 0.5f}, {110, 0}, {220, 220});
    drop.color = Palette::button;
    drop.cornerRadius = 110;
    drop.icon = SpriteCache::ShapeSprite(Shape::Circle, {1, 1}, ppu);
    drop.iconColor = Color::White();
    drop.iconInset = 62;
    // Holds a reference to the dropper, so the dropper must outlive the last press; it sits on the
    // camera object of the same scene.
    drop.onClick = [&dropper] { dropper.Drop(); };
    UiBuilder::AddButton(root, drop);
}

void Build(Scene& scene) {
    Object& camObject = scene.CreateObject("Main Camera");
    auto& camera = camObject.AddComponent<Camera>();
    camera.backgroundColor = Palette::sky;
    camera.KeepVisible(kFrame);
    camObject.AddComponent<QuitOnBack>();

    // Art is rasterised for the screen the scene opens on.
    const Vector2 screen = scene.engine().screenSize();
    // A screen of zero height would divide by zero, so it counts as 16:9.
    const float aspect = screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
    // Units of height in view once the whole frame fits. At 16:9 that is 9; at 4:3 the width
    // decides and 16 / 1.333 gives 12.
    const float visibleHeight = std::max(kFrame.height, kFrame.width / aspect);
    const float ppu = SpriteCache::PixelsPerUnitFor(visibleHeight, screen.y);

    // Soil reaching well below and beside the frame, so taller or wider windows show ground, not sky.
    AddSprite(scene, "Ground", SpriteCache::ShapeSprite(Shape::RoundedRect, {22.f, 4.5f}, ppu, 0.05f), {0, -5.85f, 0},
              1, Palette::grassEdge);
    // Centre -3.9 and height 1.2 put the top at -3.3 and the bottom at -4.5, the frame's lower
    // edge. The soil's top is at -3.6, so the two overlap and no sky shows between them. The
    // collider repeats this size and must change with it.
    auto& floor = AddSprite(scene, "Floor", SpriteCache::ShapeSprite(Shape::RoundedRect, {16.f, 1.2f}, ppu, 0.3f),
                            {0, -3.9f, 0}, 2, Palette::grass);
    floor.object()->AddComponent<Collider2D>(Collider2D::Box({16.f, 1.2f}));
    // Walls just outside the frame keep the balls in sight.
    Object& walls = scene.CreateObject("Walls");
    // Both walls rise from the floor's top at -3.3 to 12, past the drop height of 5, so there is
    // no gap at the sides.
    walls.AddComponent<Collider2D>(Collider2D::Edge({{-8.f, 12.f}, {-8.f, -3.3f}}));
    walls.AddComponent<Collider2D>(Collider2D::Edge({{8.f, -3.3f}, {8.f, 12.f}}));

    auto& sun = AddSprite(scene, "Sun", SpriteCache::Svg("engine/sun.svg", {2.4f, 2.4f}, ppu), {-6.2f, 3.f, 0}, 1);
    auto& glow = sun.object()->AddComponent<Bobber>();
    glow.amplitude = {0, 0.1f, 0};
    glow.periodSeconds = 3;

    auto& cloud = AddSprite(scene, "Cloud", SpriteCache::Svg("engine/cloud.svg", {3.2f, 1.8f}, ppu), {5.9f, 3.1f, 0}, 1);
    cloud.object()->AddComponent<Bobber>().amplitude = {0.35f, 0, 0};
    cloud.object()->GetComponent<Bobber>()->periodSeconds = 12;
    auto& cloud2 =
        AddSprite(scene, "CloudSmall", SpriteCache::Svg("engine/cloud.svg", {2.f, 1.1f}, ppu), {-2.9f, 1.9f, 0}, 1);
    cloud2.flipX = true;
    cloud2.color = {1, 1, 1, 0.8f};

    auto& critter =
        AddSprite(scene, "Critter", SpriteCache::Svg("engine/critter.svg", {2.f, 2.f}, ppu), {-3.2f, -2.35f, 0}, 3);
    auto& hop = critter.object()->AddComponent<Bobber>();
    hop.amplitude = {0, 0.12f, 0};
    hop.periodSeconds = 1.4f;
    // A little smaller than the 2 x 2 art. Its centre starts at -2.4, so its lowest point is
    // -3.25, just clear of the floor's top.
    auto bounce = Collider2D::Circle(0.85f, {0, -0.05f});
    bounce.bounciness = 0.6f;
    critter.object()->AddComponent<Collider2D>(bounce);

    auto& star = AddSprite(scene, "Star", SpriteCache::Svg("engine/star.svg", {1.4f, 1.4f}, ppu), {6.f, 0.4f, 0}, 3);
    star.object()->AddComponent<Spinner>().degreesPerSecond = 45;

    for (int i = 0; i < 3; ++i) {
        // One unit tall and centred at -2.8, each flower stands on the floor's top at -3.3; the
        // tilts come out as -8, 0 and 8 degrees.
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
    AddSprite(scene, "DotRing", SpriteCache::ShapeSprite(Shape::Ring, {1.f, 1.f}, ppu, 0.1f), {-1.5f, -0.2f, 0}, 4,
              Palette::players[0]);

    // AddBalls must come first: it puts the BallDropper on the camera object, and the next line
    // dereferences what GetComponent finds there.
    AddBalls(scene, camObject, ppu);
    AddInterface(scene, *camObject.GetComponent<BallDropper>(), ppu);
}

// Initialising this constant is what registers the scene. Launcher::DefaultScene falls back to the
// same name, so a rename must change both.
const bool registered = SceneRegistry::Add("EngineCheck", &Build);
} // namespace
