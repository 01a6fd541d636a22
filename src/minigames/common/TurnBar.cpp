/*
 * Shows the time left in a turn by shrinking a bar over a track of full length. It keeps no state
 * of its own: callers pass in the bar, its scale and the times. LaidOutXScale has to be read
 * before the first Redraw, because redrawing overwrites the very scale it reads.
 */
#include "TurnBar.h"

#include <algorithm>

#include "platform/assets/SpriteCache.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "services/PlayersColors.h"

namespace {
SpriteRenderer& AddBarSprite(Scene& scene, const char* name, Vector3 centre, std::shared_ptr<const Sprite> sprite,
                             int sortingOrder) {
    Object& o = scene.CreateObject(name);
    o.SetLocalPosition(centre);
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = std::move(sprite);
    s.sortingOrder = sortingOrder;
    return s;
}
} // namespace

TurnBar::Sprites TurnBar::Build(Scene& scene, Vector3 centre, Vector2 size, float pixelsPerUnit, int sortingOrder) {
    // Bar and track share one sprite, so a full bar covers its track exactly.
    const auto sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, size, pixelsPerUnit, 0.5f);
    Sprites s;
    s.track = &AddBarSprite(scene, "TurnProgressBarBg", centre, sprite, sortingOrder);
    s.bar = &AddBarSprite(scene, "TurnProgressBar", centre, sprite, sortingOrder + 1);
    return s;
}

float TurnBar::LaidOutXScale(const SpriteRenderer* bar) { return bar ? bar->object()->localScale().x : 1.f; }

void TurnBar::Redraw(SpriteRenderer* bar, float xScaleAtTurnStart, float elapsedSec, float limitSec) {
    if (!bar) return;
    Object& o = *bar->object();
    // With a limit of 10 and 4 seconds elapsed, 0.6 is left, so a bar laid out at scale 2 is drawn
    // at 1.2. A limit of 0 gives an empty bar instead of a division by zero.
    const float left = limitSec > 0 ? std::max(0.f, (limitSec - elapsedSec) / limitSec) : 0.f;
    o.SetLocalScale({xScaleAtTurnStart * left, o.localScale().y, 1});
}

bool TurnBar::RedrawOrRunOut(SpriteRenderer* bar, float xScaleAtTurnStart, float startedSec, float nowSec,
                             float limitSec) {
    const float elapsed = nowSec - startedSec;
    // At exactly the limit the turn still runs and the bar is drawn empty.
    if (elapsed > limitSec) return true;
    Redraw(bar, xScaleAtTurnStart, elapsed, limitSec);
    return false;
}

void TurnBar::Show(SpriteRenderer* bar, SpriteRenderer* track, bool shown) {
    if (bar) bar->object()->SetActive(shown);
    if (track) track->object()->SetActive(shown);
}

bool TurnBar::IsShown(const SpriteRenderer* bar) { return bar && bar->object()->activeSelf(); }

void TurnBar::TintForPlayer(SpriteRenderer* bar, int player) {
    if (!bar) return;
    const Color c = PlayersColors::GetColorOfPlayer(player);
    bar->color = Color(c.r, c.g, c.b, bar->color.a);
}

float TurnBar::ShortenedLimit(float limitSec, float shortenBySec, float minimalSec) {
    return std::max(minimalSec, limitSec - shortenBySec);
}
