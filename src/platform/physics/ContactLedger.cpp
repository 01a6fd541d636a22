/*
 * Turns raw begin and end reports into one event per collider pair. Each report is first put in
 * serial order, so both directions of a pair share one key in the sorted list. Begin and End then
 * count sources, and only the first and last of them queue an event, unless it cancels an opposite
 * one still waiting.
 */
#include "ContactLedger.h"

#include <algorithm>
#include <utility>

#include "Collider2D.h"

ContactLedger::ContactLedger() {
    pairs_.reserve(64);
    pending_.reserve(64);
}

void ContactLedger::Order(ContactEvent& e) {
    if (e.b->serial() < e.a->serial()) {
        // Normal and velocity are expressed from a to b, so swapping the pair reverses both.
        std::swap(e.a, e.b);
        e.normal = -e.normal;
        e.relativeVelocity = -e.relativeVelocity;
    }
}

std::vector<ContactLedger::Pair>::iterator ContactLedger::Find(const ContactEvent& e) {
    const uint64_t ka = e.a->serial(), kb = e.b->serial();
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(ka, kb), [](const Pair& p, const auto& k) {
        return p.keyA < k.first || (p.keyA == k.first && p.keyB < k.second);
    });
    return it != pairs_.end() && it->keyA == ka && it->keyB == kb ? it : pairs_.end();
}

bool ContactLedger::CancelOpposite(const ContactEvent& e) {
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        if (it->a == e.a && it->b == e.b) {
            // Only the newest waiting event of the pair decides. When the pair changed between
            // solid and trigger, both events stay, so the exit and the enter each keep their own
            // kind.
            if (it->begin == e.begin || it->trigger != e.trigger) return false;
            pending_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void ContactLedger::Begin(ContactEvent e) {
    if (!e.a || !e.b || e.a == e.b) return;
    Order(e);
    e.begin = true;
    if (auto it = Find(e); it != pairs_.end()) {
        ++it->sources;
        return;
    }
    const Pair p{e.a->serial(), e.b->serial(), e.a, e.b, 1, e.trigger};
    pairs_.insert(std::upper_bound(pairs_.begin(), pairs_.end(), p,
                                   [](const Pair& x, const Pair& y) {
                                       return x.keyA < y.keyA || (x.keyA == y.keyA && x.keyB < y.keyB);
                                   }),
                  p);
    if (!CancelOpposite(e)) pending_.push_back(e);
}

void ContactLedger::End(ContactEvent e) {
    if (!e.a || !e.b || e.a == e.b) return;
    Order(e);
    e.begin = false;
    auto it = Find(e);
    if (it == pairs_.end() || --it->sources > 0) return;
    // The end uses the kind stored at the begin, even if the reported flag has changed since.
    e.trigger = it->trigger;
    pairs_.erase(it);
    if (!CancelOpposite(e)) pending_.push_back(e);
}

void ContactLedger::Forget(const Collider2D* collider) {
    std::erase_if(pairs_, [collider](const Pair& p) { return p.a == collider || p.b == collider; });
    std::erase_if(pending_, [collider](const ContactEvent& e) { return e.a == collider || e.b == collider; });
}

void ContactLedger::TakePending(std::vector<ContactEvent>& out) {
    out.clear();
    // Swapping passes the two buffers back and forth, so their capacity is reused.
    out.swap(pending_);
}
