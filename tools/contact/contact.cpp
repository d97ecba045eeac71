// Contact sheets for reviewing the art: each picture enlarged on a checker
// background with every rectangle the game reads outlined and labelled, plus a
// sample board composed from the pieces with the game's joining rules. The
// pictures are those the data folder's "files.pak" holds, as the game reads them.
#include "../art/BigWallTables.h"
#include "../art/PakFile.h"
#include "PictureMap.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A picture of the data folder's archive; an error surface when it holds none.
cairo_surface_t* loadPicture(const std::string& dataDir, const std::string& name) {
    // Kept between calls, so once the map is filled the archive is not read again and dataDir no
    // longer matters. While it is still empty, the next call tries again.
    static std::map<std::string, pakfile::Bytes> entries;
    if (entries.empty() && !pakfile::readAll(dataDir + "/files.pak", entries))
        std::fprintf(stderr, "contact: cannot read %s/files.pak whole\n", dataDir.c_str());
    // Stands in for a name the archive does not hold: the first read from it fails, and cairo
    // returns an error surface instead of a null pointer. The status of the surface tells the two
    // cases apart.
    static const pakfile::Bytes none;
    auto it = entries.find(name);
    struct Reader {
        const pakfile::Bytes& bytes;
        size_t at;
    } reader{it == entries.end() ? none : it->second, 0};
    // Captures nothing, because cairo takes a plain function pointer; the read position travels
    // through closure instead.
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        Reader& r = *static_cast<Reader*>(closure);
        // at never passes the size, so this unsigned subtraction cannot wrap. A remainder shorter
        // than the request is an error, not a partial read.
        if (r.bytes.size() - r.at < length) return CAIRO_STATUS_READ_ERROR;
        std::copy(r.bytes.begin() + long(r.at), r.bytes.begin() + long(r.at + length), data);
        r.at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    return cairo_image_surface_create_from_png_stream(read, &reader);
}

// Paints squares of 8 pixels in two greys, so that transparent parts of a picture stand out.
// Squares that run past the right or bottom edge are cut off by the surface.
void checker(cairo_t* cr, int w, int h) {
    for (int y = 0; y < h; y += 8)
        for (int x = 0; x < w; x += 8) {
            double v = ((x / 8 + y / 8) % 2) ? 0.62 : 0.74;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 8, 8);
            cairo_fill(cr);
        }
}

// Returns false when the picture cannot be read or the sheet cannot be written, which lets the
// caller go on with the other pictures.
bool sheet(const std::string& dataDir, const std::string& outDir, const std::string& name, int scale) {
    cairo_surface_t* pic = loadPicture(dataDir, name);
    if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact: cannot read %s\n", name.c_str());
        return false;
    }
    int w = cairo_image_surface_get_width(pic) * scale, h = cairo_image_surface_get_height(pic) * scale;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(out);
    checker(cr, w, h);
    // The scale applies to the picture alone. Outlines and labels come after the restore and are
    // placed in output pixels, so their thickness does not grow with the scale.
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic, 0, 0);
    // The filter belongs to the current source pattern, so it must be set after the source.
    // Nearest keeps the enlarged pixels as hard squares.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, scale >= 3 ? 9 : 7);
    for (const picmap::Piece& p : picmap::pieces()) {
        if (p.picture != name) continue;
        // The outline colour shows the need: red for opaque, cyan for visible, magenta for clear
        // and faint white for unused.
        switch (p.need) {
        case picmap::Need::Opaque: cairo_set_source_rgba(cr, 1, 0.1, 0.1, 0.9); break;
        case picmap::Need::Visible: cairo_set_source_rgba(cr, 0, 0.9, 1, 0.9); break;
        case picmap::Need::Clear: cairo_set_source_rgba(cr, 1, 0, 1, 0.9); break;
        case picmap::Need::Unused: cairo_set_source_rgba(cr, 1, 1, 1, 0.35); break;
        }
        cairo_set_line_width(cr, 1);
        // The half pixel offset centres the line on whole pixels and keeps it inside the piece.
        // Columns 32 to 64 at scale 2 give a path from 64.5 to 127.5, which paints the pixels 64
        // to 127, so adjoining pieces keep separate outlines.
        cairo_rectangle(cr, p.x1 * scale + 0.5, p.y1 * scale + 0.5, (p.x2 - p.x1) * scale - 1, (p.y2 - p.y1) * scale - 1);
        cairo_stroke(cr);
        // Labels need 14 output pixels: a glyph 4 wide has 16 at scale 4 and gets one, while a
        // slider cap 4 wide has 8 at scale 2 and does not.
        if (p.need != picmap::Need::Clear && (p.x2 - p.x1) * scale >= 14) {
            cairo_move_to(cr, p.x1 * scale + 2, p.y1 * scale + (scale >= 3 ? 9 : 7));
            cairo_show_text(cr, p.label.c_str());
        }
    }
    bool ok = cairo_surface_write_to_png(out, (outDir + "/contact_" + name).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(out);
    cairo_surface_destroy(pic);
    return ok;
}

