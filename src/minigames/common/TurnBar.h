#pragma once
// The shrinking bar of a timed turn and the one-player limit that shortens turn by turn, shared by
// the minigames that time their turns. The controllers keep their own fields (the bar, its laid-out
// scale, the turn's start and limit); these are the rules that act on them.
#include "platform/core/Geometry.h"

class Scene;
class SpriteRenderer;

class TurnBar {
public:
    struct Sprites {
        SpriteRenderer* bar = nullptr;
        SpriteRenderer* track = nullptr;  // the full-length bar behind it, in a neutral colour
    };
    // "TurnProgressBar" over "TurnProgressBarBg", rounded, centred at `centre` in the world, drawn in
    // sorting orders `sortingOrder` (track) and `sortingOrder` + 1 (bar).
    static Sprites Build(Scene& scene, Vector3 centre, Vector2 size, float pixelsPerUnit, int sortingOrder = 0);

    // The bar's laid-out horizontal scale: the full length of a turn.
    static float LaidOutXScale(const SpriteRenderer* bar);
    // Horizontal scale = laid-out scale × (limit − elapsed) / limit; never below 0.
    static void Redraw(SpriteRenderer* bar, float xScaleAtTurnStart, float elapsedSec, float limitSec);
    // One frame of a turn of fixed length that began at `startedSec`: true once more than `limitSec`
    // has passed by `nowSec` (the turn is over, the bar left as it was); otherwise the bar is
    // redrawn for the time left.
    static bool RedrawOrRunOut(SpriteRenderer* bar, float xScaleAtTurnStart, float startedSec, float nowSec,
                               float limitSec);
    static void Show(SpriteRenderer* bar, SpriteRenderer* track, bool shown);
    static bool IsShown(const SpriteRenderer* bar);
    // The colour of the player on turn, keeping the bar's own alpha.
    static void TintForPlayer(SpriteRenderer* bar, int player);
    // The next turn's one-player limit: shortened by `shortenBySec`, never below `minimalSec`.
    static float ShortenedLimit(float limitSec, float shortenBySec, float minimalSec);
};
