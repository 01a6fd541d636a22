#pragma once
// Game controllers as the game sees them: pads come and go, and their buttons go down and up. A
// backend reports raw events at any time; BeginFrame hands what arrived since the last frame to this
// frame, in arrival order, so a press and its release between two frames are both seen. A pad is
// named by the backend's own id, which is never reused while the program runs. The sticks arrive as
// direction buttons (the backend decides when a tilt counts as a press).
#include <vector>

enum class PadButton { South, East, West, North, Back, Start, Up, Down, Left, Right, Count };

struct PadEvent {
    enum class Kind { Added, Removed, Down, Up };
    Kind kind = Kind::Added;
    int pad = 0;
    PadButton button = PadButton::South;  // for Down and Up
};

class PadEvents {
public:
    PadEvents();

    // ---- raw events (backend side)
    void Added(int pad) { Push({PadEvent::Kind::Added, pad}); }
    void Removed(int pad) { Push({PadEvent::Kind::Removed, pad}); }
    void Button(int pad, PadButton button, bool down) {
        Push({down ? PadEvent::Kind::Down : PadEvent::Kind::Up, pad, button});
    }

    // ---- frame (engine side)
    void BeginFrame();

    // ---- this frame's events (game side)
    const std::vector<PadEvent>& thisFrame() const { return thisFrame_; }

private:
    void Push(const PadEvent& e) { pending_.push_back(e); }

    // Both keep their capacity, so a steady stream of presses allocates nothing.
    std::vector<PadEvent> pending_, thisFrame_;
};
