#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/DisjointSetNode.h"
#include "services/HeapPriorityQueue.h"

namespace {
struct Spot {
    int row = 0, column = 0;
};
std::ostream& operator<<(std::ostream& out, const Spot& s) { return out << "Spot(" << s.row << ", " << s.column << ")"; }

std::vector<char> Drain(HeapPriorityQueue<char>& q) {
    std::vector<char> out;
    while (q.Count() > 0) {
        EXPECT_FALSE(q.IsCorrupted());
        out.push_back(q.Dequeue());
    }
    return out;
}

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}
} // namespace

TEST(HeapPriorityQueue, OrdersByPriorityThenByEnqueueOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, float>> enqueued;
        std::vector<std::pair<char, float>> updates;
        std::vector<char> expected;
    };
    const std::vector<Case> cases{
        {"equal priorities leave first in, first out", {{'a', 1}, {'b', 1}, {'c', 1}}, {}, {'a', 'b', 'c'}},
        {"smaller priorities first", {{'a', 3}, {'b', 1}, {'c', 2}, {'d', 0.5f}}, {}, {'d', 'b', 'c', 'a'}},
        {"lowered below all others leaves next", {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}}, {{'d', 0}},
         {'d', 'a', 'b', 'c'}},
        // The change keeps d's enqueue number: a, enqueued earlier, still goes first.
        {"lowered to exactly another's priority", {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}}, {{'d', 1}},
         {'a', 'd', 'b', 'c'}},
        {"raised sinks behind the others", {{'a', 1}, {'b', 2}, {'c', 3}}, {{'a', 5}}, {'b', 'c', 'a'}},
        {"raised to a later value's priority goes first among equals", {{'a', 1}, {'b', 2}, {'c', 2}},
         {{'a', 2}}, {'a', 'b', 'c'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeapPriorityQueue<char> q(8);
        for (auto [v, p] : c.enqueued) q.Enqueue(v, p);
        for (auto [v, p] : c.updates) q.UpdatePriority(v, p);
        EXPECT_EQ(Drain(q), c.expected);
    }
}

TEST(HeapPriorityQueue, KeepsTheHeapThroughRandomUseAndMatchesASortedList) {
    std::mt19937 rng(4);
    HeapPriorityQueue<int> q(64);
    std::vector<std::pair<float, int>> reference;  // (priority, value) of what is queued
    for (int step = 0; step < 2000; ++step) {
        const int value = static_cast<int>(rng() % 64);
        const float priority = static_cast<float>(rng() % 10);
        auto it = std::find_if(reference.begin(), reference.end(), [&](auto& e) { return e.second == value; });
        switch (rng() % 4) {
        case 0:
            if (it == reference.end()) {
                q.Enqueue(value, priority);
                reference.push_back({priority, value});
            }
            break;
        case 1:
            if (it != reference.end()) {
                q.UpdatePriority(value, priority);
                it->first = priority;
            }
            break;
        case 2:
            if (it != reference.end()) {
                q.Remove(value);
                reference.erase(it);
            }
            break;
        default:
            if (q.Count() > 0) {
                // The first among the smallest priorities in queue order is the oldest of them.
                const float least = std::min_element(reference.begin(), reference.end())->first;
                const int got = q.Dequeue();
                auto g = std::find_if(reference.begin(), reference.end(), [&](auto& e) { return e.second == got; });
                ASSERT_NE(g, reference.end());
                EXPECT_EQ(g->first, least);
                reference.erase(g);
            }
        }
        ASSERT_FALSE(q.IsCorrupted()) << "step " << step;
        ASSERT_EQ(q.Count(), static_cast<int>(reference.size()));
        // Enumeration yields exactly the queued values, the first one first.
        std::multiset<int> listed(q.begin(), q.end()), expected;
        for (auto& e : reference) expected.insert(e.second);
        ASSERT_EQ(listed, expected);
        if (q.Count() > 0) {
            EXPECT_EQ(*q.begin(), q.First());
        }
        for (auto& e : reference) ASSERT_TRUE(q.Contains(e.second));
    }
}

