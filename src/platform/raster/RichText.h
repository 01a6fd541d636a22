#pragma once
// Colour runs in interface text: <color=#RRGGBBAA>...</color> (or #RRGGBB), nestable; the inner
// colour wins and a closing tag returns to the outer one. Anything that is not a well-formed,
// matched colour tag (a bad colour, an unclosed or stray tag, another tag name) stays in the text
// exactly as written, so a typo shows up on screen instead of eating characters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"

struct TextRun {
    std::string text;
    std::optional<Color> color;  // nullopt: the text's base colour
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Adjacent runs of one colour are merged and empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view text);
    // The same into `runs`, reusing their memory when the text holds no tag (a changing number).
    static void Parse(std::string_view text, std::vector<TextRun>& runs);
    // The characters a reader sees.
    static std::string StripTags(std::string_view text);
};
