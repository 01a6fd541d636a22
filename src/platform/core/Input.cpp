#include "Input.h"

#include <algorithm>

Input::Input() {
    fingers_.reserve(16);
    touches_.reserve(16);
    mouseQueue_.reserve(8);
}

Input::Finger* Input::FindLive(int64_t device) {
    for (auto& f : fingers_) {
        if (f.device != device || f.finished) continue;
        bool closing = std::any_of(f.queue.begin(), f.queue.end(),
                                   [](const RawEvent& e) { return e.kind == RawKind::Up || e.kind == RawKind::Cancel; });
        if (!closing) return &f;
    }
    return nullptr;
}

int Input::FreeId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id && !f.finished; });
        if (!used) return id;
    }
}

void Input::FingerDown(int64_t device, Vector2 position) {
    if (Finger* f = FindLive(device)) {
        // A second press of a finger that is already down: the device lost a release; treat it as a move.
        ++ignoredEvents_;
        f->queue.push_back({RawKind::Move, position});
        return;
    }
    Finger f;
    f.device = device;
    f.id = FreeId();
    f.position = f.reported = position;
    f.queue.push_back({RawKind::Down, position});
    fingers_.push_back(f);
}

void Input::FingerMove(int64_t device, Vector2 position) {
    Finger* f = FindLive(device);
    if (!f) { ++ignoredEvents_; return; }
    f->queue.push_back({RawKind::Move, position});
}

void Input::FingerUp(int64_t device, Vector2 position) {
    Finger* f = FindLive(device);
    if (!f) { ++ignoredEvents_; return; }
    f->queue.push_back({RawKind::Up, position});
}

void Input::FingerCancel(int64_t device) {
    Finger* f = FindLive(device);
    if (!f) { ++ignoredEvents_; return; }
    f->queue.push_back({RawKind::Cancel, f->queue.empty() ? f->position : f->queue.back().position});
}

void Input::CancelAll() {
    for (auto& f : fingers_) {
        if (f.finished) continue;
        bool closing = std::any_of(f.queue.begin(), f.queue.end(),
                                   [](const RawEvent& e) { return e.kind == RawKind::Up || e.kind == RawKind::Cancel; });
        if (!closing) f.queue.push_back({RawKind::Cancel, f.queue.empty() ? f.position : f.queue.back().position});
    }
    bool heldAfterQueue = mouseQueue_.empty() ? mouseHeld_ : mouseQueue_.back();
    if (heldAfterQueue) mouseQueue_.push_back(false);
}

void Input::MouseMove(Vector2 position) {
    mouse_ = position;
    mouseSeen_ = true;
}

void Input::MouseButton(bool down) {
    mouseSeen_ = true;
    bool last = mouseQueue_.empty() ? mouseHeld_ : mouseQueue_.back();
    if (last == down) { ++ignoredEvents_; return; }
    mouseQueue_.push_back(down);
}

void Input::KeyDown(Key key) { keysPending_[static_cast<size_t>(key)] = true; }

void Input::TextInput(const std::string& utf8) { textPending_ += utf8; }

void Input::BeginFrame() {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.finished; }),
                   fingers_.end());
    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        if (!f.begun) {
            // The first event of a finger is always its Down; later events wait for the next frame.
            f.position = f.queue.front().position;
            f.queue.pop_front();
            f.begun = true;
            t.phase = TouchPhase::Began;
        } else if (f.queue.empty()) {
            t.phase = TouchPhase::Stationary;
        } else {
            auto closing = std::find_if(f.queue.begin(), f.queue.end(), [](const RawEvent& e) {
                return e.kind == RawKind::Up || e.kind == RawKind::Cancel;
            });
            if (closing != f.queue.end()) {
                f.position = closing->position;
                t.phase = closing->kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                f.finished = true;
            } else {
                f.position = f.queue.back().position;
                t.phase = f.position == f.reported ? TouchPhase::Stationary : TouchPhase::Moved;
            }
            f.queue.clear();
        }
        t.position = f.position;
        t.deltaPosition = t.phase == TouchPhase::Began ? Vector2{} : f.position - f.reported;
        f.reported = f.position;
        touches_.push_back(t);
    }

    mouseDownThisFrame_ = mouseUpThisFrame_ = false;
    if (!mouseQueue_.empty()) {
        bool down = mouseQueue_.front();
        mouseQueue_.erase(mouseQueue_.begin());
        mouseHeld_ = down;
        (down ? mouseDownThisFrame_ : mouseUpThisFrame_) = true;
    }
    wheelThisFrame_ = wheelPending_;
    wheelPending_ = {};
    keysThisFrame_ = keysPending_;
    keysPending_.fill(false);
    textThisFrame_.swap(textPending_);
    textPending_.clear();
}
