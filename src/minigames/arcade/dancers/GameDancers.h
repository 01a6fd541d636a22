#pragma once
// A memory dance. An instructor walks a sequence of one-tile steps from the centre of a small
// floor; then every player's dancer appears on the centre tile and the players repeat the steps
// with their own four arrows. A correct step scores; a wrong one takes the dancer off until the
// next showing. The first to complete the sequence brings a showing one step longer; when every
// dancer is off, the same sequence is shown again. Alone, a wrong step ends the round.
#include <array>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"

class AudioSource;
class Object;
class SpriteRenderer;

class GameDancers : public ComponentBase<GameDancers, GameSameScreenMultiplayerScored> {
public:
    enum Direction { RIGHT = 0, UP = 1, LEFT = 2, DOWN = 3, NUM_OF = 4 };

    // ---- settings (filled in by the scene)
    const Object* prefabDirectionalButton = nullptr;  // points right unrotated; a collider as touch area
    const Object* prefabInstructor = nullptr;
    const Object* prefabDancer = nullptr;
    const Object* prefabTile = nullptr;
    int rows = 5;
    int columns = 5;
    float distanceBtwTiles = 0.25f;
    float fieldYCenter = 0.1f;
    SpriteRenderer* field = nullptr;
    AudioClipPtr audioInstructorMove;
    float instructorPauseBtwMovesSec = 1;

    void ApplyCurrentGUITheme() override;

    // ---- read-only views for tests and the bench
    const std::vector<Direction>& GetCorrectSequence() const { return correctSequence; }
    int GetCurIndexOfDancerInSequence(int player) const;
    const SpriteRenderer* GetInstructor() const { return instructor; }
    bool IsInstructorShown() const;
    const SpriteRenderer* GetDancer(int player) const;
    bool IsDancerShown(int player) const;
    bool IsPadShown(int player) const;
    const SpriteRenderer* GetButton(int player, Direction direction) const;
    int GetCurInstructorRow() const { return curInstructorRow; }
    int GetCurInstructorColumn() const { return curInstructorColumn; }
    int GetNumTiles() const;
    Vector3 GetDefaultPosOfDancer(int player) const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CreateField();
    void EnsureFieldSizeIsAppropriate();
    void CreateInstructor();
    void CreateDancers();
    void SetDefaultDancersPostions();
    void CreateDirectionalButtons();
    void PlaceDirectionalButtons();
    void HideInstructor();
    void ShowInstructor();
    void HideAllDancersAndButtons();
    void HideDancerAndButtonsForPlayer(int player);
    void ShowAllDancersAndButtons();
    void ShowDancerAndButtonsForPlayer(int player);
    void HideAllButtons();
    void StartShowingSequenceByInstructor();
    void PlaceInstructorAtDefaultPosition();
    Direction GetNewRandomDirectionForInstructor();
    Direction GetDirectionNotLeavingTableForInstructor();
    // The routine that walks the sequence: one call per pause, `step` steps already shown.
    void ShowSequenceStepsByInstructor(size_t step);
    void MoveInstructorInDirection(Direction direction);
    void UpdateCoordsOfInstructorAfterMovingInDirection(Direction direction);
    void MakeStepInDirectionFor(Direction direction, Object& actor);
    void StartRepeatingSequenceByDancers();
    void PlaceAllDancersAtDefaultPositions();
    void OnSpriteTapped(const SpriteRenderer& sprite);
    void MoveDancerInDirectionForPlayer(Direction direction, int player);
    void OnCorrectMoveByPlayer(int player);
    void OnSequenceCompletedByPlayer(int player);
    void OnWrongMoveByPlayer(int player);
    void StartShowingSequenceByInstructorAfterDelay();
    bool AreAllDancersHidden() const;
    // The two delayed routines: the next step of a showing, or a showing after the delay.
    enum class Routine { ShowSteps, StartShowing };
    void StopRoutines();
    void Wait(float seconds, Routine then, size_t step);
    void RunPendingRoutine();

    SpriteRenderer* instructor = nullptr;
    std::vector<SpriteRenderer*> dancers;
    std::vector<std::vector<SpriteRenderer*>> tiles;
    std::vector<Vector3> defaultPosOfDancer;
    Vector3 defaultPosOfInstructor{};
    int curInstructorRow = 0;
    int curInstructorColumn = 0;
    std::vector<std::array<SpriteRenderer*, NUM_OF>> directionalButtons;
    std::vector<Object*> directionalPads;
    std::vector<Direction> correctSequence;
    std::vector<int> curIndexOfDancerInSequence;
    bool willAddAStepToSequence = false;
    // The one delayed routine of the round that may be pending (a showing step or the delay).
    InvokeId pendingRoutine = 0;
    Routine pendingStep = Routine::ShowSteps;
    size_t pendingStepIndex = 0;
    AudioSource* audioSource = nullptr;
};