TEST(HeapPriorityQueue, RemovingTheOnlyOrTheLastValueAndClearing) {
    HeapPriorityQueue<char> q(4);
    q.Enqueue('a', 1);
    q.Remove('a');
    EXPECT_EQ(q.Count(), 0);
    EXPECT_FALSE(q.Contains('a'));
    EXPECT_EQ(q.begin(), q.end());

    // c sits in the last slot: removing it leaves a and b where they were.
    q.Enqueue('a', 1);
    q.Enqueue('b', 2);
    q.Enqueue('c', 3);
    q.Remove('c');
    EXPECT_EQ(std::vector<char>(q.begin(), q.end()), (std::vector<char>{'a', 'b'}));
    // Removing the root moves the last node up and sifts it down.
    q.Enqueue('c', 0.5f);
    q.Remove('c');
    q.Remove('a');
    EXPECT_EQ(std::vector<char>(q.begin(), q.end()), std::vector<char>{'b'});

    // After a clear the enqueue numbers go on: equal priorities still leave in enqueue order, and a
    // value queued before the clear can be queued again.
    q.Enqueue('x', 1);
    const int64_t before = q.NumNodesEverEnqueued();
    q.Clear();
    EXPECT_EQ(q.Count(), 0);
    EXPECT_FALSE(q.Contains('x'));
    EXPECT_EQ(q.NumNodesEverEnqueued(), before);
    q.Enqueue('b', 1);
    q.Enqueue('x', 1);
    q.Enqueue('a', 1);
    EXPECT_EQ(Drain(q), (std::vector<char>{'b', 'x', 'a'}));
}

TEST(HeapPriorityQueue, RefusesDuplicatesMissingValuesAndAFullQueueUnchanged) {
    HeapPriorityQueue<Spot*> q(2);
    Spot a{1, 2}, b{3, 4}, c{5, 6};
    q.Enqueue(&a, 1);
    EXPECT_EQ(ErrorOf([&] { q.Enqueue(&a, 0); }), "Value is already present in the queue: Spot(1, 2)");
    EXPECT_EQ(ErrorOf([&] { q.UpdatePriority(&b, 0); }), "Value is not present in the queue: Spot(3, 4)");
    EXPECT_THROW(q.Remove(&b), std::out_of_range);
    q.Enqueue(&b, 2);
    EXPECT_EQ(ErrorOf([&] { q.Enqueue(&c, 0); }), "The queue is full (capacity 2): cannot enqueue Spot(5, 6)");
    EXPECT_THROW(q.Enqueue(&c, 0), std::length_error);
    // Nothing of the failed calls stayed: a keeps its priority, c is not there.
    EXPECT_EQ(q.Count(), 2);
    EXPECT_FALSE(q.Contains(&c));
    EXPECT_EQ(q.Dequeue(), &a);
    EXPECT_EQ(q.Dequeue(), &b);
    EXPECT_THROW(q.Dequeue(), std::out_of_range);
    EXPECT_THROW(q.First(), std::out_of_range);
    EXPECT_EQ(ErrorOf([] { HeapPriorityQueue<int> bad(-1); }), "A queue's capacity cannot be negative: -1");

    HeapPriorityQueue<int> numbers(1);
    numbers.Enqueue(7, 0);
    EXPECT_EQ(ErrorOf([&] { numbers.Enqueue(7, 0); }), "Value is already present in the queue: 7");
    EXPECT_EQ(numbers.Capacity(), 1);
}

TEST(DisjointSet, JoinsByRankAndCompressesPaths) {
    DisjointSet::Node a, b;
    EXPECT_EQ(a.GetRootOfSetRecursively(), &a);
    EXPECT_EQ(a.Rank(), 0);
    a.JoinSetsWith(b);
    EXPECT_EQ(b.GetRootOfSetRecursively(), &a);
    EXPECT_EQ(a.Rank(), 1);
    // Joining with a member of its own set changes nothing.
    b.JoinSetsWith(a);
    a.JoinSetsWith(b);
    EXPECT_EQ(a.Rank(), 1);
    EXPECT_EQ(b.Parent(), &a);

    // A lower-ranked root goes below the higher one, whichever side asks.
    DisjointSet::Node c;
    c.JoinSetsWith(b);
    EXPECT_EQ(c.Parent(), &a);
    EXPECT_EQ(a.Rank(), 1);

    // A chain built by joining pairs of equal rank: 16 nodes, tree height 4 = log2(16).
    std::vector<DisjointSet::Node> nodes(16);
    for (int step = 1; step < 16; step *= 2)
        for (int i = 0; i + step < 16; i += 2 * step) nodes[static_cast<size_t>(i)].JoinSetsWith(nodes[static_cast<size_t>(i + step)]);
    DisjointSet::Node& root = nodes[0];
    EXPECT_EQ(root.Rank(), 4);
    DisjointSet::Node& deepest = nodes[15];
    std::vector<const DisjointSet::Node*> path;
    for (const DisjointSet::Node* n = &deepest; n->Parent() != n; n = n->Parent()) path.push_back(n);
    EXPECT_EQ(path.size(), 4u);
    EXPECT_EQ(deepest.GetRootOfSetRecursively(), &root);
    for (const DisjointSet::Node* n : path) EXPECT_EQ(n->Parent(), &root);
}
