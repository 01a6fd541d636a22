/*
 * Bridges a component's stored settings and its live Box2D body. Setters record the value in
 * settings_ first and then pass it to the body if there is one, so EnsureBody can build a body at
 * any time from what was asked for so far. Values that stepping changes, such as velocity and
 * position, are read from the body while it exists. A body_ whose inner b2Body is gone counts as
 * no body, which is why both are tested throughout.
 */
#include "Rigidbody2D.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <string>

#include "Box2DConvert.h"
#include "PhysicsBody.h"
#include "PhysicsWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
// A value outside the enum also ends at the last return and gives a static body.
b2BodyType BodyTypeToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: break;
    }
    return b2_staticBody;
}

std::string Where(const Object* o) { return "Rigidbody2D on \"" + (o ? o->name() : std::string()) + "\": "; }
} // namespace

Rigidbody2D::Rigidbody2D(RigidbodyType2D type) { settings_.type = type; }

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : ComponentBase(other), settings_(other.settings_) {}

// Defined here because the header only declares PhysicsBody, and unique_ptr needs the whole type
// to delete it.
Rigidbody2D::~Rigidbody2D() = default;

// Returns null while the component has no object, the object is in no scene, or it is a template;
// a later call tries again. Callers must test the result.
PhysicsBody* Rigidbody2D::EnsureBody() {
    if (body_ && body_->body()) return body_.get();
    body_.reset();
    Object* o = object();
    if (!o || !o->scene() || o->isTemplate()) return nullptr;
    PhysicsWorld& world = o->scene()->Extension<PhysicsWorld>();
    b2BodyDef d;
    d.type = BodyTypeToB2(settings_.type);
    d.linearVelocity = ToB2(settings_.velocity);
    // Box2D keeps spinning a fixed-rotation body that was given a spin; frozen means frozen.
    d.angularVelocity = settings_.freezeRotation ? 0 : settings_.angularVelocity * kDegToRad;
    d.linearDamping = settings_.drag;
    d.angularDamping = settings_.angularDrag;
    d.fixedRotation = settings_.freezeRotation;
    d.bullet = settings_.isBullet;
    d.gravityScale = settings_.gravityScale;
    // A body made while the object is hidden starts disabled, and OnEnable switches it on.
    d.enabled = isActiveAndEnabled() && !o->isDestroyed();
    body_ = std::make_unique<PhysicsBody>(world, *o, this, d);
    // Colliders already on their own static bodies (this component came later) move onto this one.
    world.MarkCollidersDirty();
    return body_.get();
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
    if (PhysicsBody* b = EnsureBody()) b->body()->SetEnabled(true);
    WakeBody();
}

void Rigidbody2D::OnDisable() {
    // An object being freed loses its body in OnDestroy, silently; a hidden one ends its contacts.
    if (object()->isDestroyed() || !body_ || !body_->body()) return;
    // Box2D keeps the fixtures and the velocity of a disabled body but destroys its contacts.
    body_->body()->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { body_.reset(); }

void Rigidbody2D::FixedUpdate() {
    // The world went away under a persistent object: a body in the new scene's world.
    if (body_ && !body_->body()) EnsureBody();
}

// Callers return at once on false, so a refused value reaches neither settings_ nor the body. NaN
// and infinities fail for every setting, negative numbers only where nonNegative is set: a drag of
// -0.5 is refused and logged as "drag -0.500000 ignored".
bool Rigidbody2D::Accept(float value, bool nonNegative, const char* what) const {
    if (std::isfinite(value) && (!nonNegative || value >= 0)) return true;
    Log::Warning(Where(object()) + what + " " + std::to_string(value) + " ignored");
    return false;
}

void Rigidbody2D::WakeBody() {
    // Box2D leaves a sleeping body asleep when what drives it changes (a gravity scale given back,
    // a zero velocity set): it would hang where it fell asleep until something touched it.
    if (body_ && body_->body() && body_->body()->GetType() != b2_staticBody) body_->body()->SetAwake(true);
}

// Box2D zeroes the velocities of a body that turns static, so one turned dynamic again starts from
// rest; nothing here hands settings_.velocity back to it.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    settings_.type = type;
    if (body_ && body_->body()) body_->body()->SetType(BodyTypeToB2(type));
    WakeBody();
}

