/*
 * Turns bytes into glyph numbers, glyph numbers into rectangles of a font picture, and walks
 * strings with them to draw or to measure. The rectangle tables are computed from glyph widths and
 * row positions; the constructor copies them into glyphRects, where fontchar looks them up.
 * blitString and textsizeOfString both branch on fontchar's return code, and the methods that take
 * a key fetch their text from contents first. Underline and tint are object state read by every
 * blitString call, so a caller that changes them has to put them back.
 */
#include "CText.h"

#include <array>

#include "CGame.h"
#include "KGraphic.h"

namespace {

// The width tables, the row counts and glyphOf share one glyph order, so a glyph inserted in the
// middle shifts every number after it. GLYPH_INTS must stay four times this count.
const int GLYPHS = 109;

// A row of glyphs in a font picture: its top, its exclusive bottom and how
// many glyphs (in glyph order) it holds.
struct GlyphRow {
    int y1, y2, count;
};

// Glyph widths in glyph order, and the rows they lie in. Within a row glyphs
// start at x 0 with one empty pixel column between neighbours.
const int largeWidths[GLYPHS] = {
    11, 11, 9,  11, 10, 10, 11, 11, 7,  10, 11, 7,  17, 12, 10, 12, 12, 10, 8,  9,  11, 11, // a-v
    15, 10, 12, 10, 13, 12, 11, 13, 11, 11, 13, 12, 9,  11, 14, 9,  15, 13, 13,             // w-O
    12, 12, 12, 11, 11, 13, 12, 14, 14, 12, 11, 11, 10, 11, 12, 11, 11, 10, 10, 10,         // P-è
    10, 10, 7,  8,  10, 11, 11, 13, 13, 13, 13, 13, 11, 11, 11, 11, 11, 9,  9,  13, 13,     // ê-Û
    12, 7,  11, 11, 12, 12, 12, 11, 12, 12, 9,  9,  12, 11, 14, 13, 6,  6,  7,  8,  10, 7, 8, // 0-:
    25, 25, 27, 27,                                                                          // * # icons
};
const GlyphRow largeRows[] = {{0, 26, 22}, {27, 53, 19}, {54, 80, 20}, {81, 107, 21}, {108, 134, 23}, {135, 160, 4}};

const int smallWidths[GLYPHS] = {
    8,  9,  8,  9,  9,  6,  9,  8,  4,  6,  9,  4,  14, 8,  10, 9,  9,  6,  8,  6,  8,  9,  14, 9, 9, 8, // a-z
    13, 10, 11, 12, 9,  9,  13, 10, 6,  7,  11, 9,  12, 10, 13, 8,  13, 11, 11, 12, 10, 13,             // A-V
    17, 11, 12, 11, 8,  10, 8,  9,  8,  8,  8,  9,  9,  9,  9,  6,  6,  10, 8,  8,  13, 13, 12,         // W-Ü
    13, 13, 11, 9,  9,  9,  9,  6,  6,  13, 10, 10, 8,  8,  9,  10, 9,  10, 9,  10, 10, 4,  7, 9, 8,    // À-/
    18, 8,  4,  4,  4,  4,  6,  4,  4,  17, 17,                                                         // %-#
    0,  0, // the icons have no picture in the small font
};
// The counts add up to 107, so glyphs 107 and 108, the icons, belong to no row here.
const GlyphRow smallRows[] = {{0, 21, 26}, {22, 43, 22}, {44, 65, 23}, {66, 87, 25}, {88, 109, 11}};

// g runs on across the rows while x starts again at 0 in each. In the large font a gets x 0 to 11,
// b 12 to 23 and c 24 to 33; x2 is exclusive, and the extra 1 added to x skips the empty column.
template <size_t N>
constexpr std::array<int, CText::GLYPH_INTS> buildTable(const int (&widths)[GLYPHS], const GlyphRow (&rows)[N]) {
    std::array<int, CText::GLYPH_INTS> t{}; // glyphs past the last row stay all zeros
    int g = 0;
    for (size_t r = 0; r < N; ++r) {
        int x = 0;
        for (int i = 0; i < rows[r].count; ++i, ++g) {
            t[4 * g] = x;
            t[4 * g + 1] = rows[r].y1;
            t[4 * g + 2] = x + widths[g];
            t[4 * g + 3] = rows[r].y2;
            x += widths[g] + 1;
        }
    }
    return t;
}

const std::array<int, CText::GLYPH_INTS> largeGlyphs = buildTable(largeWidths, largeRows);
const std::array<int, CText::GLYPH_INTS> smallGlyphs = buildTable(smallWidths, smallRows);

// Accented letters in glyph order after "z" and "Z" (ISO 8859-1).
const unsigned char sml_acc[16] = {0xE4, 0xF6, 0xFC, 0xDF, 0xE0, 0xE2, 0xE7, 0xE9,
                                   0xE8, 0xEA, 0xEB, 0xEE, 0xEF, 0xF4, 0xF9, 0xFB};
const unsigned char big_acc[14] = {0xC4, 0xD6, 0xDC, 0xC0, 0xC2, 0xC7, 0xC9,
                                   0xC8, 0xCA, 0xCB, 0xCE, 0xCF, 0xD4, 0xDB};

// These three are negative so that they cannot collide with a glyph number, which starts at 0.
const int GLYPH_SPACE = -2;
const int GLYPH_LF = -3;
const int GLYPH_NONE = -1;

// Numbers run a-z from 0, A-Z from 26, sml_acc from 52, big_acc from 68, digits from 82 and signs
// from 92 to 108. Byte 0xE9 is at index 7 of sml_acc, so it gives 59.
int glyphOf(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return 26 + (c - 'A');
    for (int i = 0; i < 16; ++i)
        if (sml_acc[i] == c)
            return 52 + i;
    for (int i = 0; i < 14; ++i)
        if (big_acc[i] == c)
            return 68 + i;
    if (c >= '0' && c <= '9')
        return 82 + (c - '0');
    switch (c) {
    case '!': return 92;
    case '"': return 93;
    case '$': return 94;
    case '/': return 95;
    case '%': return 96;
    case '?': return 97;
    case '`': return 98;
    case '\'':
    case 0xB4: return 99;
    case ',': return 100;
    case '.': return 101;
    case '-': return 102;
    case ';': return 103;
    case ':': return 104;
    case '*': return 105;
    case '#': return 106;
    case 0x01: return 107;
    case 0x02: return 108;
    case ' ': return GLYPH_SPACE;
    case '\n': return GLYPH_LF;
    default: return GLYPH_NONE;
    }
}

} // namespace

