/*
 * Builds the field and one cat per player a single time, then reuses them: a scheduled round
 * carves the walls anew, resets cats and fish, and computes paths and territories. A tap becomes a
 * tile, the tile's owner picks the cat, and that cat stores the tile as its destination. The frame
 * update walks cats from tile centre to tile centre; on arrival a cat eats, takes its next step
 * from the stored paths and has the territories brought up to date. Tile ownership links these
 * parts: it decides which cat a tap steers and cancels destinations that another cat has taken
 * over. Paths must be computed before territories, and both before cats move.
 */
#include "GameMaze2.h"

#include <algorithm>
#include <cmath>

#include "framework/Assets.h"
#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "services/AudioUtils.h"
#include "services/PlayersColors.h"

using maze::DOWN;
using maze::UP;

namespace {
constexpr int kAllColours = 6;  // alone, fish come in every player's colour

// Slower or quicker than this is no game; the lower bounds only keep the arithmetic sound.
constexpr double kMinPitch = 0.01, kMinSpeed = 0.001, kMinSec = 0.01;
// Performs no range check: -1 would turn into a huge index, so NO_OWNER has to be ruled out before
// a tile's owner is used here.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

// The settings are listed by hand, so a new one has to be added here as well as in
// DeclareSettings, or a copy silently gets its default. The templates are shared pointers to the
// same objects, not duplicates.
GameMaze2::GameMaze2(const GameMaze2& other)
    : ComponentBase(other), prefabFloor(other.prefabFloor), prefabHorizontalWall(other.prefabHorizontalWall),
      prefabVerticalWall(other.prefabVerticalWall), prefabFish(other.prefabFish), prefabCat(other.prefabCat),
      rows(other.rows), columns(other.columns), distanceBtwTiles(other.distanceBtwTiles),
      fieldYCenter(other.fieldYCenter), mazeSparsity(other.mazeSparsity), catSpeed(other.catSpeed),
      fishSpoilTimeSec(other.fishSpoilTimeSec), placeFishEverySec(other.placeFishEverySec),
      initialSatiationDecreasePerSec(other.initialSatiationDecreasePerSec),
      accelerateSatiationDecreasePerSec(other.accelerateSatiationDecreasePerSec),
      finalSatiationDecreasePerSec(other.finalSatiationDecreasePerSec), territoryOpacity(other.territoryOpacity),
      minCatAlpha(other.minCatAlpha), audioFishAppears(other.audioFishAppears), audioFishSpoilt(other.audioFishSpoilt) {}

// ---------------------------------------------------------------- settings and building

void GameMaze2::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabFloor", prefabFloor);
    d.Field("prefabHorizontalWall", prefabHorizontalWall);
    d.Field("prefabVerticalWall", prefabVerticalWall);
    d.Field("prefabFish", prefabFish);
    d.Field("prefabCat", prefabCat);
    d.Field("rows", rows).Range(MIN_TILES_PER_SIDE, MAX_TILES_PER_SIDE, 11);
    d.Field("columns", columns).Range(MIN_TILES_PER_SIDE, MAX_TILES_PER_SIDE, 11);
    // The lower bound also keeps the pitch usable as the divisor in GetTileAtPos.
    d.Field("distanceBtwTiles", distanceBtwTiles).AtLeast(kMinPitch, 0.2);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0.1);
    d.Field("mazeSparsity", mazeSparsity).CanBeZero().Range(0, 1, 0.04);
    d.Field("catSpeed", catSpeed).AtLeast(kMinSpeed, 1);
    // Must stay above zero, because UpdateFish divides by it to get a fish's alpha.
    d.Field("fishSpoilTimeSec", fishSpoilTimeSec).AtLeast(kMinSec, 10);
    d.Field("placeFishEverySec", placeFishEverySec).AtLeast(kMinSec, 1);
    d.Field("initialSatiationDecreasePerSec", initialSatiationDecreasePerSec).CanBeZero().AtLeast(0, 0.05);
    d.Field("accelerateSatiationDecreasePerSec", accelerateSatiationDecreasePerSec).CanBeZero().AtLeast(0, 0.005);
    d.Field("finalSatiationDecreasePerSec", finalSatiationDecreasePerSec).CanBeZero().AtLeast(0, 0.2);
    d.Field("territoryOpacity", territoryOpacity).CanBeZero().Range(0, 1, 0.3);
    d.Field("minCatAlpha", minCatAlpha).CanBeZero().Range(0, 1, 0.25);
    d.Field("audioFishAppears", audioFishAppears).CanBeNull();
    d.Field("audioFishSpoilt", audioFishSpoilt).CanBeNull();
}

