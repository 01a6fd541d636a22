/*
 * Ties a collider component to Box2D fixtures. Attach finds the rigidbody above the object, or
 * makes a static body of its own, and builds the fixtures from def_ and the placement relative to
 * that body; Detach undoes this. SyncPlacement follows later changes in the object chain, and the
 * setters either rebuild the fixtures or adjust them in place. When the body or the world goes
 * first, the collider is marked orphaned and FixedUpdate attaches it again.
 */
#include "Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Box2DConvert.h"
#include "ColliderShapes.h"
#include "PhysicsBody.h"
#include "PhysicsWorld.h"
#include "Rigidbody2D.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
// Box2D gets 0 for a material value that is negative, infinite or NaN.
float Material(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

std::string Where(const Object* o) { return "Collider2D on \"" + (o ? o->name() : std::string()) + "\": "; }
} // namespace

Collider2D::Collider2D() = default;

Collider2D::Collider2D(Collider2DDef def) : def_(std::move(def)) {}

// A copy takes only the settings; it shares no body or fixtures with the original and has to
// attach for itself.
Collider2D::Collider2D(const Collider2D& other) : ComponentBase(other), def_(other.def_) {}

Collider2D::~Collider2D() {
    if (attached_) Detach(true);
}

Collider2DDef Collider2D::Box(Vector2 size, Vector2 offset) {
    Collider2DDef d;
    d.shape = ColliderShape::Box;
    d.size = size;
    d.offset = offset;
    return d;
}

Collider2DDef Collider2D::Circle(float radius, Vector2 offset) {
    Collider2DDef d;
    d.shape = ColliderShape::Circle;
    d.radius = radius;
    d.offset = offset;
    return d;
}

Collider2DDef Collider2D::Polygon(std::vector<Vector2> points) {
    Collider2DDef d;
    d.shape = ColliderShape::Polygon;
    d.points = std::move(points);
    return d;
}

Collider2DDef Collider2D::Edge(std::vector<Vector2> points) {
    Collider2DDef d;
    d.shape = ColliderShape::Edge;
    d.points = std::move(points);
    return d;
}

// ---- taking part

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() {
    // A hidden collider ends its contacts (the other side hears of it); one being freed goes quietly.
    Detach(object()->isDestroyed());
}

void Collider2D::OnDestroy() { Detach(true); }

// Picks up a collider whose body or world went away under it. Attaching here rather than in
// OnBodyGone or LoseWorld keeps it out of the teardown.
void Collider2D::FixedUpdate() {
    if (orphaned_ && !object()->isDestroyed()) {
        orphaned_ = false;
        Attach();
    }
}

// Does nothing when already attached, outside a scene or on a template, so repeated calls are
// harmless. The serial is drawn once and survives disabling and enabling; only LoseWorld clears
// it.
void Collider2D::Attach() {
    Object* o = object();
    if (attached_ || !o || !o->scene() || o->isTemplate()) return;
    world_ = &o->scene()->Extension<PhysicsWorld>();
    if (serial_ == 0) serial_ = world_->NextSerial();
    ReportProblem();
    AttachToBody();
    world_->AddCollider(this);
    attached_ = true;
}

// Destroying a fixture makes Box2D end its touching contacts at once, so the silence has to wrap
// LeaveBody. A second call returns early, which lets OnDisable, OnDestroy and the destructor all
// call this.
void Collider2D::Detach(bool silent) {
    if (!attached_) return;
    if (silent) world_->listener_.PushSilence();
    LeaveBody();
    if (silent) world_->listener_.PopSilence();
    world_->RemoveCollider(this);
    attached_ = false;
}

void Collider2D::AttachToBody() {
    Object& o = *object();
    attachedTo_ = o.GetComponentInParent<Rigidbody2D>();
    body_ = attachedTo_ ? attachedTo_->EnsureBody() : nullptr;
    // No rigidbody above, or one that gives no body: the collider stands on a static body of its
    // own.
    if (!body_) {
        attachedTo_ = nullptr;
        b2BodyDef d;
        d.type = b2_staticBody;
        ownBody_ = std::make_unique<PhysicsBody>(*world_, o, nullptr, d);
        body_ = ownBody_.get();
    }
    body_->AddCollider(this);
    placement_ = ColliderPlacement::Between(body_->object(), o);
    // Remembered so that SyncPlacement does nothing until the object or its parents change.
    syncedVersion_ = PhysicsBody::ChainVersion(o);
    BuildFixtures();
}

