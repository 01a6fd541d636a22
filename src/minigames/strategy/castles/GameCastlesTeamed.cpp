/*
 * Runs conquest between teams whose seats can change in the start dialog, so castles are built at
 * round start and not on waking. Until then each frame checks whether the seats form a playable
 * match and holds back the start button if not. Once castles exist, the field asks the methods
 * here who is allied, how much a target is worth and how a castle shows its owner. Each killed
 * army leads to a survivor check, which ends the round when fewer than two teams remain.
 */
#include "GameCastlesTeamed.h"

#include <algorithm>
#include <string>

#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/system/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// These fields are inherited, so their defaults for this game have to be assigned in the
// constructor body.
GameCastlesTeamed::GameCastlesTeamed() {
    maxCastlesOnMap = 15;
    aiTargetHostileAiCastlesPriority = 3;
}

void GameCastlesTeamed::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerTeamed::DeclareSettings(d);
    DeclareFieldSettings(d);
    d.Field("aiTargetAlliedCastlesPriority", aiTargetAlliedCastlesPriority).CanBeZero();
    d.Field("aiTargetHumanCastlesPriority", aiTargetHumanCastlesPriority);
    d.Field("aiChanceToLookBeforeAttacking", aiChanceToLookBeforeAttacking);
}

void GameCastlesTeamed::OnAwake() {
    SetUpField(scene(), nullptr);
    GameSameScreenMultiplayerTeamed::OnAwake();
    SetUpField(scene(), object()->GetComponent<AudioSource>());
    // Castles are made at round start; the labels, for as many as a round can have, only once.
    BuildLabels(scene(), std::max(maxCastlesOnMap, MAX_PLAYERS));
    if (Object* o = scene().Find("ButtonStart")) startButton_ = o->GetComponent<Button>();
    if (Object* o = scene().Find("StartBlockedReason")) startBlockText_ = o->GetComponent<Text>();
    blockShownOnce_ = false;
}

float GameCastlesTeamed::FieldNow() const { return engine().time().time; }

bool GameCastlesTeamed::IsSeatHuman(int seat) const {
    return seat >= 0 && seat < MAX_PLAYERS && typeOfPlayer[static_cast<size_t>(seat)] == HUMAN;
}

// A seat is its own ally, and this is tested before the range, so two equal out-of-range values
// also count as allies. A seat and an owner outside the range never do.
bool GameCastlesTeamed::AreAllies(int seatA, int seatB) const {
    if (seatA == seatB) return true;
    if (seatA < 0 || seatA >= MAX_PLAYERS || seatB < 0 || seatB >= MAX_PLAYERS) return false;
    return teamOfPlayer[static_cast<size_t>(seatA)] == teamOfPlayer[static_cast<size_t>(seatB)];
}

// The alliance test comes first, so an allied human's castle gets the allied weight. With the
// default values an easy computer seat weighs a human's castle at 2 and a hostile computer's at 3,
// while a hard one weighs them at 6 and 3.
float GameCastlesTeamed::WeightOfCastleHeldByOther(int decidingSeat, int owner) const {
    if (AreAllies(decidingSeat, owner)) return aiTargetAlliedCastlesPriority;
    if (IsSeatHuman(owner)) return aiTargetHumanCastlesPriority[static_cast<size_t>(StrengthIndex(decidingSeat))];
    return aiTargetHostileAiCastlesPriority;
}

// Gives the index into the three-entry strength arrays, which needs the AI types to be consecutive
// from AI_EASY. An invalid seat counts as easy, and the clamp keeps any other type inside the
// arrays.
int GameCastlesTeamed::StrengthIndex(int seat) const {
    const PlayerType strength = seat >= 0 && seat < MAX_PLAYERS ? typeOfPlayer[static_cast<size_t>(seat)] : AI_EASY;
    return std::clamp(static_cast<int>(strength) - static_cast<int>(AI_EASY), 0, 2);
}

