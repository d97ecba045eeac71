// The two bitmap fonts: every glyph rendered into the exact rectangle that the
// game's glyph tables give ("fonts.png" large, "fonts2.png" small).
#include "Draw.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Glyph order: the characters of glyphs 0 to 106 as UTF-8 (107 and 108 are icons).
const char* const kChars[107] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
    "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "ä", "ö", "ü", "ß", "à",
    "â", "ç", "é", "è", "ê", "ë", "î", "ï", "ô", "ù", "û", "Ä", "Ö", "Ü", "À", "Â", "Ç", "É", "È",
    "Ê", "Ë", "Î", "Ï", "Ô", "Û", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "!", "\"", "$",
    "/", "%", "?", "`", "'", ",", ".", "-", ";", ":", "*", "#"};

struct Row {
    int y1, y2;
    std::vector<int> widths;
};

const std::vector<Row> kLarge = {
    {0, 26, {11, 11, 9, 11, 10, 10, 11, 11, 7, 10, 11, 7, 17, 12, 10, 12, 12, 10, 8, 9, 11, 11}},
    {27, 53, {15, 10, 12, 10, 13, 12, 11, 13, 11, 11, 13, 12, 9, 11, 14, 9, 15, 13, 13}},
    {54, 80, {12, 12, 12, 11, 11, 13, 12, 14, 14, 12, 11, 11, 10, 11, 12, 11, 11, 10, 10, 10}},
    {81, 107, {10, 10, 7, 8, 10, 11, 11, 13, 13, 13, 13, 13, 11, 11, 11, 11, 11, 9, 9, 13, 13}},
    {108, 134, {12, 7, 11, 11, 12, 12, 12, 11, 12, 12, 9, 9, 12, 11, 14, 13, 6, 6, 7, 8, 10, 7, 8}},
    {135, 160, {25, 25, 27, 27}},
};
const std::vector<Row> kSmall = {
    {0, 21, {8, 9, 8, 9, 9, 6, 9, 8, 4, 6, 9, 4, 14, 8, 10, 9, 9, 6, 8, 6, 8, 9, 14, 9, 9, 8}},
    {22, 43, {13, 10, 11, 12, 9, 9, 13, 10, 6, 7, 11, 9, 12, 10, 13, 8, 13, 11, 11, 12, 10, 13}},
    {44, 65, {17, 11, 12, 11, 8, 10, 8, 9, 8, 8, 8, 9, 9, 9, 9, 6, 6, 10, 8, 8, 13, 13, 12}},
    {66, 87, {13, 13, 11, 9, 9, 9, 9, 6, 6, 13, 10, 10, 8, 8, 9, 10, 9, 10, 9, 10, 10, 4, 7, 9, 8}},
    {88, 109, {18, 8, 4, 4, 4, 4, 6, 4, 4, 17, 17}},
};

struct Rect { int x1, y1, x2, y2; };

std::vector<Rect> layout(const std::vector<Row>& rows) {
    std::vector<Rect> out;
    for (const Row& r : rows) {
        int x = 0;
        for (int w : r.widths) {
            out.push_back({x, r.y1, x + w, r.y2});
            x += w + 1;
        }
    }
    return out;
}

