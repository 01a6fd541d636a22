/*
 * Checks drawing random elements from a list, either one at a time with removal or as a subset of
 * a given size. The seed keeps runs repeatable, but the expectations hold for any draw.
 */
#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "ServicesTest.h"
#include "platform/core/Random.h"
#include "services/RandomnessUtils.h"

using RandomnessUtilsTest = ServicesTest;

TEST_F(RandomnessUtilsTest, TakingRemovesExactlyThePickedElement) {
    Random::Seed(5);
    std::vector<int> list{10, 20, 30, 40};
    std::multiset<int> seen;
    while (!list.empty()) {
        const auto before = list;
        const int picked = RandomnessUtils::GetAndRemoveRandomElementFromList(list);
        seen.insert(picked);
        auto expected = before;
        expected.erase(std::find(expected.begin(), expected.end(), picked));
        // Comparing whole lists also requires the remaining elements to keep their order, so
        // filling the gap with the last element would fail here.
        EXPECT_EQ(list, expected);
    }
    EXPECT_EQ(seen, (std::multiset<int>{10, 20, 30, 40}));

    // The loop has emptied the list: the call now returns 0 for int and logs an error.
    EXPECT_EQ(RandomnessUtils::GetAndRemoveRandomElementFromList(list), 0);
    EXPECT_TRUE(HasError("empty list"));
}

TEST_F(RandomnessUtilsTest, SubsetsHoldTheElementsThemselves) {
    int a = 1, b = 2, c = 3, d = 4;
    const std::vector<int*> set{&a, &b, &c, &d};
    // A subset as large as the set comes back in the original order.
    EXPECT_EQ(RandomnessUtils::CreateRandomShallowSubsetOfSet(set, 4), set);

    Random::Seed(9);
    std::set<std::vector<int*>> orders;
    for (int round = 0; round < 30; ++round) {
        const auto subset = RandomnessUtils::CreateRandomShallowSubsetOfSet(set, 3);
        ASSERT_EQ(subset.size(), 3u);
        // Three different addresses mean that no element was drawn twice.
        EXPECT_EQ(std::set<int*>(subset.begin(), subset.end()).size(), 3u);
        for (int* p : subset) EXPECT_NE(std::find(set.begin(), set.end(), p), set.end());
        orders.insert(subset);
    }
    EXPECT_GT(orders.size(), 1u);  // drawn, not copied in order
    EXPECT_TRUE(RandomnessUtils::CreateRandomShallowSubsetOfSet(set, 0).empty());
}

TEST_F(RandomnessUtilsTest, ASubsetLargerThanTheSetIsRefused) {
    const std::vector<int> set{1, 2, 3, 4};
    try {
        RandomnessUtils::CreateRandomShallowSubsetOfSet(set, 5);
        // Reached only if the call returns normally. The try block is there because the message is
        // checked as well as the type.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "subsetSize=5 but sourceSet only has 4 elements!");
    }
    EXPECT_THROW(RandomnessUtils::CreateRandomShallowSubsetOfSet(set, -1), std::invalid_argument);
}
