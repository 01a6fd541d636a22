// The castles field's scene content: the templates (castle, plate, road, arrow, army), the sounds
// and the values both castles scenes play with. The field is wide and low so that ten castles and
// their roads stay readable on a phone held flat; the camera keeps it, with room for the score row
// above, fully visible at any window shape.
#include "CastlesSceneContent.h"

#include <string>

#include "CastlesField.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// World units at scale 1. Castles are drawn at population x castleScaleForMaxPopulation, armies at
// size x armyScaleForMaxSize.
constexpr float kCastleSize = 0.5f;
constexpr float kCastleTouchRadius = 0.2f;  // the walls, not the flag above them
constexpr float kArmySize = 0.5f;
constexpr float kArmyRadius = 0.22f;
// A road is drawn as a thin band but can be touched well beside it: its collision box, which the
// controller scales to roadWidth, is wider than the drawing.
constexpr Vector2 kRoadBand{1, 0.1f};
constexpr float kRoadTouchHeight = 0.32f;
constexpr float kArrowSize = 0.085f;
constexpr float kMinDistanceBtwCastles = 0.6f;
// Half of a full castle's walls (84 of the sprite's 100 units wide). A full castle would cover an
// arrow at the quarter point of a short road; moved this far on toward the midpoint, the arrow of
// the shortest road lies between the walls and the midpoint, and every longer road keeps it clear.
constexpr float kCastleWallsHalfWidth = kCastleSize * 0.42f;
constexpr float kArrowBeyondRoadCentre = kCastleWallsHalfWidth / 2;
static_assert(kMinDistanceBtwCastles / 4 + kArrowBeyondRoadCentre - kArrowSize / 2 >= kCastleWallsHalfWidth &&
                  kMinDistanceBtwCastles / 4 + kArrowBeyondRoadCentre + kArrowSize / 2 <= kMinDistanceBtwCastles / 2,
              "the arrow of the shortest road stands clear of a full castle and inside its half of the road");
// The field of castle centres, plus half a full castle around it, plus the top strip of the score
// row and the round limit, and below the field room for the number badge under a bottom castle's
// halo, so the badge keeps clear of the window's edge.
constexpr Rect kVisible{-1.95f, -1.42f, 3.9f, 2.9f};
// A castle at the least population is drawn at 40 % of a full one: still walls and a gate, and a
// target a finger finds (its touch radius shrinks with it).
constexpr float kMinCastleScale = 0.4f;

enum SortingOrder { kRoads = 0, kGrounds = 1, kArrows = 2, kCastles = 3, kTeamSymbols = 4, kArmies = 5 };
// The team symbol stands on the castle walls, below the flag.
constexpr float kTeamSymbolSize = 0.2f;
constexpr Vector2 kTeamSymbolAt{0, -0.04f};

SpriteRenderer& AddSprite(Object& o, const std::string& svg, Vector2 size, float ppu, int order, float alpha = 1) {
    SpriteRenderer& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = SpriteCache::Svg(svg, size, ppu);
    sr.sortingOrder = order;
    sr.color = {1, 1, 1, alpha};
    return sr;
}

void AddSounds(CastlesField& game) {
    const ToneDef march[] = {
        {.wave = Waveform::Triangle, .frequency = 392.f, .duration = 0.05f, .volume = 0.35f},
        {.wave = Waveform::Triangle, .frequency = 523.25f, .duration = 0.07f, .volume = 0.35f},
    };
    game.audioArmySent = ClipSynth::Sequence("army_sent", march, 0.02f);
    game.audioCantCreateArmy = ClipSynth::Tone(
        "cant_create_army", {.wave = Waveform::Square, .frequency = 150.f, .duration = 0.12f, .volume = 0.22f,
                             .sweep = Sweep::Linear, .sweepTo = 110.f});
    const ToneDef clash[] = {
        {.wave = Waveform::Noise, .frequency = 6000.f, .duration = 0.14f, .volume = 0.3f,
         .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.3f, .release = 0.06f}, .seed = 7},
        {.wave = Waveform::Square, .frequency = 180.f, .duration = 0.16f, .volume = 0.25f,
         .sweep = Sweep::Exponential, .sweepTo = 90.f},
    };
    game.audioBattle = ClipSynth::Chord("battle", clash);
}

} // namespace

void CastlesSceneContent::Build(Scene& scene, CastlesField& game) {
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisible.height, 1080);

    Object& castle = scene.CreateTemplate("Castle");
    AddSprite(castle, "castles/castle.svg", {kCastleSize, kCastleSize}, ppu, kCastles);
    castle.AddComponent<Collider2D>(Collider2D::Circle(kCastleTouchRadius));
    game.prefabCastle = &castle;

    Object& road = scene.CreateTemplate("Road");
    AddSprite(road, "castles/road.svg", kRoadBand, ppu, kRoads, 0.9f);
    road.AddComponent<Collider2D>(Collider2D::Box({kRoadBand.x, kRoadTouchHeight}));
    game.prefabRoad = &road;

    Object& ground = scene.CreateTemplate("CastleGround");
    SpriteRenderer& plate = ground.AddComponent<SpriteRenderer>();
    plate.sprite = SpriteCache::ShapeSprite(Shape::Circle, {kCastleSize, kCastleSize}, ppu);
    plate.sortingOrder = kGrounds;
    plate.color = {1, 1, 1, 0.2f};
    game.prefabCastleGround = &ground;

    // Beside the road template's centre along its length: the arrow ends up a little beyond the
    // quarter of the way to the next castle.
    Object& arrow = scene.CreateTemplate("Arrow");
    AddSprite(arrow, "castles/arrow.svg", {kArrowSize, kArrowSize}, ppu, kArrows, 0.9f);
    arrow.SetPosition({kArrowBeyondRoadCentre, 0, 0});
    game.prefabArrow = &arrow;

    Object& army = scene.CreateTemplate("Army");
    AddSprite(army, "castles/army.svg", {kArmySize, kArmySize}, ppu, kArmies);
    Rigidbody2D& body = army.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    body.SetGravityScale(0);
    Collider2DDef trigger = Collider2D::Circle(kArmyRadius);
    trigger.isTrigger = true;
    army.AddComponent<Collider2D>(trigger);
    game.prefabArmy = &army;

    AddSounds(game);

    game.fieldWidth = 3.3f;
    game.fieldHeight = 1.85f;
    game.fieldYCenter = -0.1f;
    game.minDistanceBtwCastles = kMinDistanceBtwCastles;
    game.roadWidth = kRoadTouchHeight;
    game.roadOpacity = 0.8f;
    game.minCastleScale = kMinCastleScale;
    game.armySpeed = 0.8f;

    scene.MainCamera()->KeepVisible(kVisible);
}

void CastlesSceneContent::AddTeamSymbolToCastle(Scene& scene) {
    Object* castle = scene.FindTemplate("Castle");
    if (!castle) return;
    Object& symbol = scene.CreateObject("TeamSymbol", castle);
    symbol.SetSiblingIndex(0);
    symbol.SetLocalPosition({kTeamSymbolAt.x, kTeamSymbolAt.y, 0});
    AddSprite(symbol, "castlesteamed/team_0.svg", {kTeamSymbolSize, kTeamSymbolSize}, PixelsPerUnit(), kTeamSymbols);
}

float CastlesSceneContent::PixelsPerUnit() { return SpriteCache::PixelsPerUnitFor(kVisible.height, 1080); }
