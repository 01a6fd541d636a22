/*
 * Queues raw events per finger and turns them into one frame's state when BeginFrame runs. A press
 * adds a finger with a small id of its own; later events find it through the device index and join
 * its queue. BeginFrame then drops the fingers that ended last frame, rebuilds the index and makes
 * one touch from each remaining queue. Mouse buttons, keys, wheel and text wait in pending fields
 * that the same call moves into this frame's fields. Events arriving after BeginFrame therefore
 * show in a later frame.
 */
#include "Input.h"

#include <algorithm>
#include <functional>

Input::Input() {
    fingers_.reserve(16);
    touches_.reserve(16);
    freeIds_.reserve(16);
    mouseQueue_.reserve(8);
}

// ---- the device index

Input::DeviceIndex::DeviceIndex() { entries_.resize(32); }

// An index with nothing in it is already all empty entries, so frames without fingers skip the
// fill.
void Input::DeviceIndex::Clear() {
    if (count_ == 0) return;
    std::fill(entries_.begin(), entries_.end(), Entry{});
    count_ = 0;
}

// The mask works as a remainder only while the table size is a power of two, which starting at 32
// and doubling in Grow guarantees.
size_t Input::DeviceIndex::Slot(int64_t device) const {
    // Fibonacci hashing spreads the small consecutive ids devices hand out.
    const uint64_t h = static_cast<uint64_t>(device) * 0x9E3779B97F4A7C15ull;
    // Uses the upper half of the product, since the low bits of a multiplication depend only on
    // the low bits of the id.
    return static_cast<size_t>(h >> 32) & (entries_.size() - 1);
}

// Entries must be placed again because their slot depends on the table size. The count restarts at
// 0 as Put counts each one anew, and the doubled table has room for all of them without growing
// again.
void Input::DeviceIndex::Grow() {
    std::vector<Entry> old(entries_.size() * 2);
    old.swap(entries_);
    count_ = 0;
    for (const Entry& e : old)
        if (e.place >= 0) Put(e.device, e.place);
}

void Input::DeviceIndex::Put(int64_t device, int32_t place) {
    // Keeps the table at most half full, so the probing loops here and in Find always meet an
    // empty entry and end. With 32 entries, the 17th device gives 2 * 17 = 34 and doubles the
    // table to 64.
    if (2 * (count_ + 1) > entries_.size()) Grow();
    for (size_t i = Slot(device);; i = (i + 1) & (entries_.size() - 1)) {
        Entry& e = entries_[i];
        if (e.place < 0) {
            e = {device, place};
            ++count_;
            return;
        }
        // A device already present is pointed at the newer finger, and the count stays as it is.
        if (e.device == device) {
            e.place = place;
            return;
        }
    }
}

// Walks from the device's slot to the first empty entry, which proves absence. This holds because
// entries are never removed singly, only all at once by Clear.
int32_t Input::DeviceIndex::Find(int64_t device) const {
    for (size_t i = Slot(device);; i = (i + 1) & (entries_.size() - 1)) {
        const Entry& e = entries_[i];
        if (e.place < 0) return -1;
        if (e.device == device) return e.place;
    }
}

// ---- fingers

Input::Finger* Input::FindLive(int64_t device) {
    const int32_t place = byDevice_.Find(device);
    if (place < 0) return nullptr;
    Finger& f = fingers_[static_cast<size_t>(place)];
    // A finger whose release is queued or reported no longer takes events, so a new press of the
    // same device id starts a separate finger.
    return f.finished || f.closing ? nullptr : &f;
}

// Hands out the smallest free id, keeping ids low: with 0 and 2 free, the next finger gets 0. The
// greater<> comparison makes the heap keep its minimum in front, and ReleaseId must use the same
// one.
int Input::TakeFreeId() {
    if (freeIds_.empty()) return nextId_++;
    std::pop_heap(freeIds_.begin(), freeIds_.end(), std::greater<>());
    const int id = freeIds_.back();
    freeIds_.pop_back();
    return id;
}

void Input::ReleaseId(int id) {
    freeIds_.push_back(id);
    std::push_heap(freeIds_.begin(), freeIds_.end(), std::greater<>());
}