Vector2 Rigidbody2D::velocity() const {
    return body_ && body_->body() ? FromB2(body_->body()->GetLinearVelocity()) : settings_.velocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Both components are checked before anything is stored, so a vector with one bad half changes
    // nothing.
    if (!Accept(v.x, false, "velocity") || !Accept(v.y, false, "velocity")) return;
    settings_.velocity = v;
    if (body_ && body_->body()) body_->body()->SetLinearVelocity(ToB2(v));
    WakeBody();
}

float Rigidbody2D::angularVelocity() const {
    return body_ && body_->body() ? body_->body()->GetAngularVelocity() * kRadToDeg : settings_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Accept(degreesPerSecond, false, "angular velocity")) return;
    settings_.angularVelocity = degreesPerSecond;
    // A frozen body is given no spin; the value is only stored, for a body made later with
    // rotation free. Box2D works in radians: 90 degrees per second goes in as about 1.571.
    if (body_ && body_->body() && !settings_.freezeRotation)
        body_->body()->SetAngularVelocity(degreesPerSecond * kDegToRad);
    WakeBody();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Accept(scale, false, "gravity scale")) return;
    settings_.gravityScale = scale;
    if (body_ && body_->body()) body_->body()->SetGravityScale(scale);
    WakeBody();
}

// Negative damping would speed the body up. Drag only slows motion, so a sleeping body need not be
// woken for it.
void Rigidbody2D::SetDrag(float drag) {
    if (!Accept(drag, true, "drag")) return;
    settings_.drag = drag;
    if (body_ && body_->body()) body_->body()->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!Accept(drag, true, "angular drag")) return;
    settings_.angularDrag = drag;
    if (body_ && body_->body()) body_->body()->SetAngularDamping(drag);
}

// Box2D zeroes the spin on each change of this flag, so a body set free does not resume its
// earlier rotation.
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    settings_.freezeRotation = freeze;
    if (body_ && body_->body()) body_->body()->SetFixedRotation(freeze);
    WakeBody();
}

void Rigidbody2D::SetBullet(bool bullet) {
    settings_.isBullet = bullet;
    if (body_ && body_->body()) body_->body()->SetBullet(bullet);
}

// Also 0 for static and kinematic bodies, since Box2D gives mass only to dynamic ones.
float Rigidbody2D::mass() const { return body_ && body_->body() ? body_->body()->GetMass() : 0; }

// This is the body's origin, not its centre of mass. A move made by game code shows here after the
// world's next sync.
Vector2 Rigidbody2D::position() const {
    if (body_ && body_->body()) return FromB2(body_->body()->GetPosition());
    return object() ? object()->position().xy() : Vector2{};
}

void Rigidbody2D::AddForce(Vector2 force) {
    if (!Accept(force.x, false, "force") || !Accept(force.y, false, "force")) return;
    // A force is not a setting: there is nowhere to keep it for a later body, so it is dropped
    // with a warning.
    if (!body_ || !body_->body()) {
        Log::Warning(Where(object()) + "AddForce before the body exists is ignored");
        return;
    }
    body_->body()->ApplyForceToCenter(ToB2(force), true);
}

// The velocity changes by impulse / mass: an impulse of 6 on a body of mass 2 adds 3 metres per
// second. Box2D ignores it on bodies that are not dynamic.
void Rigidbody2D::AddImpulse(Vector2 impulse) {
    if (!Accept(impulse.x, false, "impulse") || !Accept(impulse.y, false, "impulse")) return;
    if (!body_ || !body_->body()) {
        Log::Warning(Where(object()) + "AddImpulse before the body exists is ignored");
        return;
    }
    body_->body()->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (!Accept(target.x, false, "move target") || !Accept(target.y, false, "move target")) return;
    if (body_ && body_->body()) {
        body_->MoveTo(target);
    } else if (Object* o = object()) {
        // z is kept: a target of (3, 4) for an object at z 5 places it at (3, 4, 5).
        o->SetPosition({target.x, target.y, o->position().z});
    }
}
