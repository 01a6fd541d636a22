/*
 * Draws short numeric strings by overlaying stored coverage stamps, one per character, instead of
 * having SDL_ttf render the whole string. Check() has to run before Compose or the public Measure
 * accepts a text: it fills the stamps through MakeGlyph, compares composed strings with SDL_ttf's,
 * and notes in each glyph's clash mask the characters it must not share a string with. Later texts
 * are tested against those masks by Composable and refused with nullptr or false. The private
 * Measure works out the box and ComposeInto fills it, both during the check and afterwards.
 */
#include "GlyphCache.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {
struct SurfaceDeleter { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr uint32_t kWhite = 0xFFFFFF;

SurfacePtr RenderWhite(TTF_Font* font, const char* text) {
    SurfacePtr s(TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}));
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) s.reset();  // not what is composed
    return s;
}

// Rows lie pitch bytes apart, which can be more than four times the width. The memcpy reads a word
// without demanding alignment of the byte buffer.
uint32_t Pixel(const SDL_Surface& s, int x, int y) {
    uint32_t p;
    std::memcpy(&p, static_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch + x * 4, 4);
    return p;
}
} // namespace

const std::array<int8_t, 256>& GlyphCache::Indices() {
    static const std::array<int8_t, 256> indices = [] {
        std::array<int8_t, 256> a;
        a.fill(-1);
        // Without the cast to unsigned char, bytes above 127 would become negative indices where
        // char is signed.
        for (size_t i = 0; i < kCharacters.size(); ++i) a[static_cast<unsigned char>(kCharacters[i])] = static_cast<int8_t>(i);
        return a;
    }();
    return indices;
}

// Gathers the text's characters into a bit set and refuses it when a present glyph's clash mask
// meets that set. Order and distance do not count: if '1' and '7' clash, "1:7" is refused as well
// as "17". A mask holding the glyph's own bit bars every text with that character.
bool GlyphCache::Composable(std::string_view text) const {
    if (state_ != State::Checked || text.empty()) return false;
    const auto& indices = Indices();
    uint32_t set = 0;
    for (const char c : text) {
        const int i = indices[static_cast<unsigned char>(c)];
        if (i < 0) return false;
        set |= 1u << i;
    }
    for (size_t i = 0; i < kCount; ++i)
        if ((set >> i & 1) && (glyphs_[i].clashes & set)) return false;
    return true;
}

// TTF_Size_Internal's box for glyphs at whole-pixel advances without kerning: every glyph box
// and the pen's end, from x = 0 and the line's top, widened left and up past negative positions.
GlyphCache::Box GlyphCache::Measure(std::string_view text) const {
    const auto& indices = Indices();
    int x = 0, minx = 0, maxx = 0, miny = 0, maxy = height_;
    for (const char c : text) {
        const Glyph& g = glyphs_[static_cast<size_t>(indices[static_cast<unsigned char>(c)])];
        // Metrics count upwards from the baseline, rows downwards from the line's top. With ascent
        // 20, a comma with top 2 and 5 rows covers rows 18 to 22, so it stretches a line of height
        // 22 to 23.
        const int left = x + g.left, top = ascent_ - g.top;
        minx = std::min(minx, left);
        maxx = std::max(maxx, left + g.width);
        miny = std::min(miny, top);
        maxy = std::max(maxy, top + g.rows);
        x += g.advance;
    }
    maxx = std::max(maxx, x);
    return Box{maxx - minx, maxy - miny, minx < 0 ? -minx : 0, miny < 0 ? -miny : 0};
}

void GlyphCache::ComposeInto(std::string_view text, uint32_t rgb, std::vector<uint32_t>& out, Box& box) const {
    box = Measure(text);
    // The top byte of rgb must be zero, because coverage is OR-ed into it below. Pixels no glyph
    // reaches keep the colour with alpha 0.
    out.assign(static_cast<size_t>(box.width) * box.height, rgb);
    const auto& indices = Indices();
    int x = 0;
    for (const char c : text) {
        const Glyph& g = glyphs_[static_cast<size_t>(indices[static_cast<unsigned char>(c)])];
        // Lines up the pen inside the stamp with the pen in the line: xstart 0, x 12 and originX 1
        // put the stamp's first column at 11. A stamp can stick out of the box, so both loops clip
        // it on each side.
        const int ox = box.xstart + x - g.originX, oy = box.ystart - g.originY;
        for (int sy = std::max(0, -oy); sy < g.stampHeight && oy + sy < box.height; ++sy) {
            const uint8_t* src = g.stamp.data() + static_cast<size_t>(sy) * g.stampWidth;
            uint32_t* dst = out.data() + static_cast<size_t>(oy + sy) * box.width;
            for (int sx = std::max(0, -ox); sx < g.stampWidth && ox + sx < box.width; ++sx)
                dst[ox + sx] |= static_cast<uint32_t>(src[sx]) << 24;
        }
        x += g.advance;
    }
}

bool GlyphCache::OnlyComposed(std::string_view text) {
    const auto& indices = Indices();
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [&](char c) { return indices[static_cast<unsigned char>(c)] >= 0; });
}

const GlyphCache::Line* GlyphCache::Compose(std::string_view text, uint32_t rgb, bool check) {
    // A text with a character outside the set could not be composed anyway, so it does not trigger
    // the costly check.
    if (check && state_ == State::Unchecked && OnlyComposed(text)) Check();
    if (!Composable(text)) return nullptr;
    Box box;
    ComposeInto(text, rgb & kWhite, line_, box);
    if (box.width == 0) return nullptr;
    result_ = Line{line_.data(), box.width, box.height};
    return &result_;
}

bool GlyphCache::Measure(std::string_view text, int& width) {
    if (!Composable(text)) return false;
    width = Measure(text).width;
    return true;
}

