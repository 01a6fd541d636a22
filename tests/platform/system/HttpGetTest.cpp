#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/system/HttpGet.h"

// The network library is opened on first use, not linked: a transfer must still reach the network
// and report what happened there.
TEST(HttpGet, AClosedPortFailsWithTheNetworkLibrarysReason) {
    HttpGet get("http://127.0.0.1:1/config.txt", {.connectTimeoutMs = 2000, .totalTimeoutMs = 3000});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (get.Poll() == HttpGet::Status::Running && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(get.status(), HttpGet::Status::Failed);
    EXPECT_FALSE(get.error().empty());
    EXPECT_NE(get.error(), "the network library could not start");
    EXPECT_TRUE(get.body().empty());
}
