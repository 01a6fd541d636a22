#pragma once
// Finds interface elements the way a person sees them: shown, at a place on the screen. The script
// player presses elements by name and the monkey presses random shown controls through it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"

class Object;
class Scene;
class Selectable;

class InterfaceElements {
public:
    enum class Lookup { Found, Missing, Hidden, NotAnElement };

    // The first shown object named `name` (scene order); `out` is set only when Found. An object
    // that exists only hidden gives Hidden, one without a RectTransform NotAnElement.
    static Lookup FindShown(const Scene& scene, std::string_view name, Object*& out);
    // Centre of the element's rect after a fresh layout, in screen pixels with y from the bottom.
    static Vector2 Centre(Scene& scene, Object& element);
    // The element's rect from the last layout (screen pixels, y up); empty without a RectTransform.
    static Rect RectOf(const Object& element);
    // The object of the topmost element that takes a press at `point` when it is neither `element`
    // nor one of its ancestors or descendants (something covers it); nullptr otherwise.
    static Object* CoveringObject(Scene& scene, Object& element, Vector2 point);
    // Every shown, interactable control, in scene order. `out` is cleared first.
    static void CollectPressable(const Scene& scene, std::vector<Selectable*>& out);
    // "A/B/C": the element's path from its root, for messages.
    static std::string PathOf(const Object& object);
};
