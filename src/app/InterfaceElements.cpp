/*
 * Looks up and measures interface elements by walking the scene's object tree and asking its
 * EventSystem for layout and hit tests. Centre lays the interface out before measuring, while
 * RectOf reads whatever the last layout left. Without an EventSystem, Centre skips the layout and
 * CoveringObject reports no cover.
 */
#include "InterfaceElements.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
// Depth-first in scene order; `hiddenSeen` tells whether a hidden one carried the name.
Object* FirstShown(Object& o, std::string_view name, bool& hiddenSeen) {
    // A hidden match only sets the flag and the search goes on, so a shown object of the same name
    // further on still wins.
    if (o.name() == name) {
        if (o.activeInHierarchy()) return &o;
        hiddenSeen = true;
    }
    for (const auto& child : o.children())
        if (Object* found = FirstShown(*child, name, hiddenSeen)) return found;
    return nullptr;
}

void Collect(Object& o, std::vector<Selectable*>& out) {
    // A hidden object cuts off its whole subtree, while a shown control that is not interactable
    // still has its children visited.
    if (!o.activeInHierarchy()) return;
    if (auto* s = o.GetComponent<Selectable>(); s && s->IsInteractable()) out.push_back(s);
    for (const auto& child : o.children()) Collect(*child, out);
}
} // namespace

InterfaceElements::Lookup InterfaceElements::FindShown(const Scene& scene, std::string_view name, Object*& out) {
    bool hidden = false;
    for (const auto& root : scene.roots()) {
        if (Object* found = FirstShown(*root, name, hidden)) {
            // The first shown match decides: without a RectTransform the search ends here, even if
            // a later object of that name has one.
            if (!found->GetComponent<RectTransform>()) return Lookup::NotAnElement;
            out = found;
            return Lookup::Found;
        }
    }
    return hidden ? Lookup::Hidden : Lookup::Missing;
}

Vector2 InterfaceElements::Centre(Scene& scene, Object& element) {
    if (auto* events = scene.FindExtension<EventSystem>()) events->LayOut();
    const auto* rt = element.GetComponent<RectTransform>();
    return rt ? rt->rect().center() : Vector2{};
}

Rect InterfaceElements::RectOf(const Object& element) {
    const auto* rt = element.GetComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

Object* InterfaceElements::CoveringObject(Scene& scene, Object& element, Vector2 point) {
    auto* events = scene.FindExtension<EventSystem>();
    Graphic* hit = events ? events->RaycastTopmost(point) : nullptr;
    Object* o = hit ? hit->object() : nullptr;
    // A label inside a button, or a panel around it, is not counted as covering it.
    if (!o || o == &element || o->IsDescendantOf(&element) || element.IsDescendantOf(o)) return nullptr;
    return o;
}

void InterfaceElements::CollectPressable(const Scene& scene, std::vector<Selectable*>& out) {
    out.clear();
    for (const auto& root : scene.roots()) Collect(*root, out);
}

std::string InterfaceElements::PathOf(const Object& object) {
    std::string path = object.name();
    for (const Object* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}
