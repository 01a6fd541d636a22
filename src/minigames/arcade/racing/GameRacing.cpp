/*
 * Runs a tapping race in which the tap counts in numTaps are the one source for car positions,
 * multiplayer scores, the finish test and the leaders. OnAwake builds pedals, lane lines and cars
 * once, and each new round puts the cars back and clears the counts together. A touch goes from
 * HandleOnTouchDownEvent to MoveCarOfPlayer, which counts the tap, places the car, updates the
 * score and ends the round at the finish. With one player the score instead falls with time in
 * Update.
 */
#include "GameRacing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/GUITheme.h"
#include "framework/PlayerMarks.h"
#include "framework/SeatButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/system/Localization.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

namespace {
// A negative index would turn into a huge one here, so callers taking a player number from outside
// test for it first.
size_t At(int i) { return static_cast<size_t>(i); }
// Float steps add up to a hair less than the track: a car this close to the finish is there.
constexpr float kFinishTolerance = 1e-4f;

// Without a template or a sprite on it the result is opaque white, so callers reading only the
// alpha get 1.
Color TemplateColor(const Object* templ) {
    const SpriteRenderer* s = templ ? templ->GetComponent<SpriteRenderer>() : nullptr;
    return s ? s->color : Color{1, 1, 1, 1};
}
} // namespace

// ---------------------------------------------------------------- settings and building

void GameRacing::DeclareSettings(SettingsDeclaration& d) {
    // startY and finishY are each limited on their own here; that the finish lies above the start
    // is settled later, in OnAwake.
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabCar", prefabCar);
    d.Field("prefabGasPedal", prefabGasPedal);
    d.Field("prefabRacingLine", prefabRacingLine);
    d.Field("startY", startY).CanBeZero().CanBeNegative().Range(-100, 100, -1.5);
    d.Field("finishY", finishY).CanBeZero().CanBeNegative().Range(-100, 100, 1.5);
    // A step of zero would leave every car at the start however often its pedal is tapped, hence a
    // minimum above zero.
    d.Field("movementPerTap", movementPerTap).AtLeast(0.0001, 0.01);
    d.Field("roadWidth", roadWidth).AtLeast(0.01, 1);
    d.Field("carsScale", carsScale).AtLeast(0.001, 0.1);
    d.Field("pedalsX", pedalsX).CanBeZero().AtLeast(0, 0.9);
    // The rate needs to stay above zero too, or the countdown would never reach 0 and end a round
    // without a finish.
    d.Field("loseScorePerSecondInSingleplayer", loseScorePerSecondInSingleplayer).AtLeast(0.001, 1);
    d.Field("road", road).CanBeNull();
    d.Field("startLine", startLine).CanBeNull();
    d.Field("audioFinish", audioFinish).CanBeNull();
}

void GameRacing::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    // ProgressPercent divides by finishY - startY, and HasReachedFinish would hold from the first
    // tap if that distance were zero or negative. A finish at or below the start is therefore
    // moved to 3 units above it.
    if (finishY <= startY) {
        Log::Warning("GameRacing: finishY (" + std::to_string(finishY) + ") must be above startY (" +
                     std::to_string(startY) + "). Using finishY " + std::to_string(startY + 3));
        finishY = startY + 3;
    }
    CreateGasPedals();
    CreateRacingLinesAndCars();
}

// Fills positions with one entry per player, and the index of an entry is the player's number. The
// rows are 1.2 apart: with 5 players, 0 and 2 sit on the left while 1, 3 and 4 share the right
// side, 4 in the middle. An unexpected count leaves the list empty, so CreateGasPedals makes no
// pedals.
void GameRacing::CalculatePedalsPositons(std::vector<Vector3>& positions) const {
    const float l = -pedalsX, r = pedalsX;
    switch (numPlayers) {
    case 1: positions = {{r, -1.2f, 0}}; break;
    case 2: positions = {{l, 0, 0}, {r, 0, 0}}; break;
    case 3: positions = {{l, 0, 0}, {r, 1.2f, 0}, {r, -1.2f, 0}}; break;
    case 4: positions = {{l, 1.2f, 0}, {r, 1.2f, 0}, {l, -1.2f, 0}, {r, -1.2f, 0}}; break;
    case 5: positions = {{l, 1.2f, 0}, {r, 1.2f, 0}, {l, -1.2f, 0}, {r, -1.2f, 0}, {r, 0, 0}}; break;
    case 6: positions = {{l, 1.2f, 0}, {r, 1.2f, 0}, {l, -1.2f, 0}, {r, -1.2f, 0}, {r, 0, 0}, {l, 0, 0}}; break;
    default: Log::Error("Unexpected number of players: " + std::to_string(numPlayers)); positions.clear();
    }
}