float GameCastlesTeamed::ChanceToLookBeforeAttacking(int seat) const {
    return IsPlayerAI(seat) ? aiChanceToLookBeforeAttacking[static_cast<size_t>(StrengthIndex(seat))] : 0;
}

GameCastlesTeamed::StartBlock GameCastlesTeamed::GetStartBlock() const {
    if (numParticipatingPlayers == 0) return StartBlock::NoSeats;
    // Comparing with the first seat in play is enough: if any two seats differ in team, at least
    // one of them differs from that seat.
    for (int p = 0; p < MAX_PLAYERS; ++p)
        if (typeOfPlayer[static_cast<size_t>(p)] != DISABLED &&
            teamOfPlayer[static_cast<size_t>(p)] != teamOfPlayer[static_cast<size_t>(FirstSeatInPlay())])
            return StartBlock::None;
    return StartBlock::OneTeam;
}

int GameCastlesTeamed::FirstSeatInPlay() const {
    for (int p = 0; p < MAX_PLAYERS; ++p)
        if (typeOfPlayer[static_cast<size_t>(p)] != DISABLED) return p;
    // Reached only when all seats are disabled; GetStartBlock has normally answered NoSeats before
    // that.
    return 0;
}

void GameCastlesTeamed::Update() {
    GameSameScreenMultiplayerTeamed::Update();
    if (gameState == STARTING) ShowStartBlock();
    if (IsGameInteractable()) UpdateField();
    ShowPopulationNumbers(object()->GetComponent<Camera>());
}

void GameCastlesTeamed::ShowStartBlock() {
    // A round needs seats of two teams at least: with none nothing would ever happen, with one
    // nobody would be left to beat. The start button waits, and says why.
    const StartBlock block = GetStartBlock();
    // Button and note are touched only when the answer changes. shownBlock_ starts as None, so
    // without blockShownOnce_ a first answer of None would be taken as already shown and the
    // button never set.
    if (blockShownOnce_ && block == shownBlock_) return;
    blockShownOnce_ = true;
    shownBlock_ = block;
    if (startButton_) startButton_->interactable = block == StartBlock::None;
    if (!startBlockText_) return;
    startBlockText_->object()->SetActive(block != StartBlock::None);
    if (block == StartBlock::NoSeats) startBlockText_->text = Localization::Translate("CASTLES_TEAMED_NO_SEATS");
    if (block == StartBlock::OneTeam) startBlockText_->text = Localization::Translate("CASTLES_TEAMED_ONE_TEAM");
}

void GameCastlesTeamed::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerTeamed::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (Castle& c : castles)
        if (c.teamSymbol) c.teamSymbol->color = theme.cameraBackgroundColor;
    ApplyFieldTheme(theme);
}

void GameCastlesTeamed::OnRoundStarted() {
    // The old castles go first because their number was fixed by the previous round's seats. The
    // new ones must exist before the map places them and before seats receive them.
    DestroyCastles();
    MakeCastlesForSeats();
    MakeNewMap();
    AssignPlayersToCastles();
    // The start button waits for two teams; should a round start all the same, it ends at once
    // instead of running for ever.
    CheckForRoundEnd();
}

