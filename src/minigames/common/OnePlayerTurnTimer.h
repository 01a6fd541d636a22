#pragma once
// The turn timer of a score attack: each turn must come within a limit that shortens with every turn
// and never falls below a floor, drawn as the shrinking turn bar. The minigames that race one player
// against it hold one of these; its settings are declared under their own names by the controller.
#include <string>

class SettingsDeclaration;
class SpriteRenderer;

class OnePlayerTurnTimer {
public:
    // ---- settings (filled in by the scene)
    float initialTurnDurationLimitSec = 2;
    float shortenTurnDurationLimitBySecPerTurn = 0.01f;
    float minimalTurnDurationLimitSec = 0.3f;
    SpriteRenderer* turnProgressBar = nullptr;
    SpriteRenderer* turnProgressBarBg = nullptr;  // the track behind the bar; optional

    // ---- run time
    float turnDurationLimitSec = 2;
    float timestampTurnStarted = 0;
    float turnProgressBarXScaleAtTurnStart = 1;

    // The settings fields under the names every controller uses for them.
    void DeclareSettings(SettingsDeclaration& d);
    // Limits that cannot work are corrected, each with a warning naming `owner`, the field and the value used.
    void CorrectSettings(const std::string& owner);
    // Reads the bar's laid-out horizontal scale: the full length of a turn.
    void StoreLaidOutBarScale();

    // The limit back at its initial value, for a new round.
    void RestoreInitialLimit() { turnDurationLimitSec = initialTurnDurationLimitSec; }
    // A new turn: the clock restarts at `now` and the limit shortens (never below the floor).
    void Reset(float now);
    // The clock restarts at `now` with the limit as it is.
    void Restart(float now);
    float Elapsed(float now) const { return now - timestampTurnStarted; }
    bool HasRunOut(float now) const { return Elapsed(now) > turnDurationLimitSec; }
    void RedrawBar(float now);
    void ShowBar(bool shown);
    bool IsBarShown() const;
    float BarXScale() const;
};
