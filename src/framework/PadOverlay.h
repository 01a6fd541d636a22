#pragma once
// What a scene shows of the game controllers, on a canvas above everything else that takes no
// touches: a small panel in the bottom-left corner with one slot per connected pad (the pad drawn in
// its seat's colour beside the seat's mark and number; grey and without a seat while it waits for
// one), and a frame around the control a pad would press in a menu. The pad router makes one in each
// scene once a pad is connected and tells it every frame what to show.
#include <array>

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

class PadOverlay : public ComponentBase<PadOverlay> {
public:
    static constexpr int MAX_SLOTS = 8;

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

    PadRouter* router_ = nullptr;
    GameWithRounds* game_ = nullptr;
    RectTransform* panel_ = nullptr;
    Object* focus_ = nullptr;
    // Bright bars (0-3) over wider dark ones (4-7), each top, bottom, left, right: seen on light and
    // dark alike.
    std::array<RectTransform*, 8> bars_{};
    std::array<Slot, MAX_SLOTS> slots_{};
    int shownVersion_ = -1;
};
