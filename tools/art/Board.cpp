// The board's sheets: small and big walls, cheese pieces and revolving doors,
// plus the 32-periodic grass that the walls share with the grass tiles.
#include "BigWallTables.h"
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

const RGB kGrass = rgb(118, 178, 76);
const RGB kGrassDark = rgb(88, 150, 60);
const RGB kGrassLight = rgb(150, 204, 96);

} // namespace

// Grass texture whose pattern repeats every 32 pixels; (ox, oy) is the
// position of the drawing's origin within that period.
void paintGrassBase(cairo_t* cr, double w, double h, int ox, int oy) {
    fillRect(cr, 0, 0, w, h, kGrass);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int ty = -1; ty <= int(h / 32) + 1; ++ty)
        for (int tx = -1; tx <= int(w / 32) + 1; ++tx)
            for (int i = 0; i < 14; ++i) {
                double bx = tx * 32 - ox + hash01(i, 1, 11) * 32;
                double by = ty * 32 - oy + hash01(i, 2, 11) * 32;
                bool dark = i % 2 == 0;
                setColor(cr, dark ? kGrassDark : kGrassLight, 0.9);
                cairo_set_line_width(cr, 1.2);
                cairo_move_to(cr, bx, by + 2.5);
                cairo_line_to(cr, bx + (hash01(i, 3, 11) - 0.5) * 2.5, by - 1.5);
                cairo_stroke(cr);
            }
}

// ---------------------------------------------------------------- small walls

namespace {

const RGB kStone = rgb(128, 136, 158);
const RGB kStoneLight = rgb(176, 184, 204);
const RGB kStoneFace = rgb(88, 94, 116);
const RGB kStoneLine = rgb(44, 46, 62);

void paintStoneTop(cairo_t* cr) {
    fillRect(cr, 0, 0, 32, 32, kStone);
    // Staggered blocks 16 by 8; mortar and shading repeat every 32 pixels.
    for (int r = 0; r < 4; ++r)
        for (int c = -1; c < 3; ++c) {
            double x = c * 16 + (r % 2) * 8;
            double shade = hash01((c + 4) % 2, r, 5) * 0.16 - 0.08;
            RGB col = shade > 0 ? lighter(kStone, shade) : darker(kStone, -shade);
            fillRect(cr, x + 1, r * 8 + 1, 15, 7, col);
            fillRect(cr, x + 1, r * 8 + 1, 15, 1, lighter(col, 0.25));
        }
}

// The four edge bands; fill and outline are drawn separately so that bands
// meeting at a corner keep both outlines.
enum Side { N, S, W, E };
void bandFill(cairo_t* cr, Side s, double a, double b) {
    switch (s) {
    case N: fillRect(cr, a, 1, b - a, 3, kStoneLight); break;
    case W: fillRect(cr, 1, a, 3, b - a, lighter(kStone, 0.2)); break;
    case S: fillRect(cr, a, 26, b - a, 5, kStoneFace); fillRect(cr, a, 26, b - a, 1, darker(kStoneFace, 0.25)); break;
    case E: fillRect(cr, 28, a, 3, b - a, darker(kStone, 0.25)); break;
    }
}
void bandLine(cairo_t* cr, Side s, double a, double b) {
    switch (s) {
    case N: fillRect(cr, a, 0, b - a, 1, kStoneLine); break;
    case W: fillRect(cr, 0, a, 1, b - a, kStoneLine); break;
    case S: fillRect(cr, a, 31, b - a, 1, kStoneLine); break;
    case E: fillRect(cr, 31, a, 1, b - a, kStoneLine); break;
    }
}

void drawSmallWall(cairo_t* cr, bool n, bool s, bool w, bool e, bool inNW, bool inNE, bool inSW, bool inSE) {
    paintStoneTop(cr);
    struct Band { Side side; double a, b; };
    std::vector<Band> bands;
    if (!n) bands.push_back({N, 0, 32});
    if (!s) bands.push_back({S, 0, 32});
    if (!w) bands.push_back({W, 0, 32});
    if (!e) bands.push_back({E, 0, 32});
    // Inner corners continue the bands of the two neighbours beside them. At
    // the top the two highlights meet in a small square whose outline is just
    // the corner pixel, so the neighbours' outlines join without crossing. At
    // the bottom the neighbour's front face ends where the side band of the
    // wall below runs up to it, so its end gets an edge instead of a notch.
    std::vector<Band> corner;
    if (inNW) { corner.push_back({W, 0, 4}); corner.push_back({N, 0, 4}); }
    if (inNE) { corner.push_back({E, 0, 4}); corner.push_back({N, 28, 32}); }
    if (inSW) corner.push_back({W, 26, 32});
    if (inSE) corner.push_back({E, 26, 32});
    for (const Band& b : bands) bandFill(cr, b.side, b.a, b.b);
    for (const Band& b : corner) bandFill(cr, b.side, b.a, b.b);
    for (const Band& b : bands) bandLine(cr, b.side, b.a, b.b);
    if (inNW) fillRect(cr, 0, 0, 1, 1, kStoneLine);
    if (inNE) fillRect(cr, 31, 0, 1, 1, kStoneLine);
    if (inSW) bandLine(cr, W, 26, 32);
    if (inSE) bandLine(cr, E, 26, 32);
}

} // namespace