// ---- sample board ---------------------------------------------------------

// Legend: . floor c1, , floor c2, : floor c0, ~ water, g grass, f flower,
// s small wall, B big wall 63, H big wall 64, c cheese, P mouse, X exit,
// D door pivot (wings drawn from the four-wing sprite).
const char* kBoard[15] = {
    "BBBBBBBBBBBBBBBBBBBB",
    "B....ss...ggggg,,,,B",
    "B.ss.s..~~~gfgg,cc,B",
    "B.s..sss~~~gHHg,cc,B",
    "B.sss...~~~ggHg,,,,B",
    "B..s.c.......gBBBg:B",
    "B....ccc..D...gBg::B",
    "B::s.ccc......ggg::B",
    "Bsss..........:::::B",
    "Bs.s.sss...c..:ccc:B",
    "Bsss.s.s..~~~.:~~~:B",
    "B....sss..~~~.:~~~:B",
    "B..P......~~~.:::X:B",
    "B..gggfgg.......:::B",
    "BBBBBBBBBBBBBBBBBBBB",
};

// A second board: walls of all three kinds scattered at random, to look for
// seams between every shape the joining rules produce.
char g_random[15][21];
// Switches cellAt, and with it all the joining rules, from kBoard to g_random. Fill g_random
// first.
bool g_useRandom = false;

// The seed is fixed and the unsigned arithmetic wraps, so each run gives the same board and two
// sheets can be compared.
void makeRandomBoard() {
    unsigned s = 12345;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 20; ++x) {
            s = s * 1103515245u + 12345u;
            // Takes the upper bits, since the low bits of such a generator repeat after short
            // periods.
            int r = (s >> 16) % 100;
            bool left = x < 10;
            // Below 45 the cell is a wall, small in the left half and big in the right; up to 84
            // it is floor, and above that grass. So 30 gives 's' at x 5 but 'H' at x 12.
            g_random[y][x] = r < 45 ? (left ? 's' : (r < 25 ? 'B' : 'H')) : (r < 85 ? '.' : 'g');
        }
        g_random[y][20] = 0;
    }
}

// Cells outside the board count as big wall 'B', so the neighbour lookups need no bounds checks
// and the border walls join outwards.
char cellAt(int x, int y) {
    if (x < 0 || y < 0 || x >= 20 || y >= 15) return 'B';
    return g_useRandom ? g_random[y][x] : kBoard[y][x];
}
// 0 is no wall, 1 small, 2 and 3 the two big kinds. matches() relies on the order when it tests
// for 2 or more.
int wallAt(int x, int y) {
    char c = cellAt(x, y);
    return c == 's' ? 1 : c == 'B' ? 2 : c == 'H' ? 3 : 0;
}

