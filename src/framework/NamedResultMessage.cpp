/*
 * Words the round result from two nested templates: a seat becomes its coloured name or a numbered
 * fallback, and those labels fill the single or the plural victory sentence.
 */
#include "NamedResultMessage.h"

#include <algorithm>

#include "platform/system/Localization.h"
#include "services/PlayerNames.h"
#include "services/PlayersColors.h"

std::string NamedResultMessage::SeatLabel(int player) {
    if (std::string name = PlayerNames::GetColoredName(player); !name.empty()) return name;
    return Localization::ReplacePlaceholder(Localization::Translate("PLAYER_NUMBERED"), "$PLAYER_NUMBER",
                                            PlayersColors::GetPlayerNumberPlus1AsColoredString(player));
}

std::string NamedResultMessage::ForWinners(const std::vector<int>& winners) {
    // An empty list also satisfies none_of and returns here, so winners[0] below exists. One named
    // winner is enough to go on; the unnamed ones then appear by number.
    if (std::none_of(winners.begin(), winners.end(), [](int p) { return !PlayerNames::Get(p).empty(); })) return "";
    if (winners.size() == 1)
        return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_NAMED"), "$PLAYER",
                                                SeatLabel(winners[0]));
    std::string list;
    for (size_t k = 0; k < winners.size(); ++k) {
        if (k) list += ", ";
        list += SeatLabel(winners[k]);
    }
    return Localization::ReplacePlaceholder(Localization::Translate("VICTORY_MANY_NAMED"), "$PLAYERS", list);
}
