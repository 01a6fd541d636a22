/*
 * Turns the input the engine reports at each frame's end into script lines, counting frames so
 * that pauses become waits. Open resets the counters and starts a file; EndFrame passes each event
 * to Write, which puts the wait that is due before a frame's first command. Close adds the
 * remaining wait and a quit. EndFrame and Close do nothing unless a file is open, so a failed Open
 * leaves the recorder idle.
 */
#include "InputRecorder.h"

#include <algorithm>
#include <sstream>

#include "ScriptCommand.h"
#include "ScriptFormatter.h"
#include "ScriptParser.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
constexpr Key kRecordedKeys[] = {Key::Back, Key::Screenshot, Key::FullScreen, Key::Enter};
}

InputRecorder::InputRecorder(Engine& engine) : engine_(engine) {}

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::filesystem::path& path, const std::string& header) {
    Close();
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        Log::Error("Cannot write the recording to " + path.string() + "; nothing is recorded");
        return false;
    }
    path_ = path;
    frame_ = writtenUpTo_ = commands_ = 0;
    mouseSeen_ = false;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) out_ << "# " << line << '\n';
    Log::Info("Recording input to " + path.string());
    return true;
}

// Flips y, which the engine counts from the bottom and the script from the top: on a 720-pixel
// screen, 700 becomes 20.
Vector2 InputRecorder::ToWindow(Vector2 screen) const { return {screen.x, engine_.screenSize().y - screen.y}; }

void InputRecorder::WriteWait(int64_t frames) {
    ScriptCommand wait;
    wait.op = ScriptOp::WaitFrames;
    // A very long pause becomes several waits, each within what a script line may say.
    while (frames > 0) {
        wait.frames = static_cast<int>(std::min<int64_t>(frames, ScriptParser::kMaxWaitFrames));
        out_ << ScriptFormatter::Line(wait) << '\n';
        frames -= wait.frames;
    }
}

void InputRecorder::Write(const ScriptCommand& c) {
    // The frame's input was injected at the boundary before it: one frame before this one.
    const int64_t boundary = frame_ - 1;
    // Input seen in frame 5 belongs to boundary 4, so with nothing written yet the wait is 4.
    // Later commands of that frame share the boundary and get no wait.
    if (!wroteThisFrame_) WriteWait(boundary - writtenUpTo_);
    if (!wroteThisFrame_) writtenUpTo_ = boundary;
    wroteThisFrame_ = true;
    out_ << ScriptFormatter::Line(c) << '\n';
    ++commands_;
}

void InputRecorder::EndFrame() {
    if (!out_.is_open()) return;
    ++frame_;
    wroteThisFrame_ = false;
    const Input& in = engine_.input();
    ScriptCommand c;
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
        case TouchPhase::Began: c.op = ScriptOp::Down; break;
        case TouchPhase::Moved: c.op = ScriptOp::Move; break;
        case TouchPhase::Ended: c.op = ScriptOp::Up; break;
        case TouchPhase::Canceled: c.op = ScriptOp::CancelFinger; break;
        // Continues the loop over touches, not just the switch, so a resting finger writes
        // nothing.
        case TouchPhase::Stationary: continue;
        }
        c.finger = t.fingerId;
        c.at = ToWindow(t.position);
        Write(c);
    }
    // The position goes out before the buttons, so a replayed press lands where the pointer was.
    if (in.mousePresent()) {
        const Vector2 mouse = in.mousePosition().xy();
        if (!mouseSeen_ || !(mouse == mouse_)) {
            c.op = ScriptOp::Mouse;
            c.at = ToWindow(mouse);
            Write(c);
        }
        mouse_ = mouse;
        mouseSeen_ = true;
    }
    if (in.GetMouseButtonDown()) {
        c.op = ScriptOp::MouseDown;
        Write(c);
    }
    if (in.GetMouseButtonUp()) {
        c.op = ScriptOp::MouseUp;
        Write(c);
    }
    for (Key k : kRecordedKeys) {
        if (!in.GetKeyDown(k)) continue;
        c.op = ScriptOp::Key;
        c.key = k;
        Write(c);
    }
    if (wroteThisFrame_) out_.flush();  // a crash later still leaves what came before
}

void InputRecorder::Close() {
    if (!out_.is_open()) return;
    // Counts to the last frame itself: 100 frames with the last input in frame 6 leave 100 - 5 =
    // 95. The quit below bypasses Write and so is not counted in commands_.
    WriteWait(frame_ - writtenUpTo_);
    ScriptCommand c;
    c.op = ScriptOp::Quit;
    out_ << ScriptFormatter::Line(c) << '\n';
    out_.close();
    Log::Info("Recorded " + std::to_string(commands_) + " input commands over " + std::to_string(frame_) +
              " frames to " + path_.string());
}