void GameMaze2::EnsureSettingsUsable() {
    // Single fields are corrected where they are declared; this depends on two of them. The rate
    // only grows: a highest rate below the first one would drop it at the first frame.
    if (finalSatiationDecreasePerSec >= initialSatiationDecreasePerSec) return;
    // The upper limit is raised rather than the first rate lowered: with 0.3 first and 0.2 final,
    // both become 0.3 and the hunger rate stays constant.
    finalSatiationDecreasePerSec = initialSatiationDecreasePerSec;
    Log::Warning("GameMaze2: finalSatiationDecreasePerSec must not be below initialSatiationDecreasePerSec. "
                 "Setting finalSatiationDecreasePerSec to " + std::to_string(finalSatiationDecreasePerSec));
}

bool GameMaze2::TemplatesUsable() const {
    // The building code dereferences these sprites without further checks, so a missing template
    // or sprite has to be caught here. The cat's collider is not required.
    auto sprite = [](const Object* o) { return o && o->GetComponent<SpriteRenderer>(); };
    return sprite(prefabFloor) && sprite(prefabHorizontalWall) && sprite(prefabVerticalWall) && sprite(prefabFish) &&
           sprite(prefabCat);
}

void GameMaze2::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    EnsureSettingsUsable();
    if (!TemplatesUsable()) {
        Log::Error("GameMaze2 needs sprites on prefabFloor, the two wall templates, prefabFish and prefabCat; the "
                   "maze stays empty");
        // isFieldBuilt stays false, which makes the theme, round, tap and frame code return early
        // instead of touching tiles and cats that do not exist.
        return;
    }
    CreateField();
    CreateCats();
    isFieldBuilt = true;
}

void GameMaze2::CreateField() {
    field.Create(scene(), {rows, columns, distanceBtwTiles, fieldYCenter, prefabFloor, prefabHorizontalWall,
                           prefabVerticalWall});
    // Taken from the template, because tinting overwrites the colour and alpha of the floors in
    // the field.
    floorAlpha = prefabFloor->GetComponent<SpriteRenderer>()->color.a;
    const float d = distanceBtwTiles;
    const Vector3 bottomLeft = field.TileCenter(rows - 1, 0);
    // TileCenter gives a centre, so half a tile is taken off to reach the outer corner. With a
    // pitch of 0.2, a centre at (-1, -0.9) gives the corner (-1.1, -1), and 11 columns make the
    // field 2.2 wide.
    fieldExtends = Rect(bottomLeft.x - d / 2, bottomLeft.y - d / 2, d * static_cast<float>(columns),
                        d * static_cast<float>(rows));
    for (Tile& t : field.Tiles()) {
        Object& floor = *t.floor->object();
        // Each tile keeps this one fish for good; placing, eating and spoiling just show or hide
        // it and rewrite its data.
        Object& fish = scene().Instantiate(*prefabFish, floor.position(), prefabFish->rotation(), &floor);
        t.fish.spr = fish.GetComponent<SpriteRenderer>();
        fish.SetActive(false);
    }
}

void GameMaze2::CreateCats() {
    cats.assign(At(numPlayers), Cat{});
    for (int p = 0; p < numPlayers; ++p) {
        Object& o = scene().Instantiate(*prefabCat, {0, 0, 0}, 0);
        o.SetName("Cat" + std::to_string(p + 1));
        Cat& c = cats[At(p)];
        // The owner equals the index in cats; taps rely on this when they use a tile's owner to
        // find the cat.
        c.owner = p;
        c.spr = o.GetComponent<SpriteRenderer>();
        c.spr->color = PlayersColors::GetColorOfPlayer(p);
        c.collider = o.GetComponent<Collider2D>();
    }
    // Runs parallel to cats, one entry per cat, and is indexed with the same number.
    catTilesOfTerritories.assign(At(numPlayers), nullptr);
}

