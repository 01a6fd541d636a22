#pragma once
// Gives a component type its single instance, taken from a named template among the program's
// resources (no copy is placed in any scene), so data like the themes is defined once.
#include <map>
#include <typeindex>

#include "CheckedComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

class SingletonPrefab : public CheckedComponent {
public:
    SingletonPrefab() = default;
    SingletonPrefab(const SingletonPrefab& other) : CheckedComponent(other) {}

    template <class T>
    static T* GetSingletonPrefabComponent(const std::string& prefabName) {
        auto& map = prefabs();
        if (auto it = map.find(std::type_index(typeid(T))); it != map.end()) return static_cast<T*>(it->second);
        Object* tmpl = Resources::Load(prefabName);
        if (!tmpl) {
            Log::Error("Singleton prefab \"" + prefabName + "\" was not found among the resources");
            return nullptr;
        }
        T* component = tmpl->GetComponent<T>();
        if (!component) {
            Log::Error("Singleton prefab \"" + prefabName + "\" has no component " + Component::ClassNameOf(typeid(T)));
            return nullptr;
        }
        map[std::type_index(typeid(T))] = component;
        component->InitCheckedComponent();
        return component;
    }

    static std::map<std::type_index, Component*>& prefabs() {
        static std::map<std::type_index, Component*> map;
        return map;
    }
};