void GameRacing::CreateGasPedals() {
    if (!prefabGasPedal) return;
    std::vector<Vector3> positions;
    CalculatePedalsPositons(positions);
    // The player's colour replaces the template's, but the template's own opacity is kept.
    const float alpha = TemplateColor(prefabGasPedal).a;
    for (size_t p = 0; p < positions.size(); ++p) {
        Object& copy = scene().Instantiate(*prefabGasPedal, positions[p], prefabGasPedal->localRotation());
        copy.SetName("GasPedal" + std::to_string(p));
        auto* sprite = copy.GetComponent<SpriteRenderer>();
        if (!sprite) continue;
        sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(static_cast<int>(p), alpha);
        PlayerMarks::MarkButton(copy, static_cast<int>(p));
        gasPedals.push_back(sprite);
    }
    // Registered after the loop, when the list holds the pedals of all seats.
    SeatButtons::Register(scene(), gasPedals);
}

void GameRacing::CreateRacingLinesAndCars() {
    // The clamp keeps the lane width from dividing by zero and the number of cars within the size
    // of numTaps.
    const int n = std::clamp(numPlayers, 1, MAX_PLAYERS);
    const float b = roadWidth / static_cast<float>(n);
    const float carAlpha = TemplateColor(prefabCar).a;
    for (int p = 0; p < n; ++p) {
        // The middle of lane p, with the road centred on x = 0. For a road 1.2 wide and 4 players
        // a lane is 0.3 wide, and the cars stand at -0.45, -0.15, 0.15 and 0.45.
        const float x = b * static_cast<float>(p) + b / 2 - roadWidth / 2;
        if (prefabRacingLine) {
            // The line shares its x with the car, so each car drives along its own line.
            Object& line = scene().Instantiate(*prefabRacingLine, {x, 0, 0}, prefabRacingLine->localRotation());
            line.SetName("RacingLine" + std::to_string(p));
            if (auto* s = line.GetComponent<SpriteRenderer>()) {
                s->color = GUITheme::CurrentTheme().gameObjectSecondaryColor;
                racingLines.push_back(s);
            }
        }
        if (prefabCar) {
            Object& car = scene().Instantiate(*prefabCar, {x, startY, 0}, prefabCar->localRotation());
            car.SetName("Car" + std::to_string(p));
            car.SetLocalScale({carsScale, carsScale, carsScale});
            if (auto* s = car.GetComponent<SpriteRenderer>()) {
                s->color = PlayersColors::GetColorOfPlayerWithAlpha(p, carAlpha);
                cars.push_back(s);
            }
        }
    }
}

void GameRacing::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    // Cars and pedals are left out on purpose of the theme: they keep the colours of their
    // players.
    for (SpriteRenderer* line : racingLines) line->color = theme.gameObjectSecondaryColor;
    if (road) road->color = GFXUtils::ColorWithAlpha(theme.dialogColor, 1);  // the lane lines stand out on it
    if (startLine) startLine->color = theme.fontColor;
}

// ---------------------------------------------------------------- the round

void GameRacing::OnNewRoundScheduled() {
    // The counts have to be cleared along with the positions. MoveCarOfPlayer places a car from
    // its count, so an old count of 120 would make the first tap jump the car to step 121.
    PutCarsAtStart();
    numTaps.fill(0);
    if (numPlayers == 1) SetScore(MAX_SCORE, 0);
}

void GameRacing::PutCarsAtStart() {
    for (SpriteRenderer* car : cars) {
        // Only the height is reset; x holds the car's lane and z its depth.
        const Vector3 at = car->object()->position();
        car->object()->SetPosition({at.x, startY, at.z});
    }
}

void GameRacing::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    // Only the frontmost sprite under the finger counts, so anything drawn over a pedal takes the
    // tap from it.
    const SpriteRenderer* s = GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos);
    if (!s) return;
    // The position in gasPedals is taken as the player's number.
    for (size_t p = 0; p < gasPedals.size(); ++p) {
        if (gasPedals[p] != s) continue;
        MoveCarOfPlayer(static_cast<int>(p));
        return;
    }
}

void GameRacing::MoveCarOfPlayer(int player) {
    // cars never holds more than MAX_PLAYERS entries, so this one test also keeps the index into
    // numTaps in range.
    if (player < 0 || At(player) >= cars.size()) return;
    // Counted first, because the position, the score and the finish test below all read the new
    // number.
    const int taps = ++numTaps[At(player)];
    // Placed from the count of taps rather than step by step, so that no rounding drifts.
    Object& car = *cars[At(player)]->object();
    const Vector3 at = car.position();
    // Capped so that a last step longer than the remaining road doesn't carry the car past the
    // finish.
    const float y = std::min(finishY, startY + static_cast<float>(taps) * movementPerTap);
    car.SetPosition({at.x, y, at.z});
    // The score comes before EndRound, so the winning tap is already scored as 100 when the round
    // closes. Alone, the score is left as the countdown last set it.
    if (numPlayers >= 2) UpdateScoreInMultiplayer(y, player);
    if (HasReachedFinish(taps)) {
        AudioUtils::PlaySound(audioSource, audioFinish);
        EndRound();
    }
}

