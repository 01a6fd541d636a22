/*
 * Keeps the scene's tree of objects: each parent owns its children, while roots and templates are
 * owned by lists in the scene. Only local position, rotation and scale are stored; world values
 * are worked out up the parent chain on every call, and world setters convert back to local ones.
 * Transform setters raise a version counter. Changes to the tree or to activity refresh the active
 * flags of the subtree first and then tell the scene, which relies on the new state.
 */
#include "Object.h"

#include <algorithm>
#include <cmath>

#include "CloneMap.h"
#include "Scene.h"

namespace {
// Turns counterclockwise with y upwards: (1, 0) by 90 degrees becomes (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

Object::Object(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

Object::~Object() = default;

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Follows names separated by slashes, one level per part, taking the first child of each name. It
// does not go back: if two children are called "a" and only the second has a "b", "a/b" finds
// nothing. An empty path gives null, not this object.
Object* Object::FindChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) { next = c.get(); break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

// Searches depth first, so a match deep below the first child comes before a direct child further
// on.
Object* Object::FindDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Object* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

// An object does not count as its own descendant.
bool Object::IsDescendantOf(const Object* ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    // Moving an object under itself or its own descendant would form a loop of owners cut off from
    // the scene, so such calls change nothing.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsDescendantOf(this))) return;
    // World values must be read before the move, since they depend on the old parent.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    std::unique_ptr<Object> self;
    auto& from = parent_ ? parent_->children_ : (isTemplate_ ? scene_->templates_ : scene_->roots_);
    // Ownership is taken out before the entry is erased; erasing it while it still held the
    // pointer would destroy this object.
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) { self = std::move(*it); from.erase(it); break; }
    if (!self) return;
    parent_ = newParent;
    auto& to = newParent ? newParent->children_ : (isTemplate_ ? scene_->templates_ : scene_->roots_);
    to.push_back(std::move(self));

    if (worldPositionStays) {
        // Runs after parent_ has changed, so the setters convert against the new parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // With a world scale of 6 and a parent scale of 2, the local scale becomes 3. A parent
        // scale of 0 has no inverse, so that axis gets 0.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    // Raised even when the local values are kept, because the new parent alone can change the
    // world ones.
    ++transformVersion_;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    scene_->MarkStructureChanged();
    scene_->SyncParticipation(*this);
}

int Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (isTemplate_ ? scene_->templates_ : scene_->roots_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : (isTemplate_ ? scene_->templates_ : scene_->roots_);
    const int cur = SiblingIndex();
    if (cur < 0) return;
    // The index is the final place, counted with the object already taken out: moving A to 2 in A,
    // B, C, D gives B, C, A, D. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
    scene_->MarkStructureChanged();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (scene_) {
        scene_->MarkStructureChanged();
        scene_->SyncParticipation(*this);
    }
}

// An object is active only if its whole parent chain is. A template is never active, and passing
// its result down keeps everything below it inactive too.
void Object::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_ && !isTemplate_;
    for (auto& c : children_) c->RefreshActiveInHierarchy(activeInHierarchy_);
}

void Object::SetLocalPosition(Vector3 p) { localPosition_ = p; ++transformVersion_; }
void Object::SetLocalRotation(float degrees) { localRotation_ = degrees; ++transformVersion_; }
void Object::SetLocalScale(Vector3 s) { localScale_ = s; ++transformVersion_; }

// Scales, then rotates, then moves. With this object at (10, 0), turned by 90 degrees and scaled
// by 2, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vector3 Object::TransformPoint(Vector3 local) const {
    const Vector3 s = lossyScale();
    const Vector2 r = Rotate({local.x * s.x, local.y * s.y}, rotation());
    const Vector3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

// Undoes TransformPoint in reverse order: move back, rotate back, divide by scale. An axis scaled
// to 0 has lost its coordinate, so 0 is returned instead of dividing.
Vector3 Object::InverseTransformPoint(Vector3 world) const {
    const Vector3 p = position();
    const Vector3 s = lossyScale();
    const Vector2 r = Rotate({world.x - p.x, world.y - p.y}, -rotation());
    return {s.x != 0 ? r.x / s.x : 0, s.y != 0 ? r.y / s.y : 0, s.z != 0 ? (world.z - p.z) / s.z : 0};
}

Vector3 Object::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

float Object::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

// Multiplies axis by axis and ignores rotation, so the skew that a rotated child of an unevenly
// scaled parent would have is not represented.
Vector3 Object::lossyScale() const {
    if (!parent_) return localScale_;
    const Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Object::SetPosition(Vector3 worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    ++transformVersion_;
}

void Object::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
    ++transformVersion_;
}

void Object::Attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // The reference is taken before the move, as c is empty afterwards and the component still has
    // to be woken.
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_) {
        scene_->MarkStructureChanged();
        // Added to a live, awake scene: wakes at once (a scene being built wakes as a whole later).
        if (scene_->isAwake() && !isTemplate_) {
            scene_->AwakeComponent(ref);
        }
    }
}

void Object::Destroy() {
    if (scene_) scene_->Destroy(this);
}

void Object::DontDestroyOnLoad() {
    // Detached first, so the mark sits on a root and the object no longer belongs to a parent that
    // may be destroyed.
    if (parent_) SetParent(nullptr);
    persistent_ = true;
}

void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Copies the subtree depth first and records each original object and component with its copy in
// the map. The copy belongs to the caller and is in no scene list yet. Template and persistence
// marks are not carried over, and the active-in-hierarchy flags are not worked out here.
std::unique_ptr<Object> Object::CloneTree(Scene* target, CloneMap& map) const {
    auto copy = std::make_unique<Object>(name_, target);
    map.Add(this, copy.get());
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;
    copy->activeSelf_ = activeSelf_;
    for (auto& c : components_) {
        auto cc = c->Clone();
        cc->object_ = copy.get();
        map.Add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : children_) {
        auto cch = ch->CloneTree(target, map);
        // Links are set directly instead of through SetParent, which expects the object to be in
        // an owning list already and would notify the scene for every node.
        cch->parent_ = copy.get();
        copy->children_.push_back(std::move(cch));
    }
    return copy;
}
