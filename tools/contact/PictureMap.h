/*
 * Describes the rectangles of the eight pictures as plain data in picture pixels, each with a rule
 * on its transparency. pieces() builds the whole list from sprite tables written out by hand, from
 * grid sheets computed by cell number, and from the glyph rectangles that glyphs() derives from
 * the width rows of glyphRows(). minimumSizes() gives the smallest picture sizes that hold these
 * rectangles, so it has to follow changes to the other tables. Nothing here opens a picture: a
 * caller pairs a Piece with its image by the picture name.
 */
#pragma once
// Every rectangle that the game reads from its eight pictures, with how it is
// drawn. Written from the game's drawing rules, independently of the picture
// generator, so that the art test and the contact sheets can check the art.
#include <string>
#include <vector>

namespace picmap {

// Rectangles may overlap, and a shared pixel then has to satisfy the needs of all of them. Visible
// asks for some pixels only, so a Clear rectangle can lie inside a Visible one, as column 263 does
// inside both "ESC" and "undo".
enum class Need {
    Opaque,  // drawn as the bottom layer or with an opaque blit: every pixel painted
    Visible, // blended: at least some visible pixels
    Clear,   // must stay fully transparent (shared columns, empty door cells)
    Unused,  // yielded by a formula but never drawn; shown on contact sheets only
};

struct Piece {
    std::string picture;
    int x1, y1, x2, y2; // right and bottom edges excluded
    // Text for the sheets, not a key: "knob" and "empty" occur more than once.
    std::string label;
    Need need;
};

struct Size {
    const char* picture;
    int w, h;
};

// Each size is the largest right and bottom edge in use: tiles.png needs 512 for "options DE" and
// 495 for "big back". In fonts.png the widest row has 23 widths that sum to 232, plus 22 gaps,
// which makes 254. Raise an entry when a piece grows past it.
inline const std::vector<Size>& minimumSizes() {
    static const std::vector<Size> s = {
        {"tiles.png", 512, 495},       {"doors.png", 384, 256},          {"background.png", 640, 480},
        {"fonts.png", 254, 160},       {"fonts2.png", 254, 109},         {"walls_32x32.png", 256, 192},
        {"bigwalls_32x32.png", 256, 256}, {"cheese_32x32.png", 256, 256},
    };
    return s;
}

// Glyph rows of the two fonts: top, exclusive bottom, widths in glyph order.
struct GlyphRow {
    int y1, y2;
    // The order fixes the glyph numbers: inserting a width moves the rest of its row and renumbers
    // all later glyphs.
    std::vector<int> widths;
};

// 0 selects the large font with 109 glyphs; any other number selects the small one with 107.
inline const std::vector<GlyphRow>& glyphRows(int font) {
    static const std::vector<GlyphRow> large = {
        {0, 26, {11, 11, 9, 11, 10, 10, 11, 11, 7, 10, 11, 7, 17, 12, 10, 12, 12, 10, 8, 9, 11, 11}},
        {27, 53, {15, 10, 12, 10, 13, 12, 11, 13, 11, 11, 13, 12, 9, 11, 14, 9, 15, 13, 13}},
        {54, 80, {12, 12, 12, 11, 11, 13, 12, 14, 14, 12, 11, 11, 10, 11, 12, 11, 11, 10, 10, 10}},
        {81, 107, {10, 10, 7, 8, 10, 11, 11, 13, 13, 13, 13, 13, 11, 11, 11, 11, 11, 9, 9, 13, 13}},
        {108, 134, {12, 7, 11, 11, 12, 12, 12, 11, 12, 12, 9, 9, 12, 11, 14, 13, 6, 6, 7, 8, 10, 7, 8}},
        {135, 160, {25, 25, 27, 27}},
    };
    static const std::vector<GlyphRow> small = {
        {0, 21, {8, 9, 8, 9, 9, 6, 9, 8, 4, 6, 9, 4, 14, 8, 10, 9, 9, 6, 8, 6, 8, 9, 14, 9, 9, 8}},
        {22, 43, {13, 10, 11, 12, 9, 9, 13, 10, 6, 7, 11, 9, 12, 10, 13, 8, 13, 11, 11, 12, 10, 13}},
        {44, 65, {17, 11, 12, 11, 8, 10, 8, 9, 8, 8, 8, 9, 9, 9, 9, 6, 6, 10, 8, 8, 13, 13, 12}},
        {66, 87, {13, 13, 11, 9, 9, 9, 9, 6, 6, 13, 10, 10, 8, 8, 9, 10, 9, 10, 9, 10, 10, 4, 7, 9, 8}},
        {88, 109, {18, 8, 4, 4, 4, 4, 6, 4, 4, 17, 17}},
    };
    return font == 0 ? large : small;
}

// Glyph rectangles in glyph order: one empty column between neighbours.
inline std::vector<Piece> glyphs(int font) {
    std::vector<Piece> out;
    const char* pic = font == 0 ? "fonts.png" : "fonts2.png";
    for (const GlyphRow& r : glyphRows(font)) {
        int x = 0;
        // Widths 11, 11, 9 at the start of a row give the columns 0 to 11, 12 to 23 and 24 to 33.
        for (int w : r.widths) {
            // The size is read before the push, so the label equals the glyph's index in the
            // result. The index runs on across rows, while x starts again at 0.
            out.push_back({pic, x, r.y1, x + w, r.y2, std::to_string(out.size()), Need::Visible});
            x += w + 1;
        }
    }
    return out;
}

// The list is built anew on each call. Its order matters where pieces overlap, because the contact
// sheet strokes later outlines over earlier ones.
inline std::vector<Piece> pieces() {
    std::vector<Piece> p;
    auto add = [&](const char* pic, int x1, int y1, int x2, int y2, const std::string& label, Need n) {
        p.push_back({pic, x1, y1, x2, y2, label, n});
    };
    const char* T = "tiles.png";
    // Frames count along 13 columns of 32 pixels, although the picture is wider than that. Frame
    // 42 is column 3 of row 3 and starts at 96, 96, the same square as "arrow L".
    auto frame = [&](int f, const std::string& label, Need n) {
        add(T, 32 * (f % 13), 32 * (f / 13), 32 * (f % 13) + 32, 32 * (f / 13) + 32, label, n);
    };
    // Board frames: floors and grass are the bottom layer, so they are opaque.
    frame(0, "floor c1", Need::Opaque);
    frame(1, "floor c2", Need::Opaque);
    frame(2, "floor c0", Need::Opaque);
    frame(3, "bank c1", Need::Visible);
    frame(4, "bank c2", Need::Visible);
    frame(5, "bank c0", Need::Visible);
    frame(6, "water", Need::Visible);
    for (int f = 7; f <= 10; ++f) frame(f, "grass " + std::to_string(f), Need::Opaque);
    // Deco numbers are 6 below their frame numbers: 5 to 19 are the frames 11 to 25.
    for (int t = 5; t <= 19; ++t) frame(t + 6, "deco " + std::to_string(t), Need::Visible);
    // Some of these squares cut across other pieces: frame 28 starts at 64, 64 and covers part of
    // "solved". Their content therefore cannot be held to a rule.
    for (int f : {28, 29, 30, 31, 32, 33, 34, 35, 36, 64, 66, 67, 68, 69, 72, 73, 84, 86, 87, 88, 89, 90})
        frame(f, "f" + std::to_string(f), Need::Unused);
    frame(42, "left arrow", Need::Visible);
    for (int s = 0; s < 4; ++s)
        add(T, 32 * s, 208, 32 * s + 32, 240, std::string("mouse ") + "DULR"[s], Need::Visible);
    // The third exit spans 252 to 279 and ends exactly where the eyes begin.
    for (int k = 0; k < 3; ++k) add(T, 198 + 27 * k, 208, 225 + 27 * k, 236, "exit " + std::to_string(k), Need::Visible);
    add(T, 161, 97, 220, 156, "exit spin", Need::Visible);
    add(T, 176, 208, 198, 231, "knob", Need::Visible);
    add(T, 139, 208, 151, 234, "tail D", Need::Visible);
    add(T, 128, 208, 139, 234, "tail U", Need::Visible);
    add(T, 151, 220, 176, 232, "tail L", Need::Visible);
    add(T, 151, 208, 176, 220, "tail R", Need::Visible);
    add(T, 279, 208, 308, 218, "eyes", Need::Visible);
    add(T, 0, 96, 32, 128, "arrow D", Need::Visible);
    add(T, 32, 96, 64, 128, "arrow U", Need::Visible);
    add(T, 64, 96, 96, 128, "arrow R", Need::Visible);
    add(T, 96, 96, 128, 128, "arrow L", Need::Visible);
    // Both bars start at the same corner, and the dot is the 2 by 2 square they have in common.
    add(T, 128, 96, 160, 98, "outline H", Need::Opaque);
    add(T, 128, 96, 130, 128, "outline V", Need::Opaque);
    add(T, 128, 96, 130, 98, "outline dot", Need::Opaque);
    add(T, 0, 68, 25, 93, "pointer click", Need::Visible);
    add(T, 25, 68, 50, 93, "pointer", Need::Visible);
    // Neighbouring buttons overlap by one column: "ESC" ends at 264 and "undo" starts at 263, and
    // the hover pair does the same at 347. Paint in that column would show up on both buttons,
    // hence the Clear entries.
    add(T, 263, 96, 305, 138, "undo", Need::Visible);
    add(T, 347, 96, 389, 138, "undo hover", Need::Visible);
    add(T, 221, 96, 264, 138, "ESC", Need::Visible);
    add(T, 305, 96, 348, 138, "ESC hover", Need::Visible);
    add(T, 263, 96, 264, 138, "shared column", Need::Clear);
    add(T, 347, 96, 348, 138, "shared column", Need::Clear);
    add(T, 51, 65, 86, 94, "solved", Need::Visible);
    // The highlighted strip lies 60 pixels to the right of the plain one. The middle part starts
    // at 239, two columns before the left part ends, so those columns serve both.
    add(T, 221, 139, 241, 183, "strip L", Need::Visible);
    add(T, 239, 139, 255, 183, "strip M", Need::Visible);
    add(T, 260, 139, 280, 183, "strip R", Need::Visible);
    add(T, 281, 139, 301, 183, "strip hi L", Need::Visible);
    add(T, 299, 139, 315, 183, "strip hi M", Need::Visible);
    add(T, 320, 139, 340, 183, "strip hi R", Need::Visible);
    add(T, 114, 128, 118, 148, "slider L full", Need::Visible);
    add(T, 149, 128, 153, 148, "slider L empty", Need::Visible);
    add(T, 118, 128, 148, 148, "slider fill", Need::Visible);
    add(T, 114, 148, 144, 168, "slider empty", Need::Visible);
    add(T, 145, 148, 149, 168, "slider R empty", Need::Visible);
    add(T, 149, 148, 153, 168, "slider R full", Need::Visible);
    add(T, 200, 0, 202, 20, "knob", Need::Visible);
    add(T, 1, 361, 163, 420, "play EN", Need::Visible);
    add(T, 1, 421, 163, 480, "play DE", Need::Visible);
    add(T, 165, 361, 298, 495, "big back", Need::Visible);
    add(T, 299, 361, 432, 495, "big back hover", Need::Visible);
    add(T, 418, 0, 510, 33, "options EN", Need::Visible);
    add(T, 418, 34, 512, 60, "options DE", Need::Visible);
    add(T, 418, 61, 497, 140, "help EN", Need::Visible);
    add(T, 418, 141, 504, 205, "help DE", Need::Visible);
    add(T, 433, 418, 511, 478, "screen EN", Need::Visible);
    add(T, 0, 129, 71, 189, "screen DE", Need::Visible);
    add(T, 433, 360, 510, 391, "quit EN", Need::Visible);
    add(T, 433, 392, 510, 417, "quit DE", Need::Visible);
    add(T, 100, 168, 105, 173, "box TL", Need::Visible);
    add(T, 135, 168, 140, 173, "box TR", Need::Visible);
    add(T, 100, 203, 105, 208, "box BL", Need::Visible);
    add(T, 135, 203, 140, 208, "box BR", Need::Visible);
    add(T, 105, 168, 135, 173, "box T", Need::Visible);
    add(T, 105, 203, 135, 208, "box B", Need::Visible);
    add(T, 100, 173, 105, 203, "box L", Need::Visible);
    add(T, 135, 173, 140, 203, "box R", Need::Visible);
    // The gap between the side edges is 30 wide but the fill is 32, so it takes in one pixel of
    // the frame on each side. Those frame pixels must be opaque too.
    add(T, 104, 172, 136, 204, "box fill", Need::Opaque);
    add(T, 153, 157, 203, 207, "guide", Need::Opaque);
    add(T, 342, 140, 417, 215, "medal", Need::Visible);
    add(T, 0, 240, 489, 360, "title", Need::Visible);

    // Doors at rest, their empty cells, and the turning squares.
    const char* D = "doors.png";
    // Rows are x1, y1, x2, y2 and pair by position with restNames, so both lists must change
    // together.
    const int rests[15][4] = {{32, 0, 64, 64},     {320, 128, 384, 160}, {96, 96, 128, 160},   {320, 96, 384, 128},
                              {128, 0, 160, 96},   {96, 224, 192, 256},  {224, 0, 288, 64},    {128, 96, 192, 160},
                              {192, 96, 256, 160}, {256, 96, 320, 160},  {288, 0, 352, 96},    {96, 160, 192, 224},
                              {192, 160, 256, 256}, {0, 192, 96, 256},   {0, 96, 96, 192}};
    const char* restNames[15] = {"0/0", "0/90", "0/180", "0/270", "1/0", "1/90", "2/0", "2/90",
                                 "2/180", "2/270", "3/0", "3/90", "3/180", "3/270", "4"};
    for (int i = 0; i < 15; ++i)
        add(D, rests[i][0], rests[i][1], rests[i][2], rests[i][3], std::string("door ") + restNames[i], Need::Visible);
    // Cells inside the bounding rectangles of the sprites above that must stay see-through. Door
    // "4" spans three by three cells from 0, 96, and its four corner cells are the last four
    // entries.
    const int empties[][2] = {{256, 0},   {160, 128}, {192, 128}, {256, 96}, {288, 0},  {288, 64},
                              {96, 160},  {160, 160}, {224, 160}, {224, 224}, {0, 224}, {64, 224},
                              {0, 96},    {0, 160},   {64, 96},   {64, 160}};
    for (auto& e : empties) add(D, e[0], e[1], e[0] + 32, e[1] + 32, "empty", Need::Clear);
    // Parts of the turning squares outside their angle-0 sprite.
    const int outside[][4] = {{0, 0, 32, 96},    {64, 0, 96, 96},   {32, 64, 64, 96}, {96, 0, 128, 96},
                              {160, 0, 192, 96}, {192, 0, 224, 96}, {224, 64, 288, 96}, {352, 0, 384, 96}};
    // "turn 0" is 96 pixels square and "door 0/0" fills 32 to 64 by 0 to 64 of it; the first three
    // entries cover the remainder.
    for (auto& o : outside) add(D, o[0], o[1], o[2], o[3], "turn clear", Need::Clear);
    add(D, 0, 0, 96, 96, "turn 0", Need::Unused);
    add(D, 96, 0, 192, 96, "turn 1", Need::Unused);
    add(D, 192, 0, 288, 96, "turn 2", Need::Unused);
    add(D, 288, 0, 384, 96, "turn 3", Need::Unused);

    add("background.png", 0, 0, 640, 480, "background", Need::Opaque);

    for (int font = 0; font < 2; ++font) {
        std::vector<Piece> g = glyphs(font);
        for (size_t i = 0; i < g.size(); ++i) {
            if (font == 1 && i >= 107) continue; // empty in the small font
            p.push_back(g[i]);
        }
    }
    add("fonts.png", 109, 135, 141, 137, "underline", Need::Visible);
    add("fonts2.png", 102, 88, 134, 89, "underline", Need::Visible);

    // Wall sheets are drawn opaque, cell by cell (cropped cells partly).
    for (int s = 0; s < 47; ++s)
        add("walls_32x32.png", 32 * (s % 8), 32 * (s / 8), 32 * (s % 8) + 32, 32 * (s / 8) + 32, std::to_string(s), Need::Opaque);
    for (int s = 0; s < 64; ++s) {
        if (s == 16 || s == 17 || s == 32 || s == 39 || s == 40 || s == 58 || s == 63) continue;
        int x = 32 * (s % 8), y = 32 * (s / 8), top = y, bottom = y + 32;
        // Only the rows that get drawn have to be opaque: sprite 24 starts at y 96 and counts from
        // 103, and sprite 4 ends at 24 instead of 32. The sample board crops these sprites by the
        // same amounts.
        if (s == 24 || s == 25 || s == 26 || s == 37 || s == 38) top = y + 7;
        if (s == 4 || s == 9 || s == 10 || s == 11) bottom = y + 24;
        add("bigwalls_32x32.png", x, top, x + 32, bottom, std::to_string(s), Need::Opaque);
    }
    for (int f = 0; f < 64; ++f)
        add("cheese_32x32.png", 32 * (f % 8), 32 * (f / 8), 32 * (f % 8) + 32, 32 * (f / 8) + 32, std::to_string(f), Need::Visible);
    return p;
}

} // namespace picmap
