/*
 * Checks whose turn it is and what falls due during it, with all times passed in as plain numbers,
 * so no scene or clock is needed. InitAI fixes the table, ProceedToNextTurn starts a turn at a
 * given time, and WhatIsDue compares a later time with that start. The last test covers the
 * settings: the computer's delay against the turn limit, and which modes are timed at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "minigames/common/TurnCycle.h"
#include "support/QuietLog.h"

TEST(TurnCycle, SeatsGoInOrderWithTheComputerFillingALonePlayersTable) {
    struct Case {
        int players, seatsWithOnePlayer, seats;
        std::vector<int> order;  // seats on turn from the round's start
        int firstComputerSeat;
    };
    // The second number counts only for a lone player: three players with 4 there still make 3
    // seats, and six players with 2 make 6.
    for (const Case& k : {Case{1, 2, 2, {0, 1, 0, 1}, 1}, Case{1, 4, 4, {0, 1, 2, 3, 0}, 1}, Case{1, 1, 1, {0, 0}, 1},
                          Case{3, 4, 3, {0, 1, 2, 0}, 3}, Case{6, 2, 6, {0, 1, 2, 3, 4, 5, 0}, 6}}) {
        SCOPED_TRACE(testing::Message() << k.players << " players, " << k.seatsWithOnePlayer << " seats alone");
        TurnCycle t;
        t.InitAI(k.players, k.seatsWithOnePlayer);
        // Seats beyond the table count as computer seats too, so with three players seat 3 is one
        // although it never gets a turn.
        for (int seat = 0; seat < TurnCycle::MAX_SEATS; ++seat) EXPECT_EQ(t.IsPlayerAI(seat), seat >= k.firstComputerSeat);
        EXPECT_FALSE(t.IsPlayerAI(-1));
        EXPECT_EQ(t.GetNumPlayersIncludingAIs(), k.seats);
        EXPECT_EQ(t.GetPlayerMakingTurn(), TurnCycle::NO_SEAT);
        t.ProceedToNextTurn(0, true);  // a bonus turn with nobody on turn still begins with seat 0
        for (size_t i = 0; i < k.order.size(); ++i) {
            EXPECT_EQ(t.GetPlayerMakingTurn(), k.order[i]) << i;
            t.ProceedToNextTurn(static_cast<float>(i), false);
        }
        t.Clear();
        t.ProceedToNextTurn(9, false);
        EXPECT_EQ(t.GetPlayerMakingTurn(), 0);
    }
}

TEST(TurnCycle, AComputerMovesAfterItsDelayAndAnyTurnTimesOutPastTheLimit) {
    TurnCycle t;
    t.InitAI(1, 2);
    EXPECT_EQ(t.WhatIsDue(100, 2, 0.5f), TurnCycle::Due::Nothing);  // nobody on turn
    t.ProceedToNextTurn(10, false);
    EXPECT_EQ(t.WhatIsDue(11.9f, 2, 0.5f), TurnCycle::Due::Nothing);
    EXPECT_EQ(t.WhatIsDue(12.01f, 2, 0.5f), TurnCycle::Due::Timeout);
    t.ProceedToNextTurn(20, true);  // the same seat, a fresh turn
    EXPECT_EQ(t.GetPlayerMakingTurn(), 0);
    EXPECT_FLOAT_EQ(t.Elapsed(21.5f), 1.5f);
    t.ProceedToNextTurn(30, false);
    EXPECT_TRUE(t.IsComputerOnTurn());
    EXPECT_EQ(t.WhatIsDue(30.4f, 2, 0.5f), TurnCycle::Due::Nothing);
    // The delay is inclusive: exactly 0.5 s after the start at 30 the move is due.
    EXPECT_EQ(t.WhatIsDue(30.5f, 2, 0.5f), TurnCycle::Due::ComputerMove);
}

TEST(TurnCycle, AComputerDelayThatCouldMissItsTurnIsCorrected) {
    QuietLog quiet;
    struct Case {
        float delay, expected;
    };
    // A delay equal to the 2 s limit is already too late and becomes 0.5; zero is kept. The last
    // product overflows a float to infinity.
    for (const Case k : {Case{0.5f, 0.5f}, Case{0, 0}, Case{2, 0.5f}, Case{-1, 0.5f}, Case{1e30f * 1e30f, 0.5f}}) {
        float delay = k.delay;
        TurnCycle::EnsureComputerMovesInTime(delay, 2, "GameX");
        EXPECT_FLOAT_EQ(delay, k.expected) << k.delay;
    }
    EXPECT_TRUE(TurnCycle::AreTurnsTimed(UNLIMITED, 1, true));
    EXPECT_FALSE(TurnCycle::AreTurnsTimed(UNLIMITED, 1, false));
    EXPECT_FALSE(TurnCycle::AreTurnsTimed(UNLIMITED, 3, true));
    EXPECT_TRUE(TurnCycle::AreTurnsTimed(SHORT, 3, false));
}