// game stays null until it is set on the object; up to then strings are measured but not drawn.
CText::CText() : game(nullptr) {
    setTextParamsDefault();
    for (int k = 0; k < GLYPH_INTS; ++k) {
        glyphRects[k][FONT_LARGE] = largeGlyphs[k];
        glyphRects[k][FONT_SMALL] = smallGlyphs[k];
    }
}

CText::~CText() {}

void CText::setTextParams(bool on, float r, float g, float b) {
    underline = on;
    tintR = r;
    tintG = g;
    tintB = b;
}

// With a tint of 1, 1, 1 blitString does not touch the picture's colour at all.
void CText::setTextParamsDefault() { setTextParams(false, 1, 1, 1); }

short CText::space_size(FontType font) { return font == FONT_LARGE ? 9 : 6; }

// blitString adds this after every glyph, the last one included; a space gets none.
short CText::pixels_after_char(FontType font) { return font == FONT_LARGE ? 0 : 2; }

short CText::fontheight(FontType font) { return font == FONT_LARGE ? 26 : 21; }

short CText::fontchar(char c, FontType font, short& x1, short& y1, short& x2, short& y2) {
    int g = glyphOf(static_cast<unsigned char>(c));
    if (g == GLYPH_SPACE)
        return 0;
    if (g == GLYPH_LF)
        return -13;
    if (g == GLYPH_NONE)
        return -1;
    int f = (font == FONT_LARGE) ? 0 : 1;
    x1 = static_cast<short>(glyphRects[4 * g][f]);
    y1 = static_cast<short>(glyphRects[4 * g + 1][f]);
    x2 = static_cast<short>(glyphRects[4 * g + 2][f]);
    y2 = static_cast<short>(glyphRects[4 * g + 3][f]);
    // For the icon bytes in the small font the rectangle is all zeros, so this returns 0 and
    // callers treat them as a space.
    return static_cast<short>(x2 - x1);
}

KGraphic* CText::fontPicture(FontType font) {
    if (!game)
        return nullptr;
    return game->graphic.images.getImage(font == FONT_LARGE ? CImages::IMG_FONTS : CImages::IMG_FONTS2);
}

