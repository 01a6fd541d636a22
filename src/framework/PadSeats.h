#pragma once
// Which game controller holds which player seat. Pads are kept in the order they were connected; a
// pad takes the lowest free seat as soon as one is free (on connecting, when a pad before it is
// removed, when more players take part), and a pad can step to the next free seat. Seats at or above
// the number of players are nobody's: their pads wait, seatless, for a seat to free up.
#include <vector>

class PadSeats {
public:
    static constexpr int NO_SEAT = -1;
    struct Entry {
        int pad = 0;
        int seat = NO_SEAT;
    };

    PadSeats();

    void SetNumSeats(int numSeats);
    int numSeats() const { return numSeats_; }
    // A pad already known changes nothing.
    void Add(int pad);
    void Remove(int pad);
    // Moves the pad to the next free seat after its own (round the seats); stays when none is free.
    void StepToNextFreeSeat(int pad);

    int SeatOf(int pad) const;
    // The pads in the order they were connected.
    const std::vector<Entry>& pads() const { return pads_; }

private:
    bool IsTaken(int seat) const;
    int LowestFreeSeat() const;
    // Seatless pads, first connected first, take the free seats.
    void Fill();

    std::vector<Entry> pads_;
    int numSeats_ = 0;
};
