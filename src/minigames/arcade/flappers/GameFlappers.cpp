/*
 * Runs the flapping minigame: one bird per player falls under gravity, gets lifted by taps and
 * scores when a tube slides past it. Scheduling a round clears the old tubes and hangs fresh birds
 * in place, starting it creates the tubes and releases both, and ending it halts them. While the
 * round is live, Update recycles tubes that left on the left and compares each tube's x with its x
 * of the previous update to award points. Contacts arrive separately through
 * OnBirdEnteredCollisionWith. The player index links a bird's slot to its button, and a null slot
 * means a dead bird.
 */
#include "GameFlappers.h"

#include <algorithm>
#include <string>

#include "Bird.h"
#include "framework/GUITheme.h"
#include "minigames/common/ObstacleRing.h"
#include "minigames/common/PlayerButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/SceneObjectUtils.h"

namespace {
// Tubes left of this are re-placed; re-placed ones enter no nearer than kTubeEntryX.
constexpr float kTubeExitX = -2;
constexpr float kTubeEntryX = 2;

// Accepts null, so loops over the birds can pass dead slots straight in and skip the null result.
Rigidbody2D* BodyOf(const Collider2D* c) { return c ? c->object()->GetComponent<Rigidbody2D>() : nullptr; }
// Unlike BodyOf, needs a live collider; callers test a bird's slot before asking for its x.
float XOf(const Collider2D* c) { return c->object()->position().x; }
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

void GameFlappers::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabBird", prefabBird);
    d.Field("prefabFlapButton", prefabFlapButton);
    d.Field("ceiling", ceiling);
    d.Field("ground", ground);
    // The position settings are world coordinates in a field that extends to both sides of zero,
    // so zero and negative values are valid.
    d.Field("leftmostBirdXPos", leftmostBirdXPos).CanBeNegative().CanBeZero();
    d.Field("desiredDistanceBtwBirds", desiredDistanceBtwBirds).AtLeast(0, 0.25);
    d.Field("maxRightmostBirdXPos", maxRightmostBirdXPos).CanBeNegative().CanBeZero();
    d.Field("birdYPosAtStart", birdYPosAtStart).CanBeNegative().CanBeZero();
    // A flap that does not lift, or no gravity at all, leaves nothing to play.
    d.Field("ySpeedAfterFlap", ySpeedAfterFlap).AtLeast(0.01, 3);
    d.Field("gravity", gravity).AtLeast(0.01, 0.5);
    d.Field("audioBirdDeath", audioBirdDeath);
    d.Field("prefabTube", prefabTube);
    // Gaps of zero or less would stack the tubes on one spot.
    d.Field("minXDistanceBtwTubes", minXDistanceBtwTubes).AtLeast(0.01, 1);
    d.Field("maxXDistanceBtwTubes", maxXDistanceBtwTubes).AtLeast(0.01, 2);
    d.Field("minYTubePos", minYTubePos).CanBeNegative().CanBeZero();
    d.Field("maxYTubePos", maxYTubePos).CanBeNegative().CanBeZero();
    d.Field("tubeSpeed", tubeSpeed).AtLeast(0.01, 1);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("birds", birds).Hidden();
    d.Field("flapButtons", flapButtons).Hidden();
    d.Field("tubes", tubes).Hidden();
}

// The buttons are created once here and only hidden and shown afterwards, whereas birds and tubes
// are made anew for each round.
void GameFlappers::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    CreateFlapButtons();
    birds.reserve(At(numPlayers));
    tubes.reserve(MAX_TUBES);
}

void GameFlappers::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (Collider2D* surface : {ground, ceiling}) {
        if (!surface) continue;
        if (auto* sprite = surface->object()->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectSecondaryColor;
        // Its edge towards the field in the primary colour, so the limits read in every theme;
        // anything else beneath it (the side walls) continues the surface.
        for (const auto& child : surface->object()->children())
            if (auto* sprite = child->GetComponent<SpriteRenderer>())
                sprite->color = child->name().ends_with("Edge") ? theme.gameObjectPrimaryColor
                                                                 : theme.gameObjectSecondaryColor;
    }
    // Reaches only the tubes that exist now; CreateTubes colours later ones itself.
    ColorTubes();
}

// ---- flap buttons

std::vector<Vector3> GameFlappers::CalculateFlapButtonsPositons(int numPlayers) {
    static constexpr Vector3 kLeft{-0.9f, -1.3f, 1}, kMiddle{0, -1.3f, 1}, kRight{0.9f, -1.3f, 1};
    static constexpr Vector3 kTopRight{0.9f, 1.52f, 1}, kLeftAbove{-0.9f, -0.7f, 1}, kRightAbove{0.9f, -0.7f, 1};
    return PlayerButtons::PositionsFor(numPlayers, {{kMiddle},
                                                    {kLeft, kRight},
                                                    {kLeft, kMiddle, kRight},
                                                    {kLeft, kMiddle, kRight, kTopRight},
                                                    {kLeft, kMiddle, kRight, kTopRight, kLeftAbove},
                                                    {kLeft, kMiddle, kRight, kTopRight, kLeftAbove, kRightAbove}});
}