// Needs ascent_ and height_ set beforehand, since Measure reads them. On false the glyph may be
// half filled, and Check bars it through its clash mask.
bool GlyphCache::MakeGlyph(size_t index) {
    Glyph& g = glyphs_[index];
    const char text[2] = {kCharacters[index], 0};
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    SurfacePtr alone = RenderWhite(font_, text);
    if (!alone || TTF_GlyphMetrics32(font_, static_cast<unsigned char>(text[0]), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return false;
    g.left = minx;
    g.width = maxx - minx;
    g.top = maxy;
    g.rows = maxy - miny;
    g.advance = advance;
    // Where SDL_ttf put the pen in that rendering: the start of the box it worked out.
    const Box box = Measure(std::string_view(text, 1));
    // The pen position comes from the computed box, so it is accepted only when that box has the
    // size of the real surface.
    if (box.width != alone->w || box.height != alone->h) return false;
    g.originX = box.xstart;
    g.originY = box.ystart;
    g.stampWidth = alone->w;
    g.stampHeight = alone->h;
    g.stamp.resize(static_cast<size_t>(alone->w) * alone->h);
    for (int y = 0; y < alone->h; ++y)
        for (int x = 0; x < alone->w; ++x) {
            const uint32_t p = Pixel(*alone, x, y);
            if ((p & kWhite) != kWhite) return false;  // a colour glyph: its RGB is its own
            g.stamp[static_cast<size_t>(y) * alone->w + x] = static_cast<uint8_t>(p >> 24);
        }
    return true;
}

bool GlyphCache::SameAsSdlTtf(std::string_view text, std::vector<uint32_t>& scratch) {
    // SDL_ttf reads up to a zero byte, which a view into the middle of a longer string does not
    // have.
    const std::string zeroTerminated(text);
    SurfacePtr rendered = RenderWhite(font_, zeroTerminated.c_str());
    if (!rendered) return false;
    Box box;
    ComposeInto(text, kWhite, scratch, box);
    if (box.width != rendered->w || box.height != rendered->h) return false;
    const size_t rowBytes = static_cast<size_t>(box.width) * 4;
    // Goes row by row because the surface's pitch may include padding, while composed rows are
    // packed.
    for (int y = 0; y < box.height; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(rendered->pixels) + static_cast<size_t>(y) * rendered->pitch,
                        scratch.data() + static_cast<size_t>(y) * box.width, rowBytes) != 0)
            return false;
    return true;
}

// Every ordered pair of the characters once, side by side: the Lyndon words of length 1 and 2 in
// order ("0", "01", "02", ..., "1", "12", ...) and the first character again, so that the pairs
// are checked in a few long strings instead of one string each.
std::string GlyphCache::AllPairs() {
    // With 20 characters the string is 20 + 380 + 1 = 401 long and holds all 20 * 20 = 400 ordered
    // pairs, doubles included.
    std::string s;
    for (size_t i = 0; i < kCount; ++i) {
        s += kCharacters[i];
        for (size_t j = i + 1; j < kCount; ++j) {
            s += kCharacters[i];
            s += kCharacters[j];
        }
    }
    s += kCharacters[0];
    return s;
}

bool GlyphCache::Check() {
    if (state_ != State::Unchecked) return state_ == State::Checked;
    // Set before any work so that the early return leaves a final answer: without a font the check
    // is not tried again.
    state_ = State::Failed;
    if (!font_) return false;
    ascent_ = TTF_FontAscent(font_);
    height_ = TTF_FontHeight(font_);
    // Shifting a 32-bit one by 32 is undefined, so a full set of 32 gets its own case.
    constexpr uint32_t kAll = kCount == 32 ? 0xFFFFFFFFu : (1u << kCount) - 1;
    for (size_t i = 0; i < kCount; ++i)
        if (!MakeGlyph(i)) glyphs_[i].clashes = kAll;  // never composed
    const auto& indices = Indices();
    const std::string pairs = AllPairs();
    std::vector<uint32_t> composed;  // only while checking: long strings at large sizes are big
    // Pieces overlapping by one character keep every pair inside one of them; a piece that
    // differs is checked again pair by pair, to find the pairs to keep away from.
    constexpr size_t kPiece = 40;
    // Steps of 39 make pieces 0..39, 39..78 and so on. The loop ends before a piece of one
    // character, which would hold no pair.
    for (size_t begin = 0; begin + 1 < pairs.size(); begin += kPiece - 1) {
        const std::string_view piece = std::string_view(pairs).substr(begin, kPiece);
        bool usable = true;
        for (const char c : piece)
            usable = usable && glyphs_[static_cast<size_t>(indices[static_cast<unsigned char>(c)])].clashes != kAll;
        if (usable && SameAsSdlTtf(piece, composed)) continue;
        // One barred glyph makes the whole piece unusable, yet the other pairs in it still get
        // their own comparison here.
        for (size_t k = 0; k + 1 < piece.size(); ++k) {
            const size_t a = static_cast<size_t>(indices[static_cast<unsigned char>(piece[k])]);
            const size_t b = static_cast<size_t>(indices[static_cast<unsigned char>(piece[k + 1])]);
            if (glyphs_[a].clashes == kAll || glyphs_[b].clashes == kAll ||
                SameAsSdlTtf(piece.substr(k, 2), composed))
                continue;
            // When a equals b this sets the glyph's own bit, so a text with even one of that
            // character goes to SDL_ttf.
            glyphs_[a].clashes |= 1u << b;
            glyphs_[b].clashes |= 1u << a;
        }
    }
    // Reached even if some glyphs or pairs failed, because the masks refuse those text by text.
    state_ = State::Checked;
    return true;
}
