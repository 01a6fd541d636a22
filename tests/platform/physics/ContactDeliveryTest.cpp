/*
 * Checks who hears of a contact, when and how often. Objects made with Add carry a ContactLog that
 * writes lines such as "a hit b" into the fixture's shared log, and Heard returns the lines
 * gathered so far and empties it, so each expectation covers just the steps since the last call.
 * The tests move, hide, rescale or destroy objects and then call Tick, because contacts are worked
 * out in the step and not at the moment of the change.
 */
#include <algorithm>

#include "PhysicsFixture.h"

using namespace physics_test;
using Type = RigidbodyType2D;

namespace {
// Takes its argument by value and sorts the copy. It is used where both sides must hear but the
// order between them is not part of the expectation.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

// Every pair of body kinds, including those Box2D alone never reports (neither body dynamic).
TEST_F(PhysicsFixture, ContactsReachBothObjectsForEveryPairOfBodyKinds) {
    struct Case {
        const char* name;
        std::optional<Type> a;  // nullopt: a collider without rigidbody
        bool triggerA;
        std::optional<Type> b;
        bool triggerB;
        const char* begin;  // verb heard on both sides, or null for no contact
        const char* end;
    };
    // The rows follow one pattern: a trigger on either side gives enter and exit, even when both
    // bodies are static; two solids give hit and leave if one is dynamic; a solid kinematic body
    // against a static solid gives nothing.
    const Case cases[] = {
        {"dynamic solid / static solid", Type::Dynamic, false, std::nullopt, false, "hit", "leave"},
        {"dynamic trigger / static solid", Type::Dynamic, true, std::nullopt, false, "enter", "exit"},
        {"dynamic solid / kinematic trigger", Type::Dynamic, false, Type::Kinematic, true, "enter", "exit"},
        {"kinematic trigger / static solid", Type::Kinematic, true, std::nullopt, false, "enter", "exit"},
        {"kinematic trigger / kinematic solid", Type::Kinematic, true, Type::Kinematic, false, "enter", "exit"},
        {"kinematic trigger / kinematic trigger", Type::Kinematic, true, Type::Kinematic, true, "enter", "exit"},
        {"static trigger / kinematic solid", std::nullopt, true, Type::Kinematic, false, "enter", "exit"},
        {"static-body trigger / static solid", Type::Static, true, std::nullopt, false, "enter", "exit"},
        {"kinematic solid / static solid", Type::Kinematic, false, std::nullopt, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({});
        // Drops whatever the previous case left in the log, so that it cannot count against this
        // one.
        Heard();
        Collider2DDef da = Collider2D::Box({1, 1}), db = Collider2D::Box({1, 1});
        da.isTrigger = c.triggerA;
        db.isTrigger = c.triggerB;
        Add("a", {0, 0}, c.a, da);
        // The boxes are one unit wide, so at ten units apart the first step must be silent. At x
        // 0.5 they overlap by half a unit.
        Object& b = Add("b", {10, 0}, c.b, db);
        Tick();
        EXPECT_TRUE(Heard().empty());

        b.SetPosition({0.5f, 0});  // teleported into overlap
        Tick();
        std::vector<std::string> expected;
        // With a null verb the list stays empty, and the comparison then demands silence.
        if (c.begin) expected = {std::string("a ") + c.begin + " b", std::string("b ") + c.begin + " a"};
        EXPECT_EQ(Sorted(Heard()), expected);
        Tick(3);
        EXPECT_TRUE(Heard().empty()) << "a lasting contact is reported once";

        b.SetPosition({10, 0});
        Tick();
        expected.clear();
        if (c.end) expected = {std::string("a ") + c.end + " b", std::string("b ") + c.end + " a"};
        EXPECT_EQ(Sorted(Heard()), expected);
    }
}

TEST_F(PhysicsFixture, CollisionDescribesTheContactFromEachSide) {
    Object& ground = Add("ground", {0, 0}, std::nullopt, Collider2D::Box({10, 1}));
    Object& ball = Add("ball", {0, 3}, Type::Dynamic, Collider2D::Circle(0.5f));
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(1);
    // Steps until something is logged, so the test does not depend on the exact step of landing.
    // It looks at the log directly because Heard would empty it; if the ball never lands, the
    // assertion below fails after 100 steps.
    for (int i = 0; i < 100 && log.empty(); ++i) Tick();
    ASSERT_EQ(Sorted(Heard()), (std::vector<std::string>{"ball hit ground", "ground hit ball"}));

    // In a Collision2D, collider and rigidbody belong to the opposite party, while otherCollider
    // and otherRigidbody are the listener's own. The ground has no rigidbody, hence the null here
    // and in the mirrored record.
    const Collision2D& seenByBall = ball.GetComponent<ContactLog>()->collisions.at(0);
    EXPECT_EQ(seenByBall.collider, ground.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.otherCollider, ball.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.otherRigidbody, rb);
    EXPECT_GT(seenByBall.relativeVelocity.y, 4.f);  // the ground comes up at the falling ball
    EXPECT_NEAR(seenByBall.normal.y, 1.f, 1e-3f);   // pushes the ball up
    // The ground is one unit high and centred on 0, so its top, where they meet, is at 0.5.
    EXPECT_NEAR(seenByBall.point.y, 0.5f, 0.05f);

    // The same contact from the other side: the parties swap places, and velocity and normal
    // change sign.
    const Collision2D& seenByGround = ground.GetComponent<ContactLog>()->collisions.at(0);
    EXPECT_EQ(seenByGround.collider, ball.GetComponent<Collider2D>());
    EXPECT_EQ(seenByGround.rigidbody, rb);
    EXPECT_EQ(seenByGround.otherRigidbody, nullptr);
    EXPECT_LT(seenByGround.relativeVelocity.y, -4.f);
    EXPECT_NEAR(seenByGround.normal.y, -1.f, 1e-3f);

    Tick(50);  // comes to rest on the ground without leaving it
    EXPECT_TRUE(Heard().empty());
    // Half the ground's height plus the ball's radius: 0.5 + 0.5 = 1.
    EXPECT_NEAR(ball.position().y, 1.f, 0.02f);

    rb->SetVelocity({0, 8});
    Tick(5);
    EXPECT_EQ(Sorted(Heard()), (std::vector<std::string>{"ball leave ground", "ground leave ball"}));
}

// A callback destroys an object of the contact it is hearing about. The other side still hears of
// the contact in that step; afterwards nothing names the freed object (the sanitizer build checks
// that no freed memory is touched).
TEST_F(PhysicsFixture, DestroyInsideTriggerCallbackStillDeliversThenForgets) {
    struct Case {
        const char* name;
        // The older collider hears first, so the order in which the two objects are created sets
        // the order of the callbacks.
        bool killerIsOlder;  // decides which side hears first
        bool killsItself;
    };
    const Case cases[] = {
        {"killer hears first, destroys the other", true, false},
        {"victim hears first, then is destroyed", false, false},
        {"killer hears first, destroys itself", true, true},
        {"victim hears first, killer destroys itself", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({});
        Heard();
        // Creation is wrapped in lambdas so that either object can be made first, as the case
        // asks.
        auto addKiller = [&] { return &Add("killer", {0, 0}, Type::Kinematic, Trigger(Collider2D::Box({1, 1}))); };
        auto addVictim = [&] { return &Add("victim", {10, 0}, std::nullopt, Collider2D::Box({1, 1})); };
        Object* killer = c.killerIsOlder ? addKiller() : nullptr;
        Object* victim = addVictim();
        if (!killer) killer = addKiller();
        Object* doomed = c.killsItself ? killer : victim;
        // Starts as true so that a callback that never runs fails the check below.
        bool stillFound = true;
        std::vector<Collider2D*> found;
        killer->GetComponent<ContactLog>()->onTriggerEnter = [&](ContactLog&, Collider2D&) {
            // Destroy only marks the object here: its collider is still looked up below, and it is
            // gone from the scene once Tick returns.
            doomed->Destroy();
            // The point lies in both boxes, killer from -0.5 to 0.5 and victim from -0.3 to 0.7,
            // so only the pending destroy can keep the doomed one out of the result.
            world->OverlapPointAll({0.1f, 0}, found);
            stillFound = std::find(found.begin(), found.end(), doomed->GetComponent<Collider2D>()) != found.end();
        };
        Tick();
        victim->SetPosition({0.2f, 0});
        Tick();
        EXPECT_EQ(Sorted(Heard()), (std::vector<std::string>{"killer enter victim", "victim enter killer"}));
        EXPECT_FALSE(stillFound) << "queries skip an object whose destroy is pending";
        EXPECT_EQ(scene->Find(c.killsItself ? "killer" : "victim"), nullptr);

        // Looked up by name again, since one of the two earlier pointers now refers to a destroyed
        // object.
        Object* survivor = scene->Find(c.killsItself ? "victim" : "killer");
        ASSERT_NE(survivor, nullptr);
        survivor->SetPosition({0.1f, 0});  // move the survivor about: no record of the freed one remains
        Tick(3);
        // Moving away would log an exit if the pair were still on record.
        survivor->SetPosition({30, 0});
        Tick(2);
        EXPECT_TRUE(Heard().empty());
    }
}

// A callback hides the other object, moves its own and instantiates a new trigger on the spot.
TEST_F(PhysicsFixture, CallbacksMayReshapeTheSceneDuringDelivery) {
    Object& mine = scene->CreateTemplate("mine");
    mine.AddComponent<ContactLog>(&log);
    mine.AddComponent<Collider2D>(Trigger(Collider2D::Circle(0.5f)));
    Object& probe = Add("probe", {0, 0}, Type::Kinematic, Trigger(Collider2D::Box({1, 1})));
    Object& crate = Add("crate", {10, 0}, std::nullopt, Collider2D::Box({1, 1}));
    Add("wall", {5, 0}, std::nullopt, Collider2D::Box({1, 1}));
    probe.GetComponent<ContactLog>()->onTriggerEnter = [&](ContactLog& self, Collider2D& other) {
        // The probe later enters the wall and the new trigger as well; without this check each of
        // those would run the changes again.
        if (other.object() != &crate) return;
        crate.SetActive(false);
        // The probe lands on the wall, and the new circle, centred half a unit higher, overlaps
        // both. These contacts are not reported until the next step.
        self.object()->SetPosition({5, 0});
        scene->Instantiate(mine, {5, 0.5f, 0});
    };
    Tick();
    crate.SetPosition({0.3f, 0});
    Tick();
    // The probe is the older collider and hears first: the crate is hidden before its turn.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"probe enter crate"}));
    Tick();
    // Three new pairs give six lines. The seventh is the probe's exit from the crate; the crate is
    // hidden and never heard an enter, so it has no line.
    EXPECT_EQ(Sorted(Heard()), (std::vector<std::string>{"mine enter probe", "mine enter wall", "probe enter mine",
                                                         "probe enter wall", "probe exit crate", "wall enter mine",
                                                         "wall enter probe"}));
}

TEST_F(PhysicsFixture, HiddenObjectsHearNothingAndReturnWhenShown) {
    Object& t = Add("t", {0, 0}, std::nullopt, Trigger(Collider2D::Box({1, 1})));
    Object& group = scene->CreateObject("group");
    // This box spans -0.1 to 0.9 and the trigger -0.5 to 0.5: they overlap, yet the point at 0.8
    // used below lies in this one alone.
    Object& k = Add("k", {0.4f, 0}, Type::Kinematic, Collider2D::Box({1, 1}), &group);
    auto* tc = t.GetComponent<Collider2D>();
    auto* kc = k.GetComponent<Collider2D>();
    std::vector<Collider2D*> found;

    // Hidden before the first step, so no contact ever begins and neither side hears anything.
    k.SetActive(false);
    Tick(2);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(world->OverlapPointAll({0.8f, 0}, found), 0u);
    EXPECT_FALSE(world->IsTouching(*tc, *kc));

    k.SetActive(true);
    Tick();
    EXPECT_EQ(Sorted(Heard()), (std::vector<std::string>{"k enter t", "t enter k"}));
    EXPECT_EQ(world->OverlapPoint({0.8f, 0}), kc);
    EXPECT_TRUE(world->IsTouching(*tc, *kc));

    group.SetActive(false);  // hidden through its parent: only the visible side hears the end
    Tick();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"t exit k"}));
    EXPECT_EQ(world->OverlapPoint({0.8f, 0}), nullptr);

