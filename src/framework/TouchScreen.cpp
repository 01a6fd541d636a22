/*
 * Update polls the input and hands it to FingerPath or MousePath, which share the press start,
 * last position and dragging flag. A press resets all three, movement past the tolerance turns it
 * into a drag, and release ends it as either a final drag or a tap. Whether the press began over
 * the interface is remembered separately, per finger or for the mouse, and consulted at release.
 */
#include "TouchScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

TouchScreen::TouchScreen(const TouchScreen& other)
    : ComponentBase<TouchScreen, CheckedComponent>(other), tapTolerancePixels(other.tapTolerancePixels),
      rootUICanvas(other.rootUICanvas) {}

void TouchScreen::DeclareSettings(SettingsDeclaration& d) {
    d.Field("tapTolerancePixels", tapTolerancePixels);
    d.Field("rootUICanvas", rootUICanvas);
}

bool TouchScreen::IsPointOverUIObject(Vector3 screenPosition) const {
    if (!rootUICanvas) return false;
    // The buffer is reused, so it is emptied first: one leftover hit would make the answer true.
    hits_.clear();
    rootUICanvas->HitTest({screenPosition.x, screenPosition.y}, hits_);
    return !hits_.empty();
}

bool TouchScreen::IsPointerOverUIObject() const {
    EventSystem* events = scene().FindExtension<EventSystem>();
    return events && events->IsPointerOverGameObject();
}

void TouchScreen::Update() {
    if (engine().input().touchCount() > 0)
        FingerPath();
    else
        MousePath();
}

void TouchScreen::FingerPath() {
    const float tol2 = tapTolerancePixels * tapTolerancePixels;
    for (const Touch& t : engine().input().touches()) {
        const Vector3 pos{t.position.x, t.position.y, 0};
        switch (t.phase) {
        case TouchPhase::Began:
            vTouchStart = pos;
            vTouchLastPos = pos;
            bIsDragging = false;
            {
                const bool overUI = IsPointOverUIObject(pos);
                // Ids outside 0 to 31 have no slot; BeganOverUI answers false for them, so only
                // the release position decides. A slot needs no clearing at release because the
                // next press with that id overwrites it.
                if (t.fingerId >= 0 && t.fingerId < kTrackedFingers) fingerBeganOverUI_[static_cast<size_t>(t.fingerId)] = overUI;
                if (!overUI) OnTouchDownEvent.Raise(pos);
            }
            break;
        case TouchPhase::Moved:
            if (!bIsDragging) {
                if ((pos - vTouchStart).SqrMagnitude() > tol2) {
                    bIsDragging = true;
                } else {
                    // The last position follows the finger even inside the tolerance, so the first
                    // drag reports just the latest step: with tolerance 10 and a press at x 100, a
                    // move to 106 raises nothing and one to 112 raises a delta of 6.
                    vTouchLastPos = pos;
                    break;
                }
            }
            OnDragEvent.Raise(pos - vTouchLastPos, pos);
            vTouchLastPos = pos;
            break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: {
            const bool overUI = BeganOverUI(t.fingerId) || IsPointOverUIObject(pos);
            if (!overUI) OnTouchUpEvent.Raise(pos);
            if (bIsDragging) {
                bIsDragging = false;
                // The last drag is sent even over an interface element.
                OnDragEvent.Raise(pos - vTouchLastPos, pos);
            } else if (!overUI) {
                OnTapEvent.Raise(pos);
            }
            break;
        }
        case TouchPhase::Canceled:
            bIsDragging = false;
            if (!BeganOverUI(t.fingerId) && !IsPointOverUIObject(pos)) OnCanceledTapEvent.Raise();
            break;
        }
    }
}

void TouchScreen::MousePath() {
    const Input& in = engine().input();
    const Vector3 mouse = in.mousePosition();
    if (in.GetMouseButtonDown()) {
        vTouchStart = vTouchLastPos = mouse;
        bIsDragging = false;
        mouseBeganOverUI_ = IsPointerOverUIObject();
        if (!mouseBeganOverUI_) OnTouchDownEvent.Raise(mouse);
    } else if (in.GetMouseButton()) {
        if (!bIsDragging) {
            // Here the last position stays at the press until the drag starts, so the first delta
            // covers the whole way: pressed at x 100, moved to 106 and then 112, it is 12.
            if ((mouse - vTouchStart).SqrMagnitude() > tapTolerancePixels * tapTolerancePixels) bIsDragging = true;
            else return;
        }
        OnDragEvent.Raise(mouse - vTouchLastPos, mouse);
        vTouchLastPos = mouse;
    } else if (in.GetMouseButtonUp()) {
        const bool overUI = mouseBeganOverUI_ || IsPointerOverUIObject();
        mouseBeganOverUI_ = false;
        if (!overUI) OnTouchUpEvent.Raise(mouse);
        if (bIsDragging) {
            if (!overUI) OnDragEvent.Raise(mouse - vTouchLastPos, mouse);
        } else if (!overUI) {
            OnTapEvent.Raise(mouse);
        }
        bIsDragging = false;
    }
}
