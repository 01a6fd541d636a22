#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UiEvent.h"

TEST(UiEvent, ListenersChangedDuringAnInvokeTakeEffectAsPromised) {
    UiEvent<int> event;
    std::string log;
    ListenerId second = 0;
    const ListenerId first = event.AddListener([&](int v) {
        log += "a" + std::to_string(v);
        event.RemoveListener(second);                               // not called any more this time
        event.AddListener([&](int w) { log += "c" + std::to_string(w); });  // first called next time
    });
    second = event.AddListener([&](int v) { log += "b" + std::to_string(v); });
    event.Invoke(1);
    EXPECT_EQ(log, "a1");
    EXPECT_EQ(event.listenerCount(), 2);

    log.clear();
    event.RemoveListener(first);
    event.Invoke(2);
    EXPECT_EQ(log, "c2");

    // A listener that removes every listener, itself included, finishes safely.
    event.AddListener([&](int) { event.RemoveAllListeners(); log += "x"; });
    log.clear();
    event.Invoke(3);
    EXPECT_EQ(log, "c3x");
    EXPECT_EQ(event.listenerCount(), 0);
    event.Invoke(4);
    EXPECT_EQ(log, "c3x");
}
