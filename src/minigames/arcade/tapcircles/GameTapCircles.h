#pragma once
// Circles in the players' colours pop up in turn at free places of one shared area, ever faster;
// a tapped circle scores for its colour (whoever taps). With several players a circle shrinks away
// unnoticed when nobody taps it; alone it fades in, trembles, and when it outlives its time it
// explodes and ends the round.
#include <array>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
class SpriteRenderer;

class GameTapCircles : public ComponentBase<GameTapCircles, GameSameScreenMultiplayerScored> {
public:
    // ---- settings (filled in by the scene)
    const Object* prefabCircle = nullptr;
    const Object* prefabExplosion = nullptr;
    int maxCirclesPerPlayer = 30;
    float playAreaWidth = 1;
    float playAreaHeight = 1.3f;
    float initPauseBtwCirclesSec = 0.5f;
    float shortenPauseEverySecBy = 0.01f;
    float circlesLifetimeSec = 1.5f;
    SpriteRenderer* playAreaBackground = nullptr;  // optional: shows where circles come
    AudioClipPtr audioPop;
    AudioClipPtr audioExplode;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests and the bench
    int GetNumShownCircles(int player) const;
    // Player p's circle i (nullptr outside the prepared ones).
    SpriteRenderer* GetCircle(int player, int circle) const;
    bool IsCircleShown(int player, int circle) const;
    float GetCurPauseBtwCirclesSec() const { return curPauseBtwCirclesSec; }
    int GetLastPlayerWithShownCircle() const { return lastPlayerWithShownCircle; }
    // The explosion of the round, nullptr when none is shown.
    const SpriteRenderer* GetExplosion() const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override {}
    void OnRoundEnded() override {}
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CreateCircles();
    void InitCirclesLifetimeCounting();
    void InitCirclesScales();
    void HideAllCircles();
    void UpdateCirclesLifetime();
    // False once the round has ended by this circle.
    bool UpdateCircleLifetime(int player, int circle);
    void ShowPassedLifetimeForCircle(int player, int circle, float passedLifetime);
    void ShowPassedLifetimeForCircleInSingleplayer(int circleIndex, float passedLifetime);
    void ShowPassedLifetimeForCircleInMultiplayer(int player, int circle, float passedLifetime);
    void ShowRandomCircle(int player);
    bool AttemptPlacingCircleWithoutIntersections(SpriteRenderer& s);
    bool IsCircleCollidingWithAnyCircle(const SpriteRenderer& circle) const;
    void ExplodeCircle(int player, int circleIndex);
    float Now() const;

    std::array<std::vector<SpriteRenderer*>, MAX_PLAYERS> circles;
    std::array<int, MAX_PLAYERS> numShownCircles{};
    std::array<std::vector<float>, MAX_PLAYERS> circlesShownTimestamps;
    std::array<Vector3, MAX_PLAYERS> circlesInitialScales{};
    float curPauseBtwCirclesSec = 0.5f;
    float timestampLastCircleShown = 0;
    int lastPlayerWithShownCircle = 0;
    // One explosion, made once and shown where a circle bursts; hidden until then.
    SpriteRenderer* explosion = nullptr;
    float circleAlpha = 1;
    float explosionAlpha = 1;
    AudioSource* audioSource = nullptr;
};
