#pragma once
// A per-scene system (physics world, interface event system) that the engine calls at fixed points
// of the frame. A scene creates one of each kind on demand (Scene::Extension<T>()).
class Object;
class Renderer;

class SceneExtension {
public:
    virtual ~SceneExtension() = default;
    // After input is sampled, before physics and Update (interface presses are routed here).
    virtual void PreUpdate() {}
    // One fixed step of `dt` seconds, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // After delayed routines and deferred destroys: layout that the render pass reads.
    virtual void PostUpdate() {}
    // An object of the scene is about to be freed (deferred destroy or scene end).
    virtual void OnObjectDestroyed(Object& /*object*/) {}
    // False while the system changes what is shown by itself, frame after frame (a body awake):
    // the windowed loop then keeps running frames instead of waiting for input.
    virtual bool IsStill() const { return true; }
    // Order among extensions of a scene: lower first.
    virtual int Order() const { return 0; }
};
