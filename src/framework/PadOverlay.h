#pragma once
// What a scene shows of the game controllers, on a canvas above everything else that takes no
// touches: a small panel with one slot per connected pad (the pad drawn in its seat's colour beside
// the seat's mark and number; grey and without a seat while it waits for one), and a frame around
// the control a pad would press in a menu. The panel goes to a corner or the middle of the top or
// bottom edge, in one row or (three pads or more) in two or three, where it covers no seat's
// button and, if it can, no control a finger can press (one row bottom left when that is free). It
// is placed again every frame of its first half second shown (a scene just loaded may still move
// its buttons), when its slots change and twice a second while it stays. The pad router makes one
// in each scene once a pad is connected and tells it every frame what to show.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

class GameWithRounds;
class Image;
class Object;
class PadRouter;
class PadSeats;
class RectTransform;
class Scene;
class Text;

// Where the panel sits, in the order tried when more than one is free.
enum class PadPanelPlace { BottomLeft, BottomRight, TopLeft, TopRight, TopCenter, BottomCenter };

class PadOverlay : public ComponentBase<PadOverlay> {
public:
    static constexpr int MAX_SLOTS = 8;
    static constexpr float REPLACE_SEC = 0.5f;

    // The overlay object of `scene` ("GamepadOverlay"); the router hears when it goes with its scene.
    static PadOverlay& Create(Scene& scene, PadRouter& router);

    // The slots show `seats` (rebuilt only when `version` differs from the last shown).
    void ShowSeats(const PadSeats& seats, int version);
    void ShowPanel(bool shown);
    // A frame round `screenRect` (screen pixels); nothing without one.
    void ShowFocus(const Rect* screenRect);

    // The scene's round cycle, when the scene is a minigame.
    GameWithRounds* game() const { return game_; }
    bool isPanelShown() const;
    bool isFocusShown() const;
    PadPanelPlace panelPlace() const { return place_; }
    int panelRows() const { return rows_; }
    // The panel's rect on the screen (pixels, y up) as of the last placement.
    Rect PanelScreenRect() const;

    void OnDestroy() override;

private:
    struct Slot {
        RectTransform* rect = nullptr;
        Image* pad = nullptr;
        Image* mark = nullptr;
        Text* seat = nullptr;
    };
    void Build();
    void LayOutNow(Object& part);
    // Moves the panel to the place that covers the least of the seats' buttons, then of the
    // pressable controls; stays where it is while that covers nothing.
    void PlacePanel();
    Vector2 PanelSize(int rows) const;  // reference pixels
    Rect PanelRectAt(PadPanelPlace place, int rows) const;
    void MoveTo(PadPanelPlace place, int rows);
    void Arrange();  // the slots in rows_ rows and the panel's size

    PadRouter* router_ = nullptr;
    GameWithRounds* game_ = nullptr;
    RectTransform* panel_ = nullptr;
    Object* focus_ = nullptr;
    // Bright bars (0-3) over wider dark ones (4-7), each top, bottom, left, right: seen on light and
    // dark alike.
    std::array<RectTransform*, 8> bars_{};
    std::array<Slot, MAX_SLOTS> slots_{};
    int shownVersion_ = -1;
    PadPanelPlace place_ = PadPanelPlace::BottomLeft;
    int rows_ = 1;
    size_t shownSlots_ = 1;
    float placedAt_ = -1;  // engine time of the last placement
    float shownAt_ = 0;
    Vector2 placedScreen_;
    std::vector<Rect> seatRects_, controlRects_;  // reused by every placement
};
