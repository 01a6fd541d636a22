#pragma once
// The one-line JSON picture of the running game that a script's `dump` prints: the active scene, its
// controller and round, the players' scores, the limit and end texts, the dialogs and panels shown,
// and the log lines and sounds since the previous dump.
#include <cstdint>
#include <string>

class Engine;

class StateDump {
public:
    // Starts the log capture; lines and sounds before this are not reported.
    explicit StateDump(Engine& engine);

    // The JSON text (no line break). `scriptLine` is the line of the script that asked (0: none).
    std::string Take(int scriptLine);

    // Names shown in "dialogs" besides every shown image whose name starts with "Panel".
    static constexpr const char* kDialogNames[] = {"RoundStartDialog", "RoundEndDialog"};

private:
    Engine& engine_;
    uint64_t soundsFrom_;
};
