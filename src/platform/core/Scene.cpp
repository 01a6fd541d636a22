/*
 * Owns the scene's object trees and takes their components through life: Awake once, OnEnable and
 * OnDisable as they join and leave, Start just before the first update, OnDestroy at the end.
 * Changes to the trees set structureDirty_, and the list of active components is rebuilt when next
 * asked for. The update passes walk a snapshot of that list, so callbacks may create or destroy
 * objects meanwhile. Destroy only marks and queues; FlushDestroys later runs the callbacks and
 * frees the memory. Delayed routines wait in a list sorted by due time, with a second list for
 * those scheduled while routines run.
 */
#include "Scene.h"

#include <algorithm>
#include <limits>

#include "Camera.h"
#include "CloneMap.h"
#include "Engine.h"

Scene::Scene(std::string name, Engine* engine) : name_(std::move(name)), engine_(engine) {
    active_.reserve(256);
    updateSnapshot_.reserve(256);
    destroyQueue_.reserve(32);
    invokes_.reserve(32);
    newInvokes_.reserve(16);
}

Scene::~Scene() {
    if (!shuttingDown_) Shutdown(false);
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(std::move(name), this);
    Object& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        // Inherited, so that objects built under a template stay asleep like the template itself.
        obj->isTemplate_ = parent->isTemplate_;
        obj->RefreshActiveInHierarchy(parent->activeInHierarchy_);
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    MarkStructureChanged();
    return ref;
}

Object& Scene::CreateTemplate(std::string name) {
    auto obj = std::make_unique<Object>(std::move(name), this);
    obj->isTemplate_ = true;
    obj->activeInHierarchy_ = false;
    Object& ref = *obj;
    templates_.push_back(std::move(obj));
    return ref;
}

Object& Scene::PlaceCopy(const Object& original, Object* parent) {
    CloneMap map;
    auto copy = original.CloneTree(this, map);
    Object& ref = *copy;
    copy->parent_ = parent;
    copy->RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    (parent ? parent->children_ : roots_).push_back(std::move(copy));
    // Links inside the copied tree point at the copies.
    std::vector<Object*> stack{&ref};
    // Remapping has to wait until the whole tree is cloned: a component may refer to an object
    // copied after it, and only then does the map hold every pair.
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) c->RemapReferences(map);
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    MarkStructureChanged();
    return ref;
}

void Scene::WakeCopy(Object& copy) {
    // In a scene that is not awake yet the copy just sits in the tree, and Scene::Awake wakes it
    // with the rest.
    if (!awake_) return;
    AwakeTree(copy);
    SyncParticipation(copy);
}

Object& Scene::Instantiate(const Object& original, Object* parent) {
    Object& ref = PlaceCopy(original, parent);
    WakeCopy(ref);
    return ref;
}

Object& Scene::Instantiate(const Object& original, Vector3 position, float rotationDeg, Object* parent) {
    // Placed before it wakes, so Awake sees its final transform.
    Object& ref = PlaceCopy(original, parent);
    ref.SetPosition(position);
    ref.SetRotation(rotationDeg);
    WakeCopy(ref);
    return ref;
}

void Scene::Destroy(Object* object) {
    if (!object || object->destroyPending_ || object->scene_ != this) return;
    // The whole subtree is marked at once, so its updates and routines stop this frame, but only
    // the top object is queued because its children are freed with it.
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    destroyQueue_.push_back(object);
    MarkStructureChanged();
}

Object* Scene::Find(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->name_ == name && !r->destroyPending_) return r.get();
        if (Object* o = r->FindDescendant(name); o && !o->destroyPending_) return o;
    }
    return nullptr;
}

Object* Scene::FindTemplate(std::string_view name) const {
    for (auto& t : templates_)
        if (t->name_ == name) return t.get();
    return nullptr;
}

Camera* Scene::MainCamera() const {
    // A failed search is not cached, so a camera added later is still found. DestroyTree and
    // Shutdown reset the pointer before it can dangle.
    if (!camera_) camera_ = FindComponent<Camera>(true);
    return camera_;
}

