#include "PhysicsBody.h"

#include <box2d/b2_world.h>

#include "Box2DConvert.h"
#include "Collider2D.h"
#include "PhysicsWorld.h"
#include "Rigidbody2D.h"
#include "platform/core/Object.h"

PhysicsBody::PhysicsBody(PhysicsWorld& world, Object& object, Rigidbody2D* rigidbody, b2BodyDef def)
    : world_(&world), object_(&object), rigidbody_(rigidbody) {
    const Vector3 p = object.position();
    def.position = {p.x, p.y};
    def.angle = object.rotation() * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.box2d().CreateBody(&def);
    syncedVersion_ = ChainVersion(object);
    world.AddBody(this);
}

PhysicsBody::~PhysicsBody() {
    // Colliders (of child objects, say) may still sit on this body; their fixtures go with it.
    std::vector<Collider2D*> still;
    still.swap(colliders_);
    for (Collider2D* c : still) c->OnBodyGone();
    if (!body_ || !world_) return;
    world_->DestroyBodySilently(body_);
    world_->RemoveBody(this);
}

void PhysicsBody::RemoveCollider(Collider2D* collider) {
    std::erase(colliders_, collider);
}

void PhysicsBody::LoseWorld() {
    // The body made in the next world carries on with the motion this one had.
    if (rigidbody_ && body_) {
        rigidbody_->settings_.velocity = FromB2(body_->GetLinearVelocity());
        rigidbody_->settings_.angularVelocity = body_->GetAngularVelocity() * kRadToDeg;
    }
    body_ = nullptr;
    world_ = nullptr;
}

uint64_t PhysicsBody::ChainVersion(const Object& object) {
    uint64_t v = 0;
    for (const Object* o = &object; o; o = o->parent()) v += o->transformVersion();
    return v;
}

void PhysicsBody::PullTransform() {
    if (!body_) return;
    const uint64_t v = ChainVersion(*object_);
    if (v != syncedVersion_) {
        syncedVersion_ = v;
        const Vector3 p = object_->position();
        const float angle = object_->rotation() * kDegToRad;
        const b2Vec2 cur = body_->GetPosition();
        if (cur.x != p.x || cur.y != p.y || body_->GetAngle() != angle) {
            body_->SetTransform({p.x, p.y}, angle);
            if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
        }
    }
    poseBeforeStep_ = body_->GetTransform();
}

void PhysicsBody::PushTransform() {
    if (!body_ || body_->GetType() == b2_staticBody || !body_->IsEnabled() || !body_->IsAwake()) return;
    const b2Vec2 p = body_->GetPosition();
    // What the step did not move is not written back: a body on a child of a moving body keeps
    // riding it, whichever of the two writes its pose first.
    if (p == poseBeforeStep_.p && body_->GetAngle() == poseBeforeStep_.q.GetAngle()) return;
    const Vector3 cur = object_->position();
    if (cur.x != p.x || cur.y != p.y) object_->SetPosition({p.x, p.y, cur.z});
    const float deg = body_->GetAngle() * kRadToDeg;
    if (object_->rotation() != deg) object_->SetRotation(deg);
    syncedVersion_ = ChainVersion(*object_);
}

void PhysicsBody::MoveTo(Vector2 target) {
    moveTarget_ = target;
    hasMoveTarget_ = true;
}

void PhysicsBody::BeginStep(float dt) {
    if (!hasMoveTarget_ || !body_) return;
    hasMoveTarget_ = false;
    const b2Vec2 target = ToB2(moveTarget_);
    if (body_->GetType() == b2_staticBody) {
        body_->SetTransform(target, body_->GetAngle());
        return;
    }
    moving_ = true;
    velocityBeforeMove_ = body_->GetLinearVelocity();
    body_->SetAwake(true);
    // Box2D caps a step's travel: a longer move is a teleport with the body held still for the step.
    if (b2Distance(target, body_->GetPosition()) > 0.9f * b2_maxTranslation) {
        body_->SetTransform(target, body_->GetAngle());
        body_->SetLinearVelocity({0, 0});
    } else {
        body_->SetLinearVelocity((1.f / dt) * (target - body_->GetPosition()));
    }
}

void PhysicsBody::EndStep() {
    if (!moving_) return;
    moving_ = false;
    if (body_) body_->SetLinearVelocity(velocityBeforeMove_);
}
