/*
 * Keeps the clock and the limit of a single player's turn and passes both to TurnBar for drawing.
 * Settings are corrected before play, and the bar's full scale is stored before the first redraw,
 * since every redraw measures against it. After that each new turn goes through Reset, which
 * shortens the limit, or through Restart, which leaves it alone. The caller supplies the time, so
 * all calls must use the same clock.
 */
#include "OnePlayerTurnTimer.h"

#include <cmath>

#include "TurnBar.h"
#include "framework/SettingsDeclaration.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SpriteRenderer.h"

namespace {
// Replaces a value only when its check failed, and logs after the assignment so that the warning
// shows the value now in use.
void Correct(const std::string& owner, const char* name, float& value, bool valid, float fallback) {
    if (valid) return;
    value = fallback;
    Log::Warning(owner + ": " + name + " cannot be used. Setting " + name + " to " + std::to_string(value));
}
} // namespace

void OnePlayerTurnTimer::DeclareSettings(SettingsDeclaration& d) {
    d.Field("turnProgressBar", turnProgressBar);
    d.Field("turnProgressBarBg", turnProgressBarBg).CanBeNull();
    d.Field("initialTurnDurationLimitSec", initialTurnDurationLimitSec);
    d.Field("shortenTurnDurationLimitBySecPerTurn", shortenTurnDurationLimitBySecPerTurn).CanBeZero();
    d.Field("minimalTurnDurationLimitSec", minimalTurnDurationLimitSec);
    d.Field("turnDurationLimitSec", turnDurationLimitSec).Hidden();
    d.Field("timestampTurnStarted", timestampTurnStarted).Hidden().CanBeZero();
}

// The order matters: the floor is checked against the starting limit, which must already be
// corrected. The finite tests also reject NaN and infinity.
void OnePlayerTurnTimer::CorrectSettings(const std::string& owner) {
    // A limit of 0 (or none) ends every turn at once; a floor above the start never lets it shorten.
    Correct(owner, "initialTurnDurationLimitSec", initialTurnDurationLimitSec,
            std::isfinite(initialTurnDurationLimitSec) && initialTurnDurationLimitSec > 0, 2);
    // The fallback floor cannot exceed the start: with a starting limit of 0.2 it becomes 0.2
    // rather than 0.3.
    Correct(owner, "minimalTurnDurationLimitSec", minimalTurnDurationLimitSec,
            std::isfinite(minimalTurnDurationLimitSec) && minimalTurnDurationLimitSec > 0 &&
                minimalTurnDurationLimitSec <= initialTurnDurationLimitSec,
            std::fmin(0.3f, initialTurnDurationLimitSec));
    Correct(owner, "shortenTurnDurationLimitBySecPerTurn", shortenTurnDurationLimitBySecPerTurn,
            std::isfinite(shortenTurnDurationLimitBySecPerTurn) && shortenTurnDurationLimitBySecPerTurn >= 0, 0.01f);
    // The running limit may still hold a value from before the correction, so it is set again
    // here.
    turnDurationLimitSec = initialTurnDurationLimitSec;
}

void OnePlayerTurnTimer::StoreLaidOutBarScale() { turnProgressBarXScaleAtTurnStart = TurnBar::LaidOutXScale(turnProgressBar); }

void OnePlayerTurnTimer::Reset(float now) {
    // Shortened before Restart, because Restart redraws the bar against the limit in force. Each
    // call shortens the previous result, so a new round needs RestoreInitialLimit first.
    turnDurationLimitSec =
        TurnBar::ShortenedLimit(turnDurationLimitSec, shortenTurnDurationLimitBySecPerTurn, minimalTurnDurationLimitSec);
    Restart(now);
}

void OnePlayerTurnTimer::Restart(float now) {
    timestampTurnStarted = now;
    RedrawBar(now);
}

void OnePlayerTurnTimer::RedrawBar(float now) {
    TurnBar::Redraw(turnProgressBar, turnProgressBarXScaleAtTurnStart, Elapsed(now), turnDurationLimitSec);
}

void OnePlayerTurnTimer::ShowBar(bool shown) { TurnBar::Show(turnProgressBar, turnProgressBarBg, shown); }

bool OnePlayerTurnTimer::IsBarShown() const { return TurnBar::IsShown(turnProgressBar); }

// The scale the bar has at this moment, not the stored full one; 0 when there is no bar.
float OnePlayerTurnTimer::BarXScale() const {
    return turnProgressBar ? turnProgressBar->object()->localScale().x : 0;
}
