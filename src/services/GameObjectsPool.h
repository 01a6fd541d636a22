#pragma once
// Reusable copies of template objects, one pool per template: a caller takes a shown copy and gives
// it back instead of destroying it; given-back copies are hidden and the last one given back is
// handed out first.
//
// Reuse maps onto our component model like this: a reused copy gets Awake on every component of its
// tree (hidden parts included), is then shown, and then gets Start on every component that takes
// part again. A copy made fresh goes through the engine's own Awake and Start. (A component the
// engine has not started yet, in a copy given back before its first frame, still gets the engine's
// Start as well: the engine does not tell whether it has started a component.)
//
// Pools live for the whole run, keyed by template, but never outlive the objects they hold: each
// scene that has pooled copies carries a GameObjectsPoolSceneGuard, through which the pool forgets a
// copy as soon as the scene frees it and forgets the scene's pools when the scene ends. Leaving a
// scene therefore drains its pools without any call; Drain is for emptying them earlier.
// Main thread only.
#include <unordered_map>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"

class Object;

class GameObjectsPool {
public:
    struct Pool {
        std::vector<Object*> available;  // hidden, ready for reuse; the back is reused first
        std::vector<Object*> taken;      // handed out (a set; order carries no meaning)
        Scene* scene = nullptr;          // where the template and its copies live
    };

    // A shown copy of `templ` at a world position and rotation (degrees about z).
    static Object& GetObjectInstance(const Object& templ, Vector3 position, float rotation);
    // Gives a copy back (hidden, detached from its parent). An object that no pool knows is destroyed.
    static void FreeInstance(Object* obj);
    // Gives `obj` back after `delaySec` seconds of game time; the routine dies with the object.
    static InvokeId FreeInstanceAfterDelay(Object* obj, float delaySec);
    // Makes `count` hidden copies at the origin, under `parent` when one is given.
    static void PreallocateObjectInstances(const Object& templ, int count, Object* parent = nullptr);
    // Destroys every pooled copy (deferred, as every destroy) and forgets all pools.
    static void Drain();

    // Inspection, for callers that budget their pools and for tests.
    static const Pool* FindPool(const Object& templ);
    static bool IsPooled(const Object* obj) { return hostPoolOfObject.contains(obj); }
    static int NumPools() { return static_cast<int>(pools.size()); }

private:
    friend class GameObjectsPoolSceneGuard;
    static Pool& PoolOf(const Object& templ);
    static void Restart(Object& copy);
    static void AwakeTree(Object& o);
    static void StartTree(Object& o);
    // From the scene guard: the scene frees `obj`, or ends.
    static void Forget(const Object& obj);
    static void ForgetScene(const Scene& scene);

    static std::unordered_map<const Object*, Pool> pools;
    static std::unordered_map<const Object*, Pool*> hostPoolOfObject;
};