void GameMaze2::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    if (!isFieldBuilt) return;
    for (const auto& w : field.Walls()) w->spr->color = GUITheme::CurrentTheme().fontColor;
    // Ownerless floors are painted in the theme's background colour, so they have to be tinted
    // again when the theme changes.
    for (Tile& t : field.Tiles()) TintFloorOfTile(t);
}

bool GameMaze2::IsCatAlive(int player) const {
    return player >= 0 && player < static_cast<int>(cats.size()) && cats[At(player)].spr->object()->activeSelf();
}

int GameMaze2::GetNumShownFish() const {
    int n = 0;
    for (const Tile& t : field.Tiles()) n += t.fish.spr->object()->activeSelf() ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- a new round

void GameMaze2::OnNewRoundScheduled() {
    if (!isFieldBuilt) return;
    field.GenerateMaze(mazeSparsity, "GameMaze2");
    // The cats must be shown and placed before the fish, since fish placement avoids the tiles of
    // shown cats.
    ResetCats();
    PlaceCatsAtStartPositions();
    PlaceAFewFishAtStart();
    field.CalculateAllShortestPathsInMaze();
    // The cats may start on the very tiles remembered from before. Without forgetting those,
    // UpdateTerritories would see no move and keep owners that belong to the previous walls.
    std::fill(catTilesOfTerritories.begin(), catTilesOfTerritories.end(), nullptr);
    UpdateTerritories();
    curSatiationDecreasePerSec = initialSatiationDecreasePerSec;
}

void GameMaze2::ResetCats() {
    for (Cat& c : cats) {
        c.spr->object()->SetActive(true);
        // Also restores the full colour that hunger had faded.
        SetSatiationOfCat(1, c);
        c.destinationTile = nullptr;
    }
}

void GameMaze2::PlaceCatsAtStartPositions() {
    const int R = rows - 1, C = columns - 1, M = columns / 2;
    for (int p = 0; p < numPlayers; ++p) {
        int r = R, c = M;
        if (numPlayers > 1) {
            // Corners come first, then the middles of the bottom and top rows, indexed by player,
            // so there is room for six. On an 11 by 11 field R and C are 10 and M is 5, which puts
            // the fifth cat at row 10, column 5.
            const int starts[6][2] = {{R, 0}, {R, C}, {0, C}, {0, 0}, {R, M}, {0, M}};
            r = starts[p][0];
            c = starts[p][1];
        }
        PlaceCatAt(p, field.At(r, c));
    }
}

void GameMaze2::PlaceCatAt(int player, Tile& tile) {
    Cat& c = cats[At(player)];
    c.curTile = &tile;
    // Equal current and next tiles mean that the cat stands. Territories are not refreshed here;
    // that waits for UpdateTerritories.
    c.nextTile = &tile;
    c.destinationTile = nullptr;
    c.spr->object()->SetPosition(tile.floor->object()->position());
}

void GameMaze2::HideAllFish() {
    for (Tile& t : field.Tiles()) t.fish.spr->object()->SetActive(false);
}

void GameMaze2::PlaceAFewFishAtStart() {
    HideAllFish();
    int placed = 0;
    // The limit on tries ends the loop when there is too little room: on a 3 by 3 field six cats
    // leave 3 free tiles, though 12 fish are wanted.
    for (int tries = 0; tries < MAX_FISH_PLACEMENT_TRIES && placed < 2 * numPlayers; ++tries)
        placed += TryNewPlaceFishRandomly() ? 1 : 0;
}

bool GameMaze2::TryNewPlaceFishRandomly() {
    Tile& t = field.At(Random::Range(0, rows), Random::Range(0, columns));
    if (t.fish.spr->object()->activeSelf()) return false;
    // Checking both tiles keeps a fish from appearing under a cat or on the tile it is already
    // walking to.
    for (const Cat& c : cats)
        if (c.spr->object()->activeSelf() && (c.curTile == &t || c.nextTile == &t)) return false;
    // With several players the colours are limited to theirs, so each fish is worth the higher
    // score to one of them.
    PlaceFishAtTile(t, Random::Range(0, numPlayers == 1 ? kAllColours : numPlayers));
    return true;
}

void GameMaze2::PlaceFishAtTile(Tile& tile, int owner) {
    tile.fish.spr->object()->SetActive(true);
    tile.fish.remainingTimeToSpoil = fishSpoilTimeSec;
    tile.fish.owner = owner;
    tile.fish.spr->color = PlayersColors::GetColorOfPlayer(owner);
}

// Starts the interval at the round's start, so time spent before it does not bring the first
// regular fish early.
void GameMaze2::OnRoundStarted() { timestampLastFishPlaced = Now(); }

void GameMaze2::RecalculateAfterWallsChanged() {
    field.CalculateNumConnectedTilesForTiles();
    field.CalculateAllShortestPathsInMaze();
    // The cats stand where they were although the paths have changed, so the remembered tiles must
    // be dropped to force a new computation.
    std::fill(catTilesOfTerritories.begin(), catTilesOfTerritories.end(), nullptr);
    UpdateTerritories();
}

// ---------------------------------------------------------------- territories

bool GameMaze2::HaveCatsMovedSinceTerritoriesWereComputed() const {
    for (size_t p = 0; p < cats.size(); ++p) {
        // A hidden cat counts as standing nowhere, so a death is a change too and its tiles can
        // pass to others.
        const Tile* now = cats[p].spr->object()->activeSelf() ? cats[p].curTile : nullptr;
        if (now != catTilesOfTerritories[p]) return true;
    }
    return false;
}

void GameMaze2::UpdateTerritories() {
    // Territories follow only from where the shown cats stand: the same places give the same ones.
    if (!HaveCatsMovedSinceTerritoriesWereComputed()) return;
    for (size_t p = 0; p < cats.size(); ++p)
        catTilesOfTerritories[p] = cats[p].spr->object()->activeSelf() ? cats[p].curTile : nullptr;
    for (Tile& t : field.Tiles()) UpdateOwnerOfTile(t);
    // Has to follow the loop above, as it compares destinations with the new owners.
    InvalidateDestinationsOfCatsOutsideTheirTerritories();
}

void GameMaze2::UpdateOwnerOfTile(Tile& tile) {
    tile.owner = GetClosestActiveCatToTile(tile);
    TintFloorOfTile(tile);
}

void GameMaze2::TintFloorOfTile(Tile& tile) {
    // The two alphas multiply: a floor alpha of 1 and an opacity of 0.3 tint the territory at 0.3.
    tile.floor->color = tile.owner == NO_OWNER
                            ? GUITheme::CurrentTheme().cameraBackgroundColor
                            : PlayersColors::GetColorOfPlayerWithAlpha(tile.owner, floorAlpha * territoryOpacity);
}

int GameMaze2::GetClosestActiveCatToTile(const Tile& tile) const {
    int owner = NO_OWNER, best = 0;
    for (const Cat& c : cats) {
        if (!c.spr->object()->activeSelf() || !c.curTile) continue;
        const int length = c.curTile->PathLengthTo(tile);
        // A negative length counts as unreachable; a tile that no shown cat can reach stays
        // without an owner.
        if (length < 0) continue;
        // The strict comparison settles ties for the lower player number: if cats 0 and 1 are both
        // 4 steps away, cat 0 keeps the tile.
        if (owner == NO_OWNER || length < best) {
            owner = c.owner;
            best = length;
        }
    }
    return owner;
}

void GameMaze2::InvalidateDestinationsOfCatsOutsideTheirTerritories() {
    // nextTile is left alone, so a cat under way finishes its step and stops at that tile's centre
    // instead of between two tiles.
    for (Cat& c : cats)
        if (c.destinationTile && c.destinationTile->owner != c.owner) c.destinationTile = nullptr;
}

// ---------------------------------------------------------------- taps

GameMaze2::Tile* GameMaze2::GetTileAtPos(Vector3 p) {
    const Rect& e = fieldExtends;
    if (!isFieldBuilt || p.x < e.xMin() || p.x >= e.xMax() || p.y < e.yMin() || p.y >= e.yMax()) return nullptr;
    // On the bottom edge (and, by rounding, just inside the right one) the division reaches rows or
    // columns itself: those points belong to the last row and column.
    const int row = std::min(static_cast<int>((e.yMax() - p.y) / distanceBtwTiles), rows - 1);
    // The check above makes the offset non-negative, so the cast rounds down. With a left edge at
    // -1.1 and a pitch of 0.2, x = 0.35 gives 1.45 / 0.2 = 7.25, column 7. Rows are counted the
    // same way from the top edge.
    const int column = std::min(static_cast<int>((p.x - e.xMin()) / distanceBtwTiles), columns - 1);
    return &field.At(row, column);
}

void GameMaze2::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    Tile* tile = GetTileAtPos(camera->ScreenToWorldPoint(tapPos));
    if (!tile || tile->owner == NO_OWNER) return;
    // Whoever tapped: the tile's owner's cat goes there.
    Cat& cat = cats[At(tile->owner)];
    // Must come before the reversal, which compares the cat's current step with the new
    // destination.
    SetDestinationForCat(cat, *tile);
    InstantlyReverseCatIfMovingInWrongDirection(cat);
}