struct Pic {
    cairo_surface_t* s;
};

// Copies a w by h region at sx, sy to dx, dy. The whole picture is shifted so that the region
// lands on the target, and the clip hides the rest: sx 32 and dx 100 put the picture's left edge
// at 68. The restore also removes the clip.
void blit(cairo_t* cr, cairo_surface_t* pic, int sx, int sy, int w, int h, int dx, int dy) {
    cairo_save(cr);
    cairo_rectangle(cr, dx, dy, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, pic, dx - sx, dy - sy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// f counts frames as in the picture map, while x and y are board cells, not pixels.
void tile(cairo_t* cr, cairo_surface_t* tiles, int f, int x, int y) {
    blit(cr, tiles, 32 * (f % 13), 32 * (f / 13), 32, 32, 32 * x, 32 * y);
}

// Any character other than ':' and ',' gives frame 0.
int floorFrame(char c) { return c == ':' ? 2 : c == ',' ? 1 : 0; }
char floorOf(int x, int y) {
    // colour of a cell: by the floors around it for walls and water
    char c = cellAt(x, y);
    // A floor cell answers for itself. Things that stand on a floor, such as cheese or the mouse,
    // get a colour from their position.
    if (c == ':' || c == ',' || c == '.') return c;
    if (x >= 14) return ':';
    if (x >= 15 && y <= 4) return ',';
    return '.';
}

// Chooses one of 47 sprites from the eight neighbours. Only small walls count as joined; a big
// wall next door is treated like open floor.
int smallSprite(int x, int y) {
    auto w = [&](int dx, int dy) { return wallAt(x + dx, y + dy) == 1; };
    bool n = w(0, -1), s = w(0, 1), W = w(-1, 0), e = w(1, 0);
    // A diagonal counts only when both cells between it and this one are small walls too, which
    // cuts the 256 neighbour patterns down to 47.
    bool nw = n && W && w(-1, -1), ne = n && e && w(1, -1), sw = s && W && w(-1, 1), se = s && e && w(1, 1);
    if (n && s && W && e) {
        static const std::map<int, int> m = {{15, 0}, {14, 1}, {13, 2}, {7, 3}, {11, 4}, {12, 5}, {5, 6}, {3, 7},
                                             {10, 8}, {6, 9}, {9, 10}, {4, 11}, {1, 12}, {2, 13}, {8, 14}, {0, 15}};
        // One bit for each filled diagonal. With only the upper left one missing, k is 14 and the
        // sprite is 1. The map holds all 16 values, so at() cannot throw.
        int k = nw * 1 + ne * 2 + sw * 4 + se * 8;
        return m.at(k);
    }
    // Three neighbours must be tested before two: with walls above, below and to the right, the
    // later test for below and right would also succeed and lose the upper arm. Here a filled
    // upper right with an empty lower right gives 18.
    if (n && s && e) return ne && se ? 16 : se ? 17 : ne ? 18 : 19;
    if (s && W && e) return sw && se ? 20 : sw ? 21 : se ? 22 : 23;
    if (n && s && W) return nw && sw ? 24 : nw ? 25 : sw ? 26 : 27;
    if (n && W && e) return nw && ne ? 28 : ne ? 29 : nw ? 30 : 31;
    if (s && e) return se ? 32 : 33;
    if (s && W) return sw ? 34 : 35;
    if (n && W) return nw ? 36 : 37;
    if (n && e) return ne ? 38 : 39;
    if (n && s) return 45;
    if (W && e) return 46;
    // At most one neighbour is left by now, so the order of these tests does not matter.
    if (e) return 40;
    if (W) return 41;
    if (s) return 42;
    if (n) return 43;
    return 44;
}

// Tests one table condition against a wallAt value; "-" accepts anything. The same word can mean
// different things by column, which is why the caller passes isS and threeWay.
bool matches(const std::string& want, int v, bool isS, bool threeWay) {
    if (want == "-") return true;
    bool big = v >= 2;
    // Only the cell directly below tells the two big kinds apart. "n/63" accepts everything there
    // except kind 3.
    if (isS) {
        if (want == "n") return !big;
        if (want == "63") return v == 2;
        if (want == "64") return v == 3;
        if (want == "B") return big;
        if (want == "n/63") return v != 3;
    }
    // These columns also separate a small wall from no wall: "s/B" accepts 1, 2 and 3, while "0"
    // accepts only 0.
    if (threeWay) {
        if (want == "0") return v == 0;
        if (want == "s") return v == 1;
        if (want == "n") return !big;
        if (want == "B") return big;
        if (want == "s/B") return v != 0;
    }
    // In the remaining columns any word other than "B" means no big wall, so "0" and "s" are the
    // same there.
    return want == "B" ? big : !big;
}

// Looks up the sprite of a big wall in the table for its kind. Call it for wall values 2 and 3
// only, because anything but 2 selects the second table.
int bigSprite(int x, int y) {
    int c = wallAt(x, y);
    // The order must match the table columns: above, left, right, below, the four diagonals, then
    // the three cells two rows down.
    int v[11] = {wallAt(x, y - 1), wallAt(x - 1, y), wallAt(x + 1, y), wallAt(x, y + 1), wallAt(x - 1, y - 1),
                 wallAt(x + 1, y - 1), wallAt(x - 1, y + 1), wallAt(x + 1, y + 1), wallAt(x, y + 2),
                 wallAt(x - 1, y + 2), wallAt(x + 1, y + 2)};
    // Rows are separated by '|' and columns by blanks: eleven conditions and then the sprite
    // number.
    std::stringstream rows(c == 2 ? kTable63 : kTable64);
    std::string row;
    while (std::getline(rows, row, '|')) {
        std::stringstream cols(row);
        std::string col[12];
        for (auto& s : col) cols >> s;
        bool ok = true;
        for (int i = 0; i < 11 && ok; ++i) ok = matches(col[i], v[i], i == 3, i == 4 || i == 5 || i == 9);
        // The first matching row wins, so the order of the rows matters. std::stoi throws when the
        // twelfth column is not a number.
        if (ok) return std::stoi(col[11]);
    }
    return -1;
}

// Paints in layers: ground and water, then exit, eyes and mice, then walls, cheese and doors, and
// last the arrow and highlight. Later layers cover earlier ones, so the order of the loops
// matters.
bool board(const std::string& dataDir, const std::string& outDir, const char* file) {
    auto load = [&](const char* n) { return loadPicture(dataDir, n); };
    cairo_surface_t* tiles = load("tiles.png");
    cairo_surface_t* walls = load("walls_32x32.png");
    cairo_surface_t* big = load("bigwalls_32x32.png");
    cairo_surface_t* cheese = load("cheese_32x32.png");
    cairo_surface_t* doors = load("doors.png");
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    auto isCheese = [&](int x, int y) { return cellAt(x, y) == 'c'; };
    auto isWater = [&](int x, int y) { return cellAt(x, y) == '~'; };
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            char c = cellAt(x, y);
            // Wall cells get no ground here. They stay black until the wall pass fills them.
            if (wallAt(x, y)) continue;
            if (c == 'g' || c == 'f') {
                // Grass repeats in blocks of two by two cells: x 3, y 2 gives frame 8 and x 3, y 3
                // gives frame 10.
                tile(cr, tiles, 7 + x % 2 + 2 * (y % 2), x, y);
                // The position picks one of the 15 deco frames 11 to 25; the flower at 12, 2 gets
                // frame 25.
                if (c == 'f') tile(cr, tiles, 11 + (x + y) % 15, x, y);
                continue;
            }
            tile(cr, tiles, floorFrame(floorOf(x, y)), x, y);
            if (isWater(x, y)) {
                // Water below water is plain. The top row of a lake gets a bank that suits the
                // floor above it: at 15, 10 the cell above is cheese, floorOf gives ':' for it,
                // and the bank is frame 5.
                int f = isWater(x, y - 1) ? 6 : (floorOf(x, y - 1) == ':' ? 5 : floorOf(x, y - 1) == ',' ? 4 : 3);
                tile(cr, tiles, f, x, y);
            }
        }
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            if (cellAt(x, y) == 'X') blit(cr, tiles, 198 + 27 * 2, 208, 27, 28, 32 * x + 2, 32 * y + 2);
    // eyes in the lower-left lake, the mouse with its tail
    blit(cr, tiles, 279, 208, 29, 10, 32 * 11 + 1, 32 * 11 + 10);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            if (cellAt(x, y) == 'P') {
                // The tail goes first and reaches 3 pixels into the cell, so the body covers the
                // joint.
                blit(cr, tiles, 151, 208, 25, 12, 32 * x - 22, 32 * y + 9);
                blit(cr, tiles, 96, 208, 32, 32, 32 * x, 32 * y);
                // A second mouse, facing down, stands one cell to the right, so 'P' needs a free
                // cell on that side.
                blit(cr, tiles, 139, 208, 12, 26, 32 * x + 32 + 9, 32 * y - 24);
                blit(cr, tiles, 0, 208, 32, 32, 32 * x + 32, 32 * y);
            }
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            int w = wallAt(x, y);
            if (w == 1) {
                int s = smallSprite(x, y);
                blit(cr, walls, 32 * (s % 8), 32 * (s / 8), 32, 32, 32 * x, 32 * y);
            } else if (w >= 2 && x >= 0) {
                int s = bigSprite(x, y);
                // With no matching table row the cell stays black, which makes the gap easy to
                // spot on the sheet.
                if (s < 0) continue;
                int sx = 32 * (s % 8), sy = 32 * (s / 8);
                bool top = s == 24 || s == 25 || s == 26 || s == 37 || s == 38 || s == 39;
                bool bottom = s == 4 || s == 9 || s == 10 || s == 11;
                // Cropped sprites leave 7 rows at the top or 8 at the bottom of the cell open. The
                // ground pass skipped this cell, so grass has to go under them here.
                if (top || bottom) tile(cr, tiles, 7 + x % 2 + 2 * (y % 2), x, y);
                // Source and target both move down by 7, which keeps the art in line with the
                // uncropped neighbours.
                if (top) blit(cr, big, sx, sy + 7, 32, 25, 32 * x, 32 * y + 7);
                else if (bottom) blit(cr, big, sx, sy, 32, 24, 32 * x, 32 * y);
                else blit(cr, big, sx, sy, 32, 32, 32 * x, 32 * y);
            } else if (cellAt(x, y) == 'c') {
                // These flags mean an open side, the opposite of the flags in smallSprite().
                bool n = !isCheese(x, y - 1), s = !isCheese(x, y + 1), W = !isCheese(x - 1, y), e = !isCheese(x + 1, y);
                int f;
                // Picks one of four variants from the position, so neighbouring cells differ but
                // each run draws the same.
                int h = (x * 7 + y * 3) % 4;
                // The shape selects a range: 0 to 3 for a single cell, 4 to 15 for a row, 16 to 27
                // for a column, 28 to 63 for a block. The cheese at 5, 5 joins only downwards and
                // has h 2, so f is 16 + 6 = 22.
                if (n && s && W && e) f = h;
                else if (n && s) f = (W ? 4 : e ? 6 : 5) + 3 * h;
                else if (W && e) f = (n ? 16 : s ? 18 : 17) + 3 * h;
                else {
                    // Opposite sides are not both open here, so one column and one row describe
                    // the cell. At 5, 6 only the left side is open: base 31 and h 1 give frame 40.
                    int col = W ? 0 : e ? 2 : 1, row = n ? 0 : s ? 2 : 1;
                    const int base[3][3] = {{28, 29, 30}, {31, 32, 33}, {34, 35, 36}};
                    f = base[row][col] + 9 * h;
                }
                blit(cr, cheese, 32 * (f % 8), 32 * (f / 8), 32, 32, 32 * x, 32 * y);
            } else if (cellAt(x, y) == 'D') {
                // The sprite covers three by three cells around the pivot. Neighbours later in the
                // loop are painted over it, so the wings need open floor. The knob comes last to
                // lie on top.
                blit(cr, doors, 0, 96, 96, 96, 32 * (x - 1), 32 * (y - 1));
                blit(cr, tiles, 176, 208, 22, 23, 32 * x + 5, 32 * y + 1);
            }
        }
    // hint arrow and the highlight frame around a block
    blit(cr, tiles, 96, 96, 32, 32, 32 * 6 - 16, 32 * 6 + 16);
    // Four bars just outside cell 11, 9. The position is fixed, so they appear on the random board
    // as well.
    blit(cr, tiles, 128, 96, 32, 2, 32 * 11, 32 * 9 - 2);
    blit(cr, tiles, 128, 96, 32, 2, 32 * 11, 32 * 10);
    blit(cr, tiles, 128, 96, 2, 32, 32 * 11 - 2, 32 * 9);
    blit(cr, tiles, 128, 96, 2, 32, 32 * 12, 32 * 9);
    bool ok = cairo_surface_write_to_png(out, (outDir + "/" + file).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    for (cairo_surface_t* s : {out, tiles, walls, big, cheese, doors}) cairo_surface_destroy(s);
    return ok;
}

// The title screen as the menus compose it, plus a framed window with a
// framed button and the options slider, to judge the menu pieces together.
bool screens(const std::string& dataDir, const std::string& outDir) {
    auto load = [&](const char* n) { return loadPicture(dataDir, n); };
    cairo_surface_t* tiles = load("tiles.png");
    cairo_surface_t* bg = load("background.png");
    cairo_surface_t* font = load("fonts.png");
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 480);
    cairo_t* cr = cairo_create(out);
    for (int half = 0; half < 2; ++half) blit(cr, bg, 0, 0, 640, 480, 640 * half, 0);
    blit(cr, tiles, 0, 240, 489, 120, 75, 15);
    blit(cr, tiles, 1, 361, 162, 59, 239, 378);
    // The English icons as x1, y1, x2, y2, the same numbers as in the picture map; a change there
    // must be repeated here.
    const int icons[4][4] = {{418, 0, 510, 33}, {418, 61, 497, 140}, {433, 418, 511, 478}, {433, 360, 510, 391}};
    const int pos[4][2] = {{15, 195}, {15, 335}, {501, 195}, {501, 335}};
    for (int i = 0; i < 4; ++i) {
        int X = pos[i][0], Y = pos[i][1];
        // The third button uses the hover picture, so both states can be seen side by side.
        blit(cr, tiles, i == 2 ? 299 : 165, 361, 133, 134, X, Y);
        int iw = icons[i][2] - icons[i][0], ih = icons[i][3] - icons[i][1];
        // Centres the icon in an area of 117 by 117, not in the full picture of 133 by 134. The
        // options icon, 92 by 33, lands at X + 15, Y + 42.
        blit(cr, tiles, icons[i][0], icons[i][1], iw, ih, X + (117 - iw) / 2 + 3, Y + (117 - ih) / 2);
    }
    // Right half: a window (alpha 0.8 over the background) with a button.
    int x1 = 640 + 75, y1 = 30, x2 = 640 + 565, y2 = 450;
    // Collects the window in a group so that the alpha is applied once to the finished window;
    // blit itself has no alpha.
    cairo_push_group(cr);
    blit(cr, tiles, 100, 168, 5, 5, x1, y1);
    blit(cr, tiles, 135, 168, 5, 5, x2 - 5, y1);
    blit(cr, tiles, 100, 203, 5, 5, x1, y2 - 5);
    blit(cr, tiles, 135, 203, 5, 5, x2 - 5, y2 - 5);
    for (int px = x1 + 5; px < x2 - 5; px += 30) {
        int len = std::min(30, x2 - 5 - px);
        blit(cr, tiles, 105, 168, len, 5, px, y1);
        blit(cr, tiles, 105, 203, len, 5, px, y2 - 5);
    }
    // Edge pieces repeat every 30 pixels and the last one is cut. The inner height is 410, so 13
    // whole pieces are followed by one of 20.
    for (int py = y1 + 5; py < y2 - 5; py += 30) {
        int len = std::min(30, y2 - 5 - py);
        blit(cr, tiles, 100, 173, 5, len, x1, py);
        blit(cr, tiles, 135, 173, 5, len, x2 - 5, py);
    }
    for (int iy = y1 + 5; iy < y2 - 5; iy += 32)
        for (int ix = x1 + 5; ix < x2 - 5; ix += 32)
            blit(cr, tiles, 104, 172, std::min(32, x2 - 5 - ix), std::min(32, y2 - 5 - iy), ix, iy);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.8);
    for (int b = 0; b < 2; ++b) {
        // L is where the right cap starts. The cap is 20 wide, so the drawn button ends 4 pixels
        // short of X + W.
        int X = 640 + 215, Y = 120 + 60 * b, W = 210, L = X + W - 24;
        int o = b ? 60 : 0;
        blit(cr, tiles, 221 + o, 139, 20, 44, X, Y);
        blit(cr, tiles, 260 + o, 139, 20, 44, X + W - 24, Y);
        // Between the caps lie 166 pixels: ten whole middle parts and one cut to 6.
        for (int p = X + 20; p < L; p += 16) blit(cr, tiles, 239 + o, 139, std::min(16, L - p), 44, p, Y);
        // label "Options" from the large font, centred as the menus do
        static const std::vector<picmap::Piece> g = picmap::glyphs(0);
        // Indices into the glyph list, so they depend on the order of the width tables.
        const int word[7] = {40, 15, 19, 8, 14, 13, 18};
        int width = 0;
        for (int k : word) width += g[k].x2 - g[k].x1;
        // The seven widths sum to 71, so the text starts at X + 69 - 2. The 2 is half of the 4
        // pixels by which the button falls short of W, which centres the text on the visible part.
        int pen = X + (W - width) / 2 - 2;
        for (int k : word) {
            int w = g[k].x2 - g[k].x1;
            blit(cr, font, g[k].x1, g[k].y1, w, 26, pen, Y + 7);
            pen += w;
        }
    }
    // slider at 120, 272 of the options window, value 50
    int sx = 640 + 120, sy = 272, sw = 250, E = (sx + 4) + (sw - 8) / 2;
    blit(cr, tiles, 114, 128, 4, 20, sx, sy);
    blit(cr, tiles, 145, 148, 4, 20, sx + sw - 4, sy);
    // The inner bar is 242 long and E marks its middle, 121 in: the full part is drawn as four
    // pieces of 30 and one of 1, and the empty part below starts exactly at E.
    for (int p = sx + 4; p < E; p += 30) blit(cr, tiles, 118, 128, std::min(30, E - p), 20, p, sy);
    for (int p = E; p < sx + sw - 4; p += 30) blit(cr, tiles, 114, 148, std::min(30, sx + sw - 4 - p), 20, p, sy);
    // The knob is 2 wide, so starting at E - 1 puts it across the border between the two parts.
    blit(cr, tiles, 200, 0, 2, 20, E - 1, sy);
    blit(cr, tiles, 96, 96, 32, 32, 640 + 365, 330);
    blit(cr, tiles, 342, 140, 75, 75, 640 + 287, 345);
    blit(cr, tiles, 153, 157, 50, 50, 640 + 100, 345);
    blit(cr, tiles, 51, 65, 35, 29, 640 + 400, 360);
    bool ok = cairo_surface_write_to_png(out, (outDir + "/contact_screens.png").c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    for (cairo_surface_t* s : {out, tiles, bg, font}) cairo_surface_destroy(s);
    return ok;
}

} // namespace

