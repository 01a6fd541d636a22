/*
 * Translates Box2D contacts into ContactEvents and hands them to the ledger. Describe reads the
 * colliders from the fixtures' user data and gives up when either is missing, so such contacts are
 * never recorded.
 */
#include "ContactListener.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "Box2DConvert.h"

bool ContactListener::Describe(b2Contact* contact, ContactEvent& out) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    out.a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    out.b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!out.a || !out.b) return false;
    out.trigger = fa->IsSensor() || fb->IsSensor();
    out.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    // Sensor contacts carry no manifold points, so triggers keep a zero point and normal.
    if (!out.trigger && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        const int n = contact->GetManifold()->pointCount;
        b2Vec2 p = m.points[0];
        // A manifold has at most two points; for a box lying flat this gives the middle of the
        // touching side.
        if (n > 1) p = 0.5f * (m.points[0] + m.points[1]);
        out.point = FromB2(p);
        out.normal = FromB2(m.normal);
    }
    return true;
}

void ContactListener::BeginContact(b2Contact* contact) {
    ContactEvent e;
    if (Describe(contact, e)) ledger_.Begin(e);
}

void ContactListener::EndContact(b2Contact* contact) {
    if (silence_ > 0) return;
    ContactEvent e;
    if (Describe(contact, e)) ledger_.End(e);
}
