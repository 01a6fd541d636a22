#include "RichText.h"

namespace {
constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

enum class TokenKind { Text, Open, Close };

struct Token {
    TokenKind kind;
    std::string_view raw;  // as written, shown when the tag turns out not to count
    Color color;
    bool matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBB" or "RRGGBBAA".
std::optional<Color> ParseHex(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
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
    return std::pair{*color, end + 1 - pos};
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0, pos = 0;
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart) tokens.push_back({TokenKind::Text, text.substr(textStart, upTo - textStart), {}});
    };
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        if (auto open = OpenTagAt(text, pos)) {
            flushText(pos);
            tokens.push_back({TokenKind::Open, text.substr(pos, open->second), open->first});
            pos += open->second;
            textStart = pos;
        } else if (text.substr(pos, kClose.size()) == kClose) {
            flushText(pos);
            tokens.push_back({TokenKind::Close, text.substr(pos, kClose.size()), {}});
            pos += kClose.size();
            textStart = pos;
        } else {
            ++pos;
        }
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the latest open one still waiting; the rest stay unmatched.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == TokenKind::Close && !open.empty()) {
            tokens[i].matched = tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text.append(text);
    else
        runs.push_back({std::string(text), color});
}
} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    std::vector<Color> colors;  // the open colours, innermost last
    for (const Token& t : tokens) {
        const std::optional<Color> current = colors.empty() ? std::nullopt : std::optional(colors.back());
        if (t.kind == TokenKind::Text || !t.matched)
            Append(runs, t.raw, current);
        else if (t.kind == TokenKind::Open)
            colors.push_back(t.color);
        else
            colors.pop_back();
    }
    return runs;
}

void RichText::Parse(std::string_view text, std::vector<TextRun>& runs) {
    if (text.find('<') != std::string_view::npos) {
        runs = Parse(text);
        return;
    }
    runs.resize(text.empty() ? 0 : 1);
    if (text.empty()) return;
    runs[0].text.assign(text);
    runs[0].color.reset();
}

std::string RichText::StripTags(std::string_view text) {
    std::string visible;
    for (const TextRun& run : Parse(text)) visible += run.text;
    return visible;
}
