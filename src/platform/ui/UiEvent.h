#pragma once
// A list of listeners that an interface element calls (a click, a new value). Listeners run in the
// order they were added. One added while the event runs is first called at the next Invoke; one
// removed while the event runs is not called any more. Invoke allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        const ListenerId id = nextId_++;
        slots_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& s : slots_)
            if (s.id == id) s.fn.reset();
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& s : slots_) s.fn.reset();
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& s : slots_) n += s.fn != nullptr;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        const size_t count = slots_.size();
        for (size_t i = 0; i < count && i < slots_.size(); ++i) {
            // A copy of the pointer keeps the listener alive even if it removes itself.
            std::shared_ptr<Listener> fn = slots_[i].fn;
            if (fn) (*fn)(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Slot {
        ListenerId id;
        std::shared_ptr<Listener> fn;
    };
    // Removed slots are erased only outside Invoke, so indices stay valid while it runs.
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
    }

    std::vector<Slot> slots_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};