bool makeWalls(const std::string& dir) {
    Canvas c(256, 192, false);
    // Straight neighbours per sprite (N S W E), then which diagonals count.
    struct Shape { const char* sides; const char* diag; };
    // diag lists the diagonals that are walls; the others between two joined
    // sides need an inner corner.
    const Shape shapes[48] = {
        {"NSWE", "NW NE SW SE"}, {"NSWE", "NE SW SE"}, {"NSWE", "NW SW SE"}, {"NSWE", "NW NE SW"},
        {"NSWE", "NW NE SE"}, {"NSWE", "SW SE"}, {"NSWE", "NW SW"}, {"NSWE", "NW NE"},
        {"NSWE", "NE SE"}, {"NSWE", "NE SW"}, {"NSWE", "NW SE"}, {"NSWE", "SW"},
        {"NSWE", "NW"}, {"NSWE", "NE"}, {"NSWE", "SE"}, {"NSWE", ""},
        {"NSE", "NE SE"}, {"NSE", "SE"}, {"NSE", "NE"}, {"NSE", ""},
        {"SWE", "SW SE"}, {"SWE", "SW"}, {"SWE", "SE"}, {"SWE", ""},
        {"NSW", "NW SW"}, {"NSW", "NW"}, {"NSW", "SW"}, {"NSW", ""},
        {"NWE", "NW NE"}, {"NWE", "NE"}, {"NWE", "NW"}, {"NWE", ""},
        {"SE", "SE"}, {"SE", ""}, {"SW", "SW"}, {"SW", ""},
        {"NW", "NW"}, {"NW", ""}, {"NE", "NE"}, {"NE", ""},
        {"E", ""}, {"W", ""}, {"S", ""}, {"N", ""},
        {"", ""}, {"NS", ""}, {"WE", ""}, {"", ""},
    };
    for (int sp = 0; sp < 48; ++sp) {
        const Shape& sh = shapes[sp];
        auto has = [&](char d) { return std::strchr(sh.sides, d) != nullptr; };
        auto diag = [&](const char* d) { return std::strstr(sh.diag, d) != nullptr; };
        bool n = has('N'), s = has('S'), w = has('W'), e = has('E');
        c.begin(32 * (sp % 8), 32 * (sp / 8), 32, 32);
        drawSmallWall(c.cr, n, s, w, e, n && w && !diag("NW"), n && e && !diag("NE"),
                      s && w && !diag("SW"), s && e && !diag("SE"));
        c.end();
    }
    return c.save(dir + "/walls_32x32.png");
}

// ------------------------------------------------------------------ big walls

