#pragma once
// Football: a walled field split into one area per seat, each with a gate in its colour on the
// field's edge. A ball bounces around, ever a little faster. A touch inside one's own area puts one's
// reflector there (a held finger drags it along); the ball bounces off reflectors and takes the colour
// of the last one it touched, and when it then hits another seat's gate that last kicker scores. The
// ball is never reset within a round. With one player the field is the two-seat one: the top gate is
// the target, and the ball reaching the player's own gate at the bottom ends the round.
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/ReflectorFingers.h"
#include "platform/audio/AudioClip.h"

class Collider2D;
class Object;
class Rigidbody2D;

class GameFootball : public ComponentBase<GameFootball, GameSameScreenMultiplayerScored> {
public:
    const Object* prefabBall = nullptr;        // sprite, dynamic body, circle collider
    const Object* prefabReflector = nullptr;   // sprite, kinematic body, collider
    const Object* prefabGate = nullptr;        // sprite and collider of base size 1 x 1
    const Object* prefabAreaBorder = nullptr;  // sprite of base size 1 x 1
    const Object* fieldBorder = nullptr;       // wall: sprite and collider of base size 1 x 1
    Collider2D* ball = nullptr;
    std::vector<Collider2D*> reflectors;  // one per seat
    std::vector<Collider2D*> gates;       // one per seat
    float fieldWidth = 2;
    float fieldHeight = 2.5f;
    float initialBallSpeed = 1;
    float increaseBallSpeedByPerSec = 0.01f;
    float curBallSpeed = 0;
    int lastPlayerKickingBall = -1;
    int numPlayersIncludingAIs = 2;
    AudioClipPtr audioBounce;

    // Seat whose area holds `worldPos`, or -1 (outside the field, the 4-seat centre, a bad count).
    int GetOwnerOfAreaAt(Vector3 worldPos) const;
    bool IsOutsideField(Vector3 worldPos) const;
    int GetOwnerOfAreaOn1PlayerFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn2PlayersFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn3PlayersFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn4PlayersFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn5PlayersFieldAt(Vector3 worldPos) const;
    int GetOwnerOfAreaOn6PlayersFieldAt(Vector3 worldPos) const;

    // Called by the ball's contact reporter.
    void OnBallEnteredCollisionWith(Collider2D* otherCollider);

    void ApplyCurrentGUITheme() override;
    void Update() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CreateField();
    void CreateGates();
    void PutFieldBorders();
    void SetUpFieldFor1Player();
    void SetUpFieldFor2Players();
    void SetUpFieldFor3Players();
    void SetUpFieldFor4Players();
    void SetUpFieldFor5Players();
    void SetUpFieldFor6Players();
    void AddAreaBorder(Vector2 position, Vector2 scale, float rotationDeg = 0);
    void CreateReflectors();
    void CreateBall();
    void ResetBall();
    void HideAllReflectors();
    // The seat a touch at `worldPos` moves the reflector of: its area's owner, but only seat 0 with
    // one player (the second seat never gets a reflector).
    int GetSeatTouchedAt(Vector3 worldPos) const;
    void PlaceReflectorOfPlayerAt(int player, Vector3 worldPos);
    void SendBallInRandomDirection();
    void AccelerateBall();
    int GetOwnerOfReflector(const Collider2D* collider) const;
    int GetOwnerOfGate(const Collider2D* collider) const;
    void OnBallEnteredGateOfPlayer(int ownerOfGate);
    void FreezeBall();
    void PutBuggedBallFromOutsideFieldBackIntoCenter();
    void PlayBounce();
    Rigidbody2D* BallBody() const;

    std::vector<Object*> walls_;
    std::vector<Object*> areaBorders_;
    ReflectorFingers fingers_;
};
