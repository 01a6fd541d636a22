#pragma once
// The interface's per-scene system. Each frame, before physics and Update, it lays the canvases out
// and routes this frame's touches (every finger on its own) and the primary mouse button to the
// topmost raycast-target element under the pointer, across all canvases (higher sortingOrder first,
// then the one drawn later). A press goes to the nearest control on that element or above it; a
// release over the same control clicks it, unless the press turned into a drag taken by another
// handler (a scroll view) after moving more than pixelDragThreshold, or the finger was lost
// (Canceled). Hidden, destroyed and non-interactable controls never get presses. The mouse, when
// present, highlights the control under it. After Update it lays the canvases out again and lets
// graphics rebuild what changed, for the render pass.
#include <vector>

#include "UiLayout.h"
#include "platform/core/Geometry.h"
#include "platform/core/SceneExtension.h"

class Canvas;
class Component;
class Graphic;
class PointerHandler;
class Scene;
class Selectable;
struct PointerEvent;

class EventSystem : public SceneExtension {
public:
    static constexpr int kMousePointerId = -1;

    explicit EventSystem(Scene& scene);

    // Screen pixels a pointer must travel (strictly more) before a drag starts.
    int pixelDragThreshold = 10;

    void PreUpdate() override;
    void PostUpdate() override;
    void OnObjectDestroyed(Object& object) override;
    // After the other systems, so layout sees their changes.
    int Order() const override { return 100; }

    // Whether the mouse is over any raycast-target element.
    bool IsPointerOverGameObject();
    bool IsPointOverUI(Vector2 screenPos);
    // Every raycast-target element under the point, topmost first.
    void RaycastAll(Vector2 screenPos, std::vector<Graphic*>& out);
    Graphic* RaycastTopmost(Vector2 screenPos);
    // The control a press at the point would go to, over the current layout (no new layout): what a
    // finger there would press, or null.
    Component* PressTargetAt(Vector2 screenPos);
    // A wheel turn over `screenPos` scrolls the nearest scroll view there.
    void Scroll(Vector2 screenPos, Vector2 wheelDelta);

    // The control that keeps the selection after a press (an input field being edited); any other
    // press moves or clears it.
    Selectable* currentSelected() const { return selected_; }
    void SetSelected(Selectable* selectable);

    // Lays every canvas out now (done each frame; callers that just moved things may ask for it).
    void LayOut(bool refreshGraphics = false);
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    struct Handler {
        Component* component = nullptr;
        PointerHandler* handler = nullptr;
        explicit operator bool() const { return component != nullptr; }
        bool operator==(const Handler& o) const { return component == o.component; }
    };
    struct Pointer {
        int id = 0;
        Vector2 pressPosition, position;
        Handler press;  // emptied when a drag by another handler takes over
        Handler drag;
        bool dragging = false;
    };
    enum class Kind { Press, Drag, Scroll };

    void RoutePointers();
    void RouteHover();
    void Begin(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void End(int id, Vector2 position, bool canceled);
    Pointer* FindPointer(int id);
    void AddPointer(const Pointer& p);
    void RemovePointer(Pointer* p);
    // Hit collection over the current layout (no new layout): all hits, or the topmost.
    void CollectAt(Vector2 point);
    Graphic* TopmostAt(Vector2 point);
    // The nearest handler of `kind` on the object of `hit` or its ancestors, shown and enabled.
    static Handler FindHandler(const Graphic* hit, Kind kind);
    // The same for Press and Drag at once (the same answers as two FindHandler calls).
    static void FindPressAndDragHandlers(const Graphic* hit, Handler& press, Handler& drag);
    void SortCanvases();

    Scene& scene_;
    std::vector<Canvas*> canvases_;
    std::vector<Pointer> pointers_;
    std::vector<int32_t> placeOfId_;  // by pointer id − kMousePointerId: index in pointers_, or −1
    std::vector<UiHit> hits_;
    Handler hover_;
    Selectable* selected_ = nullptr;
    Vector2 lastMouse_;
    Vector2 lastLayoutScreen_;
    bool laidOutOnce_ = false;
};
