#pragma once
// Which collider pairs touch, and the begins and ends not yet delivered. Several sources may report
// the same pair (each child edge of an edge collider, Box2D and the own overlap pass while a body
// changes type): a pair begins when its first source begins and ends when its last one ends.
// A begin and an end of one pair that are both still undelivered cancel out, so rebuilding a fixture
// (the object was scaled) or hiding and showing an object within a frame reports nothing.
#include <cstdint>
#include <vector>

#include "ContactEvent.h"

class ContactLedger {
public:
    ContactLedger();

    void Begin(ContactEvent event);
    void End(ContactEvent event);
    // Drops every pair and undelivered event naming `collider` (it is about to be freed).
    void Forget(const Collider2D* collider);
    // Moves the undelivered events into `out` (cleared first), oldest first.
    void TakePending(std::vector<ContactEvent>& out);

private:
    struct Pair {
        uint64_t keyA, keyB;
        Collider2D* a;
        Collider2D* b;
        int sources;
        bool trigger;
    };
    static void Order(ContactEvent& e);
    std::vector<Pair>::iterator Find(const ContactEvent& e);
    // Removes an undelivered event of the opposite direction for the same pair; true if there was one.
    bool CancelOpposite(const ContactEvent& e);

    std::vector<Pair> pairs_;  // sorted by (keyA, keyB)
    std::vector<ContactEvent> pending_;
};
