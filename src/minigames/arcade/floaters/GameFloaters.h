#pragma once
// Floaters: every player owns a pair of floaters, one above and one below a wavy line that slides in
// from the right. Both sink slowly under gravity and rise together at a tap on their player's
// button; a floater that touches the line (or anything else but floaters and buttons) takes the
// whole pair out. Every line segment that passes a living pair is a point for its player. The round
// ends when the last pair dies (or earlier by the round limit of the scored base).
//
// The line is a ring of twelve segments: a segment that leaves at the left is appended anew at the
// right end of the line, so the line stays one continuous, endless strip.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class Collider2D;
class Object;
class SpriteRenderer;

class GameFloaters : public ComponentBase<GameFloaters, GameSameScreenMultiplayerScored> {
public:
    static constexpr int MAX_LINES = 12;

    // One line segment as laid out; it then slides with the line.
    struct Line {
        Collider2D* collider = nullptr;
        float xPosInPrevUpdate = 0;  // its centre's x in the previous running frame
        Vector2 start, end;          // as laid out
        float angle = 0;             // degrees
        float length = 0;
    };

    const Object* prefabUpperFloater = nullptr;  // sprite, dynamic body, trigger collider
    const Object* prefabLowerFloater = nullptr;
    const Object* prefabFlapButton = nullptr;    // sprite with a collider as its touch area
    float leftmostFloaterXPos = -1;
    float desiredDistanceBtwFloaters = 0.25f;
    float maxRightmostFloaterXPos = -0.5f;
    std::vector<Collider2D*> upperFloaters;  // one per player; a dead pair's slots are null
    std::vector<Collider2D*> lowerFloaters;
    std::vector<SpriteRenderer*> flapButtons;  // one per player
    float upperFloaterYPosAtStart = 1;
    float lowerFloaterYPosAtStart = -1;
    float ySpeedAfterFlap = 1;
    float gravity = 0.5f;
    AudioClipPtr audioFloaterDeath;
    const Object* prefabLine = nullptr;  // kinematic body; one unit long along x at scale 1
    std::vector<Line> lines;             // the segment ring
    float minLineLength = 0.1f;
    float maxLineLength = 1;
    float maxLineAngle = 80;  // degrees, either way
    float minYLinePos = -1.5f;
    float maxYLinePos = 1.5f;
    float lineSpeed = 1;
    int numHorizLinesAtStart = 4;

    // Each player's button for a player count: a row along the bottom, then the right-hand top and
    // the two sides above the row. Another count logs and leaves every position at the origin.
    static std::vector<Vector3> CalculateFlapButtonsPositons(int numPlayers);

    // Called by the floaters' contact reporters.
    void OnFloaterEnteredCollisionWith(Collider2D* floater, Collider2D* other);

    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CreateFlapButtons();
    void ShowAllFlapButtons();
    void CreateFloaters();
    void FreezeFloaters();
    void UnfreezeFloaters();
    void SetUpDefaultLinesStart();
    void UpdateLineSprite(Line& line);
    void FlapWingsOfFloaterOfPlayer(int player);
    bool IsColliderAFloater(const Collider2D* collider) const;
    bool IsColliderAButton(const Collider2D* collider) const;
    // Takes out the pair `floater` belongs to; nothing when it belongs to none (any more), as when
    // both floaters of a pair touch something in the same step.
    void KillFloater(Collider2D* floater);
    bool AreAllFloatersDead() const;

    void LoopLinesIfNeeded();
    void CreateLines();
    void LoopLine(int line);
    void SetLinesVelocity(float xVelocity);
    void StopLinesMovement();
    void ResumeLinesMovement();
    void CheckIfLinesMovedPastFloaters();
    void CheckIfLineMovedPastFloaterOfPlayer(Line& line, int player);
};
