/*
 * Runs the scoring of minigames played on one screen, alone or by several players. OnAwake settles
 * the number of players and what limits the round: a high score to beat for one, a timer or a
 * victory score for more. Minigames report points through EarnPoints or SetScore, which update the
 * texts and may note a victory; Update later ends the round. EndRound then stores a new high score
 * and passes the scores to the cup. playersScore has one entry per player, indexed from 0.
 */
#include "GameSameScreenMultiplayerScored.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "CupRound.h"
#include "GUITheme.h"
#include "MinigameInterfaceLayout.h"
#include "NamedResultMessage.h"
#include "PlayerMarks.h"
#include "ShellServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "services/AudioUtils.h"
#include "services/PlayersColors.h"

// Copies the settings alone. Displays and scores belong to a scene and are set up by OnAwake.
GameSameScreenMultiplayerScored::GameSameScreenMultiplayerScored(const GameSameScreenMultiplayerScored& other)
    : GameWithRounds(other), scoreForVictoryWithoutTimer(other.scoreForVictoryWithoutTimer),
      roundDurationsSec(other.roundDurationsSec) {}

void GameSameScreenMultiplayerScored::DeclareSettings(SettingsDeclaration& d) {
    GameWithRounds::DeclareSettings(d);
    d.Field("scoreForVictoryWithoutTimer", scoreForVictoryWithoutTimer);
}

std::string GameSameScreenMultiplayerScored::HighscoreKey() const { return "highscore_1_player_" + scene().name(); }

void GameSameScreenMultiplayerScored::OnAwake() {
    // These lookups come before the base OnAwake because Game::OnAwake applies the theme through a
    // virtual call, and the override here uses limitImage.
    if (Object* o = scene().Find("PlayerScore")) scoreDisplayPlayer1 = o->GetComponent<Text>();
    if (Object* o = scene().Find("LimitImage")) limitImage = o->GetComponent<Image>();
    if (Object* o = scene().Find("LimitMessage")) limitMessage = o->GetComponent<Text>();
    numPlayers = SharedPreferences::GetInt("num_players", 2);
    if (numPlayers > MAX_PLAYERS) numPlayers = MAX_PLAYERS;
    // Zero and negative values also mean one player, so the arrays sized from numPlayers have at
    // least one entry.
    if (numPlayers < 2) numPlayers = 1;

    GameWithRounds::OnAwake();

    Assets* assets = Assets::Instance();
    if (numPlayers == 1) {
        UpdateHighscoreDisplay();
    } else {
        // A stored value outside the range is pulled in, 9 to 5 for example, before it serves as
        // an array index. With one player the setting is not read.
        roundDuration = static_cast<RoundDuration>(std::clamp(SharedPreferences::GetInt("round_duration", 5), 0, 5));
        if (limitImage && assets)
            limitImage->sprite = roundDuration == UNLIMITED ? assets->sprScoreForVictory
                                                            : assets->sprRoundDuration[static_cast<size_t>(roundDuration)];
        if (roundDuration == UNLIMITED && limitMessage) limitMessage->text = std::to_string(scoreForVictoryWithoutTimer);
    }
    BuildScoreDisplays();
    // Scores exist from creation on, so a minigame may score in its own OnAwake; every scheduled
    // round starts them again from zero.
    playersScore.assign(static_cast<size_t>(numPlayers), 0);
}

void GameSameScreenMultiplayerScored::BuildScoreDisplays() {
    // One slot per player even without a display in the scene; users of the list must expect null
    // entries.
    scoreDisplays.assign(static_cast<size_t>(numPlayers), nullptr);
    if (!scoreDisplayPlayer1) return;
    scoreDisplays[0] = scoreDisplayPlayer1;
    Object* canvas = scene().Find("CanvasScored");
    Object& first = *scoreDisplayPlayer1->object();
    for (int i = 1; i < numPlayers; ++i) {
        // Copies are made here, before Start adds the seat marks, so they do not carry player 1's
        // mark along.
        Object& copy = scene().Instantiate(first, canvas ? canvas : first.parent());
        copy.SetName("PlayerScore" + std::to_string(i + 1));
        if (auto* rt = copy.GetComponent<RectTransform>()) {
            // Each copy is placed from the first, not from its neighbour: i = 2 stands two
            // spacings to the right.
            rt->SetAnchoredPosition(first.GetComponent<RectTransform>()->anchoredPosition() +
                                    Vector2(MinigameInterfaceLayout::kScoreSpacing * static_cast<float>(i), 0));
        } else {
            Vector3 p = first.localPosition();
            copy.SetLocalPosition({p.x + MinigameInterfaceLayout::kScoreSpacing * static_cast<float>(i), p.y, 0});
        }
        scoreDisplays[static_cast<size_t>(i)] = copy.GetComponent<Text>();
    }
}

