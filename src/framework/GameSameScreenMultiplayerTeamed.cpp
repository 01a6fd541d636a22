/*
 * Keeps the seat table of a team game and mirrors it in the start dialog. OnAwake fills the type
 * and team arrays from the stored player count, then looks up each seat's labels and images by
 * name and draws them. After that the two Cycle methods change one entry at a time and redraw that
 * seat. Both arrays are indexed by seat from 0, and the participant count is derived from the
 * types, so a change of type has to be followed by a recount. At round end the derived class names
 * the winning team and the message lists its seats.
 */
#include "GameSameScreenMultiplayerTeamed.h"

#include <algorithm>

#include "Assets.h"
#include "GUITheme.h"
#include "NamedResultMessage.h"
#include "platform/core/Scene.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/PlayerNames.h"
#include "services/PlayersColors.h"

GameSameScreenMultiplayerTeamed::GameSameScreenMultiplayerTeamed() : sprTeamSymbol(MAX_TEAMS) {}

// Seat types, teams and widget pointers are not carried over: a copy starts with the member
// defaults and gets its own in OnAwake. The copied vector holds shared pointers, so both games use
// the same sprites.
GameSameScreenMultiplayerTeamed::GameSameScreenMultiplayerTeamed(const GameSameScreenMultiplayerTeamed& other)
    : GameWithRounds(other), sprTeamSymbol(other.sprTeamSymbol) {}

void GameSameScreenMultiplayerTeamed::DeclareSettings(SettingsDeclaration& d) {
    GameWithRounds::DeclareSettings(d);
    d.Field("sprTeamSymbol", sprTeamSymbol);
}

void GameSameScreenMultiplayerTeamed::OnAwake() {
    GameWithRounds::OnAwake();
    typeOfPlayer.fill(DISABLED);
    teamOfPlayer.fill(0);
    // People take the first n seats in team 0, and as many easy computer players follow in team 1
    // while seats last. With n = 2, seats 0 and 1 are people and 2 and 3 computers; with n = 8,
    // just seats 8 to 11 are left for computers.
    const int n = SharedPreferences::GetInt("num_players", 2);
    for (int i = 0; i < n && i < MAX_PLAYERS; ++i) {
        typeOfPlayer[static_cast<size_t>(i)] = HUMAN;
        teamOfPlayer[static_cast<size_t>(i)] = 0;
        if (n + i < MAX_PLAYERS) {
            typeOfPlayer[static_cast<size_t>(n + i)] = AI_EASY;
            teamOfPlayer[static_cast<size_t>(n + i)] = 1;
        }
    }
    RecountParticipants();

    auto find = [this](const std::string& name) { return scene().Find(name); };
    // A widget that is not found leaves its pointer null, and the refresh methods skip it. The
    // pointers of a seat must be set before its two refresh calls, which draw through them.
    for (int p = 0; p < MAX_PLAYERS; ++p) {
        const std::string n2 = std::to_string(p);
        const size_t i = static_cast<size_t>(p);
        if (Object* o = find("LabelPlayerType" + n2)) txtPlayerType[i] = o->GetComponent<Text>();
        if (Object* o = find("ImagePlayerType" + n2)) imgPlayerType[i] = o->GetComponent<Image>();
        if (Object* o = find("LabelPlayerTeam" + n2)) txtPlayerTeam[i] = o->GetComponent<Text>();
        if (Object* o = find("ImagePlayerTeam" + n2)) imgPlayerTeam[i] = o->GetComponent<Image>();
        const Color c = PlayersColors::GetColorOfPlayer(p);
        if (imgPlayerType[i]) imgPlayerType[i]->color = c;
        if (imgPlayerTeam[i]) imgPlayerTeam[i]->color = c;
        RefreshTypeDisplay(p);
        RefreshTeamDisplay(p);
    }
    if (ScrollRect* list = scene().FindComponent<ScrollRect>()) list->SetVerticalNormalizedPosition(1);
}

void GameSameScreenMultiplayerTeamed::Start() { GameWithRounds::Start(); }

void GameSameScreenMultiplayerTeamed::RecountParticipants() {
    numParticipatingPlayers = 0;
    for (PlayerType t : typeOfPlayer) numParticipatingPlayers += t != DISABLED ? 1 : 0;
}

