#pragma once
// A min-priority queue of distinct values with float priorities. Equal priorities leave in the
// order the values were enqueued (a later priority change keeps that order), and a map from each
// value to its node makes Contains O(1) and UpdatePriority and Remove O(log n).
// The capacity is fixed at construction: the nodes and the value-to-node map are made then, so using
// the queue allocates nothing, and enqueueing on a full queue is refused with std::length_error.
// Errors: a value enqueued twice (std::invalid_argument), a value updated or removed that is not
// queued (std::out_of_range); the queue is unchanged by a failed call. The values are enumerated
// in heap order (slot order), not sorted.
#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace heap_priority_queue_detail {
template <class T, class = void>
struct Streamable : std::false_type {};
template <class T>
struct Streamable<T, std::void_t<decltype(std::declval<std::ostream&>() << std::declval<const T&>())>>
    : std::true_type {};

// The text form of a value for error messages: what it streams as; for a pointer, what it points at
// streams as when it can (else the address).
template <class T>
std::string TextOf(const T& value) {
    std::ostringstream out;
    if constexpr (std::is_pointer_v<T> && Streamable<std::remove_pointer_t<T>>::value) {
        if (value) out << *value;
        else out << "null";
    } else if constexpr (Streamable<T>::value) {
        out << value;
    } else {
        out << "value at " << static_cast<const void*>(&value);
    }
    return out.str();
}
} // namespace heap_priority_queue_detail

template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
class HeapPriorityQueue {
public:
    struct Node {
        float priority = 0;
        int indexInHeap = 0;       // 1-based slot in nodes
        int64_t enqueueOrder = 0;  // numNodesEverEnqueued when enqueued
        T value{};
    };

    explicit HeapPriorityQueue(int capacity) {
        if (capacity < 0) throw std::invalid_argument("A queue's capacity cannot be negative: " + std::to_string(capacity));
        nodes.assign(static_cast<size_t>(capacity) + 1, nullptr);
        storage.resize(static_cast<size_t>(capacity));
        freeNodes.reserve(static_cast<size_t>(capacity));
        for (size_t i = storage.size(); i > 0; --i) freeNodes.push_back(&storage[i - 1]);
        size_t slots = 2;
        homeShift = 63;
        while (slots < 2 * static_cast<size_t>(capacity)) {
            slots *= 2;
            --homeShift;
        }
        valuesToNodes.assign(slots, nullptr);
    }
    HeapPriorityQueue(const HeapPriorityQueue&) = delete;
    HeapPriorityQueue& operator=(const HeapPriorityQueue&) = delete;

    int Count() const { return numNodes; }
    int Capacity() const { return static_cast<int>(nodes.size()) - 1; }
    int64_t NumNodesEverEnqueued() const { return numNodesEverEnqueued; }

    // Empties the queue; enqueue numbers go on counting, so FIFO order holds across a clear.
    void Clear() {
        for (int i = 1; i <= numNodes; ++i) Release(nodes[static_cast<size_t>(i)]);
        std::fill(nodes.begin(), nodes.end(), nullptr);
        std::fill(valuesToNodes.begin(), valuesToNodes.end(), nullptr);
        numNodes = 0;
    }

    bool Contains(const T& value) const { return valuesToNodes[SlotOf(value)] != nullptr; }

    void Enqueue(const T& value, float priority) {
        if (Contains(value))
            throw std::invalid_argument("Value is already present in the queue: " +
                                        heap_priority_queue_detail::TextOf(value));
        if (numNodes >= Capacity())
            throw std::length_error("The queue is full (capacity " + std::to_string(Capacity()) +
                                    "): cannot enqueue " + heap_priority_queue_detail::TextOf(value));
        Node* node = freeNodes.back();
        freeNodes.pop_back();
        node->value = value;
        node->priority = priority;
        node->enqueueOrder = numNodesEverEnqueued++;
        node->indexInHeap = ++numNodes;
        nodes[static_cast<size_t>(numNodes)] = node;
        valuesToNodes[SlotOf(value)] = node;
        CascadeUp(node);
    }

    T Dequeue() {
        if (numNodes == 0) throw std::out_of_range("Dequeue on an empty queue");
        Node* first = nodes[1];
        T value = first->value;
        RemoveNode(first);
        return value;
    }

    const T& First() const {
        if (numNodes == 0) throw std::out_of_range("First on an empty queue");
        return nodes[1]->value;
    }

    void UpdatePriority(const T& value, float priority) {
        Node* node = NodeOf(value);
        node->priority = priority;
        OnNodeUpdated(node);
    }

    void Remove(const T& value) { RemoveNode(NodeOf(value)); }

    // True if some child slot holds a node that comes before its parent's.
    bool IsCorrupted() const {
        const size_t size = nodes.size();
        for (size_t i = 1; i < size; ++i) {
            if (!nodes[i]) continue;
            for (size_t child : {2 * i, 2 * i + 1})
                if (child < size && nodes[child] && HasHigherPriorityThan(*nodes[child], *nodes[i])) return true;
        }
        return false;
    }