// The fixtures go first, while their body still exists; ownBody_ is freed only after the collider
// has been taken off it.
void Collider2D::LeaveBody() {
    DestroyFixtures();
    if (body_) body_->RemoveCollider(this);
    ownBody_.reset();
    body_ = nullptr;
    attachedTo_ = nullptr;
}

void Collider2D::BuildFixtures() {
    if (!body_ || !body_->body()) return;
    b2FixtureDef fd;
    fd.density = Material(def_.density);
    fd.friction = Material(def_.friction);
    fd.restitution = Material(def_.bounciness);
    fd.restitutionThreshold = Material(def_.bounceSpeedThreshold);
    fd.isSensor = def_.isTrigger;
    // Leads from a fixture back to its collider. It is a raw pointer, so the fixtures must not
    // outlive this object.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // One collider may need several fixtures. CreateFixture clones the shape, so the shapes from
    // Build are needed only during this loop.
    for (const b2Shape* s : world_->shapes_.Build(def_, placement_)) {
        fd.shape = s;
        fixtures_.push_back(body_->body()->CreateFixture(&fd));
    }
}

void Collider2D::DestroyFixtures() {
    if (body_ && body_->body())
        for (b2Fixture* f : fixtures_) body_->body()->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::RebuildFixtures() {
    if (!attached_) return;
    DestroyFixtures();
    BuildFixtures();
}

// Warns at most once per definition, however often the collider attaches again; SetDef clears the
// flag.
void Collider2D::ReportProblem() {
    if (problemReported_) return;
    problemReported_ = true;
    const std::string problem = ColliderShapes::Problem(def_);
    if (!problem.empty()) Log::Warning(Where(object()) + problem);
}

// Cheap when nothing moved: an unchanged chain version ends it. Otherwise it attaches anew if the
// rigidbody above is another one, and rebuilds the fixtures only if the placement on the body
// changed.
void Collider2D::SyncPlacement() {
    if (!attached_) return;
    Object& o = *object();
    const uint64_t v = PhysicsBody::ChainVersion(o);
    if (v == syncedVersion_) return;
    syncedVersion_ = v;
    if (o.GetComponentInParent<Rigidbody2D>() != attachedTo_ || !body_) {
        // Reparented onto or away from a rigidbody (or one appeared above it).
        LeaveBody();
        AttachToBody();
        return;
    }
    const ColliderPlacement p = ColliderPlacement::Between(body_->object(), o);
    // The chain can change while the placement stays equal, as when a body moves and carries its
    // child along; the fixtures and their contacts are then kept.
    if (p == placement_) return;
    placement_ = p;
    RebuildFixtures();
}

// Box2D frees fixtures together with their body, so the pointers are only dropped here; passing
// them to DestroyFixture would touch freed memory.
void Collider2D::OnBodyGone() {
    fixtures_.clear();
    body_ = nullptr;
    attachedTo_ = nullptr;
    if (attached_) {
        world_->RemoveCollider(this);
        attached_ = false;
        orphaned_ = true;
    }
}

void Collider2D::LoseWorld() {
    attached_ = false;  // first, so that nothing below reports back to the dying world
    fixtures_.clear();
    if (body_) body_->RemoveCollider(this);
    if (ownBody_) ownBody_->LoseWorld();
    ownBody_.reset();
    body_ = nullptr;
    attachedTo_ = nullptr;
    world_ = nullptr;
    // Serials belong to a world, so the next Attach draws a new one.
    serial_ = 0;
    orphaned_ = true;
}

// ---- settings

void Collider2D::SetDef(Collider2DDef def) {
    def_ = std::move(def);
    // A new definition can have a new problem, so it may warn again.
    problemReported_ = false;
    if (attached_) {
        ReportProblem();
        RebuildFixtures();
    }
}

// Starts from the current definition, so friction, density, the trigger flag and the rest survive
// a change of shape. The other shape setters do the same.
void Collider2D::SetBox(Vector2 size, Vector2 offset) {
    Collider2DDef d = def_;
    d.shape = ColliderShape::Box;
    d.size = size;
    d.offset = offset;
    SetDef(std::move(d));
}

void Collider2D::SetCircle(float radius, Vector2 offset) {
    Collider2DDef d = def_;
    d.shape = ColliderShape::Circle;
    d.radius = radius;
    d.offset = offset;
    SetDef(std::move(d));
}

void Collider2D::SetPolygon(std::vector<Vector2> points) {
    Collider2DDef d = def_;
    d.shape = ColliderShape::Polygon;
    d.points = std::move(points);
    SetDef(std::move(d));
}

void Collider2D::SetEdge(std::vector<Vector2> points) {
    Collider2DDef d = def_;
    d.shape = ColliderShape::Edge;
    d.points = std::move(points);
    SetDef(std::move(d));
}

void Collider2D::SetOffset(Vector2 offset) {
    Collider2DDef d = def_;
    d.offset = offset;
    SetDef(std::move(d));
}

void Collider2D::SetTrigger(bool trigger) {
    if (def_.isTrigger == trigger) return;
    def_.isTrigger = trigger;
    RebuildFixtures();  // contacts end as one kind and begin again as the other
}

void Collider2D::SetDensity(float density) {
    // Written as a negated test so that NaN is refused too; the old density then stays.
    if (!(std::isfinite(density) && density >= 0)) {
        Log::Warning(Where(object()) + "density " + std::to_string(density) + " ignored");
        return;
    }
    def_.density = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density);
    // Box2D doesn't update a body's mass when a fixture's density changes, so it is recomputed
    // here.
    if (body_ && body_->body() && !fixtures_.empty()) body_->body()->ResetMassData();
}

