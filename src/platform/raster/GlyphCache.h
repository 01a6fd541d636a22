#pragma once
// Numbers drawn without SDL_ttf: the glyphs of digits and the punctuation of scores and timers are
// taken once from SDL_ttf's own rendering of each character alone, and a string of them is
// composed from those copies exactly as SDL_ttf places and combines glyphs (left to right at whole
// pixel advances, coverage OR-ed together). A score that changes every second then costs no
// shaping, no surface and no heap allocation. Whether composing gives SDL_ttf's pixels is not
// assumed: the font at this size is checked once, by rendering strings holding every ordered pair
// of those characters side by side through SDL_ttf and comparing them with the composed ones, byte
// for byte. A pair that differs (kerning, a ligature, a glyph reaching past its box, a colour
// glyph) keeps every string holding both of its characters on SDL_ttf's path.
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GlyphCache {
public:
    // The characters that can be composed.
    static constexpr std::string_view kCharacters = "0123456789 %+,-./:=?";

    explicit GlyphCache(TTF_Font* font) : font_(font) {}
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Pixels as SDL_ttf's TTF_RenderUTF8_Blended surface would hold them: ARGB8888 words, the
    // colour's RGB everywhere, coverage in the alpha; valid until the next Compose.
    struct Line {
        const uint32_t* pixels = nullptr;
        int width = 0, height = 0;
    };
    // `text` composed in colour rgb (0xRRGGBB); nullptr when it has to go through SDL_ttf (a
    // character not composed, a pair that failed the check, or the check not made yet). With
    // `check`, a font not checked yet is checked now (a few dozen SDL_ttf renders, once a size).
    const Line* Compose(std::string_view text, uint32_t rgb, bool check);
    // The width TTF_SizeUTF8 gives `text`, when Compose would compose it; false otherwise.
    bool Measure(std::string_view text, int& width);

    // Whether `text` holds only characters that can be composed (and some).
    static bool OnlyComposed(std::string_view text);

    // Checks the font now. False without a font.
    bool Check();
    bool Checked() const { return state_ == State::Checked; }

private:
    static constexpr size_t kCount = kCharacters.size();
    static_assert(kCount <= 32, "character sets are 32-bit masks");
    enum class State { Unchecked, Checked, Failed };
    struct Glyph {
        int left = 0, width = 0, top = 0, rows = 0, advance = 0;  // SDL_ttf's box and advance, pixels
        std::vector<uint8_t> stamp;  // coverage of the character rendered alone
        int stampWidth = 0, stampHeight = 0;
        int originX = 0, originY = 0;  // where that rendering put the pen
        uint32_t clashes = 0;  // characters it failed the pair check with (either order)
    };
    struct Box {
        int width = 0, height = 0, xstart = 0, ystart = 0;
    };
    // Index of each byte in kCharacters, -1 for the others.
    static const std::array<int8_t, 256>& Indices();
    // The character set of `text`, or false when it holds a byte not composed or a clash.
    bool Composable(std::string_view text) const;
    Box Measure(std::string_view text) const;
    void ComposeInto(std::string_view text, uint32_t rgb, std::vector<uint32_t>& out, Box& box) const;
    bool MakeGlyph(size_t index);
    // SDL_ttf's pixels of `text` in white compared with the composed ones (composed into `scratch`).
    bool SameAsSdlTtf(std::string_view text, std::vector<uint32_t>& scratch);
    static std::string AllPairs();

    TTF_Font* font_;
    State state_ = State::Unchecked;
    int ascent_ = 0, height_ = 0;
    std::array<Glyph, kCount> glyphs_{};
    std::vector<uint32_t> line_;    // the last composed line
    Line result_;
};
