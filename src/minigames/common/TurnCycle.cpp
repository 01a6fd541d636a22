/*
 * Keeps which seat is on turn and since when, and tells the caller each time it asks whether that
 * turn owes a computer move or a timeout. InitAI sets the seat count at which the order wraps, so
 * it belongs before the first ProceedToNextTurn. WhatIsDue changes nothing itself; acting on the
 * answer is up to the caller.
 */
#include "TurnCycle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "services/PlayersColors.h"

void TurnCycle::InitAI(int numPlayers, int seatsWithOnePlayer) {
    numPlayers = std::clamp(numPlayers, 1, MAX_SEATS);
    for (int i = 0; i < MAX_SEATS; ++i) isPlayerAI[static_cast<size_t>(i)] = i >= numPlayers;
    numPlayersIncludingAIs = numPlayers == 1 ? std::clamp(seatsWithOnePlayer, 1, MAX_SEATS) : numPlayers;
}

bool TurnCycle::IsPlayerAI(int seat) const {
    return seat >= 0 && seat < MAX_SEATS && isPlayerAI[static_cast<size_t>(seat)];
}

void TurnCycle::ProceedToNextTurn(float now, bool isBonusTurn) {
    timestampTurnStarted = now;
    // NO_SEAT is -1, so after Clear the sum gives seat 0, even for a bonus turn, which has no seat
    // to repeat.
    if (!isBonusTurn || playerMakingTurn == NO_SEAT) playerMakingTurn = (playerMakingTurn + 1) % numPlayersIncludingAIs;
}

TurnCycle::Due TurnCycle::WhatIsDue(float now, float limitSec, float computerDelaySec) const {
    if (playerMakingTurn == NO_SEAT) return Due::Nothing;
    // Tested before the timeout, so a long frame that passes both the delay and the limit still
    // yields the computer's move.
    if (IsComputerOnTurn() && Elapsed(now) >= computerDelaySec) return Due::ComputerMove;
    return Elapsed(now) > limitSec ? Due::Timeout : Due::Nothing;
}

void TurnCycle::TintBackdrop(SpriteRenderer* field, float alpha) const {
    if (!field || playerMakingTurn == NO_SEAT) return;
    const Color c = PlayersColors::GetColorOfPlayer(playerMakingTurn);
    field->color = Color(c.r, c.g, c.b, alpha);
}

bool TurnCycle::AreTurnsTimed(RoundDuration duration, int numPlayers, bool onePlayerTimed) {
    if (numPlayers == 1) return onePlayerTimed;
    return duration != UNLIMITED;
}

void TurnCycle::EnsureComputerMovesInTime(float& computerDelaySec, float limitSec, const std::string& owner) {
    if (std::isfinite(computerDelaySec) && computerDelaySec >= 0 && computerDelaySec < limitSec) return;
    computerDelaySec = limitSec * 0.25f;
    Log::Warning(owner + ": secAITakesToMakeTurn must be from 0 to below turnDurationLimitSec. Setting "
                         "secAITakesToMakeTurn to " +
                 std::to_string(computerDelaySec));
}
