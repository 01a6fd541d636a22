#pragma once
// The input state of one frame, built from raw events. A backend (SDL, a script, a test) reports raw
// events at any time; BeginFrame turns what arrived since the last frame into this frame's touches,
// mouse and keys. Each finger keeps its own phase: a finger that goes down and up between two frames
// is still seen as Began in one frame and Ended in the next, and one finger's release never touches
// another's. Positions are screen pixels, x from the left edge, y from the bottom edge.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"
#include "PadEvents.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // small number, reused after the finger is gone
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back, Screenshot, FullScreen, Enter, Backspace, Left, Right, Up, Down, Space, Count };

class Input {
public:
    Input();

    // ---- raw events (backend side); `deviceFinger` is the device's own id
    void FingerDown(int64_t deviceFinger, Vector2 position);
    void FingerMove(int64_t deviceFinger, Vector2 position);
    void FingerUp(int64_t deviceFinger, Vector2 position);
    // The device lost track of its fingers (focus loss, a dropped release): every finger down is
    // cancelled, and a held mouse button is released.
    void CancelAll();
    // The device lost track of one finger: it alone is cancelled.
    void FingerCancel(int64_t deviceFinger);
    void MouseMove(Vector2 position);
    void MouseButton(bool down);
    // A wheel turn: y > 0 away from the user (the view scrolls up), x > 0 to the right.
    void MouseWheel(Vector2 delta) { wheelPending_ += delta; }
    void KeyDown(Key key);
    void TextInput(const std::string& utf8);
    void SetAcceleration(Vector3 a) { acceleration_ = a; }
    // Game controllers: raw events on the backend side, this frame's events on the game side.
    PadEvents& pads() { return pads_; }
    const PadEvents& pads() const { return pads_; }
    // Ignored raw events (a move or release of a finger that is not down) since the start.
    int ignoredEvents() const { return ignoredEvents_; }

    // ---- frame (engine side)
    void BeginFrame();

    // ---- this frame's state (game side)
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[static_cast<size_t>(i)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
    bool mousePresent() const { return mouseSeen_; }
    bool GetMouseButtonDown() const { return mouseDownThisFrame_; }
    bool GetMouseButton() const { return mouseHeld_; }
    bool GetMouseButtonUp() const { return mouseUpThisFrame_; }
    Vector2 mouseScrollDelta() const { return wheelThisFrame_; }
    bool GetKeyDown(Key k) const { return keysThisFrame_[static_cast<size_t>(k)]; }
    const std::string& textThisFrame() const { return textThisFrame_; }
    Vector3 acceleration() const { return acceleration_; }

private:
    enum class RawKind { Down, Move, Up, Cancel };
    struct RawEvent {
        RawKind kind;
        Vector2 position;
    };
    // Raw events of one finger not turned into phases yet. Fixed size, so fingers coming and going
    // never allocate: when it is full, a move replaces the last move (only the latest counts).
    struct RawQueue {
        static constexpr size_t kCapacity = 8;
        std::array<RawEvent, kCapacity> items{};
        size_t count = 0;
        bool empty() const { return count == 0; }
        const RawEvent& front() const { return items[0]; }
        const RawEvent& back() const { return items[count - 1]; }
        const RawEvent* begin() const { return items.data(); }
        const RawEvent* end() const { return items.data() + count; }
        void clear() { count = 0; }
        void pop_front() {
            for (size_t i = 1; i < count; ++i) items[i - 1] = items[i];
            --count;
        }
        void push_back(const RawEvent& e) {
            // Full: the newest event takes the last place (moves between frames only count by their
            // latest position, and a release or cancel always gets in).
            if (count < kCapacity) items[count++] = e;
            else items[count - 1] = e;
        }
    };
    struct Finger {
        int64_t device = 0;
        int id = 0;
        Vector2 position;
        Vector2 reported;   // position given out last frame
        RawQueue queue;
        bool begun = false;     // Began was reported
        bool closing = false;   // an Up or Cancel is queued: no longer the device finger's live one
        bool finished = false;  // Ended/Canceled reported: drop at next frame
    };
    // Device id → place in fingers_ of the newest finger with that id, by open addressing. Rebuilt
    // every frame; grows only past the most fingers seen, so a finger coming down never allocates
    // in the steady state, and thousands of fingers cost constant time per event.
    class DeviceIndex {
    public:
        DeviceIndex();
        void Clear();
        void Put(int64_t device, int32_t place);
        int32_t Find(int64_t device) const;  // -1 when absent

    private:
        struct Entry {
            int64_t device = 0;
            int32_t place = -1;
        };
        size_t Slot(int64_t device) const;
        void Grow();
        std::vector<Entry> entries_;
        size_t count_ = 0;
    };
    Finger* FindLive(int64_t device);
    Finger& AddFinger(int64_t device, Vector2 position);
    int TakeFreeId();
    void ReleaseId(int id);
    void Close(Finger& f, RawEvent e);

    std::vector<Finger> fingers_;
    DeviceIndex byDevice_;
    // Ids of finished fingers, smallest on top; ids never handed out start at nextId_.
    std::vector<int> freeIds_;
    int nextId_ = 0;
    std::vector<Touch> touches_;
    Vector2 mouse_;
    bool mouseSeen_ = false;
    bool mouseHeld_ = false, mouseDownThisFrame_ = false, mouseUpThisFrame_ = false;
    std::vector<bool> mouseQueue_;
    Vector2 wheelPending_, wheelThisFrame_;  // button transitions not reported yet
    std::array<bool, static_cast<size_t>(Key::Count)> keysPending_{}, keysThisFrame_{};
    std::string textPending_, textThisFrame_;
    Vector3 acceleration_{0, 0, -1};
    PadEvents pads_;
    int ignoredEvents_ = 0;
};