namespace {

// What one neighbour is in the rows that choose a sprite. A sprite chosen for
// several shapes is drawn for the shape most of its rows name; a neighbour
// that some row leaves free, or a tie, stays undecided: the hedge then runs on
// to the cell's edge there.
enum Know { kWall, kOpen, kMixed };

struct Votes {
    int wall = 0, open = 0, free = 0;
    void add(const std::string& v) {
        if (v == "B" || v == "63" || v == "64") ++wall;
        else if (v == "n" || v == "0" || v == "s") ++open;
        else ++free; // "-", "n/63", "s/B"
    }
    Know result() const {
        if (free > 0 || wall == open) return kMixed;
        return wall > open ? kWall : kOpen;
    }
};

struct BigShape {
    Know n = kWall, s = kWall, w = kWall, e = kWall, nw = kWall, ne = kWall, sw = kWall, se = kWall;
    bool used = false;
};

void collect(const char* table, Votes votes[64][8], bool used[64]) {
    std::string all(table);
    std::stringstream rows(all);
    std::string row;
    while (std::getline(rows, row, '|')) {
        std::stringstream cols(row);
        std::string v[12];
        for (auto& x : v) cols >> x;
        int sp = std::stoi(v[11]);
        used[sp] = true;
        for (int k = 0; k < 8; ++k) votes[sp][k].add(v[k]); // N W E S NW NE SW SE
    }
}

const RGB kHedge = rgb(52, 120, 58);
const RGB kHedgeDark = rgb(30, 82, 40);
const RGB kHedgeLight = rgb(92, 160, 78);
const RGB kHedgeRim = rgb(22, 56, 30);

// Leaf clusters that repeat every 32 pixels, so joined cells run on seamlessly.
void paintHedgeBody(cairo_t* cr) {
    fillRect(cr, 0, 0, 32, 32, kHedge);
    // One cluster per 8 by 8 cell of a jittered grid, drawn with the
    // neighbouring periods so clusters on the edges continue across.
    for (int ty = -1; ty <= 1; ++ty)
        for (int tx = -1; tx <= 1; ++tx)
            for (int i = 0; i < 16; ++i) {
                double x = tx * 32 + (i % 4) * 8 + 1 + hash01(i, 1, 21) * 6;
                double y = ty * 32 + (i / 4) * 8 + 1 + hash01(i, 2, 21) * 6;
                double r = 3.6 + hash01(i, 3, 21) * 2;
                circle(cr, x + 0.8, y + 1.2, r);
                setColor(cr, kHedgeDark);
                cairo_fill(cr);
                circle(cr, x, y, r - 0.6);
                setColor(cr, mix(kHedge, kHedgeLight, hash01(i, 4, 21) * 0.7));
                cairo_fill(cr);
                circle(cr, x - 1.2, y - 1.4, r * 0.35);
                setColor(cr, lighter(kHedgeLight, 0.25), 0.8);
                cairo_fill(cr);
            }
}

void drawBigWall(cairo_t* cr, const BigShape& b, bool cropTop) {
    paintGrassBase(cr, 32, 32, 0, 0);
    // Body: open sides are set back. Cropped sprites leave their top 7 or
    // bottom 8 rows to the board's grass; every open bottom ends where the
    // cropped ones do, so a run of cells keeps one straight lower edge.
    double top = b.n == kOpen ? (cropTop ? 8 : 3) : 0;
    double bottom = b.s == kOpen ? 23 : 32;
    double left = b.w == kOpen ? 3 : 0;
    double right = b.e == kOpen ? 29 : 32;
    double r = 6;
    double rNW = (b.n == kOpen && b.w == kOpen) ? r : 0;
    double rNE = (b.n == kOpen && b.e == kOpen) ? r : 0;
    double rSW = (b.s == kOpen && b.w == kOpen) ? r : 0;
    double rSE = (b.s == kOpen && b.e == kOpen) ? r : 0;
    auto bodyPath = [&](double inset) {
        double l = left + (b.w == kOpen ? inset : 0), t = top + (b.n == kOpen ? inset : 0);
        double rr = right - (b.e == kOpen ? inset : 0), bb = bottom - (b.s == kOpen ? inset : 0);
        cairo_new_path(cr);
        cairo_move_to(cr, l + rNW, t);
        if (rNE) cairo_arc(cr, rr - rNE, t + rNE, rNE, -M_PI / 2, 0); else cairo_line_to(cr, rr, t);
        if (rSE) cairo_arc(cr, rr - rSE, bb - rSE, rSE, 0, M_PI / 2); else cairo_line_to(cr, rr, bb);
        if (rSW) cairo_arc(cr, l + rSW, bb - rSW, rSW, M_PI / 2, M_PI); else cairo_line_to(cr, l, bb);
        if (rNW) cairo_arc(cr, l + rNW, t + rNW, rNW, M_PI, 3 * M_PI / 2); else cairo_line_to(cr, l, t);
        cairo_close_path(cr);
    };
    // Shadow on the grass below and right of the hedge.
    cairo_save(cr);
    cairo_translate(cr, 1, 2);
    bodyPath(0);
    setColor(cr, rgb(40, 90, 40), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    bodyPath(0);
    setColor(cr, kHedgeRim);
    cairo_fill(cr);
    cairo_save(cr);
    bodyPath(1.2);
    cairo_clip(cr);
    paintHedgeBody(cr);
    if (b.s == kOpen) {
        // The hedge's front, seen below its top: darker, with hanging leaves.
        // A top cropped lower keeps some of its leaves above the front.
        double front = std::max(9.0, top + 6);
        cairo_rectangle(cr, 0, front, 32, bottom - front);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, front, 0, bottom);
        cairo_pattern_add_color_stop_rgba(p, 0, kHedgeDark.r, kHedgeDark.g, kHedgeDark.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.35, kHedgeDark.r, kHedgeDark.g, kHedgeDark.b, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, kHedgeRim.r, kHedgeRim.g, kHedgeRim.b, 0.7);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 1.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 8; ++i) {
            double x = i * 4 + 1.5 + hash01(i, 7, 21) * 1.5;
            cairo_move_to(cr, x, front + 4 + hash01(i, 8, 21) * 3);
            cairo_line_to(cr, x + 0.5, bottom - 2.5 - hash01(i, 9, 21) * 3);
            setColor(cr, kHedgeLight, 0.45);
            cairo_stroke(cr);
        }
    }
    // Inner corners: a bite of grass where the diagonal cell is open.
    auto bite = [&](double x, double y) {
        cairo_save(cr);
        cairo_reset_clip(cr);
        cairo_rectangle(cr, 0, 0, 32, 32);
        cairo_clip(cr);
        circle(cr, x, y, 4.2);
        setColor(cr, kHedgeRim);
        cairo_fill(cr);
        circle(cr, x, y, 3);
        cairo_clip(cr);
        paintGrassBase(cr, 32, 32, 0, 0);
        cairo_restore(cr);
    };
    cairo_restore(cr);
    if (b.n == kWall && b.w == kWall && b.nw == kOpen) bite(0, 0);
    if (b.n == kWall && b.e == kWall && b.ne == kOpen) bite(32, 0);
    if (b.s == kWall && b.w == kWall && b.sw == kOpen) bite(0, 32);
    if (b.s == kWall && b.e == kWall && b.se == kOpen) bite(32, 32);
}

} // namespace

