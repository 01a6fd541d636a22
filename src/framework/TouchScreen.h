#pragma once
// Turns the frame's fingers (or, with no finger on the glass, the primary mouse button) into five
// events: touch down, drag, touch up, tap and cancelled tap, with screen positions in pixels (x from
// the left, y from the bottom, z = 0 for fingers). Every finger that comes down raises its own
// touch-down in the same frame; tap and drag detection shares one start point, last point and
// dragging flag among all fingers. Presses over an interface element raise no down/up/tap/cancel;
// neither does the release of a press that began on one (the button that starts a round hides its
// dialog on that very press, and its release must not also count as a tap on the field).
#include <array>
#include <vector>

#include "CheckedComponent.h"
#include "Event.h"
#include "platform/core/Geometry.h"

class Canvas;
class Graphic;

class TouchScreen : public ComponentBase<TouchScreen, CheckedComponent> {
public:
    float tapTolerancePixels = 10;
    bool bIsDragging = false;
    Canvas* rootUICanvas = nullptr;

    Event<Vector3> OnTouchDownEvent;
    Event<Vector3, Vector3> OnDragEvent;  // delta, position
    Event<Vector3> OnTouchUpEvent;
    Event<Vector3> OnTapEvent;
    Event<> OnCanceledTapEvent;

    TouchScreen() = default;
    // Copies keep the settings, not the subscribers.
    TouchScreen(const TouchScreen& other);

    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;

private:
    bool IsPointOverUIObject(Vector3 screenPosition) const;
    bool IsPointerOverUIObject() const;
    void FingerPath();
    void MousePath();

    mutable std::vector<Graphic*> hits_;  // reused by the hit test
    static constexpr int kTrackedFingers = 32;
    std::array<bool, kTrackedFingers> fingerBeganOverUI_{};
    bool mouseBeganOverUI_ = false;
    bool BeganOverUI(int fingerId) const {
        return fingerId >= 0 && fingerId < kTrackedFingers && fingerBeganOverUI_[static_cast<size_t>(fingerId)];
    }
    Vector3 vTouchStart;
    Vector3 vTouchLastPos;
};
