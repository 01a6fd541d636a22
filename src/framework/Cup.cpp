/*
 * Keeps the standings of a cup and turns them into text and back. Random draws a list and hands it
 * to Chosen, which drops repeats and sizes the points to the players. RecordRound accepts a result
 * only while playing names the next minigame, adds the placement points and clears playing, so
 * that field has to be set again before each round. Ranking and PlaceOf read the totals; Parse
 * takes what Serialize writes and checks that its parts agree.
 */
#include "Cup.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "platform/core/Random.h"

namespace {
constexpr const char* kHeader = "vornask-cup 1";

std::string Join(const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s;
}

// An empty text gives an empty list and counts as read. In "4x" stoi stops after one character of
// two, so the item is refused; an empty item between commas or a number too large for int throws
// and is refused too.
bool SplitInts(const std::string& s, std::vector<int>& out) {
    out.clear();
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            size_t used = 0;
            out.push_back(std::stoi(item, &used));
            if (used != item.size()) return false;
        } catch (...) {
            return false;
        }
    }
    return true;
}
} // namespace

Cup Cup::Random(const std::vector<std::string>& pool, int count, int numPlayers) {
    std::vector<std::string> left = pool;
    std::vector<std::string> picked;
    while (static_cast<int>(picked.size()) < count && !left.empty()) {
        // The leading :: is needed because inside Cup the plain name Random means this function.
        const size_t i = static_cast<size_t>(::Random::Range(0, static_cast<int>(left.size())));
        picked.push_back(left[i]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return Chosen(std::move(picked), numPlayers);
}

Cup Cup::Chosen(std::vector<std::string> list, int numPlayers) {
    Cup c;
    // A minigame chosen twice is played once: a cup has no repeats.
    for (auto& name : list)
        if (std::find(c.minigames.begin(), c.minigames.end(), name) == c.minigames.end()) c.minigames.push_back(name);
    // 9 players become 6 and 0 becomes 1; both point lists get one entry per seat, which
    // RecordRound relies on.
    c.numPlayers = std::clamp(numPlayers, 1, 6);
    c.totals.assign(static_cast<size_t>(c.numPlayers), 0);
    c.lastPoints.assign(static_cast<size_t>(c.numPlayers), 0);
    return c;
}

std::vector<int> Cup::PlacementPoints(const std::vector<int>& scores) {
    if (scores.size() == 1) return {std::max(0, scores[0])};
    const int n = static_cast<int>(scores.size());
    std::vector<int> points(scores.size());
    for (size_t i = 0; i < scores.size(); ++i) {
        // Scores 5, 3, 5, 0 give 3, 1, 3, 0 points: both fives have nobody better and earn 4 - 1,
        // the three has two better and earns 4 - 3.
        const int better = static_cast<int>(std::count_if(scores.begin(), scores.end(), [&](int s) { return s > scores[i]; }));
        points[i] = n - (1 + better);
    }
    return points;
}

bool Cup::RecordRound(const std::string& minigame, const std::vector<int>& scores) {
    if (playing.empty() || minigame != playing || IsFinished() || minigame != NextMinigame()) return false;
    std::vector<int> s = scores;
    // Seats without a score count as 0 and surplus scores are dropped, so there is one result per
    // seat.
    s.resize(static_cast<size_t>(numPlayers), 0);
    lastPoints = PlacementPoints(s);
    for (size_t i = 0; i < totals.size(); ++i) totals[i] += lastPoints[i];
    ++played;
    playing.clear();
    return true;
}

std::vector<int> Cup::Ranking() const {
    std::vector<int> seats(totals.size());
    std::iota(seats.begin(), seats.end(), 0);
    // Totals 4, 7, 4 rank the seats 1, 0, 2, and PlaceOf gives both seats with 4 place 2.
    std::stable_sort(seats.begin(), seats.end(), [&](int a, int b) { return totals[static_cast<size_t>(a)] > totals[static_cast<size_t>(b)]; });
    return seats;
}

int Cup::PlaceOf(int seat) const {
    const int mine = totals[static_cast<size_t>(seat)];
    return 1 + static_cast<int>(std::count_if(totals.begin(), totals.end(), [&](int t) { return t > mine; }));
}

std::string Cup::Serialize() const {
    std::string names;
    // Names are joined by commas and read back line by line, so they must hold neither a comma nor
    // a line break.
    for (size_t i = 0; i < minigames.size(); ++i) names += (i ? "," : "") + minigames[i];
    return std::string(kHeader) + "\nplayers " + std::to_string(numPlayers) + "\nminigames " + names + "\nplayed " +
           std::to_string(played) + "\ntotals " + Join(totals) + "\nlast " + Join(lastPoints) + "\nplaying " + playing +
           "\nend\n";
}

std::optional<Cup> Cup::Parse(const std::string& text, std::string& why) {
    std::stringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        why = "it does not start with \"" + std::string(kHeader) + "\"";
        return std::nullopt;
    }
    Cup c;
    bool ended = false;
    std::vector<std::string> seen;
    while (std::getline(in, line)) {
        if (line == "end") {
            ended = true;
            break;
        }
        // Only the first space splits, so a value may contain spaces. With nothing in play the
        // line is "playing " and yields an empty value.
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
        seen.push_back(key);
        bool ok = true;
        if (key == "players") {
            std::vector<int> v;
            ok = SplitInts(value, v) && v.size() == 1;
            if (ok) c.numPlayers = v[0];
        } else if (key == "minigames") {
            c.minigames.clear();
            std::stringstream names(value);
            std::string name;
            while (std::getline(names, name, ',')) c.minigames.push_back(name);
        } else if (key == "played") {
            std::vector<int> v;
            ok = SplitInts(value, v) && v.size() == 1;
            if (ok) c.played = v[0];
        } else if (key == "totals") {
            ok = SplitInts(value, c.totals);
        } else if (key == "last") {
            ok = SplitInts(value, c.lastPoints);
        } else if (key == "playing") {
            c.playing = value;
        } else {
            ok = false;
        }
        if (!ok) {
            why = "line \"" + line + "\" cannot be read";
            return std::nullopt;
        }
    }
    // These checks wait for the end because the lines may come in any order. played may equal the
    // number of minigames: that is a finished cup.
    if (!ended) why = "it is cut short";
    else if (seen.size() != 6) why = "it lacks some of its lines";
    else if (c.numPlayers < 1 || c.numPlayers > 6) why = "it has " + std::to_string(c.numPlayers) + " players";
    else if (c.minigames.empty()) why = "it has no minigames";
    else if (c.played < 0 || c.played > static_cast<int>(c.minigames.size())) why = "its count of played minigames is wrong";
    else if (c.totals.size() != static_cast<size_t>(c.numPlayers) || c.lastPoints.size() != static_cast<size_t>(c.numPlayers))
        why = "its points do not match its players";
    else return c;
    return std::nullopt;
}