void GameMaze2::SetDestinationForCat(Cat& cat, Tile& tile) { cat.destinationTile = &tile; }

void GameMaze2::InstantlyReverseCatIfMovingInWrongDirection(Cat& cat) {
    if (!cat.destinationTile) return;
    // Swapping makes the cat walk back from where it is, without a jump. In a corridor A-B-C, a
    // cat going from B to C and sent to A gets C as current and B as next tile; at B it goes on to
    // A. A second tap on A changes nothing, as B is then the right step. For a standing cat both
    // tiles are equal and the swap has no effect.
    if (cat.nextTile != cat.curTile->FirstStepTo(*cat.destinationTile)) std::swap(cat.curTile, cat.nextTile);
}

// ---------------------------------------------------------------- every frame

void GameMaze2::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (!isFieldBuilt || !IsRunning()) return;
    for (Cat& c : cats) {
        if (!IsRunning()) return;
        if (c.spr->object()->activeSelf()) UpdateCat(c);
    }
    // A cat that starved above ended the round: nothing else happens in this frame.
    if (!IsRunning()) return;
    // Fish age after the cats have moved, so a fish reached in the frame in which its time runs
    // out is eaten, not spoilt. New fish come last and start ageing in the next frame.
    UpdateFish();
    UpdateSatiationDecreaseRate();
    PlaceNewFishRegularly();
}