// Enlarges one region of a picture: for a close look at small pieces.
int crop(char** argv) {
    // Opens a PNG file by its path, not an entry of the archive. main has already checked that all
    // the arguments are there.
    cairo_surface_t* pic = cairo_image_surface_create_from_png(argv[2]);
    if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) return 1;
    int x = std::atoi(argv[3]), y = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
    int scale = std::atoi(argv[7]);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * scale, h * scale);
    cairo_t* cr = cairo_create(out);
    checker(cr, w * scale, h * scale);
    // Set after the checker, whose squares therefore stay 8 pixels whatever the scale. The source
    // offset below is in picture pixels and moves the corner of the region to the origin.
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic, -x, -y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    bool ok = cairo_surface_write_to_png(out, argv[8]) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(out);
    cairo_surface_destroy(pic);
    return ok ? 0 : 1;
}

// Several screenshots side by side, halved: for looking over many levels.
int montage(int argc, char** argv) {
    // Rounds up to whole rows: 5 pictures need (5 + 3) / 4 = 2. main guarantees at least one
    // picture.
    int n = argc - 3, cols = 4, rows = (n + cols - 1) / cols;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * 320, rows * 240);
    cairo_t* cr = cairo_create(out);
    for (int i = 0; i < n; ++i) {
        cairo_surface_t* pic = cairo_image_surface_create_from_png(argv[3 + i]);
        // An unreadable picture leaves its place black and does not change the exit code; the
        // others keep their positions.
        if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            cairo_save(cr);
            cairo_translate(cr, (i % cols) * 320, (i / cols) * 240);
            // Halving makes a screenshot of 640 by 480 fill its 320 by 240 place exactly.
            cairo_scale(cr, 0.5, 0.5);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(pic);
    }
    bool ok = cairo_surface_write_to_png(out, argv[2]) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(out);
    return ok ? 0 : 1;
}

