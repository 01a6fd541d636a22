/*
 * Checks that handlers may change an event's subscribers, and raise it again, while a raise is
 * running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Event.h"

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaiseEvenWhenRaisedAgainInside) {
    Event<int> e;
    std::vector<std::string> heard;
    int owner = 0;
    e.Subscribe(&owner, 1, [&](int v) {
        heard.push_back("a" + std::to_string(v));
        if (v == 1) {
            e.Unsubscribe(&owner, 2);                                               // still hears this raise
            e.Subscribe(&owner, 3, [&](int w) { heard.push_back("c" + std::to_string(w)); });  // next raise
            e.Raise(2);                                                             // raised again from inside
        }
    });
    e.Subscribe(&owner, 2, [&](int v) { heard.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    // The inner raise ends before the outer one goes on: a1, then a2 and b2 from inside, then b1.
    // Handler 3 stays silent in both, though it was added before the inner raise.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
    heard.clear();
    e.Raise(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"a5", "c5"}));
    EXPECT_EQ(e.Count(), 2);
}