void Collider2D::SetFriction(float friction) {
    if (!(std::isfinite(friction) && friction >= 0)) {
        Log::Warning(Where(object()) + "friction " + std::to_string(friction) + " ignored");
        return;
    }
    def_.friction = friction;
    // Changed in place, without a rebuild, so the current contacts don't end and begin again.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    if (!(std::isfinite(bounciness) && bounciness >= 0)) {
        Log::Warning(Where(object()) + "bounciness " + std::to_string(bounciness) + " ignored");
        return;
    }
    def_.bounciness = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

// ---- questions

Rect Collider2D::bounds() const {
    const Object* o = object();
    if (!o) return {};
    // Computed from the settings and the object's transform, not from fixtures, so it also works
    // while detached.
    const ColliderPlacement world{o->position().xy(), o->rotation(), o->lossyScale().xy()};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto add = [&](Vector2 p, float r) {
        x0 = std::min(x0, p.x - r);
        y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r);
        y1 = std::max(y1, p.y + r);
    };
    switch (def_.shape) {
    case ColliderShape::Box: {
        const Vector2 h = def_.size / 2, c = def_.offset;
        for (Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
            add(world.Apply(c + corner), 0);
        break;
    }
    case ColliderShape::Circle:
        // A circle stays a circle under uneven scale and takes the larger factor: radius 0.5 at
        // scale (2, -3) gives 1.5.
        add(world.Apply(def_.offset), def_.radius * std::max(std::fabs(world.scale.x), std::fabs(world.scale.y)));
        break;
    case ColliderShape::Polygon:
    case ColliderShape::Edge:
        for (Vector2 p : def_.points) add(world.Apply(p), 0);
        break;
    }
    // With no points the limits are still infinite and crossed, so the result is an empty
    // rectangle at the object's position.
    if (!(x0 <= x1 && y0 <= y1)) {
        const Vector2 p = world.position;
        return {p.x, p.y, 0, 0};
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!attached_ || !world_) return false;
    // TestPoint works with the body's transform, so object moves have to reach the bodies first.
    world_->SyncTransforms();
    const b2Vec2 p = ToB2(point);
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) { return f->TestPoint(p); });
}

// While attached this is the rigidbody found at the last attach, so a reparenting shows only after
// SyncPlacement; while detached the parents are searched on each call.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (attached_) return attachedTo_;
    return object() ? object()->GetComponentInParent<Rigidbody2D>() : nullptr;
}
