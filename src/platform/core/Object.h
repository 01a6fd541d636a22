#pragma once
// A scene object: a name, a transform (position, rotation about z in degrees, scale), children and
// components. An object owns its children and components; the scene owns its root objects. Hidden
// objects (SetActive(false), or under a hidden parent) are neither updated, drawn nor part of physics,
// but can still be found by name.
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "Geometry.h"

class Scene;

class Object {
public:
    Object(std::string name, Scene* scene);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return isTemplate_; }

    // ---- hierarchy
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    // Direct child by name, or a path "a/b/c" through children.
    Object* FindChild(std::string_view path) const;
    // Depth-first search of this object's descendants (hidden ones included).
    Object* FindDescendant(std::string_view name) const;
    // Moves this object under `newParent` (nullptr: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept.
    void SetParent(Object* newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const Object* ancestor) const;

    // ---- visibility
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // ---- transform (local values are relative to the parent)
    Vector3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vector3 s);
    Vector3 position() const;
    float rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 worldPosition);
    void SetRotation(float worldDegrees);
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Counts changes of this object's own transform values (for systems that mirror the transform).
    uint64_t transformVersion() const { return transformVersion_; }

    // ---- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeHidden);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deferred: the object and its children go at the end of the frame (see Scene::Destroy).
    void Destroy();
    bool isDestroyed() const { return destroyPending_; }
    // The object (a root) moves into the next scene when the scene changes.
    void DontDestroyOnLoad();
    bool persistsAcrossScenes() const { return persistent_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void RefreshActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    // Deep copy of this tree (not attached anywhere yet); fills `map`.
    std::unique_ptr<Object> CloneTree(Scene* target, CloneMap& map) const;

    std::string name_;
    Scene* scene_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    uint64_t transformVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool isTemplate_ = false;
};
