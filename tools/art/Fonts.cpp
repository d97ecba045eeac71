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

// How a font's glyphs are rendered.
struct Style {
    Face face;
    double size, baseline;
    double outline;  // stroke width around the fill, half of it outside; 0 for none
    double shadow;   // offset of a shadow in the line colour, 0 for none
    RGB fill, line;
    bool gradient;   // fill fades from white at the top into the fill colour
    double rim = 0;  // width of a rim just inside the fill's edge, 0 for none
    RGB rimColor = RGB{0, 0, 0};
};

// Fills and outlines the current path (in picture coordinates) in the style.
void paintGlyphPath(cairo_t* cr, const Rect& r, const Style& st) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (st.shadow > 0) {
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, st.shadow, st.shadow);
        cairo_append_path(cr, path);
        cairo_restore(cr);
        setColor(cr, st.line);
        cairo_fill(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
    }
    if (st.outline > 0) {
        cairo_set_line_width(cr, st.outline);
        setColor(cr, st.line);
        cairo_stroke_preserve(cr);
    }
    if (st.gradient) {
        double y1 = r.y1 + st.baseline;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y1 - st.size * 0.75, 0, y1);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, st.fill.r, st.fill.g, st.fill.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    } else {
        setColor(cr, st.fill);
        cairo_fill_preserve(cr);
    }
    if (st.rim > 0) {
        // Only over the fill: the glyph's coverage stays as it is.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_line_width(cr, st.rim * 2);
        setColor(cr, st.rimColor);
        cairo_stroke_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_new_path(cr);
}

// Renders one character centred in its rectangle. The cells are narrow for a
// bold outlined face, so a character whose ink and outline would not fit is
// condensed sideways just enough; its outline keeps its width.
void glyph(cairo_t* cr, const Rect& r, const char* ch, const Style& st) {
    double w = r.x2 - r.x1, h = r.y2 - r.y1;
    cairo_save(cr);
    cairo_rectangle(cr, r.x1, r.y1, w, h);
    cairo_clip(cr);
    selectFace(cr, st.face, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch, &e);
    double room = w - st.outline - st.shadow;
    double sx = e.width > room && e.width > 0 ? room / e.width : 1.0;
    double inkX = r.x1 + (w - st.shadow - e.width * sx) / 2;
    cairo_new_path(cr);
    cairo_translate(cr, inkX, r.y1 + st.baseline);
    cairo_scale(cr, sx, 1);
    cairo_move_to(cr, -e.x_bearing, 0);
    cairo_text_path(cr, ch);
    cairo_identity_matrix(cr);
    paintGlyphPath(cr, r, st);
    cairo_restore(cr);
}

// The large digit one: the face's "1" squeezed into its 7-pixel cell reads as
// a lower-case l, so it is drawn by hand on whole pixels: a two-pixel stem, a
// flag with clear space beneath it and a foot, outlined one pixel wide.
void digitOne(cairo_t* cr, const Rect& r, const Style& st) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
    cairo_clip(cr);
    cairo_translate(cr, r.x1, r.y1 + st.baseline);  // x 0 to 7, baseline at y 0
    const double pts[][2] = {{3, -12}, {5, -12}, {5, -2}, {6, -2}, {6, 0}, {1, 0},
                             {1, -2}, {3, -2}, {3, -7.5}, {1, -6.5}, {1, -9}};
    cairo_new_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_identity_matrix(cr);
    Style one = st;
    one.outline = 2;
    paintGlyphPath(cr, r, one);
    cairo_restore(cr);
}

// Small-font glyphs 105 and 106 are the only 17-pixel-wide signs, so the
// language files write the guide's page links "VBLEFT" and "VBRIGHT" as "*"
// and "#": they are drawn as left and right arrows, white with the font's
// shadow like every other glyph, and no running text may use these bytes.
void pageArrow(cairo_t* cr, const Rect& r, bool left, const Style& st) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
    cairo_clip(cr);
    double cy = r.y1 + st.baseline - st.size * 0.36;  // middle of the lower-case letters
    double x1 = r.x1 + 1.5, x2 = r.x2 - 1.5 - st.shadow, head = 6.5, half = 5.5, shaft = 1.6;
    cairo_new_path(cr);
    if (left) {
        cairo_move_to(cr, x1, cy);
        cairo_line_to(cr, x1 + head, cy - half);
        cairo_line_to(cr, x1 + head, cy - shaft);
        cairo_line_to(cr, x2, cy - shaft);
        cairo_line_to(cr, x2, cy + shaft);
        cairo_line_to(cr, x1 + head, cy + shaft);
        cairo_line_to(cr, x1 + head, cy + half);
    } else {
        cairo_move_to(cr, x2, cy);
        cairo_line_to(cr, x2 - head, cy - half);
        cairo_line_to(cr, x2 - head, cy - shaft);
        cairo_line_to(cr, x1, cy - shaft);
        cairo_line_to(cr, x1, cy + shaft);
        cairo_line_to(cr, x2 - head, cy + shaft);
        cairo_line_to(cr, x2 - head, cy + half);
    }
    cairo_close_path(cr);
    paintGlyphPath(cr, r, st);
    cairo_restore(cr);
}

const RGB kFill = rgb(255, 232, 150);
const RGB kLine = rgb(60, 30, 10);
const RGB kLargeFill = rgb(244, 168, 36);
const RGB kLargeLine = rgb(44, 20, 4);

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
        // Gold fading up into white with a heavy dark outline: it reads on the
        // blue and orange buttons and on the light windows alike.
        const Style st{Face::SansBold, 16, 19, 3.2, 0, kLargeFill, kLargeLine, true};
        for (int i = 0; i < 105; ++i) {
            if (i == 83) digitOne(c.cr, g[i], st);
            else glyph(c.cr, g[i], kChars[i], st);
        }
        starGlyph(c.cr, g[105]);
        glyph(c.cr, g[106], "#", Style{Face::SansBold, 24, 21, 3, 0, kFill, kLine, true});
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
        // shadow. Untinted text (the guide's progress counts) sits on light
        // windows, where white alone does not read: a deep blue rim inside each
        // glyph's edge carries it. The rim changes no coverage, so black text
        // keeps its weight, and under the blue link tint it stays blue.
        Style st{Face::Sans, 15, 15, 0, 1, rgb(255, 255, 255), rgb(30, 26, 50), false};
        st.rim = 0.55;
        st.rimColor = rgb(25, 30, 185);
        for (int i = 0; i < 105; ++i) glyph(c.cr, g[i], kChars[i], st);
        pageArrow(c.cr, g[105], true, st);
        pageArrow(c.cr, g[106], false, st);
        fillRect(c.cr, 102, 88, 32, 1, rgb(255, 255, 255));
        if (!c.save(dir + "/fonts2.png")) return false;
    }
    return true;
}