void GameCastlesTeamed::MakeCastlesForSeats() {
    int numCastles = std::min(maxCastlesOnMap, numParticipatingPlayers * desiredCastlesPerPlayerOnMap);
    if (numCastles < numParticipatingPlayers) {
        Log::Error("GameCastlesTeamed: " + std::to_string(numCastles) + " castles are too few for " +
                   std::to_string(numParticipatingPlayers) + " seats; placing " +
                   std::to_string(numParticipatingPlayers) + " castles instead");
        // With a cap of 8 and 12 seats, min gives 8 and this raises it to 12. OnAwake builds
        // labels for the larger of cap and MAX_PLAYERS, so the extra castles have labels too.
        numCastles = numParticipatingPlayers;
    }
    // The team symbol is the template's first child. Its width is the reference OnCastleOwnerShown
    // scales to, so it is measured before any castle is created.
    if (const Object* tmpl = prefabCastle ? prefabCastle->GetChild(0) : nullptr)
        if (const SpriteRenderer* sr = tmpl->GetComponent<SpriteRenderer>(); sr && sr->sprite)
            teamSymbolWidth_ = sr->sprite->WorldSize().x * tmpl->localScale().x;
    CreateCastles(numCastles);
    // ApplyCurrentGUITheme colours only the castles that exist when it runs, so new ones get their
    // symbol colour here.
    const Color symbolColor = GUITheme::CurrentTheme().cameraBackgroundColor;
    for (Castle& c : castles)
        if (c.teamSymbol) c.teamSymbol->color = symbolColor;
}

void GameCastlesTeamed::OnCastleOwnerShown(Castle& castle) {
    if (!castle.teamSymbol) return;
    Object* symbol = castle.teamSymbol->object();
    const bool owned = castle.owner >= 0 && castle.owner < MAX_PLAYERS;
    if (symbol->activeSelf() != owned) symbol->SetActive(owned);
    if (!owned) return;
    const int team = teamOfPlayer[static_cast<size_t>(castle.owner)];
    if (team < 0 || team >= static_cast<int>(sprTeamSymbol.size()) || !sprTeamSymbol[static_cast<size_t>(team)]) return;
    // The seat list's symbols are drawn at any size; on a castle each is scaled to the width the
    // template's symbol has.
    const auto& sprite = sprTeamSymbol[static_cast<size_t>(team)];
    // An unchanged sprite already has its scale. Otherwise both change together: a reference width
    // of 0.2 and a sprite 1 unit wide give a scale of 0.2.
    if (castle.teamSymbol->sprite == sprite) return;
    const float width = sprite->WorldSize().x;
    if (width > 0 && teamSymbolWidth_ > 0) symbol->SetLocalScale({teamSymbolWidth_ / width, teamSymbolWidth_ / width, 1});
    castle.teamSymbol->sprite = sprite;
}

void GameCastlesTeamed::OnRoundEnded() { FreezeArmies(); }

void GameCastlesTeamed::HandleOnTouchDownEvent(Vector3 position) {
    if (const Camera* camera = object()->GetComponent<Camera>()) HandleFieldTap(camera->ScreenToWorldPoint(position));
}

// Survivors of teams 2, 2 and 4 set team to 2, match it, then differ, which gives -1. With no
// survivor team keeps its initial -1, so callers cannot tell a standoff from an empty field.
int GameCastlesTeamed::GetWinningTeamNow() const {
    const std::array<bool, MAX_SEATS> alive = SeatsStillOnField();
    int team = -1;
    for (int s = 0; s < MAX_PLAYERS; ++s) {
        if (!alive[static_cast<size_t>(s)] || typeOfPlayer[static_cast<size_t>(s)] == DISABLED) continue;
        const int t = teamOfPlayer[static_cast<size_t>(s)];
        if (team >= 0 && t != team) return -1;
        team = t;
    }
    return team;
}

void GameCastlesTeamed::CheckForRoundEnd() {
    // Killed armies can report after the round is over; this keeps EndRound from being called
    // again.
    if (gameState != RUNNING) return;
    // One team left (or nobody at all): neutral castles do not keep a round going.
    const std::array<bool, MAX_SEATS> alive = SeatsStillOnField();
    int team = -1;
    for (int s = 0; s < MAX_PLAYERS; ++s) {
        if (!alive[static_cast<size_t>(s)]) continue;
        const int t = teamOfPlayer[static_cast<size_t>(s)];
        // A second team among the survivors is enough to let the round go on, so the remaining
        // seats need no look.
        if (team >= 0 && t != team) return;
        team = t;
    }
    EndRound();
}