// A pen walks the bytes: glyphs and spaces move it right, LF returns it to x one line lower, and
// bytes without a glyph are skipped. Without a font picture nothing is drawn, but the width is
// still returned. In the small font "ab" gives 8 + 2 + 9 + 2 = 21.
short CText::blitString(short x, short y, const std::string& text, FontType font, short lineSpacing, float alpha,
                        bool unused) {
    (void)unused;
    KGraphic* pic = fontPicture(font);
    short gap = pixels_after_char(font);
    bool tinted = pic && !(tintR == 1 && tintG == 1 && tintB == 1);
    // The colour is set on the picture, not per call, so both ways out below put 1, 1, 1, 1 back.
    if (tinted)
        pic->setBlitColor(tintR, tintG, tintB, 1);
    if (text.empty()) {
        if (tinted)
            pic->setBlitColor(1, 1, 1, 1);
        return 0;
    }
    short pen = x;
    short lineY = y;
    short lineWidth = 0;
    short widest = 0;
    for (char c : text) {
        short x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        short w = fontchar(c, font, x1, y1, x2, y2);
        if (w > 0) {
            // Only the pen moves, so the returned width leaves these 3 pixels out.
            if (c == '\x02')
                pen += 3; // the icon stands a little right of the pen
            if (pic) {
                if (alpha == 1)
                    pic->blitAlphaRect(x1, y1, x2, y2, pen, lineY, false, false);
                else
                    pic->blitAlphaRectFx(x1, y1, x2, y2, pen, lineY, 0, 1, alpha, false, false, 0, 0);
            }
            pen += w + gap;
            lineWidth += w + gap;
        } else if (w == -13) {
            if (lineWidth > widest)
                widest = lineWidth;
            lineY += fontheight(font) + lineSpacing;
            pen = x;
            lineWidth = 0;
        } else if (w == 0) {
            pen += space_size(font);
            lineWidth += space_size(font);
        }
    }
    // The last line has no LF to close it, so its width is compared here.
    if (lineWidth > widest)
        widest = lineWidth;
    // Drawn before the colour is put back, so the strip takes the text's tint.
    if (underline)
        blitUnderline(x, widest, lineY, font);
    if (tinted)
        pic->setBlitColor(1, 1, 1, 1);
    return widest;
}

// A width of 70 is drawn as pieces of 32, 32 and 6. In the small font the offset of 21 equals the
// line height, so the strip starts right below the glyphs.
void CText::blitUnderline(short x, short width, short y, FontType font) {
    KGraphic* pic = fontPicture(font);
    if (!pic || width <= 0)
        return;
    // A strip right of the last glyph row, drawn in pieces of at most 32.
    int stripX = font == FONT_LARGE ? 109 : 102;
    int top = font == FONT_LARGE ? 135 : 88;
    int bottom = font == FONT_LARGE ? 137 : 89;
    int dy = y + (font == FONT_LARGE ? 24 : 21);
    int end = x + width;
    for (int px = x; px < end; px += 32) {
        int piece = end - px < 32 ? end - px : 32;
        pic->blitAlphaRect(stripX, top, stripX + piece, bottom, static_cast<short>(px), static_cast<short>(dy), false,
                           false);
    }
}

// Starts from one line, so an empty text is 0 wide and one line high. Each LF adds a line and
// lineSpacing, even at the very end: two lines in the large font with a spacing of 5 are 26 + 31 =
// 57 high.
void CText::textsizeOfString(const std::string& text, FontType font, short& width, short& height, short lineSpacing) {
    width = 0;
    height = fontheight(font);
    short lineWidth = 0;
    size_t n = text.size();
    if (n == 0)
        return;
    short gap = pixels_after_char(font);
    for (size_t i = 0; i < n; ++i) {
        short x1, y1, x2, y2;
        short w = fontchar(text[i], font, x1, y1, x2, y2);
        if (w == 0) {
            lineWidth += space_size(font);
        } else if (w == -13) {
            height += fontheight(font) + lineSpacing;
            lineWidth = 0;
        } else if (w > 0) {
            lineWidth += w;
            // The glyphs at the last two positions get no gap; compared
            // unsigned, so a one-byte text's glyph does.
            if (i < n - 2)
                lineWidth += gap;
        }
        // Compared after every byte, so the last line needs no extra step after the loop.
        if (lineWidth > width)
            width = lineWidth;
    }
}

void CText::textsize(const std::string& key, FontType font, short& width, short& height, short lineSpacing) {
    textsizeOfString(contents.getText(key), font, width, height, lineSpacing);
}

// An unknown key draws the word "StringNotFound" instead of failing.
short CText::blitText(short x, short y, const std::string& key, FontType font, short lineSpacing, float alpha,
                      bool unused) {
    return blitString(x, y, contents.getText(key), font, lineSpacing, alpha, unused);
}

// For the key "LEVEL" this draws the digits of b; a has no effect on the text.
short CText::blitTextSpecial(short x, short y, const std::string& key, int a, int b, FontType font, short lineSpacing,
                             float alpha, bool unused) {
    return blitString(x, y, contents.getTextSpecial(key, a, b), font, lineSpacing, alpha, unused);
}
