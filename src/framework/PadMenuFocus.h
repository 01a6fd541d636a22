#pragma once
// The interface control a game controller would press in a menu, per scene. Only controls a finger
// could press count: shown, interactable, and the topmost control under their own middle (a dialog
// on top hides what lies behind it). Controls of a scroll view that lie outside its viewport count
// too while the view itself can be reached; focusing one scrolls it into view. The focus moves to the
// nearest such control in a direction; when the focused control can no longer be pressed, a round
// dialog's start or restart button takes the focus, else the control nearest the middle of the screen.
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/SceneExtension.h"

class EventSystem;
class Object;
class Scene;
class ScrollRect;
class Selectable;

class PadMenuFocus : public SceneExtension {
public:
    explicit PadMenuFocus(Scene& scene);

    // The focused control, after making sure it can still be pressed; null when none can.
    Selectable* Current();
    // Moves the focus towards `direction` (screen, y up); stays where no control lies that way.
    void Move(Vector2 direction);
    // Where a finger presses the focused control (its middle, on the screen).
    Rect FocusedRect() const;
    // Appends the screen rects of the controls a finger can press where they are now.
    void AppendPressableRects(std::vector<Rect>& out);

    void OnObjectDestroyed(Object& object) override;

private:
    // Pressable where it is; with `scrolledAwayToo` also once its scroll view brings it into sight.
    bool IsReachable(Selectable& s, bool scrolledAwayToo);
    bool IsViewReachable(const ScrollRect& scroll);
    static ScrollRect* EnclosingScroll(const Selectable& s);
    // The scroll view holding the control, when the control lies outside its viewport.
    ScrollRect* ScrolledAway(const Selectable& s) const;
    void CollectReachable(bool scrolledAwayToo);
    void Collect(Object& o, bool scrolledAwayToo);
    void Focus(Selectable* s);

    Scene& scene_;
    std::vector<Selectable*> reachable_;
    // Scroll views looked at by the current collection, and whether their middle can be pressed.
    std::vector<std::pair<const ScrollRect*, bool>> views_;
    Selectable* focused_ = nullptr;
};
