#pragma once
// Whose turn it is in the turn-based board minigames: which seats take turns (the computer's among
// them), the order they go in, when the turn on hand began, what a frame owes it (a computer move or
// a timeout) and the backdrop tinted for the seat on turn. The controllers decide what a move, a
// timeout or a bonus turn means for their own rules.
#include <array>
#include <string>

#include "framework/RoundDuration.h"

class SpriteRenderer;

class TurnCycle {
public:
    static constexpr int MAX_SEATS = 6;
    static constexpr int NO_SEAT = -1;

    enum class Due { Nothing, ComputerMove, Timeout };

    // Seats numPlayers .. 5 belong to the computer. With one player `seatsWithOnePlayer` seats take
    // turns (the person's first, then computer seats); with several, exactly the players' seats.
    void InitAI(int numPlayers, int seatsWithOnePlayer);
    bool IsPlayerAI(int seat) const;
    int GetNumPlayersIncludingAIs() const { return numPlayersIncludingAIs; }
    int GetPlayerMakingTurn() const { return playerMakingTurn; }
    bool IsComputerOnTurn() const { return IsPlayerAI(playerMakingTurn); }
    float GetTimestampTurnStarted() const { return timestampTurnStarted; }
    float Elapsed(float now) const { return now - timestampTurnStarted; }

    // Nobody on turn: the next turn goes to seat 0.
    void Clear() { playerMakingTurn = NO_SEAT; }
    // A fresh turn from `now`: the next seat in order, or the same one again for a bonus turn.
    void ProceedToNextTurn(float now, bool isBonusTurn);
    // A computer seat moves once `computerDelaySec` of its turn have passed; any seat's turn times
    // out once more than `limitSec` have.
    Due WhatIsDue(float now, float limitSec, float computerDelaySec) const;

    // The backdrop in the colour of the seat on turn at `alpha`.
    void TintBackdrop(SpriteRenderer* field, float alpha) const;

    // Turns are timed unless several players play to a winning score; a one-player game is timed
    // when `onePlayerTimed` says so.
    static bool AreTurnsTimed(RoundDuration duration, int numPlayers, bool onePlayerTimed);
    // A computer seat has no score to lose, so it must move before its turn runs out: a delay
    // outside [0, limit) becomes a quarter of the limit, with a warning naming `owner`.
    static void EnsureComputerMovesInTime(float& computerDelaySec, float limitSec, const std::string& owner);

private:
    std::array<bool, MAX_SEATS> isPlayerAI{};
    int numPlayersIncludingAIs = 1;
    int playerMakingTurn = NO_SEAT;
    float timestampTurnStarted = 0;
};