void GameFlappers::CreateFlapButtons() {
    flapButtons = PlayerButtons::Create(scene(), prefabFlapButton, CalculateFlapButtonsPositons(numPlayers), "FlapButton");
}

void GameFlappers::ShowAllFlapButtons() { PlayerButtons::ShowAll(flapButtons); }

// ---- birds

void GameFlappers::CleanUpBirds() { SceneObjectUtils::DestroyAndNullifyArray(birds); }

void GameFlappers::CreateBirds() {
    // Must come before the assign below, which overwrites the slots and would lose the pointers to
    // birds still in the scene.
    CleanUpBirds();
    const int n = numPlayers;
    birds.assign(At(n), nullptr);
    if (!prefabBird) return;
    // Uses the desired spacing unless the row would then pass maxRightmostBirdXPos. With -1.6,
    // -0.3 and a desired 0.3, five birds keep 0.3 (1.3 / 4 = 0.325 is available), while six are
    // squeezed to 1.3 / 5 = 0.26. A single bird takes 0, which also avoids dividing by zero.
    const float a = n >= 2 ? std::min(desiredDistanceBtwBirds,
                                      (maxRightmostBirdXPos - leftmostBirdXPos) / static_cast<float>(n - 1))
                           : 0.f;
    // The player's colour replaces the template's, but the template's transparency is kept.
    const auto* templateSprite = prefabBird->GetComponent<SpriteRenderer>();
    const float alpha = templateSprite ? templateSprite->color.a : 1;
    for (int p = 0; p < n; ++p) {
        Object& b = scene().Instantiate(*prefabBird, {leftmostBirdXPos + a * static_cast<float>(p), birdYPosAtStart, 0},
                                        prefabBird->localRotation());
        b.SetName("Bird" + std::to_string(p + 1));
        if (auto* sprite = b.GetComponent<SpriteRenderer>())
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p), alpha);
        Collider2D* collider = b.GetComponent<Collider2D>();
        // Contacts, scoring and taps all reach a bird through its collider. Without one the slot
        // stays null, and that player counts as dead.
        if (!collider) {
            Log::Error("prefabBird has no Collider2D in " + Location());
            b.Destroy();
            continue;
        }
        b.AddComponent<Flappers::Bird>().BindToGame(this);
        birds[At(p)] = collider;
    }
}

// Both resets are needed: with gravity alone removed, a moving bird would drift on at its last
// speed.
void GameFlappers::FreezeBirds() {
    for (Collider2D* b : birds)
        if (Rigidbody2D* body = BodyOf(b)) {
            body->SetGravityScale(0);
            body->SetVelocity({0, 0});
        }
}

// Restores gravity only; the birds were left at zero velocity by FreezeBirds, so they start
// sinking from rest.
void GameFlappers::UnfreezeBirds() {
    for (Collider2D* b : birds)
        if (Rigidbody2D* body = BodyOf(b)) body->SetGravityScale(gravity);
}

// Sets the velocity instead of adding to it, so a flap gives the same lift however fast the bird
// was falling, and quick taps do not add up. A dead bird has no body here and the tap does
// nothing.
void GameFlappers::FlapWingsOfBirdOfPlayer(int player) {
    if (player < 0 || At(player) >= birds.size()) return;
    if (Rigidbody2D* body = BodyOf(birds[At(player)])) body->SetVelocity({0, ySpeedAfterFlap});
}

bool GameFlappers::IsColliderABird(const Collider2D* collider) const {
    // The null test matters: dead birds leave null slots, so a null collider would otherwise be
    // found among them.
    return collider && std::find(birds.begin(), birds.end(), collider) != birds.end();
}

bool GameFlappers::IsColliderAButton(const Collider2D* collider) const {
    return PlayerButtons::IsAButton(flapButtons, collider);
}

void GameFlappers::OnBirdEnteredCollisionWith(Collider2D* bird, Collider2D* other) {
    // Once the round is over nothing dies any more (the other contacts of the last step included).
    if (!IsGameInteractable() || !other) return;
    // Birds may overlap one another, and buttons are touch areas within the same world, so neither
    // is an obstacle.
    if (IsColliderABird(other) || IsColliderAButton(other)) return;
    KillBird(bird);
    if (AreAllBirdsDead()) EndRound();
}

