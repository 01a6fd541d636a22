#pragma once
// A shape per player seat beside the seat's colour, so players who cannot tell two colours apart
// still find their score and their row in the standings. Shown when the player asks for them
// ("player_marks_shown" 1 or 0); while nothing is stored, shown exactly in the high-contrast theme.
#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Sprite.h"

class Image;
class Object;
class SpriteRenderer;
struct UiRect;

class PlayerMarks {
public:
    static constexpr int NUM_MARKS = 6;
    static constexpr const char* kShownKey = "player_marks_shown";

    static bool AreShown();
    static void SetShown(bool shown);
    static void ToggleShown() { SetShown(!AreShown()); }
    // The seat's shape (seats beyond six reuse them in turn); white art with a dark rim, tinted with
    // the seat's colour where drawn.
    static std::shared_ptr<const Sprite> MarkSprite(int player);
    // The mark image of `player` as a child of `parent` named "PlayerMark" + (player + 1), made on
    // first call and refreshed (shape, colour, shown or hidden) on every later one.
    static Image& ShowMark(Object& parent, int player, const UiRect& rect);

    static constexpr const char* kButtonMarkName = "ButtonMark";
    // While marks are shown, the seat's shape in white with its dark rim as a world-space child of a
    // player's button ("ButtonMark"), at the upper right of the button's drawing and over the
    // button and its icons, so it moves, turns and hides with the button. Nothing is made while
    // marks are hidden, nor twice for one object. Returns the mark, or nullptr.
    static SpriteRenderer* MarkButton(Object& button, int player);
    // The same at `centre` of `parent` (local units), `side` wide, drawn at `pixelsPerUnit` in
    // `sortingOrder`: for a player's control drawn as several buttons, such as a pad of arrows.
    static SpriteRenderer* AddMark(Object& parent, int player, Vector2 centre, float side, float pixelsPerUnit,
                                   int sortingOrder);
};