void GameSameScreenMultiplayerScored::ApplyCurrentGUITheme() {
    GameWithRounds::ApplyCurrentGUITheme();
    // ApplyToResources colours texts, buttons and toggles, so this plain image is tinted here.
    if (limitImage) limitImage->color = GUITheme::CurrentTheme().fontColor;
}

void GameSameScreenMultiplayerScored::Start() {
    GameWithRounds::Start();
    for (size_t i = 0; i < scoreDisplays.size(); ++i) {
        if (!scoreDisplays[i]) continue;
        // Applying the theme in OnAwake gave the score texts the font colour; the player colours
        // have to come after it.
        scoreDisplays[i]->color = PlayersColors::GetColorOfPlayer(static_cast<int>(i));
        // The seat's shape just under its number (scores are left-aligned).
        PlayerMarks::ShowMark(*scoreDisplays[i]->object(), static_cast<int>(i),
                              UiRect{{0, 0}, {0, 0}, {0, 1}, {-1, 4}, {16, 16}});
    }
}

void GameSameScreenMultiplayerScored::PrepareToStartNewRound() {
    playersScore.assign(static_cast<size_t>(numPlayers), 0);
    RefreshScoreTexts();
    // Reads the stored best again, so the new round starts by showing the value to beat.
    if (numPlayers == 1) UpdateHighscoreDisplay();
    GameWithRounds::PrepareToStartNewRound();
}

void GameSameScreenMultiplayerScored::Update() {
    GameWithRounds::Update();
    // A one-player round has neither timer nor victory score; the minigame itself must call
    // EndRound.
    if (numPlayers < 2) return;
    if (roundDuration != UNLIMITED) {
        // The text is written before the check for the end, so the frame in which time runs out
        // already shows 0.
        UpdateTimer();
        if (gameState == RUNNING &&
            engine().time().time - roundStartedAt >= roundDurationsSec[static_cast<size_t>(roundDuration)])
            EndRound();
    } else if (isVictoryScoreAchievedInThisTick) {
        // Ending here rather than in SetScore lets the other points of the same tick count, so two
        // players can reach the victory score together.
        EndRound();
    }
}

float GameSameScreenMultiplayerScored::GetSecondsLeft() const {
    // An unlimited round has no duration to look up, so this must come before the array access.
    if (roundDuration == UNLIMITED) return 0;
    const float duration = roundDurationsSec[static_cast<size_t>(roundDuration)];
    switch (gameState) {
    case ENDED: return 0;
    case STARTING: return duration;
    case RUNNING: return duration - (engine().time().time - roundStartedAt);
    }
    return 0;
}

void GameSameScreenMultiplayerScored::UpdateTimer() {
    if (!limitMessage) return;
    // Rounded up, so 0.2 seconds left still shows 1 and 0 appears only when time is up.
    // GetSecondsLeft can fall slightly below zero in the last frame, hence the max.
    const int seconds = static_cast<int>(std::ceil(std::max(0.f, GetSecondsLeft())));
    // Rewritten every frame; Text only re-rasterises when the string really changes.
    limitMessage->text = std::to_string(seconds);
}

void GameSameScreenMultiplayerScored::EarnPoints(int numPoints, int player) {
    if (player < 0 || player >= static_cast<int>(playersScore.size())) return;
    // A penalty stops at zero: 2 points with -5 become 0. Calling SetScore directly has no such
    // floor.
    SetScore(std::max(0, playersScore[static_cast<size_t>(player)] + numPoints), player);
    if (numPoints > 0) {
        PlayScoreEarnedSound(player);
    } else if (Assets* a = Assets::Instance()) {
        AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), a->audioPlayerFail);
    }
}

void GameSameScreenMultiplayerScored::SetScore(int score, int player) {
    if (player < 0 || player >= static_cast<int>(playersScore.size())) return;
    playersScore[static_cast<size_t>(player)] = score;
    RefreshScoreTexts();
    // Once set, the flag stays until EndRound, so a penalty later in the same tick does not take
    // the victory back.
    if (numPlayers >= 2 && roundDuration == UNLIMITED && !isVictoryScoreAchievedInThisTick) CheckVictoryScore();
}

void GameSameScreenMultiplayerScored::CheckVictoryScore() {
    for (int i = 0; i < numPlayers; ++i)
        if (playersScore[static_cast<size_t>(i)] >= scoreForVictoryWithoutTimer) {
            isVictoryScoreAchievedInThisTick = true;
            return;
        }
}

void GameSameScreenMultiplayerScored::PlayScoreEarnedSound(int player) {
    Assets* a = Assets::Instance();
    if (!a || player < 0 || player >= static_cast<int>(a->audioPlayerSuccess.size())) return;
    AudioUtils::PlayRandomSound(object()->GetComponent<AudioSource>(),
                                a->audioPlayerSuccess[static_cast<size_t>(player)].variants);
}

