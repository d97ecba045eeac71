#pragma once
// Draws and measures single-byte texts in the game's two bitmap fonts and
// holds the language table that turns text keys into texts.
#include <string>

#include "CTextContents.h"

class CGame;
class KGraphic;

// 0: the large font ("fonts.png"), 1: the small font ("fonts2.png").
enum FontType {
    FONT_LARGE = 0,
    FONT_SMALL = 1,
};

class CText {
public:
    CText();
    ~CText();

    // Underline and tint stay in force for every later text until set again.
    void setTextParams(bool underline, float r, float g, float b);
    void setTextParamsDefault();

    short space_size(FontType font);
    short pixels_after_char(FontType font);
    short fontheight(FontType font);

    // The glyph rectangle of a byte; returns its width, or without a glyph
    // 0 for a space, -13 for LF and -1 for anything else (nothing written).
    short fontchar(char c, FontType font, short& x1, short& y1, short& x2, short& y2);

    // Draws a text with its first line's top left at (x, y); returns the
    // widest line's width (gaps and spaces included).
    short blitString(short x, short y, const std::string& text, FontType font, short lineSpacing, float alpha,
                     bool unused);
    void blitUnderline(short x, short width, short y, FontType font);
    void textsizeOfString(const std::string& text, FontType font, short& width, short& height, short lineSpacing);
    // The same, by text key.
    void textsize(const std::string& key, FontType font, short& width, short& height, short lineSpacing);
    short blitText(short x, short y, const std::string& key, FontType font, short lineSpacing, float alpha,
                   bool unused);
    // Draws the special text of a key (the level buttons' numbers).
    short blitTextSpecial(short x, short y, const std::string& key, int a, int b, FontType font, short lineSpacing,
                          float alpha, bool unused);

    static const int GLYPH_INTS = 436; // 109 glyphs of x1, y1, x2, y2

    CGame* game;
    CTextContents contents;
    int glyphRects[GLYPH_INTS][2]; // [k][font]: int k of that font's table
    bool underline;
    float tintR, tintG, tintB;

private:
    KGraphic* fontPicture(FontType font);
};
