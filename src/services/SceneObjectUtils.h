#pragma once
// Scene-object helpers: finding components by base type, destroying groups of objects and the drawn
// bounds of an object tree. Our engine holds one scene at a time, so the scene-wide searches take
// that scene explicitly (Engine::activeScene() or a component's scene()).
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class SceneObjectUtils {
public:
    // Destroys (deferred, as always) the object of every element that is present, then empties the
    // list: the C++ form of dropping the array itself. Elements are objects or components.
    template <class T>
    static void DestroyAndNullifyArray(std::vector<T*>& array) {
        for (T* e : array) {
            if (!e) continue;
            if constexpr (std::is_base_of_v<Object, T>)
                e->Destroy();
            else if (Object* o = e->object())
                o->Destroy();
        }
        array.clear();
    }

    // The object's components that are T or derive from it, in component order.
    template <class T>
    static std::vector<T*> FindComponentsOfBaseTypeInObject(const Object& object) {
        return object.GetComponents<T>();
    }
    template <class T>
    static T* FindFirstComponentOfBaseTypeInObject(const Object& object) {
        return object.GetComponent<T>();
    }

    // For every component taking part in the scene (shown and enabled), the first T on its object,
    // if any: an object with several components contributes its T several times.
    template <class T>
    static std::vector<T*> FindObjectsOfInterface(Scene& scene) {
        std::vector<T*> found;
        for (Component* c : scene.ActiveComponents())
            if (T* t = c->object()->GetComponent<T>()) found.push_back(t);
        return found;
    }

    // Every T in the scene's root objects and their descendants, roots in order, depth first; with
    // alsoInactiveObjects the hidden ones (and their subtrees) too.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll(const Scene& scene, bool alsoInactiveObjects) {
        std::vector<T*> found;
        for (const auto& root : scene.roots()) root->GetComponentsInChildren(found, alsoInactiveObjects);
        return found;
    }

    template <class T>
    static T* GetInterfaceComponent(const Object& object) {
        return object.GetComponent<T>();
    }
    template <class T>
    static T* GetInterfaceComponent(const Component& component) {
        return component.object() ? component.object()->GetComponent<T>() : nullptr;
    }

    // The world box around the sprites drawn by the object and all its descendants (hidden ones
    // included); an object that draws nothing contributes a box of size zero at its position.
    static Rect GetBoundsOfObjectWithItsChildren(const Object& object);
    // Grows `box` by the drawings of all descendants of `object` (not the object itself).
    static void AddChildrenToBounds(Rect& box, const Object& object);
};