    // Heap-order enumeration of the queued values.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator(const Node* const* slot) : slot_(slot) {}
        const T& operator*() const { return (*slot_)->value; }
        const_iterator& operator++() {
            ++slot_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return slot_ == o.slot_; }
        bool operator!=(const const_iterator& o) const { return slot_ != o.slot_; }

    private:
        const Node* const* slot_;
    };
    const_iterator begin() const { return const_iterator(nodes.data() + 1); }
    const_iterator end() const { return const_iterator(nodes.data() + 1 + numNodes); }

private:
    static bool HasHigherPriorityThan(const Node& a, const Node& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.enqueueOrder < b.enqueueOrder;
    }

    Node* NodeOf(const T& value) const {
        Node* node = valuesToNodes[SlotOf(value)];
        if (!node)
            throw std::out_of_range("Value is not present in the queue: " + heap_priority_queue_detail::TextOf(value));
        return node;
    }

    // Multiplicative hashing spreads values whose hashes share their low bits (addresses of objects
    // in one array) over the whole table.
    size_t Home(const T& value) const {
        return static_cast<size_t>((static_cast<uint64_t>(Hash{}(value)) * 0x9E3779B97F4A7C15ull) >> homeShift);
    }

    // The map: open addressing with linear probing in a table at least twice the capacity, so it
    // never fills. The slot holding the value, or the empty slot where it would go.
    size_t SlotOf(const T& value) const {
        const size_t mask = valuesToNodes.size() - 1;
        size_t slot = Home(value);
        while (valuesToNodes[slot] && !Equal{}(valuesToNodes[slot]->value, value)) slot = (slot + 1) & mask;
        return slot;
    }

    // Empties the value's slot and moves later entries of its probe run back, so that every entry
    // stays reachable from its home slot without markers of removed ones.
    void EraseFromMap(const T& value) {
        const size_t mask = valuesToNodes.size() - 1;
        size_t hole = SlotOf(value);
        valuesToNodes[hole] = nullptr;
        for (size_t next = (hole + 1) & mask; valuesToNodes[next]; next = (next + 1) & mask) {
            const size_t home = Home(valuesToNodes[next]->value);
            // The entry may fill the hole if its home is not in the cyclic range (hole, next].
            const bool homeInRange = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (homeInRange) continue;
            valuesToNodes[hole] = valuesToNodes[next];
            valuesToNodes[next] = nullptr;
            hole = next;
        }
    }

    void Swap(Node* a, Node* b) {
        nodes[static_cast<size_t>(a->indexInHeap)] = b;
        nodes[static_cast<size_t>(b->indexInHeap)] = a;
        std::swap(a->indexInHeap, b->indexInHeap);
    }

    void CascadeUp(Node* node) {
        while (node->indexInHeap > 1) {
            Node* parent = nodes[static_cast<size_t>(node->indexInHeap / 2)];
            if (HasHigherPriorityThan(*parent, *node)) return;
            Swap(node, parent);
        }
    }

    // Moves a hole down instead of swapping pairwise.
    void CascadeDown(Node* node) {
        int pos = node->indexInHeap;
        while (2 * pos <= numNodes) {
            Node* best = node;
            Node* left = nodes[static_cast<size_t>(2 * pos)];
            if (HasHigherPriorityThan(*left, *best)) best = left;
            if (2 * pos + 1 <= numNodes) {
                Node* right = nodes[static_cast<size_t>(2 * pos + 1)];
                if (HasHigherPriorityThan(*right, *best)) best = right;
            }
            if (best == node) break;
            const int bestPos = best->indexInHeap;
            nodes[static_cast<size_t>(pos)] = best;
            best->indexInHeap = pos;
            pos = bestPos;
        }
        nodes[static_cast<size_t>(pos)] = node;
        node->indexInHeap = pos;
    }

    void OnNodeUpdated(Node* node) {
        const int slot = node->indexInHeap;
        if (slot > 1 && HasHigherPriorityThan(*node, *nodes[static_cast<size_t>(slot / 2)])) CascadeUp(node);
        else CascadeDown(node);
    }

    void RemoveNode(Node* node) {
        EraseFromMap(node->value);
        if (numNodes <= 1) {
            nodes[1] = nullptr;
            numNodes = 0;
        } else if (node->indexInHeap == numNodes) {
            nodes[static_cast<size_t>(numNodes--)] = nullptr;
        } else {
            Node* last = nodes[static_cast<size_t>(numNodes)];
            Swap(node, last);
            nodes[static_cast<size_t>(numNodes--)] = nullptr;
            OnNodeUpdated(last);
        }
        Release(node);
    }

    void Release(Node* node) {
        node->value = T{};
        node->indexInHeap = 0;
        freeNodes.push_back(node);
    }

    int numNodes = 0;
    std::vector<Node*> nodes;  // slot 0 unused; slots after numNodes empty
    int64_t numNodesEverEnqueued = 0;
    std::vector<Node*> valuesToNodes;  // see SlotOf
    int homeShift = 63;               // 64 - log2 of the table's size
    std::vector<Node> storage;      // every node the queue can hold, made at construction
    std::vector<Node*> freeNodes;   // nodes of storage not in the heap
};
