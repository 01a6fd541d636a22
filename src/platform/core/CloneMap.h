#pragma once
// The correspondence between an original tree and its deep copy, used to re-point links.
#include <unordered_map>

class Object;
class Component;

class CloneMap {
public:
    void Add(const Object* from, Object* to) { objects_[from] = to; }
    void Add(const Component* from, Component* to) { components_[from] = to; }

    // The copy of `original` if it lies inside the copied tree, otherwise `original` itself.
    Object* Remap(Object* original) const { return Find(objects_, original); }
    const Object* Remap(const Object* original) const { return Find(objects_, original); }
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = components_.find(original);
        return it == components_.end() ? original : static_cast<T*>(it->second);
    }

private:
    template <class Map, class T>
    static T* Find(const Map& m, T* original) {
        if (!original) return nullptr;
        auto it = m.find(original);
        return it == m.end() ? original : it->second;
    }
    std::unordered_map<const Object*, Object*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};