bool makeBigWalls(const std::string& dir) {
    Votes votes[64][8];
    bool used[64] = {};
    collect(kTable63, votes, used);
    collect(kTable64, votes, used);
    BigShape shapes[64];
    for (int sp = 0; sp < 64; ++sp) {
        const Votes* v = votes[sp];
        shapes[sp] = {v[0].result(), v[3].result(), v[1].result(), v[2].result(),
                      v[4].result(), v[5].result(), v[6].result(), v[7].result(), used[sp]};
    }
    // Sprite 5 stands both for the top of a lone post (open on the left and
    // right) and for the middle of a hedge one row high. The levels use it
    // only as a post, where a hedge running to both side edges looked cut off
    // and wider than the column it tops, so it is drawn as a post.
    shapes[5].w = shapes[5].e = kOpen;
    // Sprite 37's one row leaves the cell below free; it serves as a lone post
    // cropped at the top, so it gets a finished lower end rather than running
    // on to the cell's bottom edge.
    shapes[37].s = kOpen;
    Canvas c(256, 256, false);
    for (int sp = 0; sp < 64; ++sp) {
        BigShape b = shapes[sp];
        if (!b.used) b.n = b.s = b.w = b.e = kWall; // never chosen: plain hedge
        bool cropTop = sp == 24 || sp == 25 || sp == 26 || sp == 37 || sp == 38 || sp == 39;
        c.begin(32 * (sp % 8), 32 * (sp / 8), 32, 32);
        drawBigWall(c.cr, b, cropTop);
        c.end();
    }
    return c.save(dir + "/bigwalls_32x32.png");
}

// --------------------------------------------------------------------- cheese

