/*
 * Hands out seats by searching a short list of pads kept in connection order. Add, Remove and
 * SetNumSeats finish with Fill, so no pad waits while a seat is free, and no two pads share one.
 */
#include "PadSeats.h"

#include <algorithm>

PadSeats::PadSeats() { pads_.reserve(16); }

bool PadSeats::IsTaken(int seat) const {
    return std::any_of(pads_.begin(), pads_.end(), [seat](const Entry& e) { return e.seat == seat; });
}

int PadSeats::LowestFreeSeat() const {
    for (int s = 0; s < numSeats_; ++s)
        if (!IsTaken(s)) return s;
    return NO_SEAT;
}

void PadSeats::Fill() {
    for (Entry& e : pads_)
        if (e.seat == NO_SEAT) e.seat = LowestFreeSeat();
}

void PadSeats::SetNumSeats(int numSeats) {
    numSeats = std::max(0, numSeats);
    if (numSeats == numSeats_) return;
    numSeats_ = numSeats;
    // Seats are given up before Fill runs: going from four seats to two, a pad in seat 3 loses it
    // and takes 0 or 1 if either is free.
    for (Entry& e : pads_)
        if (e.seat >= numSeats_) e.seat = NO_SEAT;
    Fill();
}

void PadSeats::Add(int pad) {
    if (std::any_of(pads_.begin(), pads_.end(), [pad](const Entry& e) { return e.pad == pad; })) return;
    pads_.push_back({pad, NO_SEAT});
    Fill();
}

void PadSeats::Remove(int pad) {
    std::erase_if(pads_, [pad](const Entry& e) { return e.pad == pad; });
    Fill();
}

void PadSeats::StepToNextFreeSeat(int pad) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [pad](const Entry& e) { return e.pad == pad; });
    if (it == pads_.end() || numSeats_ == 0) return;
    // A seatless pad starts from the last seat, so seat 0 is tried first. With four seats, a pad
    // in seat 2 tries 3, 0 and 1.
    const int from = it->seat == NO_SEAT ? numSeats_ - 1 : it->seat;
    for (int k = 1; k <= numSeats_; ++k) {
        const int s = (from + k) % numSeats_;
        if (s == it->seat) return;
        if (!IsTaken(s)) {
            it->seat = s;
            return;
        }
    }
}

int PadSeats::SeatOf(int pad) const {
    for (const Entry& e : pads_)
        if (e.pad == pad) return e.seat;
    return NO_SEAT;
}
