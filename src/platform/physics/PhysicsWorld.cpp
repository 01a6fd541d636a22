/*
 * Runs the Box2D world for a scene: it steps bodies, delivers contact events to components and
 * answers overlap and ray queries. A step first pulls object transforms into the bodies,
 * simulates, writes poses back, and only then calls game code with what the ledger gathered.
 * Queries do the same pull first, so they see transforms set since the last step. Bodies and
 * colliders are held as plain pointers that register and unregister themselves.
 */
#include "PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Box2DConvert.h"
#include "Collider2D.h"
#include "Collision2D.h"
#include "PhysicsBody.h"
#include "Rigidbody2D.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace {
constexpr float kMaxRayLength = 1e6f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A collider with several fixtures, such as an edge chain, can be reported once for each of them.
void AddUnique(std::vector<Collider2D*>& out, Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// Colliders containing a point: the first one, or all of them.
class PointQuery : public b2QueryCallback {
public:
    // A null `out` selects the mode that stops at the first match.
    PointQuery(b2Vec2 point, std::vector<Collider2D*>* out) : point_(point), out_(out) {}
    Collider2D* first = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        // Returning true tells Box2D to go on searching; false ends the query.
        if (!c || !c->isActiveAndEnabled() || c->object()->isDestroyed() || !f->TestPoint(point_)) return true;
        if (!out_) {
            first = c;
            return false;
        }
        AddUnique(*out_, c);
        return true;
    }

private:
    b2Vec2 point_;
    std::vector<Collider2D*>* out_;
};

// Colliders overlapping a shape given in world coordinates.
class ShapeQuery : public b2QueryCallback {
public:
    // The query shape is already in world coordinates, so its own transform is the identity.
    ShapeQuery(const b2Shape& shape, std::vector<Collider2D*>& out) : shape_(shape), out_(out) { identity_.SetIdentity(); }
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !c->isActiveAndEnabled() || c->object()->isDestroyed()) return true;
        if (b2TestOverlap(&shape_, 0, f->GetShape(), 0, identity_, f->GetBody()->GetTransform())) AddUnique(out_, c);
        return true;
    }

private:
    const b2Shape& shape_;
    std::vector<Collider2D*>& out_;
    b2Transform identity_;
};

// The closest hit: each report clips the ray to it.
class RayQuery : public b2RayCastCallback {
public:
    RaycastHit2D hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        // Minus one makes Box2D ignore this fixture and continue with the ray unclipped.
        if (!c || !c->isActiveAndEnabled() || c->object()->isDestroyed()) return -1;
        hit.collider = c;
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        // Returning the fraction shortens the ray to this hit, so a later report can only be
        // nearer and may simply overwrite the stored one.
        return fraction;
    }
};
} // namespace

PhysicsWorld::PhysicsWorld(Scene&) : world_({0, -9.81f}), listener_(ledger_) {
    world_.SetContactListener(&listener_);
    bodies_.reserve(64);
    colliders_.reserve(64);
    delivering_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every body went with its object. What is left belongs to objects that outlive the
    // scene: they forget this world (and make new bodies in the next scene's).
    for (PhysicsBody* b : bodies_) b->LoseWorld();
    for (Collider2D* c : colliders_) c->LoseWorld();
    bodies_.clear();
    colliders_.clear();
    world_.SetContactListener(nullptr);
}