namespace {

const RGB kCheese = rgb(252, 206, 72);
const RGB kCheeseLight = rgb(255, 232, 140);
const RGB kCheeseRim = rgb(196, 128, 28);
const RGB kCheeseHole = rgb(214, 150, 40);

// Hole centres and radii per hole count; every hole stays inside its cell, so
// the pieces of one block show their holes at the same places.
struct Hole { double x, y, r; };
const Hole kHoles[4][3] = {
    {},
    {{16, 16, 5.5}},
    {{11, 11, 4.5}, {21.5, 21, 5}},
    {{10, 10.5, 4}, {22.5, 12, 3.5}, {14.5, 22.5, 4.5}},
};

void drawCheese(cairo_t* cr, bool n, bool s, bool w, bool e, int holes) {
    // n/s/w/e: the block's outline runs along that side.
    const double r = 5;
    double l = w ? 1 : 0, t = n ? 1 : 0, rr = e ? 31 : 32, bb = s ? 31 : 32;
    cairo_new_path(cr);
    double rNW = n && w ? r : 0, rNE = n && e ? r : 0, rSW = s && w ? r : 0, rSE = s && e ? r : 0;
    cairo_move_to(cr, l + rNW, t);
    if (rNE) cairo_arc(cr, rr - rNE, t + rNE, rNE, -M_PI / 2, 0); else cairo_line_to(cr, rr, t);
    if (rSE) cairo_arc(cr, rr - rSE, bb - rSE, rSE, 0, M_PI / 2); else cairo_line_to(cr, rr, bb);
    if (rSW) cairo_arc(cr, l + rSW, bb - rSW, rSW, M_PI / 2, M_PI); else cairo_line_to(cr, l, bb);
    if (rNW) cairo_arc(cr, l + rNW, t + rNW, rNW, M_PI, 3 * M_PI / 2); else cairo_line_to(cr, l, t);
    cairo_close_path(cr);
    setColor(cr, kCheese);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Rim: a light edge on top and left, a darker one below and right.
    if (n) fillRect(cr, 0, 0, 32, 4, kCheeseLight);
    if (w) fillRect(cr, 0, 0, 4, 32, mix(kCheese, kCheeseLight, 0.6));
    if (s) fillRect(cr, 0, 26, 32, 6, mix(kCheese, kCheeseRim, 0.45));
    if (e) fillRect(cr, 27, 0, 5, 32, mix(kCheese, kCheeseRim, 0.3));
    for (int i = 0; i < holes; ++i) {
        const Hole& h = kHoles[holes][i];
        circle(cr, h.x, h.y, h.r);
        setColor(cr, kCheeseHole);
        cairo_fill(cr);
        circle(cr, h.x + 0.9, h.y + 1.1, h.r - 1.3);
        setColor(cr, mix(kCheeseHole, kCheese, 0.55));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Outline along the block's outer edge only.
    cairo_set_line_width(cr, 1.6);
    setColor(cr, kCheeseRim);
    cairo_new_path(cr);
    cairo_move_to(cr, l + rNW, t);
    if (n) {
        if (rNE) cairo_arc(cr, rr - rNE, t + rNE, rNE, -M_PI / 2, 0); else cairo_line_to(cr, rr, t);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, rr, t + rNE);
    if (e) {
        if (rSE) cairo_arc(cr, rr - rSE, bb - rSE, rSE, 0, M_PI / 2); else cairo_line_to(cr, rr, bb);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, rr - rSE, bb);
    if (s) {
        if (rSW) cairo_arc(cr, l + rSW, bb - rSW, rSW, M_PI / 2, M_PI); else cairo_line_to(cr, l, bb);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, l, bb - rSW);
    if (w) {
        if (rNW) cairo_arc(cr, l + rNW, t + rNW, rNW, M_PI, 3 * M_PI / 2); else cairo_line_to(cr, l, t);
    }
    cairo_stroke(cr);
}

} // namespace

bool makeCheese(const std::string& dir) {
    Canvas c(256, 256, true);
    // Outline sides per piece kind: N S W E.
    struct Kind { bool n, s, w, e; };
    const Kind single{true, true, true, true};
    const Kind rowL{true, true, true, false}, rowM{true, true, false, false}, rowR{true, true, false, true};
    const Kind colT{true, false, true, true}, colM{false, false, true, true}, colB{false, true, true, true};
    const Kind big[9] = {{true, false, true, false},  {true, false, false, false}, {true, false, false, true},
                         {false, false, true, false}, {false, false, false, false}, {false, false, false, true},
                         {false, true, true, false},  {false, true, false, false}, {false, true, false, true}};
    std::vector<std::pair<Kind, int>> frames(64);
    for (int h = 0; h < 4; ++h) {
        frames[h] = {single, h};
        frames[4 + 3 * h] = {rowL, h};
        frames[5 + 3 * h] = {rowM, h};
        frames[6 + 3 * h] = {rowR, h};
        frames[16 + 3 * h] = {colT, h};
        frames[17 + 3 * h] = {colM, h};
        frames[18 + 3 * h] = {colB, h};
        for (int k = 0; k < 9; ++k) frames[28 + k + 9 * h] = {big[k], h};
    }
    for (int f = 0; f < 64; ++f) {
        c.begin(32 * (f % 8), 32 * (f / 8), 32, 32);
        const Kind& k = frames[f].first;
        drawCheese(c.cr, k.n, k.s, k.w, k.e, frames[f].second);
        c.end();
    }
    return c.save(dir + "/cheese_32x32.png");
}

// ---------------------------------------------------------------------- doors

namespace {

const RGB kWood = rgb(186, 120, 64);
const RGB kWoodDark = rgb(112, 66, 30);
const RGB kMetal = rgb(96, 96, 110);

// The base shape of a door (wings listed for angle 0) drawn about the pivot's
// centre (cx, cy), turned clockwise by angle degrees.
void drawDoorShape(cairo_t* cr, double cx, double cy, const char* wings, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle * M_PI / 180);
    for (const char* p = wings; *p; ++p) {
        double a = 0;
        switch (*p) {
        case 'U': a = 0; break;
        case 'R': a = 90; break;
        case 'D': a = 180; break;
        case 'L': a = 270; break;
        default: continue;
        }
        cairo_save(cr);
        cairo_rotate(cr, a * M_PI / 180);
        // A wing: a wooden panel from the pivot to the far end of its cell.
        roundedRect(cr, -5, -45, 10, 42, 2.5);
        setColor(cr, rgb(0, 0, 0), 0.25);
        cairo_save(cr);
        cairo_translate(cr, 1.5, 1.5);
        cairo_fill(cr);
        cairo_restore(cr);
        roundedRect(cr, -5, -45, 10, 42, 2.5);
        fillStroke(cr, kWood, kWoodDark, 1.4);
        fillRect(cr, -2.6, -42, 1.6, 36, lighter(kWood, 0.3));
        fillRect(cr, 1.5, -42, 1, 36, darker(kWood, 0.15));
        cairo_restore(cr);
    }
    circle(cr, 0, 0, 8);
    fillStroke(cr, kMetal, rgb(50, 50, 60), 1.4);
    cairo_restore(cr);
}

} // namespace