InvokeId Scene::Invoke(Object* owner, float delaySec, std::function<void()> fn) {
    // A negative delay counts as zero. At time 10, delays of 2 and 1 give due times 12 and 11, so
    // the second routine runs first; equal due times run in the order of the calls.
    PendingInvoke p{nextInvokeId_++, owner, engine_->time().time + std::max(0.f, delaySec), invokeOrder_++,
                    std::move(fn)};
    const InvokeId id = p.id;
    // While RunDueInvokes walks invokes_, an insert there could move the entries it is using, so
    // new routines go to the side list.
    auto& list = runningInvokes_ ? newInvokes_ : invokes_;
    auto pos = std::upper_bound(list.begin(), list.end(), p, [](const PendingInvoke& a, const PendingInvoke& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    list.insert(pos, std::move(p));
    return id;
}

void Scene::CancelInvoke(InvokeId id) {
    // Entries are flagged rather than erased, which keeps positions valid when a running routine
    // cancels another. They leave the list once their due time is reached.
    for (auto* list : {&invokes_, &newInvokes_})
        for (auto& p : *list)
            if (p.id == id) p.cancelled = true;
}

void Scene::CancelInvokes(const Object* owner) {
    for (auto* list : {&invokes_, &newInvokes_})
        for (auto& p : *list)
            if (p.owner == owner) p.cancelled = true;
}

bool Scene::IsInvokePending(InvokeId id) const {
    for (auto* list : {&invokes_, &newInvokes_})
        for (auto& p : *list)
            if (p.id == id) return !p.cancelled;
    return false;
}

float Scene::NextInvokeDue() const {
    float due = std::numeric_limits<float>::infinity();
    for (const auto* list : {&invokes_, &newInvokes_})
        for (const PendingInvoke& p : *list)
            if (!p.cancelled) due = std::min(due, p.due);
    return due;
}

bool Scene::ExtensionsStill() const {
    for (const auto& e : extensions_)
        if (!e.ext->IsStill()) return false;
    return true;
}

void Scene::RunDueInvokes(float now) {
    runningInvokes_ = true;
    size_t done = 0;
    for (; done < invokes_.size() && invokes_[done].due <= now; ++done) {
        PendingInvoke& p = invokes_[done];
        // The cancelled test must come first: DestroyTree cancels a dead object's routines, so its
        // owner pointer is never followed after the object is freed.
        if (p.cancelled || (p.owner && p.owner->destroyPending_)) continue;
        // Set before the call, so that during its own run the routine no longer counts as pending.
        p.cancelled = true;
        auto fn = std::move(p.fn);
        fn();
    }
    // With due times 1, 2 and 5 and now at 2, done ends at 2 and only the last entry stays.
    invokes_.erase(invokes_.begin(), invokes_.begin() + static_cast<long>(done));
    runningInvokes_ = false;
    for (auto& p : newInvokes_) {
        auto pos = std::upper_bound(invokes_.begin(), invokes_.end(), p, [](const PendingInvoke& a, const PendingInvoke& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        invokes_.insert(pos, std::move(p));
    }
    newInvokes_.clear();
}

void Scene::AddExtension(std::type_index type, std::unique_ptr<SceneExtension> ext) {
    extensions_.push_back({type, std::move(ext)});
    std::stable_sort(extensions_.begin(), extensions_.end(),
                     [](const ExtensionSlot& a, const ExtensionSlot& b) { return a.ext->Order() < b.ext->Order(); });
}

void Scene::Awake() {
    awake_ = true;
    for (size_t i = 0; i < roots_.size(); ++i) AwakeTree(*roots_[i]);
    // This second pass catches components whose state changed during the first, and gives OnEnable
    // to persistent ones, which were awoken in an earlier scene and are skipped by AwakeComponent.
    for (size_t i = 0; i < roots_.size(); ++i) SyncParticipation(*roots_[i]);
}

void Scene::AwakeTree(Object& o) {
    // Index loops: Awake may add components and children.
    for (size_t i = 0; i < o.components_.size(); ++i) AwakeComponent(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) AwakeTree(*o.children_[i]);
}

void Scene::WithdrawTree(Object& o) {
    for (auto& c : o.components_)
        if (c->participating_) {
            // awoken_ stays set, so the next scene enables the component again without a second
            // Awake.
            c->participating_ = false;
            c->OnDisable();
        }
    for (auto& child : o.children_) WithdrawTree(*child);
}

void Scene::AwakeComponent(Component& c) {
    if (c.awoken_ || c.object_->isTemplate_) return;
    c.awoken_ = true;
    c.Awake();
    // Checked after Awake, which may itself have disabled the component, destroyed its object or
    // already led to OnEnable.
    if (c.isActiveAndEnabled() && !c.participating_ && !c.object_->destroyPending_) {
        c.participating_ = true;
        c.OnEnable();
    }
}

void Scene::SyncParticipation(Object& o) {
    if (!awake_ || o.isTemplate_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) continue;
        const bool should = c.isActiveAndEnabled() && !o.destroyPending_;
        if (should != c.participating_) {
            // The flag changes before the callback, so a nested sync started by that callback does
            // not call it a second time.
            c.participating_ = should;
            should ? c.OnEnable() : c.OnDisable();
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) SyncParticipation(*o.children_[i]);
}

const std::vector<Component*>& Scene::ActiveComponents() {
    if (structureDirty_) {
        active_.clear();
        for (auto& r : roots_) CollectActive(*r, active_);
        structureDirty_ = false;
    }
    return active_;
}

void Scene::CollectActive(Object& o, std::vector<Component*>& out) {
    if (!o.activeInHierarchy_ || o.destroyPending_) return;
    for (auto& c : o.components_)
        if (c->enabled && c->awoken_) out.push_back(c.get());
    for (auto& ch : o.children_) CollectActive(*ch, out);
}

void Scene::RunPreUpdate() {
    for (auto& e : extensions_) e.ext->PreUpdate();
}

void Scene::RunFixedStep(float dt) {
    const auto& list = ActiveComponents();
    updateSnapshot_.assign(list.begin(), list.end());
    for (Component* c : updateSnapshot_) {
        if (!c->isActiveAndEnabled() || c->object_->destroyPending_) continue;
        // Start runs once, before the first FixedUpdate or Update, whichever comes first.
        if (!c->started_) { c->started_ = true; c->Start(); }
        if (c->isActiveAndEnabled()) c->FixedUpdate();
    }
    for (size_t i = 0; i < extensions_.size(); ++i) extensions_[i].ext->FixedStep(dt);
}

void Scene::RunUpdate() {
    const auto& list = ActiveComponents();
    updateSnapshot_.assign(list.begin(), list.end());
    for (Component* c : updateSnapshot_) {
        if (!c->isActiveAndEnabled() || c->object_->destroyPending_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have hidden or destroyed its own object, so the checks are repeated before
            // Update.
            if (!c->isActiveAndEnabled() || c->object_->destroyPending_) continue;
        }
        c->Update();
    }
}

// Runs the farewell callbacks, parent before children, and frees nothing. OnDisable comes before
// OnDestroy, and a component that never woke gets neither.
void Scene::DestroyTree(Object& o) {
    for (auto& c : o.components_) {
        if (c->participating_) { c->participating_ = false; c->OnDisable(); }
        if (c->awoken_) c->OnDestroy();
        if (c.get() == camera_) camera_ = nullptr;
    }
    for (auto& ch : o.children_) DestroyTree(*ch);
    CancelInvokes(&o);
    for (auto& e : extensions_) e.ext->OnObjectDestroyed(o);
}

void Scene::FlushDestroys() {
    // Loops because an OnDestroy may destroy further objects, which land in the emptied queue and
    // form the next batch.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        // An object whose parent is also going leaves with its parent.
        for (Object* o : batch)
            if (!o->parent_ || !o->parent_->destroyPending_) DestroyTree(*o);
        for (Object* o : batch) {
            if (o->parent_ && o->parent_->destroyPending_) continue;
            auto& list = o->parent_ ? o->parent_->children_ : roots_;
            auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
            if (it != list.end()) list.erase(it);
        }
        MarkStructureChanged();
    }
}

void Scene::RunPostUpdate() {
    for (auto& e : extensions_) e.ext->PostUpdate();
}

std::vector<std::unique_ptr<Object>> Scene::Shutdown(bool handOutPersistent) {
    // Tells the destructor that the teardown has been done, so it is not run twice.
    shuttingDown_ = true;
    std::vector<std::unique_ptr<Object>> keep;
    for (auto it = roots_.begin(); it != roots_.end();) {
        if (handOutPersistent && (*it)->persistent_ && !(*it)->destroyPending_) {
            WithdrawTree(**it);
            keep.push_back(std::move(*it));
            it = roots_.erase(it);
        } else {
            ++it;
        }
    }
    // Goes by index because OnDestroy may add roots, which are then torn down too.
    for (size_t i = 0; i < roots_.size(); ++i) DestroyTree(*roots_[i]);
    roots_.clear();
    templates_.clear();
    destroyQueue_.clear();
    invokes_.clear();
    newInvokes_.clear();
    active_.clear();
    camera_ = nullptr;
    return keep;
}

void Scene::AdoptPersistent(std::vector<std::unique_ptr<Object>> objects) {
    // Walking backwards while inserting at the front keeps the order: A and B adopted into a scene
    // holding X give B, X and then A, B, X.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        (*it)->SetSceneRecursive(this);
        roots_.insert(roots_.begin(), std::move(*it));
    }
    MarkStructureChanged();
}