void GameSameScreenMultiplayerTeamed::CycleTypeOfPlayer(int player) {
    if (player < 0 || player >= MAX_PLAYERS) return;
    auto& t = typeOfPlayer[static_cast<size_t>(player)];
    // Steps to the next type and wraps to value 0 on reaching NUM_OF.
    t = static_cast<PlayerType>((t + 1) % NUM_OF);
    RefreshTypeDisplay(player);
    RecountParticipants();
}

void GameSameScreenMultiplayerTeamed::CycleTeamOfPlayer(int player) {
    if (player < 0 || player >= MAX_PLAYERS) return;
    auto& team = teamOfPlayer[static_cast<size_t>(player)];
    // Teams run from 0 to 5, so a press on team 5 leads back to 0.
    team = (team + 1) % MAX_TEAMS;
    RefreshTeamDisplay(player);
}

void GameSameScreenMultiplayerTeamed::RefreshTypeDisplay(int p) {
    const size_t i = static_cast<size_t>(p);
    const PlayerType t = typeOfPlayer[i];
    if (txtPlayerType[i]) txtPlayerType[i]->text = Localization::Translate(std::string("PLAYER_") + PlayerTypeName(t));
    if (imgPlayerType[i])
        if (Assets* a = Assets::Instance()) imgPlayerType[i]->sprite = a->sprPlayerTypes[static_cast<size_t>(t)];
    const bool shown = t != DISABLED;
    // The label and the image are reached here for their parent, the seat's team group. Switching
    // the parent hides the team button along with them; since both share it, it is simply set
    // twice to the same value.
    for (Object* o : {txtPlayerTeam[i] ? txtPlayerTeam[i]->object() : nullptr,
                      imgPlayerTeam[i] ? imgPlayerTeam[i]->object() : nullptr})
        if (o && o->parent()) o->parent()->SetActive(shown);
}

void GameSameScreenMultiplayerTeamed::RefreshTeamDisplay(int p) {
    const size_t i = static_cast<size_t>(p);
    const int team = teamOfPlayer[i];
    if (txtPlayerTeam[i])
        txtPlayerTeam[i]->text = Localization::ReplacePlaceholder(Localization::Translate("PLAYER_TEAM"), "$TEAM_NUMBER",
                                                                  std::to_string(team + 1));
    // The team is shown counted from 1 but indexes the symbols from 0. The size is checked because
    // the vector is a public setting and need not hold one entry per team.
    if (imgPlayerTeam[i] && team >= 0 && team < static_cast<int>(sprTeamSymbol.size()))
        imgPlayerTeam[i]->sprite = sprTeamSymbol[static_cast<size_t>(team)];
}

bool GameSameScreenMultiplayerTeamed::IsPlayerAI(int player) const {
    if (player < 0 || player >= MAX_PLAYERS) return false;
    const PlayerType t = typeOfPlayer[static_cast<size_t>(player)];
    return t == AI_EASY || t == AI_MEDIUM || t == AI_HARD;
}

std::vector<int> GameSameScreenMultiplayerTeamed::GetPlayersInTeam(int team) const {
    std::vector<int> out;
    // Seats that are off keep a team number, 0 after OnAwake, so the type must be tested too or
    // they would count as members of that team. The result is in ascending seat order.
    for (int p = 0; p < MAX_PLAYERS; ++p)
        if (typeOfPlayer[static_cast<size_t>(p)] != DISABLED && teamOfPlayer[static_cast<size_t>(p)] == team)
            out.push_back(p);
    return out;
}

std::string GameSameScreenMultiplayerTeamed::BuildRoundEndMessage() {
    const std::vector<int> winners = GetPlayersInTeam(GetWinningTeam());
    // A team is always announced as a list of winners, so one named member reads "Winners: Ana".
    if (std::any_of(winners.begin(), winners.end(), [](int p) { return !PlayerNames::Get(p).empty(); })) {
        std::string named;
        for (int p : winners) named += (named.empty() ? "" : ", ") + NamedResultMessage::SeatLabel(p);
        return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_MANY_NAMED"), "$PLAYERS", named);
    }
    std::string list;
    // Reached when no winner has a name, which includes a winning team without participating
    // seats; the list is then empty.
    for (int p : winners) {
        if (!list.empty()) list += ", ";
        list += PlayersColors::GetPlayerNumberPlus1AsColoredString(p);
    }
    return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_MANY_PLAYERS"), "$PLAYERS_NUMBERS", list);
}