bool makeDoors(const std::string& dir) {
    Canvas c(384, 256, true);
    struct Rest { const char* wings; double angle; int x1, y1, x2, y2, px, py; };
    // Source rectangle and pivot cell of every door at rest.
    const Rest rests[] = {
        {"U", 0, 32, 0, 64, 64, 32, 32},        {"U", 90, 320, 128, 384, 160, 320, 128},
        {"U", 180, 96, 96, 128, 160, 96, 96},   {"U", 270, 320, 96, 384, 128, 352, 96},
        {"UD", 0, 128, 0, 160, 96, 128, 32},    {"UD", 90, 96, 224, 192, 256, 128, 224},
        {"UR", 0, 224, 0, 288, 64, 224, 32},    {"UR", 90, 128, 96, 192, 160, 128, 96},
        {"UR", 180, 192, 96, 256, 160, 224, 96}, {"UR", 270, 256, 96, 320, 160, 288, 128},
        {"UDL", 0, 288, 0, 352, 96, 320, 32},   {"UDL", 90, 96, 160, 192, 224, 128, 192},
        {"UDL", 180, 192, 160, 256, 256, 192, 192}, {"UDL", 270, 0, 192, 96, 256, 32, 192},
        {"UDLR", 0, 0, 96, 96, 192, 32, 128},
    };
    for (const Rest& r : rests) {
        c.begin(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
        drawDoorShape(c.cr, r.px - r.x1 + 16, r.py - r.y1 + 16, r.wings, r.angle);
        c.end();
    }
    return c.save(dir + "/doors.png");
}