// The score follows the number of taps, not the height of the car.
void GameRacing::UpdateScoreInMultiplayer(float /*carY*/, int player) {
    const int q = ProgressPercent(numTaps[At(player)]);
    // Plays when the progress enters a new block of ten percent: from 9 to 10 the blocks are 0 and
    // 1, so it sounds, while from 16 to 17 both are 1. The test must run before SetScore, while
    // playersScore still holds the old value.
    if (playersScore[At(player)] / MIN_INTERVAL_TO_PLAY_SCORE_SOUND < q / MIN_INTERVAL_TO_PLAY_SCORE_SOUND)
        PlayScoreEarnedSound(player);
    const int score = std::clamp(q, 0, MAX_SCORE);
    if (score != playersScore[At(player)]) SetScore(score, player);
}

int GameRacing::ProgressPercent(int taps) const {
    // The finish is asked first, so that reaching it gives exactly 100 whatever the rounding of
    // the share.
    if (HasReachedFinish(taps)) return MAX_SCORE;
    const float share = static_cast<float>(taps) * movementPerTap / (finishY - startY);
    // The tolerance lifts values such as 9.99999 to the whole percent they stand for before the
    // cut. On a track of 3 with steps of 0.01, 50 taps give 16.67 and so 16, 299 give 99, and 300
    // are the finish.
    return static_cast<int>(share * MAX_SCORE + kFinishTolerance);
}

bool GameRacing::HasReachedFinish(int taps) const {
    return static_cast<float>(taps) * movementPerTap >= finishY - startY - kFinishTolerance;
}

void GameRacing::Update() {
    GameSameScreenMultiplayerScored::Update();
    // The countdown runs only while the game is interactable, so it can't end a round outside
    // play.
    if (IsGameInteractable() && numPlayers == 1) UpdateScoreInSingleplayer();
}

void GameRacing::UpdateScoreInSingleplayer() {
    // Rounded up, so the full score lasts through the first second: at a rate of 1, 0.4 s still
    // gives 100, 1 s gives 99, 99.5 s gives 1, and at 100 s the round ends.
    const int r = static_cast<int>(std::ceil(MAX_SCORE - (Now() - roundStartedAt) * loseScorePerSecondInSingleplayer));
    const int score = std::max(0, r);
    if (score != playersScore[0]) SetScore(score, 0);  // the text changes once a second, not every frame
    if (r <= 0) EndRound();
}

// ---------------------------------------------------------------- the result

std::vector<int> GameRacing::GetLeaders() const {
    std::vector<int> leaders;
    // Starting below zero lets players without a tap lead as well: if nobody has tapped, all of
    // them tie at 0.
    int most = -1;
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        const int taps = numTaps[At(p)];
        // A higher count throws out the leaders so far, an equal one joins them. Taps of 12, 15
        // and 15 give first {0}, then {1}, then {1, 2}.
        if (taps > most) {
            most = taps;
            leaders.assign(1, p);
        } else if (taps == most) {
            leaders.push_back(p);
        }
    }
    return leaders;
}

std::string GameRacing::BuildRoundEndMessage() {
    if (numPlayers < 2) return GameSameScreenMultiplayerScored::BuildRoundEndMessage();
    const std::vector<int> leaders = GetLeaders();
    if (leaders.size() == 1)
        return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_1_PLAYER"), "$PLAYER_NUMBER",
                                                PlayersColors::GetPlayerNumberPlus1AsColoredString(leaders[0]));
    // A tie counts as a draw only if it includes every player; a smaller group of leaders is
    // listed as joint winners below.
    if (static_cast<int>(leaders.size()) == numPlayers) return Localization::Translate("DRAW");
    std::string list;
    for (size_t k = 0; k < leaders.size(); ++k) {
        if (k) list += ", ";
        list += PlayersColors::GetPlayerNumberPlus1AsColoredString(leaders[k]);
    }
    return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_MANY_PLAYERS"), "$PLAYERS_NUMBERS", list);
}

// ---------------------------------------------------------------- views

const SpriteRenderer* GameRacing::GetCar(int player) const {
    // A player number out of range gives null, as it does in GetGasPedal.
    return player >= 0 && At(player) < cars.size() ? cars[At(player)] : nullptr;
}

const SpriteRenderer* GameRacing::GetGasPedal(int player) const {
    return player >= 0 && At(player) < gasPedals.size() ? gasPedals[At(player)] : nullptr;
}

int GameRacing::GetNumTaps(int player) const {
    return player >= 0 && player < MAX_PLAYERS ? numTaps[At(player)] : 0;
}

float GameRacing::Now() const { return engine().time().time; }