void GameSameScreenMultiplayerScored::SetScoreForVictoryWithoutTimer(int score) {
    // Has an effect only after OnAwake has read the player count and the round duration; a call
    // before the base OnAwake may be ignored or overwritten on the display. Scores already reached
    // are not checked again until the next SetScore.
    if (numPlayers < 2 || roundDuration != UNLIMITED) return;
    scoreForVictoryWithoutTimer = score;
    if (limitMessage) limitMessage->text = std::to_string(score);
}

void GameSameScreenMultiplayerScored::RefreshScoreTexts() {
    // The two lists are filled at different moments in OnAwake, so the shorter one sets the bound.
    for (size_t i = 0; i < scoreDisplays.size() && i < playersScore.size(); ++i)
        if (scoreDisplays[i]) scoreDisplays[i]->text = std::to_string(playersScore[i]);
}

void GameSameScreenMultiplayerScored::UpdateHighscoreDisplay() {
    highscore1Player = SharedPreferences::GetInt(HighscoreKey(), 0);
    if (Assets* a = Assets::Instance(); a && limitImage) limitImage->sprite = a->sprHighscore;
    if (limitMessage) limitMessage->text = std::to_string(highscore1Player);
}

void GameSameScreenMultiplayerScored::UpdateHighscore() {
    if (playersScore.empty()) return;
    // Equalling the best writes nothing.
    if (playersScore[0] > highscore1Player) {
        highscore1Player = playersScore[0];
        SharedPreferences::SetInt(HighscoreKey(), highscore1Player);
        // The crown beside the end dialog shows the new best at once, not only from the next round.
        if (limitMessage) limitMessage->text = std::to_string(highscore1Player);
    }
}

void GameSameScreenMultiplayerScored::EndRound() {
    // A round ends once: rules that fire in the same frame as another end change nothing more.
    if (gameState == ENDED) return;
    GameWithRounds::EndRound();
    // Left set, it would end the next unlimited round in its first Update.
    isVictoryScoreAchievedInThisTick = false;
    // Must stay after the end message has been built: BuildRoundEndMessage compares the score with
    // the old best, and raising highscore1Player earlier would hide a new record.
    if (numPlayers == 1) UpdateHighscore();
    // Without a cup that expects this minigame the call changes nothing. The callback uses
    // LoadScene, so the standings open behind the loading panel.
    CupRound::RecordIfInCup(scene(), playersScore, [this] { LoadScene(CupRound::kStandingsScene); });
    Log::Info("mylog EndRound");
    ShellServices::showInterstitial();
}

std::string GameSameScreenMultiplayerScored::BuildRoundEndMessage() {
    if (numPlayers == 1) {
        const int score = playersScore.empty() ? 0 : playersScore[0];
        // With a best of 12, a score of 12 gets the plain message and 13 the record one. A first
        // round with 0 points is no record, as the best starts at 0.
        if (highscore1Player >= score)
            return Localization::ReplacePlaceholder(Localization::Translate("GAME_END_SCORE"), "$SCORE",
                                                    std::to_string(score));
        return Localization::ReplacePlaceholder(Localization::Translate("NEW_HIGHSCORE"), "$HIGHSCORE",
                                                std::to_string(score));
    }
    // Collects the leaders in one pass. For scores 3, 7, 7, 5 the list goes from {0} to {1} when 7
    // beats 3, then to {1, 2} on the tie, and 5 changes nothing.
    std::vector<int> best{0};
    int max = playersScore[0];
    for (int i = 1; i < numPlayers; ++i) {
        const int s = playersScore[static_cast<size_t>(i)];
        if (s == max) best.push_back(i);
        else if (s > max) {
            best.assign(1, i);
            max = s;
        }
    }
    // Tried for any result short of a full draw; an empty answer falls through to the messages
    // with player numbers.
    if (static_cast<int>(best.size()) < numPlayers)
        if (std::string named = NamedResultMessage::ForWinners(best); !named.empty()) return named;
    if (best.size() == 1)
        return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_1_PLAYER"), "$PLAYER_NUMBER",
                                                PlayersColors::GetPlayerNumberPlus1AsColoredString(best[0]));
    // Everyone shares the top score, for instance when nobody has scored.
    if (static_cast<int>(best.size()) == numPlayers) return Localization::Translate("DRAW");
    std::string list;
    for (size_t k = 0; k < best.size(); ++k) {
        if (k) list += ", ";
        // The entries of `best` count from 0; the helper adds the 1 for display.
        list += PlayersColors::GetPlayerNumberPlus1AsColoredString(best[k]);
    }
    return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_MANY_PLAYERS"), "$PLAYERS_NUMBERS", list);
}
