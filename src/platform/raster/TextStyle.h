#pragma once
// How a piece of text is laid out and coloured; a plain value the interface's Text element fills in.
#include "platform/core/Geometry.h"

class FontLibrary;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int fontSize = 24;             // em height in pixels
    Color color = Color::White();  // base colour; colour runs replace its RGB, its alpha still applies
    TextAlign align = TextAlign::Left;
    int wrapWidth = 0;             // pixels; 0 = break only at '\n'
    float lineSpacing = 1.f;       // factor on the font's line height
    // Best fit: when both are > 0, the size shrinks (not below minFontSize) until the text fits
    // wrapWidth (if set) by maxHeight.
    int minFontSize = 0;
    int maxHeight = 0;
    FontLibrary* fonts = nullptr;  // not owned; nullptr = FontLibrary::Default()
};
