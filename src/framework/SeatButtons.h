#pragma once
// The one button each seat plays with in the one-button minigames (jump, flap, switch, move, turn,
// grab, gas), per scene. The shared button helpers register the buttons they make, so a game
// controller can press a seat's button by putting a finger where a player's finger would go: the
// press takes the same path a touch on the button takes, held as long as the pad's button is held.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/SceneExtension.h"

class Object;
class Scene;
class SpriteRenderer;

class SeatButtons : public SceneExtension {
public:
    static constexpr int MAX_SEATS = 6;

    explicit SeatButtons(Scene& scene) : scene_(scene) {}

    // Seat k plays with buttons[k]; a later registration replaces an earlier one.
    static void Register(Scene& scene, const std::vector<SpriteRenderer*>& buttons);

    // Where on the screen (pixels, y up) a finger presses the seat's button: the middle of its touch
    // area. Nothing when the seat has no button, or it is hidden (its player is out).
    std::optional<Vector2> PressPoint(int seat) const;
    // The screen rect (pixels, y up) of the seat's touch area; nothing as for PressPoint.
    std::optional<Rect> ScreenRect(int seat) const;
    bool HasButtons() const;

    void OnObjectDestroyed(Object& object) override;

private:
    Scene& scene_;
    std::array<SpriteRenderer*, MAX_SEATS> buttons_{};
};
