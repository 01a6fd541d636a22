/*
 * Turns tagged text into coloured runs in three passes over one Scratch. Tokenize cuts the text
 * into plain pieces and well-formed tags, MatchTags marks the tags that have a partner, and Parse
 * walks the tokens with a stack of colours. Unmatched tags are appended like plain text. The
 * tokens are views into the caller's text, so it has to stay unchanged until Parse is done.
 */
#include "RichText.h"

namespace {
constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBB" or "RRGGBBAA".
std::optional<Color> ParseHex(std::string_view hex) {
    // An even length also keeps hex[i + 1] in range below.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "FF8000" becomes 255, 128, 0, 255.
    uint8_t channel[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromRgba8(channel[0], channel[1], channel[2], channel[3]);
}

// A colour tag starting at `pos`, with its length; nullopt if the text there is not one.
std::optional<std::pair<Color, size_t>> OpenTagAt(std::string_view text, size_t pos) {
    if (text.substr(pos, kOpen.size()) != kOpen) return std::nullopt;
    const size_t hexStart = pos + kOpen.size();
    const size_t end = text.find('>', hexStart);
    if (end == std::string_view::npos) return std::nullopt;
    auto color = ParseHex(text.substr(hexStart, end - hexStart));
    if (!color) return std::nullopt;
    // The length runs from '<' through '>': "<color=#FF8000>" gives 8 + 6 + 1 = 15.
    return std::pair{*color, end + 1 - pos};
}

} // namespace

void RichText::Tokenize(std::string_view text, Scratch& scratch) {
    std::vector<Scratch::Token>& tokens = scratch.tokens;
    tokens.clear();
    size_t textStart = 0, pos = 0;
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart) tokens.push_back({Scratch::Kind::Text, text.substr(textStart, upTo - textStart), {}});
    };
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        if (auto open = OpenTagAt(text, pos)) {
            flushText(pos);
            tokens.push_back({Scratch::Kind::Open, text.substr(pos, open->second), open->first});
            pos += open->second;
            textStart = pos;
        } else if (text.substr(pos, kClose.size()) == kClose) {
            flushText(pos);
            tokens.push_back({Scratch::Kind::Close, text.substr(pos, kClose.size()), {}});
            pos += kClose.size();
            textStart = pos;
        } else {
            // Only pos moves on, not textStart, so a '<' that starts no tag stays inside the
            // surrounding text piece.
            ++pos;
        }
    }
    flushText(text.size());
}

// Pairs each closing tag with the latest open one still waiting; the rest stay unmatched.
void RichText::MatchTags(Scratch& scratch) {
    std::vector<Scratch::Token>& tokens = scratch.tokens;
    std::vector<size_t>& open = scratch.open;
    open.clear();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Scratch::Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Scratch::Kind::Close && !open.empty()) {
            // With two opening tags and one closing tag, the inner opening tag gets the match and
            // the outer one is later shown as written.
            tokens[i].matched = tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    Scratch scratch;
    Parse(text, runs, scratch);
    return runs;
}

// The text must not point into a string of runs, because those strings are overwritten while the
// tokens still refer to it.
void RichText::Parse(std::string_view text, std::vector<TextRun>& runs, Scratch& scratch) {
    Tokenize(text, scratch);
    MatchTags(scratch);
    std::vector<Color>& colors = scratch.colors;  // the open colours, innermost last
    colors.clear();
    size_t used = 0;  // runs made so far, in the memory of the runs before
    auto append = [&](std::string_view part, const std::optional<Color>& color) {
        if (part.empty()) return;
        // Only runs made in this call are compared. Merging also joins an unmatched tag to its
        // neighbours of the same colour, so it does not split the text.
        if (used > 0 && runs[used - 1].color == color) {
            runs[used - 1].text.append(part);
            return;
        }
        if (used == runs.size()) runs.emplace_back();
        runs[used].text.assign(part);
        runs[used].color = color;
        ++used;
    };
    for (const Scratch::Token& t : scratch.tokens) {
        // Matched tags nest properly, so a matched closing tag finds its own colour on top of the
        // stack and uncovers the outer one, or the base colour when none is left.
        const std::optional<Color> current = colors.empty() ? std::nullopt : std::optional(colors.back());
        if (t.kind == Scratch::Kind::Text || !t.matched)
            append(t.raw, current);
        else if (t.kind == Scratch::Kind::Open)
            colors.push_back(t.color);
        else
            colors.pop_back();
    }
    // Drops runs left over from a longer earlier text.
    runs.resize(used);
}

std::string RichText::StripTags(std::string_view text) {
    std::string visible;
    for (const TextRun& run : Parse(text)) visible += run.text;
    return visible;
}