    group.SetActive(true);
    Tick();
    EXPECT_EQ(Sorted(Heard()), (std::vector<std::string>{"k enter t", "t enter k"}));

    group.SetActive(false);  // hidden and shown again before any step: nothing happened
    group.SetActive(true);
    Tick(2);
    EXPECT_TRUE(Heard().empty());
}

// A child's collider sits on its parent's body: both the child and the rigidbody's object hear.
TEST_F(PhysicsFixture, ChildColliderReportsToItsObjectAndTheRigidbodyObject) {
    Object& ship = scene->CreateObject("ship");
    ship.AddComponent<ContactLog>(&log);
    auto& rb = ship.AddComponent<Rigidbody2D>(Type::Kinematic);
    Object& nose = Add("nose", {2, 0}, std::nullopt, Trigger(Collider2D::Circle(0.5f)), &ship);
    // The rock's underside is at 4.5 and the top of the nose starts at 0.5, so the ship must rise
    // four units before they meet.
    Add("rock", {2, 5}, std::nullopt, Collider2D::Box({1, 1}));
    EXPECT_EQ(nose.GetComponent<Collider2D>()->attachedRigidbody(), &rb);

    rb.SetVelocity({0, 10});
    Tick(25);
    // The ship has no collider of its own and hears through its rigidbody. The rock hears once,
    // and is told of the nose, whose collider it met.
    EXPECT_EQ(Sorted(Heard()), (std::vector<std::string>{"nose enter rock", "rock enter nose", "ship enter rock"}));
    EXPECT_GT(nose.position().y, 3.f) << "the child moves with the body";
}

TEST_F(PhysicsFixture, RescalingATouchingColliderReportsNothingNew) {
    Add("t", {0, 0}, std::nullopt, Trigger(Collider2D::Box({1, 1})));
    Object& k = Add("k", {0.6f, 0}, Type::Dynamic, Collider2D::Circle(0.3f));  // a Box2D contact
    Tick();
    EXPECT_EQ(Heard().size(), 2u);
    // The radius grows from 0.3 to 0.6 and the shapes overlap throughout, so a rescale must not
    // show up as an exit followed by an enter.
    for (float s : {1.2f, 1.5f, 2.f}) {
        k.SetLocalScale({s, s, 1});
        Tick();
    }
    EXPECT_TRUE(Heard().empty());
    // The radius is now 0.03, which puts the circle's near edge at 0.57, beyond the trigger's edge
    // at 0.5.
    k.SetLocalScale({0.1f, 0.1f, 1});  // shrinks out of the trigger
    Tick();
    EXPECT_EQ(Sorted(Heard()), (std::vector<std::string>{"k exit t", "t exit k"}));
}
