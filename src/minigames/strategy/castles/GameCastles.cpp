/*
 * Runs a castles round in which people score for the castles they hold and computer seats play
 * without a score. Waking settles who sits where, then creates one set of castles that each
 * scheduled round lays out and hands out anew. While the game is interactable, every frame
 * advances the shared field, and the hooks here turn its events into scores or, when an army is
 * killed, into a test for the round's end.
 */
#include "GameCastles.h"

#include <algorithm>
#include <string>

#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void GameCastles::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    DeclareFieldSettings(d);
    d.Field("includeAIPlayersInMultiplayer", includeAIPlayersInMultiplayer);
    d.Field("aiTargetHumanCastlesPriority", aiTargetHumanCastlesPriority).CanBeZero();
}

void GameCastles::OnAwake() {
    // Cleared before the base's theming walks the castles.
    SetUpField(scene(), nullptr);
    GameSameScreenMultiplayerScored::OnAwake();
    SetUpField(scene(), object()->GetComponent<AudioSource>());
    InitAI();
    int numCastles = std::min(maxCastlesOnMap, numPlayersIncludingAIs * desiredCastlesPerPlayerOnMap);
    // The cap can leave fewer castles than seats: with a cap of 3 and 4 seats, min gives 3, and
    // the count is raised to 4 so that each seat can have a start castle.
    if (numCastles < numPlayersIncludingAIs) {
        Log::Error("GameCastles: " + std::to_string(numCastles) + " castles are too few for " +
                   std::to_string(numPlayersIncludingAIs) + " seats; placing " +
                   std::to_string(numPlayersIncludingAIs) + " castles instead");
        numCastles = numPlayersIncludingAIs;
    }
    CreateCastles(numCastles);
    BuildLabels(scene(), static_cast<int>(GetCastles().size()));
}

// Flags seats from numPlayers up as computer seats even if they sit out; numPlayersIncludingAIs
// tells which take part, so it must be set before castles are counted. One person alone gets
// computer foes whatever the setting says.
void GameCastles::InitAI() {
    isPlayerAI.fill(false);
    numPlayersIncludingAIs = (numPlayers == 1 || includeAIPlayersInMultiplayer) ? MAX_PLAYERS : numPlayers;
    for (int i = numPlayers; i < MAX_PLAYERS; ++i) isPlayerAI[static_cast<size_t>(i)] = true;
}

bool GameCastles::IsPlayerAI(int seat) const {
    return seat >= 0 && seat < MAX_PLAYERS && isPlayerAI[static_cast<size_t>(seat)];
}

bool GameCastles::IsSeatHuman(int seat) const {
    return seat >= 0 && seat < MAX_PLAYERS && !IsPlayerAI(seat);
}

bool GameCastles::IsSeatComputer(int seat) const { return seat < numPlayersIncludingAIs && IsPlayerAI(seat); }

float GameCastles::WeightOfCastleHeldByOther(int /*decidingSeat*/, int owner) const {
    return IsSeatHuman(owner) ? aiTargetHumanCastlesPriority : aiTargetHostileAiCastlesPriority;
}

void GameCastles::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    ApplyFieldTheme(GUITheme::CurrentTheme());
}

void GameCastles::OnNewRoundScheduled() {
    CleanUpArmies();
    MakeNewMap();
    AssignPlayersToCastles();
    // A human score counts castles held, so the winning score is the whole map.
    SetScoreForVictoryWithoutTimer(static_cast<int>(GetCastles().size()));
}

void GameCastles::OnStartCastleGiven(int seat) {
    if (IsSeatHuman(seat)) SetScore(1, seat);
}

void GameCastles::OnCastleCaptured(int attacker, int previousOwner) {
    // The score calls play the shared success and fail sounds.
    if (IsSeatHuman(attacker)) Earn1Point(attacker);
    // An owner outside the seat range fails IsSeatHuman, so taking such a castle costs nobody a
    // point.
    if (IsSeatHuman(previousOwner)) EarnPoints(-1, previousOwner);
}

void GameCastles::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (IsGameInteractable()) UpdateField();
    ShowPopulationNumbers(object()->GetComponent<Camera>());
}

void GameCastles::OnRoundEnded() { FreezeArmies(); }

void GameCastles::HandleOnTouchDownEvent(Vector3 position) {
    if (const Camera* camera = object()->GetComponent<Camera>()) HandleFieldTap(camera->ScreenToWorldPoint(position));
}

float GameCastles::FieldNow() const { return engine().time().time; }

// Two humans play on, and so does one human against one computer seat; a lone human ends the
// round, as do three computer seats with no human left.
void GameCastles::CheckForRoundEndCondition() {
    if (gameState != RUNNING) return;
    const std::array<bool, MAX_SEATS> alive = SeatsStillOnField();
    int humansAlive = 0, aisAlive = 0;
    for (int s = 0; s < numPlayersIncludingAIs && s < MAX_PLAYERS; ++s) {
        if (!alive[static_cast<size_t>(s)]) continue;
        if (IsSeatHuman(s))
            ++humansAlive;
        else
            ++aisAlive;
    }
    const bool justOneHumanAndNoAIs = humansAlive == 1 && aisAlive == 0;
    const bool allHumansOut = humansAlive == 0;
    if (justOneHumanAndNoAIs || allHumansOut) EndRound();
}
