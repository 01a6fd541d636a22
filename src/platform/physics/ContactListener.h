#pragma once
// Box2D's contact callbacks only record into the ledger: game code never runs inside a step.
// While silenced (bodies and fixtures of objects being freed), ends are not recorded at all.
#include <box2d/b2_world_callbacks.h>

#include "ContactLedger.h"

class ContactListener : public b2ContactListener {
public:
    explicit ContactListener(ContactLedger& ledger) : ledger_(ledger) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void PushSilence() { ++silence_; }
    void PopSilence() { --silence_; }

private:
    static bool Describe(b2Contact* contact, ContactEvent& out);
    ContactLedger& ledger_;
    int silence_ = 0;
};