void GameFlappers::KillBird(Collider2D* bird) {
    // The slot found doubles as the player index. A second contact of a bird already killed finds
    // no slot, so its sound is not played twice.
    const auto it = bird ? std::find(birds.begin(), birds.end(), bird) : birds.end();
    if (it == birds.end()) return;
    const size_t p = static_cast<size_t>(it - birds.begin());
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioBirdDeath);
    bird->object()->Destroy();
    birds[p] = nullptr;
    // The button stays hidden until ShowAllFlapButtons runs for the next round.
    if (SpriteRenderer* button = flapButtons[p]) button->object()->SetActive(false);
}

bool GameFlappers::AreAllBirdsDead() const {
    for (int p = 0; p < numPlayers && At(p) < birds.size(); ++p)
        if (birds[At(p)]) return false;
    return true;
}

// ---- tubes

void GameFlappers::CreateTubes() {
    if (prefabTube)
        ObstacleRing::Create(scene(), {*prefabTube, "prefabTube", "Tube"}, MAX_TUBES, -1000, Location(), tubes);
    else
        CleanUpTubes();
    // New tubes carry the template's colour, and a theme applied before they existed could not
    // reach them.
    ColorTubes();
}

void GameFlappers::CleanUpTubes() { ObstacleRing::CleanUp(tubes); }

void GameFlappers::ColorTubes() {
    const Color c = GUITheme::CurrentTheme().gameObjectPrimaryColor;
    for (Collider2D* t : tubes) {
        if (!t) continue;
        if (auto* sprite = t->object()->GetComponent<SpriteRenderer>()) sprite->color = c;
        for (const auto& child : t->object()->children())
            if (auto* sprite = child->GetComponent<SpriteRenderer>()) sprite->color = c;
    }
}

void GameFlappers::LoopTubesIfNeeded() {
    for (int i = 0; i < static_cast<int>(tubes.size()); ++i)
        if (ObstacleRing::HasLeft(XOf(tubes[At(i)]), kTubeExitX, RingTravel::Leftwards)) LoopTube(i);
}

void GameFlappers::LoopTube(int tube) {
    const float gap = Random::Range(minXDistanceBtwTubes, maxXDistanceBtwTubes);
    // The height is that of the tube's origin, which the scene puts at the bottom of the passage:
    // with a passage of 1.1, a y of -0.5 leaves -0.5 to 0.6 open.
    const float y = Random::Range(minYTubePos, maxYTubePos);
    ObstacleRing::PlaceBehindPredecessor(tubes, tube, gap, kTubeEntryX, y, 0, RingTravel::Leftwards);
}

void GameFlappers::StopTubesMovement() { ObstacleRing::SetVelocity(tubes, {0, 0}); }

void GameFlappers::ResumeTubesMovement() { ObstacleRing::SetVelocity(tubes, {-tubeSpeed, 0}); }

void GameFlappers::CheckIfTubesMovedPastBirds() {
    for (int i = 0; i < static_cast<int>(tubes.size()); ++i) {
        for (int p = 0; p < static_cast<int>(birds.size()); ++p)
            if (birds[At(p)]) CheckIfTubeMovedPastBirdOfPlayer(i, p);
        // Stored only after every bird has been compared with this tube; stored sooner, the old
        // and new x would be equal and no passing could be detected.
        tubeXPosInPrevUpdate[At(i)] = XOf(tubes[At(i)]);
    }
}

void GameFlappers::CheckIfTubeMovedPastBirdOfPlayer(int tube, int player) {
    // A point needs the tube's x to cross the bird's x between two updates: for a bird at -1.6, a
    // move from -1.59 to -1.61 scores once, and the next update starts already past it.
    if (ObstacleRing::Passed(tubeXPosInPrevUpdate[At(tube)], XOf(tubes[At(tube)]), XOf(birds[At(player)]),
                             RingTravel::Leftwards))
        Earn1Point(player);
}

// ---- round cycle

void GameFlappers::OnNewRoundScheduled() {
    CleanUpTubes();
    // The birds have to exist before FreezeBirds can hold them in place until the round starts.
    CreateBirds();
    FreezeBirds();
    StopTubesMovement();
    ShowAllFlapButtons();
}

void GameFlappers::OnRoundStarted() {
    // Comes before ResumeTubesMovement, which sets the speed only on tubes already in the ring.
    CreateTubes();
    UnfreezeBirds();
    ResumeTubesMovement();
}

// Halts everything without destroying it, so the final scene stays visible until the next round is
// scheduled.
void GameFlappers::OnRoundEnded() {
    FreezeBirds();
    StopTubesMovement();
}

void GameFlappers::Update() {
    if (IsGameInteractable()) {
        LoopTubesIfNeeded();
        CheckIfTubesMovedPastBirds();
    }
    GameSameScreenMultiplayerScored::Update();
}

void GameFlappers::HandleOnTouchDownEvent(Vector3 tapPos) {
    const int player = PlayerButtons::PlayerAt(flapButtons, scene().MainCamera(), tapPos);
    // A negative index means the tap hit no player's button.
    if (player >= 0) FlapWingsOfBirdOfPlayer(player);
}
