#pragma once
// The result message of a round whose winners include a seat with a name: the names (and the
// numbers of unnamed fellow winners) in their colours.
#include <string>
#include <vector>

class NamedResultMessage {
public:
    // Empty when no winner has a name, so the numbered message stands.
    static std::string ForWinners(const std::vector<int>& winners);
    // The seat's coloured name, or "Player" and its coloured number.
    static std::string SeatLabel(int player);
};
