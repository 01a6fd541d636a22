#pragma once
// A cup: several minigames played one after another by the same players. After each one the seats
// earn placement points from the round's scores (ties share the place and its points); with one
// player the scores themselves add up. A cup is kept in a small text file of the data folder after
// every minigame (see CupFile), so a closed window or a crash loses at most the minigame in play.
#include <optional>
#include <string>
#include <vector>

class Cup {
public:
    static constexpr int kLengths[] = {3, 5, 10};

    std::vector<std::string> minigames;  // in playing order, no repeats
    int numPlayers = 2;
    int played = 0;                      // minigames finished so far
    std::vector<int> totals;             // per seat: placement points, or the summed score alone
    std::vector<int> lastPoints;         // what the last minigame gave each seat
    std::string playing;                 // the minigame started from the cup and not finished yet

    // `count` different minigames drawn from `pool` (fewer when the pool is smaller).
    static Cup Random(const std::vector<std::string>& pool, int count, int numPlayers);
    static Cup Chosen(std::vector<std::string> list, int numPlayers);

    // Points of each seat for one round: with n seats, a seat earns n minus its place, where its
    // place is 1 + the number of seats that scored more. One seat: its score.
    static std::vector<int> PlacementPoints(const std::vector<int>& scores);
    // Counts the round of the minigame in play; false (and nothing changes) when `minigame` is not
    // the one the cup started.
    bool RecordRound(const std::string& minigame, const std::vector<int>& scores);
    bool IsFinished() const { return played >= static_cast<int>(minigames.size()); }
    std::string NextMinigame() const { return IsFinished() ? "" : minigames[static_cast<size_t>(played)]; }
    // Seats by total, best first; equal totals keep seat order and share a place (1-based).
    std::vector<int> Ranking() const;
    int PlaceOf(int seat) const;

    std::string Serialize() const;
    // Empty, with `why` set, for a text that is not a whole, consistent cup.
    static std::optional<Cup> Parse(const std::string& text, std::string& why);
};
