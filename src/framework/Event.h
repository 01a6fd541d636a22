#pragma once
// A list of subscribers called in the order they subscribed. A subscriber is identified by an
// (owner, operation) pair so it can unsubscribe itself. Changes made while the event is being raised
// take effect from the next raise, and raising never allocates in the steady state.
#include <algorithm>
#include <functional>
#include <vector>

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* owner, int operation, Handler handler) {
        Entry e{owner, operation, std::move(handler), false};
        (depth_ > 0 ? pending_ : entries_).push_back(std::move(e));
    }
    void Unsubscribe(const void* owner, int operation) {
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list)
                if (e.owner == owner && e.operation == operation) e.removed = true;
        if (depth_ == 0) Compact();
    }
    bool IsSubscribed(const void* owner, int operation) const {
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list)
                if (e.owner == owner && e.operation == operation && !e.removed) return true;
        return false;
    }
    int Count() const {
        int n = 0;
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list) n += e.removed ? 0 : 1;
        return n;
    }

    void Raise(Args... args) {
        // Everyone subscribed when the raise began hears it, even if unsubscribed on the way. A
        // handler may raise the same event again: the list changes only when the outermost ends.
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) entries_[i].handler(args...);
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        const void* owner;
        int operation;
        Handler handler;
        bool removed;
    };
    void Compact() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                       entries_.end());
        for (auto& p : pending_)
            if (!p.removed) entries_.push_back(std::move(p));
        pending_.clear();
    }
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int depth_ = 0;
};
