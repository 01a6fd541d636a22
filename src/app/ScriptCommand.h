#pragma once
// One line of a play script (the format is described in docs/script-format.md). Positions are
// window pixels with y from the top edge, as a screenshot shows them; the player converts them to
// the engine's y-up pixels when it runs the command.
#include <cstdint>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Input.h"

enum class ScriptOp {
    WaitFrames,
    WaitSeconds,
    Down,
    Move,
    Up,
    Cancel,        // every finger (and a held mouse button)
    CancelFinger,  // one finger
    Mouse,
    MouseDown,
    MouseUp,
    Click,
    Tap,
    Key,
    Press,
    Screenshot,
    Dump,
    Quit,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Dump;
    int line = 0;        // 1-based line of the script it came from; 0 when made in code
    int frames = 0;      // WaitFrames
    float seconds = 0;   // WaitSeconds
    int64_t finger = 0;  // Down, Move, Up, CancelFinger
    Vector2 at;          // Down, Move, Up, Mouse, Click, Tap
    Key key = Key::Back; // Key
    std::string text;    // Press: the object name; Screenshot: the file

    bool operator==(const ScriptCommand&) const = default;
};