// Renders one character centred in its rectangle, squeezed when too wide.
void glyph(cairo_t* cr, const Rect& r, const char* ch, Face face, double size, double baseline, double outline,
           RGB fill, RGB line, bool gradient, double shadow = 0) {
    double w = r.x2 - r.x1, h = r.y2 - r.y1;
    cairo_save(cr);
    cairo_rectangle(cr, r.x1, r.y1, w, h);
    cairo_clip(cr);
    selectFace(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch, &e);
    double room = w - outline - 0.4;
    double sx = e.width > room && e.width > 0 ? room / e.width : 1.0;
    double inkX = r.x1 + (w - e.width * sx) / 2;
    cairo_translate(cr, inkX, r.y1 + baseline);
    cairo_scale(cr, sx, 1);
    cairo_move_to(cr, -e.x_bearing, 0);
    cairo_text_path(cr, ch);
    cairo_identity_matrix(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (shadow > 0) {
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_translate(cr, shadow, shadow);
        cairo_append_path(cr, path);
        setColor(cr, line);
        cairo_fill(cr);
        cairo_identity_matrix(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
    }
    if (outline > 0) {
        cairo_set_line_width(cr, outline);
        setColor(cr, line);
        cairo_stroke_preserve(cr);
    }
    if (gradient) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y1 + baseline - size * 0.75, 0, r.y1 + baseline);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, fill.r, fill.g, fill.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        setColor(cr, fill);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

const RGB kFill = rgb(255, 232, 150);
const RGB kLine = rgb(60, 30, 10);

// Icon of byte 0x01: the four arrow keys.
void arrowKeysIcon(cairo_t* cr, const Rect& r) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x1, r.y1, 27, 25);
    cairo_clip(cr);
    cairo_translate(cr, r.x1, r.y1);
    const double keys[4][2] = {{9.5, 1}, {1, 13}, {9.5, 13}, {18, 13}};
    const double turn[4] = {-90, 180, 90, 0};
    for (int k = 0; k < 4; ++k) {
        roundedRect(cr, keys[k][0], keys[k][1], 8, 10, 1.8);
        fillStroke(cr, rgb(250, 246, 236), kLine, 1.2);
        cairo_save(cr);
        cairo_translate(cr, keys[k][0] + 4, keys[k][1] + 5);
        cairo_rotate(cr, turn[k] * M_PI / 180);
        cairo_move_to(cr, 2.2, 0);
        cairo_line_to(cr, -1.6, -2.6);
        cairo_line_to(cr, -1.6, 2.6);
        cairo_close_path(cr);
        setColor(cr, kLine);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Icon of byte 0x02: a computer mouse with its left button lit.
void mouseIcon(cairo_t* cr, const Rect& r) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x1, r.y1, 27, 25);
    cairo_clip(cr);
    cairo_translate(cr, r.x1, r.y1);
    cairo_set_line_width(cr, 1.3);
    setColor(cr, kLine);
    cairo_move_to(cr, 13.5, 4);
    cairo_curve_to(cr, 13.5, 1, 18, 2, 20, 0.5);
    cairo_stroke(cr);
    roundedRect(cr, 6.5, 4, 14, 20, 7);
    fillStroke(cr, rgb(250, 246, 236), kLine, 1.4);
    cairo_move_to(cr, 13.5, 4);
    cairo_line_to(cr, 13.5, 12);
    cairo_move_to(cr, 6.5, 12);
    cairo_line_to(cr, 20.5, 12);
    cairo_stroke(cr);
    cairo_move_to(cr, 13, 4.7);
    cairo_line_to(cr, 13, 11.5);
    cairo_line_to(cr, 7.2, 11.5);
    cairo_curve_to(cr, 7.2, 7, 9, 5, 13, 4.7);
    cairo_close_path(cr);
    setColor(cr, rgb(250, 150, 30));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Large symbols of the bottom row: a star for the asterisk, a bold number sign.
void starGlyph(cairo_t* cr, const Rect& r) {
    cairo_save(cr);
    cairo_translate(cr, r.x1 + 12.5, r.y1 + 13);
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? 5 : 11.5;
        cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, rgb(255, 210, 50), kLine, 2);
    cairo_restore(cr);
}

} // namespace

bool makeFonts(const std::string& dir) {
    {
        Canvas c(256, 160, true);
        std::vector<Rect> g = layout(kLarge);
        for (int i = 0; i < 105; ++i) glyph(c.cr, g[i], kChars[i], Face::SansBold, 17, 19, 3, kFill, kLine, true);
        starGlyph(c.cr, g[105]);
        glyph(c.cr, g[106], "#", Face::SansBold, 24, 21, 3, kFill, kLine, true);
        arrowKeysIcon(c.cr, g[107]);
        mouseIcon(c.cr, g[108]);
        // Underline strip: from x 109, rows 135 and 136, 32 long, as the game reads it.
        fillRect(c.cr, 109, 135, 32, 2, kFill);
        if (!c.save(dir + "/fonts.png")) return false;
    }
    {
        Canvas c(256, 112, true);
        std::vector<Rect> g = layout(kSmall);
        // White, so that the game's tints give black or blue text, with a dark
        // shadow so that untinted counts still read on the light windows.
        for (int i = 0; i < 107; ++i) glyph(c.cr, g[i], kChars[i], Face::Sans, 15, 15, 0, rgb(255, 255, 255), rgb(30, 26, 50), false, 1);
        fillRect(c.cr, 102, 88, 32, 1, rgb(255, 255, 255));
        if (!c.save(dir + "/fonts2.png")) return false;
    }
    return true;
}
