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
    // The memory Parse works in, kept from one text to the next by whoever parses often.
    class Scratch {
        friend class RichText;
        enum class Kind { Text, Open, Close };
        struct Token {
            Kind kind;
            std::string_view raw;  // as written, shown when the tag turns out not to count
            Color color;
            bool matched = false;
        };
        std::vector<Token> tokens;
        std::vector<size_t> open;
        std::vector<Color> colors;
    };

    // Adjacent runs of one colour are merged and empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view text);
    // The same into `runs`, reusing their memory and the scratch's: a changing number in a colour
    // tag is parsed without allocating.
    static void Parse(std::string_view text, std::vector<TextRun>& runs, Scratch& scratch);
    // The characters a reader sees.
    static std::string StripTags(std::string_view text);

private:
    static void Tokenize(std::string_view text, Scratch& scratch);
    static void MatchTags(Scratch& scratch);
};
