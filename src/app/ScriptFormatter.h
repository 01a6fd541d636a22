#pragma once
// Writes commands as script lines, in the form ScriptParser reads back to the same command.
#include <string>

#include "ScriptCommand.h"

class ScriptFormatter {
public:
    static std::string Line(const ScriptCommand& command);
    // Shortest text that reads back as the same float ("640", "12.5").
    static std::string Number(float value);
};
