// Which pad holds which seat, as pads come and go, the number of players changes and a pad steps on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/PadSeats.h"

namespace {
// Stands for a pad that is connected but waiting, short enough to keep the tables below readable.
constexpr int X = PadSeats::NO_SEAT;

// The seats of the pads in the order they were connected.
std::vector<int> Seats(const PadSeats& s) {
    std::vector<int> out;
    for (const auto& e : s.pads()) out.push_back(e.seat);
    return out;
}
} // namespace

TEST(PadSeats, PadsTakeTheLowestFreeSeatInTheOrderTheyCame) {
    // The steps run on a table that already has two seats; the expected seats are listed by pad in
    // order of connection, not by seat.
    struct Case {
        std::string what;
        std::function<void(PadSeats&)> steps;
        std::vector<int> seats;
    };
    // Seated pads do not move up: after pads 1 to 4 hold 0, 1, X, X, removing pad 1 leaves pad 2
    // on seat 1 and gives seat 0 to pad 3, hence {1, 0, X}. Stepping looks upwards and wraps, so
    // with three seats a lone pad goes 0, 1, 2, 0. In the last case pad 1 jumps over held seat 1
    // to 2, and the new pad 3 gets the vacated 0.
    const std::vector<Case> cases = {
        {"in the order connected", [](PadSeats& s) { s.SetNumSeats(3), s.Add(7), s.Add(3), s.Add(9); }, {0, 1, 2}},
        {"a pad twice is one pad", [](PadSeats& s) { s.Add(7), s.Add(7); }, {0}},
        {"beyond the players a pad waits", [](PadSeats& s) { s.Add(1), s.Add(2), s.Add(3); }, {0, 1, X}},
        {"a freed seat goes to the first waiting pad",
         [](PadSeats& s) { s.Add(1), s.Add(2), s.Add(3), s.Add(4), s.Remove(1); }, {1, 0, X}},
        {"a removed pad that is unknown changes nothing", [](PadSeats& s) { s.Add(1), s.Remove(5); }, {0}},
        {"fewer players unseat the pads on the seats gone",
         [](PadSeats& s) { s.Add(1), s.Add(2), s.SetNumSeats(1); }, {0, X}},
        {"more players seat the waiting pads", [](PadSeats& s) { s.Add(1), s.Add(2), s.Add(3), s.SetNumSeats(4); },
         {0, 1, 2}},
        {"no players, no seats", [](PadSeats& s) { s.SetNumSeats(0), s.Add(1); }, {X}},
        {"stepping on skips the seats held", [](PadSeats& s) { s.SetNumSeats(4), s.Add(1), s.Add(2), s.StepToNextFreeSeat(1); },
         {2, 1}},
        {"stepping on wraps round", [](PadSeats& s) { s.SetNumSeats(3), s.Add(1), s.StepToNextFreeSeat(1), s.StepToNextFreeSeat(1), s.StepToNextFreeSeat(1); },
         {0}},
        {"with every other seat held a pad stays", [](PadSeats& s) { s.Add(1), s.Add(2), s.StepToNextFreeSeat(2); }, {0, 1}},
        {"a waiting pad steps into a seat left free by stepping",
         [](PadSeats& s) { s.SetNumSeats(3), s.Add(1), s.Add(2), s.StepToNextFreeSeat(1), s.Add(3); }, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PadSeats s;
        // Cases that do not set a number themselves rely on these two seats, such as the one where
        // the third pad has to wait.
        s.SetNumSeats(2);
        c.steps(s);
        EXPECT_EQ(Seats(s), c.seats);
    }
}