Vector2 PhysicsWorld::gravity() const { return FromB2(world_.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) {
    if (!Finite(gravity)) {
        Log::Warning("PhysicsWorld: gravity must be finite; keeping the old one");
        return;
    }
    world_.SetGravity(ToB2(gravity));
    // Sleeping bodies would not notice.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// ---- registration

void PhysicsWorld::AddBody(PhysicsBody* body) {
    body->worldIndex_ = bodies_.size();
    bodies_.push_back(body);
}

void PhysicsWorld::RemoveBody(PhysicsBody* body) {
    const size_t i = body->worldIndex_;
    if (i >= bodies_.size() || bodies_[i] != body) return;
    // The last body fills the gap, which avoids shifting the rest but changes the order: removing
    // B from A, B, C, D leaves A, D, C, with D's index now 1.
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
}

void PhysicsWorld::AddCollider(Collider2D* collider) {
    collider->worldIndex_ = colliders_.size();
    colliders_.push_back(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
    const size_t i = collider->worldIndex_;
    if (i >= colliders_.size() || colliders_[i] != collider) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
}

void PhysicsWorld::MarkCollidersDirty() {
    for (Collider2D* c : colliders_) c->syncedVersion_ = std::numeric_limits<uint64_t>::max();
}

void PhysicsWorld::DestroyBodySilently(b2Body* body) {
    // Destroying a body makes Box2D report the end of each of its touching contacts; the silence
    // keeps those out of the ledger.
    listener_.PushSilence();
    world_.DestroyBody(body);
    listener_.PopSilence();
}

// ---- stepping

void PhysicsWorld::SyncTransforms() {
    // Bodies are moved to their objects before colliders are placed on them.
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PullTransform();
    // Index loop: a collider moving to another body adds or removes bodies, not colliders.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncPlacement();
}

void PhysicsWorld::FixedStep(float dt) {
    // Also rejects NaN. A zero step must not get through, because BeginStep divides by dt.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    SyncTransforms();
    // Must follow the sync, which stores the pose before the step: a non-static body teleported by
    // BeginStep then differs from that pose, and PushTransform writes the move to its object.
    for (PhysicsBody* b : bodies_) b->BeginStep(dt);
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    for (PhysicsBody* b : bodies_) {
        b->EndStep();
        b->PushTransform();
    }
    // Runs on the poses the step has just produced and feeds the same ledger, so its events go out
    // in the delivery below.
    overlapPass_.Run(world_, colliders_, ledger_);
    Deliver();
}

void PhysicsWorld::Deliver() {
    // The batch is taken out of the ledger first, so contacts recorded while callbacks run wait
    // for the next delivery and cannot grow this loop.
    ledger_.TakePending(delivering_);
    for (size_t i = 0; i < delivering_.size(); ++i) {
        const ContactEvent e = delivering_[i];
        DeliverSide(*e.a, *e.b, e, true);
        DeliverSide(*e.b, *e.a, e, false);
    }
    delivering_.clear();
}

void PhysicsWorld::DeliverSide(Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA) {
    Collision2D collision;
    // Trigger callbacks receive only the other collider, so the collision stays empty for them.
    if (!e.trigger) {
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = other.attachedRigidbody();
        collision.otherRigidbody = self.attachedRigidbody();
        // The event describes b as seen from a, which already suits a as receiver; the normal
        // needs the opposite flip. If a moves right at 3 into a resting b, the event holds
        // velocity (-3, 0) and normal (1, 0): a receives (-3, 0) and (-1, 0), b receives (3, 0)
        // and (1, 0).
        collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
        collision.normal = selfIsA ? -e.normal : e.normal;
        collision.point = e.point;
    }
    Object* own = self.object();
    Rigidbody2D* rb = self.attachedRigidbody();
    // A collider on a child object also informs the object holding its rigidbody. When both are
    // the same object, the second entry is null so that it hears only once.
    Object* targets[2] = {own, rb && rb->object() != own ? rb->object() : nullptr};
    for (Object* target : targets) {
        if (!target || !target->activeInHierarchy()) continue;
        // Index loop over the live list: a callback may add components (they hear from the next contact).
        const auto& components = target->components();
        const size_t count = components.size();
        // The count taken beforehand leaves out components added by a callback, and the live size
        // guards against the list having become shorter.
        for (size_t i = 0; i < count && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (e.trigger) {
                e.begin ? c->OnTriggerEnter2D(other) : c->OnTriggerExit2D(other);
            } else {
                e.begin ? c->OnCollisionEnter2D(collision) : c->OnCollisionExit2D(collision);
            }
        }
    }
}

void PhysicsWorld::OnObjectDestroyed(Object& object) {
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider2D*>(c.get())) {
            // Both hold plain pointers to colliders, so the collider must be forgotten while it
            // still exists.
            ledger_.Forget(collider);
            overlapPass_.Forget(collider);
        }
    }
}

// ---- queries

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) {
    if (!Finite(point)) return nullptr;
    SyncTransforms();
    PointQuery q(ToB2(point), nullptr);
    // The box only finds candidates, as Box2D keeps enlarged bounds in its tree; TestPoint in the
    // callback decides.
    world_.QueryAABB(&q, b2AABB{ToB2(point), ToB2(point)});
    // Where several colliders overlap, this is whichever one Box2D reported first, with no rule
    // about which is on top.
    return q.first;
}

