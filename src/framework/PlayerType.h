#pragma once
// The type of a seat in a teamed minigame.
enum PlayerType { DISABLED = 0, HUMAN = 1, AI_EASY = 2, AI_MEDIUM = 3, AI_HARD = 4, NUM_OF = 5 };

inline const char* PlayerTypeName(PlayerType t) {
    switch (t) {
    case DISABLED: return "DISABLED";
    case HUMAN: return "HUMAN";
    case AI_EASY: return "AI_EASY";
    case AI_MEDIUM: return "AI_MEDIUM";
    case AI_HARD: return "AI_HARD";
    case NUM_OF: break;
    }
    return "NUM_OF";
}