Input::Finger& Input::AddFinger(int64_t device, Vector2 position) {
    Finger f;
    f.device = device;
    f.id = TakeFreeId();
    f.position = f.reported = position;
    f.queue.push_back({RawKind::Down, position});
    fingers_.push_back(f);
    // The index is written after the push because it stores a place, not a pointer; places survive
    // the vector moving its storage. The returned reference lasts only until another finger is
    // added.
    byDevice_.Put(device, static_cast<int32_t>(fingers_.size() - 1));
    return fingers_.back();
}

void Input::Close(Finger& f, RawEvent e) {
    f.queue.push_back(e);
    f.closing = true;
}

void Input::FingerDown(int64_t device, Vector2 position) {
    if (Finger* f = FindLive(device)) {
        // A second press of a finger that is already down: the device lost a release; treat it as a move.
        ++ignoredEvents_;
        // Queued as a move, so the finger keeps its id and no second Began is reported.
        f->queue.push_back({RawKind::Move, position});
        return;
    }
    AddFinger(device, position);
}

void Input::FingerMove(int64_t device, Vector2 position) {
    Finger* f = FindLive(device);
    if (!f) { ++ignoredEvents_; return; }
    f->queue.push_back({RawKind::Move, position});
}

void Input::FingerUp(int64_t device, Vector2 position) {
    Finger* f = FindLive(device);
    if (!f) { ++ignoredEvents_; return; }
    Close(*f, {RawKind::Up, position});
}

void Input::FingerCancel(int64_t device) {
    Finger* f = FindLive(device);
    if (!f) { ++ignoredEvents_; return; }
    // A cancel brings no position of its own, so the last known one is used: the newest queued
    // event, or the position of the last frame.
    Close(*f, {RawKind::Cancel, f->queue.empty() ? f->position : f->queue.back().position});
}

void Input::CancelAll() {
    for (auto& f : fingers_) {
        if (f.finished || f.closing) continue;
        Close(f, {RawKind::Cancel, f.queue.empty() ? f.position : f.queue.back().position});
    }
    // Looks at the state the button will have once queued changes are played out. A press still
    // waiting in the queue also needs its release, while a queued release needs no second one.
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
    // Queued values strictly alternate with the held state, so each one taken out by BeginFrame is
    // a real press or release.
    if (last == down) { ++ignoredEvents_; return; }
    mouseQueue_.push_back(down);
}

void Input::KeyDown(Key key) { keysPending_[static_cast<size_t>(key)] = true; }

void Input::TextInput(const std::string& utf8) { textPending_ += utf8; }

void Input::BeginFrame() {
    // Finished fingers stay through the frame that reported their end and are dropped here, before
    // the touches are built.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.finished; }),
                   fingers_.end());
    // Erasing shifted the places, so the index is rebuilt. Where an ending finger and a new one
    // share a device id, the later one is put last and wins.
    byDevice_.Clear();
    for (size_t i = 0; i < fingers_.size(); ++i) byDevice_.Put(fingers_[i].device, static_cast<int32_t>(i));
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
            // Looks for a release anywhere in the queue and lets it decide the phase, dropping
            // earlier moves. For Down, Move and Up between two frames, the first frame takes Down
            // as Began, and the next finds Up and reports Ended at its position.
            auto closing = std::find_if(f.queue.begin(), f.queue.end(), [](const RawEvent& e) {
                return e.kind == RawKind::Up || e.kind == RawKind::Cancel;
            });
            if (closing != f.queue.end()) {
                f.position = closing->position;
                t.phase = closing->kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                f.finished = true;
                // The id may be freed now although this frame still lists it: a finger pressed
                // from here on first appears in the next frame, when the old touch is gone.
                ReleaseId(f.id);
            } else {
                f.position = f.queue.back().position;
                // Moves that return to the reported position count as Stationary, matching their
                // delta of zero.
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
    // Takes one button change a frame, so a click made between two frames shows as down in one and
    // up in the next.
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
    // Swapping instead of copying lets both strings keep their storage; the old text of the last
    // frame then sits in the pending one and must be cleared.
    textThisFrame_.swap(textPending_);
    textPending_.clear();
    pads_.BeginFrame();
}