size_t PhysicsWorld::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out) {
    out.clear();
    if (!Finite(point)) return 0;
    SyncTransforms();
    PointQuery q(ToB2(point), &out);
    world_.QueryAABB(&q, b2AABB{ToB2(point), ToB2(point)});
    return out.size();
}

// Expects `shape` in world coordinates and `out` already cleared; both callers see to that, and do
// so before checking their input, so a rejected call leaves no old results.
size_t PhysicsWorld::OverlapShapeAll(const b2Shape& shape, std::vector<Collider2D*>& out) {
    SyncTransforms();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    ShapeQuery q(shape, out);
    world_.QueryAABB(&q, box);
    return out.size();
}

size_t PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& out) {
    out.clear();
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
        Log::Warning("PhysicsWorld: OverlapCircleAll needs a finite centre and a radius >= 0");
        return 0;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    return OverlapShapeAll(circle, out);
}

size_t PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg, std::vector<Collider2D*>& out) {
    out.clear();
    if (!Finite(center) || !Finite(size) || size.x < 0 || size.y < 0 || !std::isfinite(angleDeg)) {
        Log::Warning("PhysicsWorld: OverlapBoxAll needs a finite centre, angle and a size >= 0");
        return 0;
    }
    // A box thinner than Box2D's tolerance still tests as a thin box rather than as nothing.
    const float hx = std::max(size.x / 2, b2_linearSlop / 2), hy = std::max(size.y / 2, b2_linearSlop / 2);
    b2PolygonShape box;
    box.SetAsBox(hx, hy, ToB2(center), angleDeg * kDegToRad);
    return OverlapShapeAll(box, out);
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance) {
    const float length = direction.Magnitude();
    // The direction need not be a unit vector, but zero length or NaN gives no hit. An infinite
    // distance is accepted and cut to kMaxRayLength below.
    if (!Finite(origin) || !std::isfinite(length) || !(length > 0) || !(distance > 0)) return std::nullopt;
    distance = std::min(distance, kMaxRayLength);
    SyncTransforms();
    const Vector2 end = origin + direction / length * distance;
    RayQuery q;
    world_.RayCast(&q, ToB2(origin), ToB2(end));
    if (!q.hit.collider) return std::nullopt;
    // The fraction refers to the clamped length: a hit at 0.25 along a distance of 10 gives 2.5,
    // whatever the length of `direction`.
    q.hit.distance = q.hit.fraction * distance;
    return q.hit;
}

// Compares the shapes directly at their current poses, without asking the ledger, so the answer
// can precede the matching enter event. A collider without fixtures touches nothing.
bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) {
    if (&a == &b) return false;
    SyncTransforms();
    for (const b2Fixture* fa : a.fixtures_)
        for (const b2Fixture* fb : b.fixtures_)
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                              fb->GetBody()->GetTransform()))
                return true;
    return false;
}

// Sleeping, static and disabled bodies count as still, and so does a world with no bodies.
bool PhysicsWorld::IsStill() const {
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled()) return false;
    return true;
}
