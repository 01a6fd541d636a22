#pragma once
// Base of everything that lives on a scene object. The engine calls, in this order: Awake once when
// the component becomes part of an awake scene (after the scene builder has filled in its fields),
// Start once before its first Update, FixedUpdate before each physics step, Update every frame while
// its object is active and it is enabled, and OnDestroy when the object is destroyed or the scene is
// left. Components are copied for templates through Clone (see ComponentBase).
#include <memory>
#include <string>
#include <typeinfo>

class Object;
class Scene;
class Engine;
class CloneMap;
class Canvas;
class Collider2D;
struct Collision2D;
class Graphic;

class Component {
public:
    Component() = default;
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object* object() const { return object_; }
    Scene& scene() const;
    Engine& engine() const;
    bool isActiveAndEnabled() const;
    // Whether Start has run (the engine calls it once, before the first Update).
    bool hasStarted() const { return started_; }
    // The class name without its namespaces, for log lines ("Runner", not "Runners::Runner").
    std::string TypeName() const;
    static std::string ClassNameOf(const std::type_info& type);

    bool enabled = true;

    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a deep copy, links to objects and components inside the copied tree are pointed at the
    // copies (see CloneMap). Links outside the tree stay as they are.
    virtual void RemapReferences(const CloneMap&) {}

    // The interface's hit tests ask every component of every element for these at every touch: a
    // virtual call instead of a cross-cast keeps thousands of fingers in a frame cheap.
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // Called when the component starts or stops taking part (object shown/hidden, enabled toggled).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Physics contacts, delivered after the step to the components of both objects.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    void SetEnabled(bool value);

private:
    friend class Object;
    friend class Scene;
    friend class Engine;
    Object* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool participating_ = false;  // OnEnable was the last of OnEnable/OnDisable sent
};

// CRTP helper: gives a component class its Clone through its copy constructor.
template <class Derived, class Base = Component>
class ComponentBase : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