int main(int argc, char** argv) {
    // The two special modes are tested first, because the normal mode accepts exactly two
    // arguments.
    if (argc == 9 && std::string(argv[1]) == "--crop") return crop(argv);
    if (argc >= 4 && std::string(argv[1]) == "--montage") return montage(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <output folder>\n"
                             "       %s --crop <picture> <x> <y> <w> <h> <scale> <out.png>\n"
                             "       %s --montage <out.png> <picture>...\n", argv[0], argv[0], argv[0]);
        return 2;
    }
    std::string data = argv[1], out = argv[2];
    bool ok = true;
    const std::pair<const char*, int> pics[] = {{"tiles.png", 2},          {"doors.png", 3},
                                                {"background.png", 1},     {"fonts.png", 4},
                                                {"fonts2.png", 4},         {"walls_32x32.png", 4},
                                                {"bigwalls_32x32.png", 4}, {"cheese_32x32.png", 4}};
    // The call stands left of && so that it runs even after an earlier failure: one bad picture
    // does not stop the other sheets, but the exit code still becomes 1.
    for (auto& p : pics) ok = sheet(data, out, p.first, p.second) && ok;
    ok = board(data, out, "contact_board.png") && ok;
    // The hand-made board must be written before this point, because the flag changes what board()
    // draws from here on.
    makeRandomBoard();
    g_useRandom = true;
    ok = board(data, out, "contact_walls_random.png") && ok;
    ok = screens(data, out) && ok;
    return ok ? 0 : 1;
}