float GameMaze2::Now() const { return engine().time().time; }
float GameMaze2::Dt() const { return engine().time().deltaTime; }

bool GameMaze2::MoveToward(Object& o, Vector3 target, float step) {
    const Vector3 p = o.position();
    const Vector3 delta = target - p;
    const float d2 = delta.x * delta.x + delta.y * delta.y;
    // Squares are compared to save a root. The zero test covers a target already reached with a
    // step of 0, which would otherwise divide by zero. What is left of the step on arrival is
    // dropped.
    if (d2 < step * step || d2 == 0) {
        o.SetPosition(target);
        return true;
    }
    // Scales the offset to the length of the step: an offset of (0.6, 0.8) with a step of 0.25
    // moves by (0.15, 0.2).
    const float scale = step / std::sqrt(d2);
    o.SetPosition({p.x + delta.x * scale, p.y + delta.y * scale, p.z});
    return false;
}

void GameMaze2::UpdateCat(Cat& cat) {
    // A standing cat is at distance zero and so arrives again each frame; that is how it notices a
    // newly tapped destination.
    if (MoveToward(*cat.spr->object(), cat.nextTile->floor->object()->position(), catSpeed * Dt()))
        OnCatArrivedAtTile(cat);
    // Hunger comes after the move, so a fish reached in this frame refills the cat before it can
    // starve.
    if (numPlayers == 1) UpdateCatSatiation(cat);
}

