/*
 * Hands out copies of templates and takes them back, using two linked maps: one from a template's
 * address to its pool, one from a copy to the pool that hosts it. GetObjectInstance and
 * FreeInstance move a copy between the pool's two lists, and its host entry stays the same
 * throughout. Forget and ForgetScene, called by the scene guard, remove entries whose addresses
 * are about to go stale.
 */
#include "GameObjectsPool.h"

#include <algorithm>

#include "GameObjectsPoolSceneGuard.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

std::unordered_map<const Object*, GameObjectsPool::Pool> GameObjectsPool::pools;
// The values point into `pools`, which works because unordered_map keeps its elements in place
// when it rehashes. Entries must go before the pool they point at is erased.
std::unordered_map<const Object*, GameObjectsPool::Pool*> GameObjectsPool::hostPoolOfObject;

namespace {
// Fills the gap with the last element, so nothing shifts but the order changes: [A, B, C] without
// A becomes [C, B].
void EraseFrom(std::vector<Object*>& list, const Object* obj) {
    auto it = std::find(list.begin(), list.end(), obj);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
} // namespace

// A new pool takes its scene from the template, so the template must belong to one.
GameObjectsPool::Pool& GameObjectsPool::PoolOf(const Object& templ) {
    auto [it, created] = pools.try_emplace(&templ);
    if (created) {
        it->second.scene = templ.scene();
        templ.scene()->Extension<GameObjectsPoolSceneGuard>();
    }
    return it->second;
}

Object& GameObjectsPool::GetObjectInstance(const Object& templ, Vector3 position, float rotation) {
    Pool& pool = PoolOf(templ);
    // A copy someone destroyed after giving it back leaves at the end of the frame: never hand it out.
    while (!pool.available.empty() && pool.available.back()->isDestroyed()) pool.available.pop_back();
    if (pool.available.empty()) {
        Object& copy = pool.scene->Instantiate(templ, position, rotation);
        pool.taken.push_back(&copy);
        hostPoolOfObject[&copy] = &pool;
        return copy;
    }
    Object& copy = *pool.available.back();
    // The lists are settled before Restart runs component code, so an Awake or Start that requests
    // another instance cannot receive this one.
    pool.available.pop_back();
    pool.taken.push_back(&copy);
    if (copy.activeSelf())
        Log::Error("Object on 'available' stack in GameObjectsPool is already active! Something must have corrupted it!");
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    copy.SetLocalScale(templ.localScale());
    Restart(copy);
    return copy;
}

// The order matters: Awake runs while the copy is still hidden, and StartTree skips inactive
// objects, so calling it before SetActive would start nothing.
void GameObjectsPool::Restart(Object& copy) {
    AwakeTree(copy);
    copy.SetActive(true);
    StartTree(copy);
}

void GameObjectsPool::AwakeTree(Object& o) {
    // Index loops: a step may add components or children.
    for (size_t i = 0; i < o.components().size(); ++i) o.components()[i]->Awake();
    for (size_t i = 0; i < o.children().size(); ++i) AwakeTree(*o.children()[i]);
}

void GameObjectsPool::StartTree(Object& o) {
    // An inactive object ends the walk for its whole branch.
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        // A copy the engine has not started yet gets its Start from the engine, not twice.
        if (c.isActiveAndEnabled() && c.hasStarted()) c.Start();
    }
    for (size_t i = 0; i < o.children().size(); ++i) StartTree(*o.children()[i]);
}

void GameObjectsPool::FreeInstance(Object* obj) {
    if (!obj) return;
    auto host = hostPoolOfObject.find(obj);
    if (host == hostPoolOfObject.end()) {
        obj->Destroy();
        return;
    }
    Pool& pool = *host->second;
    if (std::find(pool.taken.begin(), pool.taken.end(), obj) == pool.taken.end()) {
        // Already given back: pushing it again would hand the same object to two callers.
        Log::Warning("FreeInstance: '" + obj->name() + "' was already given back to its pool");
        return;
    }
    // The lists change before the object does, so a nested FreeInstance for the same copy stops at
    // the check above.
    EraseFrom(pool.taken, obj);
    pool.available.push_back(obj);
    obj->SetParent(nullptr);
    obj->SetActive(false);
}

InvokeId GameObjectsPool::FreeInstanceAfterDelay(Object* obj, float delaySec) {
    // A result of 0 means nothing was scheduled.
    if (!obj || !obj->scene()) return 0;
    return obj->scene()->Invoke(obj, delaySec, [obj] { FreeInstance(obj); });
}

// With a count of 3, the next three requests need no Instantiate. GetObjectInstance does not
// reparent, so a copy stays under `parent` until FreeInstance detaches it.
void GameObjectsPool::PreallocateObjectInstances(const Object& templ, int count, Object* parent) {
    Pool& pool = PoolOf(templ);
    for (int i = 0; i < count; ++i) {
        Object& copy = pool.scene->Instantiate(templ, Vector3{}, 0.f);
        copy.SetActive(false);
        if (parent) copy.SetParent(parent);
        pool.available.push_back(&copy);
        hostPoolOfObject[&copy] = &pool;
    }
}

// Iterating is fine because destruction is deferred: Forget runs for these objects later, when the
// maps no longer hold them, and finds nothing to edit.
void GameObjectsPool::Drain() {
    for (auto& [templ, pool] : pools) {
        for (Object* o : pool.taken) o->Destroy();
        for (Object* o : pool.available) o->Destroy();
    }
    pools.clear();
    hostPoolOfObject.clear();
}

// Unlike PoolOf, creates no pool. The pointer is valid until that pool is forgotten.
const GameObjectsPool::Pool* GameObjectsPool::FindPool(const Object& templ) {
    auto it = pools.find(&templ);
    return it == pools.end() ? nullptr : &it->second;
}

// An object can be a copy, a template or both, so both maps are checked. Neither case applying is
// normal, since the guard reports objects that were never pooled too.
void GameObjectsPool::Forget(const Object& obj) {
    if (auto host = hostPoolOfObject.find(&obj); host != hostPoolOfObject.end()) {
        EraseFrom(host->second->taken, &obj);
        EraseFrom(host->second->available, &obj);
        hostPoolOfObject.erase(host);
    }
    // A live object used as a template may go before its scene does.
    if (auto it = pools.find(&obj); it != pools.end()) {
        // Copies of this template lose their host entry but are not destroyed; a later
        // FreeInstance treats them as unknown and destroys them.
        for (auto host = hostPoolOfObject.begin(); host != hostPoolOfObject.end();)
            host = host->second == &it->second ? hostPoolOfObject.erase(host) : std::next(host);
        pools.erase(it);
    }
}

void GameObjectsPool::ForgetScene(const Scene& scene) {
    for (auto it = pools.begin(); it != pools.end();) {
        if (it->second.scene != &scene) {
            ++it;
            continue;
        }
        // Host entries go first, while the pool's address can still be compared.
        for (auto host = hostPoolOfObject.begin(); host != hostPoolOfObject.end();)
            host = host->second == &it->second ? hostPoolOfObject.erase(host) : std::next(host);
        it = pools.erase(it);
    }
}
