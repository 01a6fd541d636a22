#pragma once
// A scene: its root objects, its templates (objects kept outside the live hierarchy and copied by
// Instantiate), its delayed routines and its per-scene systems. Objects of a scene link to each
// other with plain pointers: the scene outlives them all. Destroy is deferred to the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Object.h"
#include "SceneExtension.h"

class Engine;
class Camera;

using InvokeId = uint64_t;

class Scene {
public:
    Scene(std::string name, Engine* engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    bool isAwake() const { return awake_; }

    // ---- objects
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // A template: never updated, drawn or awake; copied by Instantiate.
    Object& CreateTemplate(std::string name);
    // Deep copy of `original` (a template or a live object) placed at a world position and rotation.
    Object& Instantiate(const Object& original, Vector3 position, float rotationDeg = 0, Object* parent = nullptr);
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    void Destroy(Object* object);
    // First object with this name in the live hierarchy, depth-first in scene order, hidden ones too.
    Object* Find(std::string_view name) const;
    Object* FindTemplate(std::string_view name) const;
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    const std::vector<std::unique_ptr<Object>>& templates() const { return templates_; }

    template <class T>
    T* FindComponent(bool includeHidden = true) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeHidden = true) const {
        std::vector<T*> out;
        for (auto& r : roots_) r->GetComponentsInChildren(out, includeHidden);
        return out;
    }
    // The scene's camera: the first Camera component found (cached).
    Camera* MainCamera() const;

    // ---- delayed routines: run `fn` once, `delaySec` seconds of game time from now, after the frame's
    // Update; dropped when `owner` is destroyed. A routine scheduled by a routine runs in a later frame.
    InvokeId Invoke(Object* owner, float delaySec, std::function<void()> fn);
    void CancelInvoke(InvokeId id);
    void CancelInvokes(const Object* owner);
    bool IsInvokePending(InvokeId id) const;
    // Game time at which the next delayed routine is due (infinity when none is pending).
    float NextInvokeDue() const;
    // Every per-scene system is still (see SceneExtension::IsStill).
    bool ExtensionsStill() const;

    // ---- per-scene systems
    template <class T>
    T& Extension() {
        for (auto& e : extensions_)
            if (e.type == std::type_index(typeid(T))) return static_cast<T&>(*e.ext);
        auto ext = std::make_unique<T>(*this);
        T& ref = *ext;
        AddExtension(std::type_index(typeid(T)), std::move(ext));
        return ref;
    }
    template <class T>
    T* FindExtension() const {
        for (auto& e : extensions_)
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.ext.get());
        return nullptr;
    }

    // ---- driven by the engine
    void Awake();
    void RunPreUpdate();
    void RunFixedStep(float dt);
    void RunUpdate();
    void RunDueInvokes(float now);
    void FlushDestroys();
    void RunPostUpdate();
    // Components that currently take part, in scene order (depth-first, components in order added).
    const std::vector<Component*>& ActiveComponents();
    void MarkStructureChanged() { structureDirty_ = true; }
    // Every component of the scene gets OnDestroy; objects flagged DontDestroyOnLoad are handed out.
    std::vector<std::unique_ptr<Object>> Shutdown(bool handOutPersistent);
    void AdoptPersistent(std::vector<std::unique_ptr<Object>> objects);

private:
    friend class Object;
    struct PendingInvoke {
        InvokeId id;
        Object* owner;
        float due;
        uint64_t order;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct ExtensionSlot {
        std::type_index type;
        std::unique_ptr<SceneExtension> ext;
    };
    void AddExtension(std::type_index type, std::unique_ptr<SceneExtension> ext);
    Object& PlaceCopy(const Object& original, Object* parent);
    void WakeCopy(Object& copy);
    void AwakeTree(Object& o);
    // A persistent tree leaving this scene stops taking part here (interface canvases leave this
    // scene's event system); the next scene's Awake makes it take part there.
    void WithdrawTree(Object& o);
    void AwakeComponent(Component& c);
    void DestroyTree(Object& o);
    void CollectActive(Object& o, std::vector<Component*>& out);
    void SyncParticipation(Object& o);

    std::string name_;
    Engine* engine_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::unique_ptr<Object>> templates_;
    std::vector<Object*> destroyQueue_;
    std::vector<PendingInvoke> invokes_;
    std::vector<PendingInvoke> newInvokes_;
    bool runningInvokes_ = false;
    InvokeId nextInvokeId_ = 1;
    uint64_t invokeOrder_ = 0;
    std::vector<ExtensionSlot> extensions_;
    std::vector<Component*> active_;
    std::vector<Component*> updateSnapshot_;
    bool structureDirty_ = true;
    bool awake_ = false;
    bool shuttingDown_ = false;
    mutable Camera* camera_ = nullptr;
};