void GameMaze2::OnCatArrivedAtTile(Cat& cat) {
    // Comes first because eating, the next step and the territories all start from curTile.
    cat.curTile = cat.nextTile;
    CheckIfCatEatsFish(cat);
    SetNextTileForCatIfHasDestination(cat);
    UpdateTerritories();
}

void GameMaze2::CheckIfCatEatsFish(Cat& cat) {
    Fish& fish = cat.curTile->fish;
    if (!fish.spr->object()->activeSelf()) return;
    fish.spr->object()->SetActive(false);
    EarnPoints(fish.owner == cat.owner ? POINTS_FOR_OWN_FISH : POINTS_FOR_OTHER_FISH, cat.owner);
    SetSatiationOfCat(1, cat);
}

void GameMaze2::SetNextTileForCatIfHasDestination(Cat& cat) {
    Tile* first = cat.destinationTile ? cat.curTile->FirstStepTo(*cat.destinationTile) : nullptr;
    // Without a destination or a first step the cat stands. The destination itself is not cleared
    // here.
    cat.nextTile = first ? first : cat.curTile;
}

void GameMaze2::UpdateCatSatiation(Cat& cat) {
    // The clamp yields exactly 0, which the equality test in SetSatiationOfCat depends on to
    // detect death.
    SetSatiationOfCat(std::max(0.f, cat.satiation - Dt() * curSatiationDecreasePerSec), cat);
}

void GameMaze2::SetSatiationOfCat(float satiation, Cat& cat) {
    cat.satiation = satiation;
    if (satiation == 0) {
        KillCat(cat);
        return;
    }
    // Satiation 0.6 shows as alpha 0.6, but 0.1 shows as 0.25 when minCatAlpha is 0.25.
    cat.spr->color = PlayersColors::GetColorOfPlayerWithAlpha(cat.owner, std::max(satiation, minCatAlpha));
}

void GameMaze2::KillCat(Cat& cat) {
    // Hiding must precede the search for survivors, which goes by visibility; otherwise this cat
    // would count as alive and the round would go on.
    cat.spr->object()->SetActive(false);
    if (Assets* a = Assets::Instance()) AudioUtils::PlaySound(audioSource, a->audioPlayerFail);
    for (int p = 0; p < numPlayers; ++p)
        if (IsCatAlive(p)) return;
    EndRound();
}

void GameMaze2::UpdateFish() {
    for (Tile& t : field.Tiles()) {
        Fish& f = t.fish;
        if (!f.spr->object()->activeSelf()) continue;
        f.remainingTimeToSpoil = std::max(0.f, f.remainingTimeToSpoil - Dt());
        if (f.remainingTimeToSpoil > 0) {
            // The fish fades in proportion to the time left: 2.5 of 10 seconds gives an alpha of
            // 0.25.
            f.spr->color = PlayersColors::GetColorOfPlayerWithAlpha(f.owner, f.remainingTimeToSpoil / fishSpoilTimeSec);
        } else {
            f.spr->object()->SetActive(false);
            AudioUtils::PlaySound(audioSource, audioFishSpoilt);
        }
    }
}

void GameMaze2::UpdateSatiationDecreaseRate() {
    // With the default settings the rate climbs from 0.05 by 0.005 per second and reaches its
    // limit of 0.2 after 30 seconds.
    curSatiationDecreasePerSec =
        std::min(curSatiationDecreasePerSec + Dt() * accelerateSatiationDecreasePerSec, finalSatiationDecreasePerSec);
}

void GameMaze2::PlaceNewFishRegularly() {
    if (Now() - timestampLastFishPlaced < placeFishEverySec) return;
    // Set before the attempt, so a full field is tried again after a whole interval and not in the
    // next frame. Using the current time also means that a long frame brings one fish, not several
    // to catch up.
    timestampLastFishPlaced = Now();
    for (int tries = 0; tries < MAX_FISH_PLACEMENT_TRIES; ++tries)
        if (TryNewPlaceFishRandomly()) {
            AudioUtils::PlaySound(audioSource, audioFishAppears);
            return;
        }
}
