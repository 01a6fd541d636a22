/*
 * Rebuilds the full list of overlapping pairs on each Run and compares it with the list of the
 * previous Run, so only changes reach the ledger. trigger_ and triggerFixture_ tell the query
 * callback whose turn it is and are set only during the queries. Pairs hold plain pointers, so
 * Forget must be called before a collider is freed.
 */
#include "TriggerOverlapPass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "Collider2D.h"
#include "ContactLedger.h"

TriggerOverlapPass::TriggerOverlapPass() {
    current_.reserve(64);
    found_.reserve(64);
}

bool TriggerOverlapPass::ReportFixture(b2Fixture* fixture) {
    b2Body* body = fixture->GetBody();
    b2Body* own = triggerFixture_->GetBody();
    // Pairs with a dynamic body are Box2D's own; fixtures of one body never touch each other.
    if (body == own || body->GetType() == b2_dynamicBody) return true;
    auto* other = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (!other || other == trigger_) return true;
    // Every shape we build has a single child.
    if (!b2TestOverlap(triggerFixture_->GetShape(), 0, fixture->GetShape(), 0, own->GetTransform(), body->GetTransform()))
        return true;
    Pair p{trigger_->serial(), other->serial(), trigger_, other};
    // The lower serial goes first, so two triggers that find each other give equal pairs: 7
    // meeting 3 and 3 meeting 7 are both stored as (3, 7).
    if (p.keyB < p.keyA) p = {p.keyB, p.keyA, other, trigger_};
    found_.push_back(p);
    // True keeps the query going; false would stop it at this fixture.
    return true;
}

void TriggerOverlapPass::Run(b2World& world, const std::vector<Collider2D*>& colliders, ContactLedger& ledger) {
    found_.clear();
    for (Collider2D* c : colliders) {
        if (!c->isTrigger()) continue;
        for (b2Fixture* f : c->fixtures_) {
            b2Body* body = f->GetBody();
            // Fixtures of a disabled body have no broad-phase proxy, so GetAABB(0) must not be
            // called on them.
            if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
            trigger_ = c;
            triggerFixture_ = f;
            world.QueryAABB(this, f->GetAABB(0));
        }
    }
    trigger_ = nullptr;
    triggerFixture_ = nullptr;
    std::sort(found_.begin(), found_.end());
    // Duplicates come from two triggers finding each other and from colliders with several
    // fixtures.
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

    // Both lists are sorted: one merge tells what ended and what began.
    auto cur = current_.begin();
    // With (1,2) and (3,4) before and (3,4) and (5,6) now, (1,2) ends, (5,6) begins and (3,4) is
    // passed over silently.
    auto now = found_.begin();
    while (cur != current_.end() || now != found_.end()) {
        if (now == found_.end() || (cur != current_.end() && *cur < *now)) {
            ledger.End({cur->a, cur->b, false, true});
            ++cur;
        } else if (cur == current_.end() || *now < *cur) {
            ledger.Begin({now->a, now->b, true, true});
            ++now;
        } else {
            ++cur;
            ++now;
        }
    }
    current_.swap(found_);
}

void TriggerOverlapPass::Forget(const Collider2D* collider) {
    // Erasing keeps the order, which the next merge relies on.
    std::erase_if(current_, [collider](const Pair& p) { return p.a == collider || p.b == collider; });
}
