// "tiles.png": the atlas of board tiles, the mouse, play-screen pieces, menu
// pieces, the title picture and the big-button icons.
#include "Draw.h"

#include <cmath>
#include <string>

namespace {

// ------------------------------------------------------------------ palette

const RGB kInk = rgb(46, 34, 30);          // outlines of characters and icons
const RGB kFur = rgb(168, 164, 176);
const RGB kFurLight = rgb(206, 204, 214);
const RGB kFurLine = rgb(78, 72, 90);
const RGB kPink = rgb(242, 150, 160);
const RGB kPinkDark = rgb(196, 96, 112);
const RGB kWater = rgb(58, 134, 212);
const RGB kWaterDeep = rgb(40, 104, 182);
const RGB kWaterLight = rgb(150, 206, 246);
const RGB kCream = rgb(255, 248, 226);
const RGB kOrange = rgb(250, 160, 40);
const RGB kBlue = rgb(66, 140, 220);
const RGB kBlueDark = rgb(24, 62, 126);
const RGB kGold = rgb(250, 196, 48);
const RGB kGoldDark = rgb(170, 110, 16);
const RGB kGreen = rgb(88, 186, 72);
const RGB kGreenDark = rgb(30, 104, 38);

// ------------------------------------------------------------------- floors

// Floor of colour 1: warm planks, four boards of 8 rows per cell.
void paintPlanks(cairo_t* cr) {
    const RGB wood = rgb(222, 184, 132);
    for (int b = 0; b < 4; ++b) {
        // Darkens each board by up to 12 percent. The noise depends only on the board number and
        // the seed, so every cell and every run gets the same four boards.
        double shade = hash01(b, 0, 31) * 0.12;
        RGB c = darker(wood, shade);
        fillRect(cr, 0, b * 8, 32, 8, c);
        fillRect(cr, 0, b * 8 + 7, 32, 1, darker(wood, 0.28));
        fillRect(cr, 0, b * 8, 32, 1, lighter(c, 0.18));
        for (int g = 0; g < 2; ++g) {
            double gy = b * 8 + 2.5 + g * 2.5;
            setColor(cr, darker(c, 0.1), 0.8);
            cairo_set_line_width(cr, 0.8);
            cairo_move_to(cr, 0, gy);
            // The curve leaves and arrives at the same height gy, so a grain line meets itself
            // when the cell is repeated sideways.
            cairo_curve_to(cr, 10, gy + 0.8, 20, gy - 0.8, 32, gy);
            cairo_stroke(cr);
        }
        // The floor call gives 0 to 23, so the joint lands on a whole column from 4 to 27: crisp,
        // and clear of the cell's edges. Its height of 7 stops above the dark seam in the board's
        // last row.
        double jx = 4 + std::floor(hash01(b, 1, 31) * 24);
        fillRect(cr, jx, b * 8, 1, 7, darker(wood, 0.3));
    }
}

// Floor of colour 2: terracotta squares of 16 pixels.
void paintTerracotta(cairo_t* cr) {
    const RGB clay = rgb(214, 128, 92);
    // The mortar goes down first and shows wherever no square covers it. The squares take columns
    // 1 to 15 and 17 to 31, and the same rows, which leaves one-pixel lines at 0 and 16 that
    // repeat evenly from cell to cell.
    fillRect(cr, 0, 0, 32, 32, rgb(170, 104, 80));
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            RGB c = darker(clay, hash01(i, j, 41) * 0.1);
            fillRect(cr, i * 16 + 1, j * 16 + 1, 15, 15, c);
            fillRect(cr, i * 16 + 1, j * 16 + 1, 15, 1, lighter(c, 0.2));
            fillRect(cr, i * 16 + 1, j * 16 + 1, 1, 15, lighter(c, 0.12));
        }
}

// Floor of colour 0: pale blue-grey flagstones.
void paintFlagstones(cairo_t* cr) {
    const RGB stone = rgb(196, 204, 212);
    fillRect(cr, 0, 0, 32, 32, rgb(150, 158, 170));
    // Each row is x, y, width, height. The stones leave joints at columns 0, 20 and 31 and at rows
    // 0, 14 and 31, so the joint is two pixels wide where two cells meet.
    const double rects[3][4] = {{1, 1, 19, 13}, {21, 1, 10, 13}, {1, 15, 30, 16}};
    for (int k = 0; k < 3; ++k) {
        RGB c = darker(stone, hash01(k, 0, 51) * 0.08);
        fillRect(cr, rects[k][0], rects[k][1], rects[k][2], rects[k][3], c);
        fillRect(cr, rects[k][0], rects[k][1], rects[k][2], 1, lighter(c, 0.3));
    }
    // Ten specks at fractional positions, which antialiasing spreads softly over neighbouring
    // pixels. The middle argument of hash01 separates the x draw from the y draw; with the same
    // value both would be equal and the specks would lie on a diagonal.
    for (int i = 0; i < 10; ++i)
        fillRect(cr, 2 + hash01(i, 1, 52) * 28, 2 + hash01(i, 2, 52) * 28, 1, 1, rgb(170, 178, 188));
}

// Every value other than 0 and 2 gets planks, so an unexpected colour still paints a full floor.
void paintFloor(cairo_t* cr, int colour) {
    if (colour == 0) paintFlagstones(cr);
    else if (colour == 2) paintTerracotta(cr);
    else paintPlanks(cr);
}

// Water: deep blue with ripples that repeat every 32 pixels.
void paintWater(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 32, 32);
    fillVGradient(cr, 0, 32, kWater, kWaterDeep);
    // fillVGradient keeps its path; without this the first ripple's stroke would also draw a line
    // around the whole cell.
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double ripples[3][3] = {{5, 9, 8}, {18, 22, 9}, {3, 27, 6}};
    // Each ripple is also drawn one cell to the left and right, which keeps the pattern periodic
    // if one crosses an edge. A ripple at x 28 with width 9 would run to 37, and its copy at -4
    // would fill columns 0 to 5.
    for (int dx = -32; dx <= 32; dx += 32)
        for (auto& r : ripples) {
            double x = r[0] + dx, y = r[1], w = r[2];
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + w * 0.3, y - 2, x + w * 0.7, y - 2, x + w, y);
            setColor(cr, kWaterLight, 0.7);
            cairo_stroke(cr);
        }
}

// A lake's top row: the bank in the floor colour of the cell above.
void paintBank(cairo_t* cr, int colour) {
    paintWater(cr);
    // The clip limits the floor to the top six rows. Since paintFloor starts at its own row 0,
    // these rows carry on the pattern of the floor cell above, which ended at row 31. The restore
    // lifts the clip again for the shadow and the water's edge.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 32, 6);
    cairo_clip(cr);
    paintFloor(cr, colour);
    cairo_restore(cr);
    fillRect(cr, 0, 6, 32, 2, rgb(30, 60, 100), 0.75);
    fillRect(cr, 0, 8, 32, 1, kWaterDeep);
    // Foam dashes four pixels wide at 2, 10, 18 and 26: the step of 8 divides 32, so the spacing
    // stays regular across neighbouring cells.
    for (int i = 0; i < 4; ++i) fillRect(cr, 2 + i * 8, 9, 4, 1, kWaterLight, 0.8);
}

// -------------------------------------------------------------------- grass

void paintGrassFrame(cairo_t* cr, int k) {
    paintGrassBase(cr, 32, 32, 0, 0);
    // A few details per frame, kept off the edges so the 2 by 2 pattern joins.
    for (int i = 0; i < 3; ++i) {
        // The middles lie between 6 and 26 and a detail reaches at most 2.7 pixels from its middle
        // (1.4 + 1.3 for a leaf), so nothing touches the cell's edge. The i + 5 gives y noise
        // values that the x draws of i 0 to 2 do not use.
        double x = 6 + hash01(k, i, 61) * 20, y = 6 + hash01(k, i + 5, 61) * 20;
        // As i runs over 0 to 2, exactly one of the three details in a frame becomes a clover and
        // the other two become tufts; for k 1 the clover is i 2.
        if ((k + i) % 3 == 0) {
            for (int p = 0; p < 3; ++p) {
                double a = p * 2 * M_PI / 3;
                circle(cr, x + std::cos(a) * 1.4, y + std::sin(a) * 1.4, 1.3);
            }
            setColor(cr, rgb(74, 140, 56));
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 1);
            setColor(cr, rgb(70, 132, 52));
            for (int p = -1; p <= 1; ++p) {
                cairo_move_to(cr, x, y + 2);
                cairo_line_to(cr, x + p * 2, y - 2);
            }
            cairo_stroke(cr);
        }
    }
}

// -------------------------------------------------------------- decorations

void flower(cairo_t* cr, double x, double y, double r, int petals, RGB petal, RGB middle) {
    // All petals are collected in one path before any painting. A petal's circle reaches 1.25 r
    // from the middle, so a flower of r 8 is about 20 pixels across plus its outline.
    for (int p = 0; p < petals; ++p) {
        double a = p * 2 * M_PI / petals;
        circle(cr, x + std::cos(a) * r * 0.75, y + std::sin(a) * r * 0.75, r * 0.5);
    }
    setColor(cr, darker(petal, 0.35));
    cairo_set_line_width(cr, 1);
    // Stroking before filling matters here: the fill then hides the outline wherever petals
    // overlap, and only the outer contour stays visible. fillStroke works in the opposite order
    // and would leave every circle's line across its neighbours.
    cairo_stroke_preserve(cr);
    setColor(cr, petal);
    cairo_fill(cr);
    circle(cr, x, y, r * 0.38);
    setColor(cr, middle);
    cairo_fill(cr);
}

// y0 is the upper end and y1 the foot. The leaf sits halfway to the right. Callers with a flower
// head draw the stem first, so that the head covers the stem's upper end.
void stem(cairo_t* cr, double x, double y0, double y1) {
    cairo_set_line_width(cr, 1.6);
    setColor(cr, rgb(46, 110, 40));
    cairo_move_to(cr, x, y0);
    cairo_curve_to(cr, x - 2, (y0 + y1) / 2, x + 1, y1 - 3, x, y1);
    cairo_stroke(cr);
    ellipse(cr, x + 3, (y0 + y1) / 2, 3, 1.5);
    setColor(cr, rgb(60, 140, 50));
    cairo_fill(cr);
}

// Draws on a transparent cell of 32 by 32 and paints no ground of its own. The types run from 5 to
// 19; with any other number the cell stays as it was.
void drawDecoration(cairo_t* cr, int type) {
    const RGB yellow = rgb(255, 214, 40);
    switch (type) {
    case 5: stem(cr, 16, 16, 29); flower(cr, 16, 13, 8, 5, rgb(232, 56, 60), yellow); break;
    case 6: stem(cr, 16, 16, 29); flower(cr, 16, 13, 8, 6, yellow, rgb(200, 110, 20)); break;
    case 7:
        flower(cr, 10, 11, 6, 5, rgb(90, 130, 240), yellow);
        flower(cr, 22, 15, 6, 5, rgb(110, 150, 250), yellow);
        flower(cr, 13, 23, 6, 5, rgb(80, 110, 230), yellow);
        break;
    case 8: // mushroom
        // The stalk is painted before the cap: the cap's lower edge at row 18 hides the stalk's
        // top, which begins at row 16.
        fillRect(cr, 13, 16, 6, 11, rgb(246, 236, 214));
        cairo_rectangle(cr, 13, 16, 6, 11);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_move_to(cr, 4, 18);
        cairo_curve_to(cr, 4, 4, 28, 4, 28, 18);
        cairo_close_path(cr);
        fillStroke(cr, rgb(222, 50, 46), kInk, 1.2);
        circle(cr, 11, 12, 2); circle(cr, 19, 10, 2.2); circle(cr, 23, 15, 1.6);
        setColor(cr, rgb(255, 255, 255));
        cairo_fill(cr);
        break;
    case 9: // stone
        cairo_move_to(cr, 5, 24);
        cairo_curve_to(cr, 3, 12, 12, 6, 19, 8);
        cairo_curve_to(cr, 28, 10, 30, 20, 27, 25);
        // Closing adds the nearly straight underside from (27, 25) back to (5, 24).
        cairo_close_path(cr);
        fillStroke(cr, rgb(160, 160, 168), rgb(80, 80, 92), 1.4);
        ellipse(cr, 14, 13, 4, 2);
        setColor(cr, rgb(206, 206, 214));
        cairo_fill(cr);
        break;
    case 10:
        flower(cr, 9, 10, 6, 8, rgb(255, 255, 255), yellow);
        flower(cr, 22, 12, 6, 8, rgb(255, 255, 255), yellow);
        flower(cr, 15, 23, 6, 8, rgb(255, 255, 255), yellow);
        break;
    case 11: // tulip
        stem(cr, 16, 15, 29);
        cairo_move_to(cr, 10, 7);
        cairo_line_to(cr, 13, 10);
        cairo_line_to(cr, 16, 5);
        cairo_line_to(cr, 19, 10);
        cairo_line_to(cr, 22, 7);
        cairo_curve_to(cr, 23, 15, 20, 18, 16, 18);
        cairo_curve_to(cr, 12, 18, 9, 15, 10, 7);
        cairo_close_path(cr);
        fillStroke(cr, rgb(236, 90, 150), rgb(150, 40, 90), 1.2);
        break;
    case 12: // small bush
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5;
            circle(cr, 16 + std::cos(a) * 6, 17 + std::sin(a) * 5, 6);
        }
        // Five overlapping circles are filled together and stroked afterwards, so the arcs inside
        // the overlaps remain visible and read as separate clumps of leaves.
        fillStroke(cr, rgb(64, 150, 60), rgb(30, 86, 34), 1.2);
        circle(cr, 13, 14, 2); circle(cr, 20, 18, 1.6);
        setColor(cr, rgb(230, 60, 60));
        cairo_fill(cr);
        break;
    case 13: // sunflower
        stem(cr, 16, 18, 30);
        flower(cr, 16, 13, 11, 12, rgb(255, 200, 20), rgb(120, 70, 20));
        break;
    case 14: // pebbles
        ellipse(cr, 9, 11, 4.5, 3.5); ellipse(cr, 21, 9, 3.5, 3); ellipse(cr, 16, 21, 5.5, 4); ellipse(cr, 25, 23, 3, 2.5);
        fillStroke(cr, rgb(214, 206, 190), rgb(120, 110, 96), 1.1);
        break;
    case 15: // clover
        for (int i = 0; i < 3; ++i) {
            // Starting at minus a quarter turn puts the first leaf at the top; the other two
            // follow at 30 and 150 degrees, below the middle on the right and left.
            double a = -M_PI / 2 + i * 2 * M_PI / 3;
            circle(cr, 16 + std::cos(a) * 5.5, 15 + std::sin(a) * 5.5, 5);
        }
        fillStroke(cr, rgb(70, 170, 70), rgb(30, 96, 36), 1.2);
        stem(cr, 16, 18, 28);
        break;
    case 16: // log
        roundedRect(cr, 3, 11, 24, 11, 3);
        fillStroke(cr, rgb(150, 96, 52), rgb(84, 50, 24), 1.3);
        // The cut end comes after the trunk so that it covers the trunk's rounded right side; the
        // smaller ellipse below is its growth ring.
        ellipse(cr, 26, 16.5, 4, 5.5);
        fillStroke(cr, rgb(222, 180, 120), rgb(84, 50, 24), 1.3);
        ellipse(cr, 26, 16.5, 1.6, 2.5);
        setColor(cr, rgb(170, 120, 70));
        cairo_fill(cr);
        break;
    case 17:
        flower(cr, 10, 20, 5, 5, rgb(255, 250, 240), rgb(250, 200, 60));
        flower(cr, 21, 9, 5, 5, rgb(255, 250, 240), rgb(250, 200, 60));
        flower(cr, 23, 22, 4, 5, rgb(255, 250, 240), rgb(250, 200, 60));
        break;
    case 18: stem(cr, 16, 16, 29); flower(cr, 16, 13, 8, 7, rgb(160, 90, 220), rgb(255, 230, 120)); break;
    case 19: // snail
        cairo_move_to(cr, 4, 25);
        cairo_line_to(cr, 26, 25);
        cairo_curve_to(cr, 30, 25, 30, 20, 27, 20);
        cairo_line_to(cr, 8, 22);
        cairo_close_path(cr);
        fillStroke(cr, rgb(226, 200, 150), rgb(120, 96, 60), 1.1);
        circle(cr, 14, 15, 8);
        fillStroke(cr, rgb(200, 130, 70), rgb(110, 60, 24), 1.3);
        // An open arc of 5 radians, about 286 degrees, suggests the spiral of the shell. It is
        // stroked with the width of 1.3 that the preceding fillStroke left in the context.
        cairo_arc(cr, 14, 15, 4, 0, 5);
        setColor(cr, rgb(110, 60, 24));
        cairo_stroke(cr);
        break;
    default: break;
    }
}

// -------------------------------------------------------------- the mouse

// Draws the tail from its root at the origin, running toward negative x.
void tailPath(cairo_t* cr, double len) {
    cairo_move_to(cr, 0, 0);
    // One S-shaped curve whose bends scale with len only along x: for len 25 the control points
    // are at x -8.75 and -16.25 and the tip at -25. The sideways swing stays the same for every
    // length, so a longer tail needs no wider cell.
    cairo_curve_to(cr, -len * 0.35, -4.5, -len * 0.65, 4.5, -len, 0.5);
}

void drawTailPicture(cairo_t* cr, double len) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    tailPath(cr, len);
    // A wide dark stroke under a narrow pink one leaves an edge of (3.4 - 1.8) / 2 = 0.8 pixels on
    // each side. The first stroke uses up the path, which is why tailPath is called again.
    cairo_set_line_width(cr, 3.4);
    setColor(cr, kPinkDark);
    cairo_stroke(cr);
    tailPath(cr, len);
    cairo_set_line_width(cr, 1.8);
    setColor(cr, kPink);
    cairo_stroke(cr);
}

// The mouse seen from above, facing right, centred on (16, 16) of a cell:
// rump at x 3 (where the tail starts), nose at x 31.
void drawMouseRight(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    // The shadow is two pixels off centre in the mouse's own frame, so drawMouse turns it together
    // with the body.
    ellipse(cr, 0, 2, 14, 9);
    setColor(cr, rgb(0, 0, 0), 0.2);
    cairo_fill(cr);
    // body
    ellipse(cr, -3.5, 0, 9.8, 8.2);
    // The parts are painted from back to front: body, head, ears, then the face. Each later part
    // hides the outline of the one beneath it, so changing the order changes which lines show.
    fillStroke(cr, kFur, kFurLine, 1.2);
    ellipse(cr, -4.5, -2, 6, 3.5);
    setColor(cr, kFurLight, 0.7);
    cairo_fill(cr);
    // head with a pointed snout
    cairo_new_path(cr);
    cairo_move_to(cr, 1.5, -5.5);
    cairo_curve_to(cr, 6, -7.5, 10, -4, 14.8, -0.6);
    // This short curve rounds off the tip of the snout between two points 1.2 pixels apart. At x
    // 14.8 from the middle it comes to 30.8 in the cell, just inside the right edge.
    cairo_curve_to(cr, 15.2, 0, 15.2, 0, 14.8, 0.6);
    cairo_curve_to(cr, 10, 4, 6, 7.5, 1.5, 5.5);
    cairo_curve_to(cr, -1.5, 3, -1.5, -3, 1.5, -5.5);
    cairo_close_path(cr);
    fillStroke(cr, lighter(kFur, 0.12), kFurLine, 1.2);
    // ears on top of the head
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        // sgn takes only -1 and 1, because the loop steps by 2, and mirrors the ear across the
        // body's axis.
        circle(cr, 3, sgn * 7, 4.3);
        fillStroke(cr, kFur, kFurLine, 1.1);
        circle(cr, 3.4, sgn * 7.2, 2.6);
        setColor(cr, kPink);
        cairo_fill(cr);
    }
    // eyes, nose, whiskers
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        circle(cr, 9, sgn * 2.7, 1.6);
        setColor(cr, rgb(16, 12, 20));
        cairo_fill(cr);
        // The glint is moved by -0.5 in y for both eyes instead of being mirrored, so the light
        // seems to come from one side.
        circle(cr, 9.4, sgn * 2.7 - 0.5, 0.55);
        setColor(cr, rgb(255, 255, 255));
        cairo_fill(cr);
    }
    circle(cr, 14.6, 0, 1.6);
    setColor(cr, kPinkDark);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.6);
    setColor(cr, rgb(50, 46, 60), 0.85);
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        cairo_move_to(cr, 12.5, sgn * 1.6);
        cairo_line_to(cr, 15.8, sgn * 5.2);
        cairo_move_to(cr, 12, sgn * 2);
        cairo_line_to(cr, 13.6, sgn * 6.4);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// dir: 0 down, 1 up, 2 left, 3 right (the body sprites' order).
void drawMouse(cairo_t* cr, int dir) {
    // With y pointing down, a positive angle turns clockwise on screen: 90 degrees takes the
    // right-facing nose to the bottom. dir indexes this table directly and must be 0 to 3.
    const double turn[4] = {90, -90, 180, 0};
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, turn[dir] * M_PI / 180);
    // Together with the first translate this turns the picture about (16, 16), the middle of the
    // cell; a rotation alone would swing it about the top left corner and out of the clip.
    cairo_translate(cr, -16, -16);
    drawMouseRight(cr);
    cairo_restore(cr);
}

// ------------------------------------------------------------ small pieces

void drawArrowRight(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 12);
    cairo_line_to(cr, 16, 12);
    cairo_line_to(cr, 16, 5);
    cairo_line_to(cr, 28, 16);
    cairo_line_to(cr, 16, 27);
    cairo_line_to(cr, 16, 20);
    cairo_line_to(cr, 4, 20);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Blue, so that it stands out on yellow cheese and wooden wings alike.
    cairo_set_line_width(cr, 2.4);
    setColor(cr, rgb(255, 255, 255));
    // The strokes narrow step by step over one kept path: the white reaches 1.2 pixels outside the
    // shape and the blue 0.6, so a white rim of 0.6 stays around the blue line. The gradient then
    // covers the inner halves of both.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, kBlueDark);
    cairo_stroke_preserve(cr);
    fillVGradient(cr, 5, 27, rgb(130, 210, 255), rgb(30, 110, 220));
    // The gradient keeps the arrow's path. Left in place, it would be filled again by the fillRect
    // below, and the whole arrow would turn pale instead of getting one bright streak.
    cairo_new_path(cr);
    fillRect(cr, 6, 13.5, 10, 1.5, rgb(220, 244, 255));
}

void drawPointer(cairo_t* cr, bool click) {
    cairo_new_path(cr);
    cairo_move_to(cr, 1.5, 1.5);
    cairo_line_to(cr, 1.5, 19);
    cairo_line_to(cr, 6, 14.8);
    cairo_line_to(cr, 9.5, 22.5);
    cairo_line_to(cr, 13, 21);
    cairo_line_to(cr, 9.6, 13.5);
    cairo_line_to(cr, 15.5, 13.2);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Both pointers share one outline and differ in colour, so the tip stays at the same spot in
    // either cell. fillStroke uses up the path, so the rays below start fresh.
    fillStroke(cr, click ? rgb(255, 214, 60) : rgb(255, 255, 255), click ? rgb(140, 60, 0) : rgb(20, 20, 30), 1.5);
    if (click) {
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, rgb(230, 110, 0));
        cairo_move_to(cr, 17, 5); cairo_line_to(cr, 21.5, 3);
        cairo_move_to(cr, 17.5, 9); cairo_line_to(cr, 22.5, 9.5);
        cairo_move_to(cr, 13, 2.5); cairo_line_to(cr, 15, 0.8);
        cairo_stroke(cr);
    }
}

void drawCheck(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 5, 15);
    cairo_line_to(cr, 13, 23.5);
    cairo_line_to(cr, 30, 5);
    cairo_set_line_width(cr, 8);
    setColor(cr, rgb(255, 255, 255));
    // Three strokes over one path: widths 8, 6 and 3.4 leave a white rim of 1 pixel, a dark green
    // edge of 1.3 and a light core. The widest one spans x 1 to 34 including its round caps, which
    // fits the 35-pixel cell.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColor(cr, kGreenDark);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.4);
    setColor(cr, rgb(110, 214, 84));
    cairo_stroke(cr);
}

// A round button of the play screen: the undo arrow or the menu sign.
void drawRoundButton(cairo_t* cr, double w, bool hover, bool undo) {
    // The middle follows the width, so the cells of 41 and 42 pixels share this code. With its
    // outline the disc spans rows 1.5 to 40.5, and the shadow, 1.5 lower, ends at row 41 of 42.
    double cx = w / 2, cy = 21, r = 18.5;
    circle(cr, cx + 1, cy + 1.5, r);
    setColor(cr, rgb(0, 0, 0), 0.3);
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    RGB top = hover ? rgb(255, 226, 110) : rgb(120, 186, 246);
    RGB bottom = hover ? rgb(244, 146, 24) : rgb(44, 104, 200);
    // The path survives the gradient, and the stroke below uses it for the outline. The highlight
    // after that starts on an empty path.
    fillVGradient(cr, cy - r, cy + r, top, bottom);
    cairo_set_line_width(cr, 2);
    setColor(cr, hover ? rgb(130, 60, 0) : kBlueDark);
    cairo_stroke(cr);
    ellipse(cr, cx, cy - 9, 11, 5);
    setColor(cr, rgb(255, 255, 255), 0.3);
    cairo_fill(cr);
    if (undo) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr);
        // Runs clockwise over the top from -171 to 99 degrees. That leaves the lower left open,
        // and the arc's start near (cx - 7.4, cy + 0.7) is where the arrow head is set.
        cairo_arc(cr, cx + 1, cy + 2, 8.5, -M_PI * 0.95, M_PI * 0.55);
        cairo_set_line_width(cr, 6.5);
        setColor(cr, kInk);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 3.6);
        setColor(cr, rgb(255, 255, 255));
        cairo_stroke(cr);
        // The head points downward and is painted last, so that it covers the arc's round cap and
        // the two read as one arrow turning anticlockwise.
        cairo_move_to(cr, cx - 13.5, cy - 1);
        cairo_line_to(cr, cx - 1.5, cy - 1);
        cairo_line_to(cr, cx - 7.5, cy + 8);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillStroke(cr, rgb(255, 255, 255), kInk, 1.4);
    } else {
        outlinedText(cr, "ESC", cx, cy + 5, 13, Face::SansBold, rgb(255, 255, 255), kInk, 2.6);
    }
}

// A piece of a framed button's strip: a pill drawn across [x0, x1).
void drawStrip(cairo_t* cr, double x0, double x1, bool hi) {
    // The shadow is the same pill two rows lower, ending at row 43. For x1 - x0 = 59 the pill
    // spans x 1 to 58, and with corners of 13 the columns from 14 to 45 are alike, so a button can
    // be widened by repeating them.
    roundedRect(cr, x0 + 1, 3, x1 - x0 - 2, 40, 13);
    setColor(cr, rgb(0, 0, 0), 0.3);
    cairo_fill(cr);
    roundedRect(cr, x0 + 1, 1, x1 - x0 - 2, 40, 13);
    RGB top = hi ? rgb(255, 222, 100) : rgb(112, 182, 244);
    RGB bottom = hi ? rgb(238, 128, 18) : rgb(38, 96, 190);
    fillVGradient(cr, 1, 41, top, bottom);
    cairo_set_line_width(cr, 2);
    setColor(cr, hi ? rgb(130, 56, 0) : kBlueDark);
    cairo_stroke(cr);
    // The highlight's own corners end at x 12 and 47 for a width of 59, outside the pill's
    // straight part, so it does not disturb the uniform middle columns.
    roundedRect(cr, x0 + 6, 4, x1 - x0 - 12, 12, 6);
    setColor(cr, rgb(255, 255, 255), 0.22);
    cairo_fill(cr);
}

void drawSlider(cairo_t* cr) {
    // Origin is (114, 128). Filled pieces in the top row, empty in the bottom.
    const RGB fill = rgb(250, 176, 40), fillDark = rgb(160, 84, 0);
    const RGB empty = rgb(70, 86, 120), emptyDark = rgb(30, 38, 60);
    // Draws one piece of the bar into rows y + 6 to y + 13. roundL and roundR say which ends are
    // closed: a closed end gets curves and an end line, an open one stays square without a line,
    // so that pieces set side by side show no seam.
    auto bar = [&](double x, double y, double w, RGB c, RGB line, int roundL, int roundR) {
        double t = y + 6, h = 8, r = 3.5;
        cairo_new_path(cr);
        if (roundL) {
            // The outline runs clockwise from the top left. A rounded left end starts r further
            // in, because the arcs at the end of the path supply that corner.
            cairo_move_to(cr, x + r, t);
        } else {
            cairo_move_to(cr, x, t);
        }
        if (roundR) {
            cairo_line_to(cr, x + w - r, t);
            cairo_arc(cr, x + w - r, t + r + 1, r, -M_PI / 2, 0);
            cairo_arc(cr, x + w - r, t + h - r - 1, r, 0, M_PI / 2);
        } else {
            cairo_line_to(cr, x + w, t);
            cairo_line_to(cr, x + w, t + h);
        }
        if (roundL) {
            cairo_line_to(cr, x + r, t + h);
            cairo_arc(cr, x + r, t + h - r - 1, r, M_PI / 2, M_PI);
            cairo_arc(cr, x + r, t + r + 1, r, M_PI, 3 * M_PI / 2);
        } else {
            cairo_line_to(cr, x, t + h);
        }
        cairo_close_path(cr);
        fillVGradient(cr, t, t + h, lighter(c, 0.3), c);
        // Drops the path that the gradient kept, so that the fillRect calls paint only their own
        // thin lines and not the whole piece in the line colour.
        cairo_new_path(cr);
        // top and bottom lines drawn as rows so they tile exactly
        fillRect(cr, x + (roundL ? r : 0), t, w - (roundL ? r : 0) - (roundR ? r : 0), 1, line);
        fillRect(cr, x + (roundL ? r : 0), t + h - 1, w - (roundL ? r : 0) - (roundR ? r : 0), 1, line);
        // With h at 8 the end line is two rows high, rows t + 3 and t + 4, where the curved end is
        // at its widest.
        if (roundL) fillRect(cr, x, t + 3, 1, h - 6, line);
        if (roundR) fillRect(cr, x + w - 1, t + 3, 1, h - 6, line);
    };
    bar(0, 0, 4, fill, fillDark, 1, 0);        // left end, filled (114,128)
    bar(4, 0, 30, fill, fillDark, 0, 0);       // filled piece (118,128)
    bar(35, 0, 4, empty, emptyDark, 1, 0);     // left end, empty (149,128)
    bar(0, 20, 30, empty, emptyDark, 0, 0);    // empty piece (114,148)
    bar(31, 20, 4, empty, emptyDark, 0, 1);    // right end, empty (145,148)
    bar(35, 20, 4, fill, fillDark, 0, 1);      // right end, full (149,148)
}

void drawWindowBox(cairo_t* cr) {
    // 40 by 40: a 4-pixel border; the fifth ring already has the fill colour.
    roundedRect(cr, 0, 0, 40, 40, 4);
    // Each fill covers the middle of the one before, which leaves the border as rings: pixel 0
    // dark brown, 1 and 2 light orange, 3 brown, then cream from 4 to 35. Painted in another
    // order, the larger shapes would hide the smaller.
    setColor(cr, rgb(122, 70, 30));
    cairo_fill(cr);
    roundedRect(cr, 1, 1, 38, 38, 3);
    setColor(cr, rgb(232, 162, 70));
    cairo_fill(cr);
    fillRect(cr, 3, 3, 34, 34, rgb(176, 104, 40));
    fillRect(cr, 4, 4, 32, 32, kCream);
}

void drawMedal(cairo_t* cr) {
    // ribbon
    cairo_move_to(cr, 22, 0); cairo_line_to(cr, 34, 0); cairo_line_to(cr, 42, 30); cairo_line_to(cr, 30, 30);
    cairo_close_path(cr);
    // The ribbons come before the disc, whose top edge at 48 - 25 = 23 hides their lower ends at
    // row 30. The blue one follows the red one and lies over it where they cross.
    fillStroke(cr, rgb(220, 50, 60), rgb(120, 20, 30), 1.2);
    cairo_move_to(cr, 53, 0); cairo_line_to(cr, 41, 0); cairo_line_to(cr, 33, 30); cairo_line_to(cr, 45, 30);
    cairo_close_path(cr);
    fillStroke(cr, rgb(60, 110, 220), rgb(20, 40, 120), 1.2);
    // disc
    circle(cr, 37.5, 48, 25);
    // The inner circle sits up and left of the disc's middle, which places the shine there. The
    // outer radius of 26 is one more than the disc's, so the gradient spans the whole disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(30, 40, 3, 37.5, 48, 26);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.96, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0.6, kGold.r, kGold.g, kGold.b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.5, 0.05);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    setColor(cr, kGoldDark);
    cairo_stroke(cr);
    circle(cr, 37.5, 48, 19);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, kGoldDark, 0.7);
    cairo_stroke(cr);
    // a cheese wedge on the disc
    cairo_move_to(cr, 24, 56); cairo_line_to(cr, 51, 56); cairo_line_to(cr, 51, 44); cairo_line_to(cr, 24, 52);
    cairo_close_path(cr);
    fillStroke(cr, rgb(255, 214, 80), rgb(150, 90, 10), 1.3);
    // The top face reuses the edge from (24, 52) to (51, 44) of the side face painted before, so
    // the two join without a gap.
    cairo_move_to(cr, 24, 52); cairo_line_to(cr, 51, 44); cairo_line_to(cr, 44, 38);
    cairo_close_path(cr);
    fillStroke(cr, rgb(255, 236, 150), rgb(150, 90, 10), 1.3);
    circle(cr, 33, 52.5, 1.8); circle(cr, 44, 51, 2.2);
    setColor(cr, rgb(210, 150, 30));
    cairo_fill(cr);
}

void drawKnob(cairo_t* cr) {
    // Shadow, post and ball are painted in this order, each partly covering the one before: the
    // ball reaches down to row 16.5 and hides most of the post.
    ellipse(cr, 12, 16.5, 8.5, 5);
    setColor(cr, rgb(0, 0, 0), 0.3);
    cairo_fill(cr);
    // post
    roundedRect(cr, 5, 9, 12, 7.5, 2);
    fillVGradient(cr, 9, 16.5, rgb(180, 130, 40), rgb(110, 70, 10));
    // Without this the post's rectangle would still be in the path when the ball is filled and
    // outlined, and it would be painted over with the ball's gradient and line.
    cairo_new_path(cr);
    circle(cr, 11, 9, 7.5);
    cairo_pattern_t* p = cairo_pattern_create_radial(8.5, 6.5, 1, 11, 9, 8);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.97, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.55, 0.12);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.3);
    setColor(cr, rgb(100, 62, 8));
    cairo_stroke(cr);
}

void drawExitHole(cairo_t* cr, int kind) {
    // Indexed by kind, which must be 0 to 2: a brown, a red-brown and a grey rim.
    const RGB rims[3] = {rgb(150, 100, 56), rgb(150, 72, 50), rgb(110, 118, 130)};
    ellipse(cr, 13.5, 14, 13, 13.5);
    setColor(cr, rims[kind]);
    cairo_fill(cr);
    ellipse(cr, 13.5, 14, 13, 13.5);
    cairo_set_line_width(cr, 1);
    setColor(cr, darker(rims[kind], 0.45));
    cairo_stroke(cr);
    // The opening is smaller than the rim and one pixel lower. At the top the rim is 4.5 - 0.5 = 4
    // pixels thick and at the bottom 27.5 - 25.5 = 2, which makes the hole look seen at a slant.
    ellipse(cr, 13.5, 15, 10, 10.5);
    cairo_pattern_t* p = cairo_pattern_create_radial(13.5, 17, 1, 13.5, 15, 11);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.02, 0.01, 0.02);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 0.1, 0.07, 0.08);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.18, 0.16);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // a little cheese crumb marks the way out
    circle(cr, 20, 6, 2.2);
    fillStroke(cr, rgb(255, 214, 80), rgb(150, 90, 10), 0.8);
}

void drawEyes(cairo_t* cr) {
    // White on transparent: the game tints them red; pupils stay black.
    for (int s = 0; s < 2; ++s) {
        // The eyes are placed symmetrically in the 29-pixel cell, 7.5 from either side. The pupils
        // move one pixel towards each other, to x 8.5 and 20.5.
        double cx = s ? 21.5 : 7.5;
        ellipse(cr, cx, 4, 5.8, 3.8);
        setColor(cr, rgb(255, 255, 255));
        cairo_fill(cr);
        circle(cr, cx + (s ? -1 : 1), 4.3, 1.8);
        setColor(cr, rgb(0, 0, 0));
        cairo_fill(cr);
    }
    // a ripple under the eyes
    cairo_set_line_width(cr, 1);
    setColor(cr, rgb(255, 255, 255), 0.55);
    cairo_move_to(cr, 1, 9);
    cairo_curve_to(cr, 8, 7.5, 20, 7.5, 28, 9);
    cairo_stroke(cr);
}

void drawTitle(cairo_t* cr) {
    // 489 by 120: the name, with a cheese wedge and the mouse peeking out.
    cairo_save(cr);
    selectFace(cr, Face::SansBold, 80);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "Tandrel", &e);
    // Subtracting the bearing makes the ink of the first letter start exactly at x 10, whatever
    // side space the face gives it.
    double x = 10 - e.x_bearing, y = 90;
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        // The text path is built anew in every pass because the first two use it up. Pass 0 is the
        // shifted shadow, pass 1 the outline and pass 2 the letters' faces.
        cairo_move_to(cr, x + (pass == 0 ? 4 : 0), y + (pass == 0 ? 5 : 0));
        cairo_text_path(cr, "Tandrel");
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (pass == 0) {
            cairo_set_line_width(cr, 10);
            setColor(cr, rgb(0, 0, 0), 0.3);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        } else if (pass == 1) {
            cairo_set_line_width(cr, 9);
            setColor(cr, rgb(110, 56, 10));
            cairo_stroke_preserve(cr);
            // Outside the letters the cream stroke covers the first 2 pixels and the brown one
            // shows from there to 4.5. What lies inside is hidden by the gradient of the next
            // pass.
            cairo_set_line_width(cr, 4);
            setColor(cr, rgb(255, 250, 230));
            cairo_stroke(cr);
        } else {
            fillVGradient(cr, y - 64, y, rgb(255, 236, 120), rgb(246, 160, 24));
            cairo_new_path(cr);
        }
    }
    // cheese holes in the letters
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, "Tandrel");
    // Uses the letters as a clip, so circles that cross an edge are cut there and the outline
    // stays whole. The clip ends with the restore below, before the wedge is drawn.
    cairo_clip(cr);
    for (int i = 0; i < 22; ++i) {
        // Middles are spread over the ink's width and over rows 32 to 82, with radii from 2 to 5.
        // The second argument of hash01 separates the three draws for one hole, and the fixed seed
        // gives the same holes on every run.
        circle(cr, x + hash01(i, 0, 71) * e.width, y - 8 - hash01(i, 1, 71) * 50, 2 + hash01(i, 2, 71) * 3);
    }
    setColor(cr, rgb(214, 136, 24), 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
    // a wedge of cheese at the right with the mouse beside it
    cairo_save(cr);
    cairo_translate(cr, 418, 34);
    cairo_move_to(cr, 0, 60); cairo_line_to(cr, 62, 60); cairo_line_to(cr, 62, 26); cairo_line_to(cr, 0, 44);
    cairo_close_path(cr);
    fillStroke(cr, rgb(252, 206, 72), rgb(150, 90, 10), 2);
    cairo_move_to(cr, 0, 44); cairo_line_to(cr, 62, 26); cairo_line_to(cr, 44, 10);
    cairo_close_path(cr);
    fillStroke(cr, rgb(255, 234, 140), rgb(150, 90, 10), 2);
    circle(cr, 18, 50, 4); circle(cr, 42, 47, 5); circle(cr, 54, 54, 2.5);
    setColor(cr, rgb(214, 150, 40));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 386, 66);
    // The three transforms put the mouse's middle (16, 16) at (386, 66) and enlarge everything by
    // half, so the tail of 17 comes out 25.5 pixels long.
    cairo_scale(cr, 1.5, 1.5);
    cairo_translate(cr, -16, -16);
    cairo_save(cr);
    cairo_translate(cr, 16, 29);
    // Turning by -90 degrees takes the tail's negative x direction to straight down. Its root at
    // (16, 29) is the rump of the upward-facing mouse, which is drawn afterwards and covers the
    // joint.
    cairo_rotate(cr, -M_PI / 2);
    drawTailPicture(cr, 17);
    cairo_restore(cr);
    drawMouse(cr, 1);
    cairo_restore(cr);
}

// hover changes the colours only; the shapes are identical, so swapping one picture for the other
// moves no edge.
void drawBigBack(cairo_t* cr, bool hover) {
    roundedRect(cr, 4, 5, 128, 128, 18);
    setColor(cr, rgb(0, 0, 0), 0.3);
    cairo_fill(cr);
    // The outline of 3 is centred on this edge, so the offset of 1.5 keeps its outer half inside
    // the cell.
    roundedRect(cr, 1.5, 1.5, 128, 128, 18);
    fillVGradient(cr, 1, 130, hover ? rgb(255, 236, 150) : rgb(150, 206, 250),
                  hover ? rgb(246, 160, 40) : rgb(50, 116, 206));
    cairo_set_line_width(cr, 3);
    setColor(cr, hover ? rgb(140, 64, 0) : kBlueDark);
    cairo_stroke(cr);
    roundedRect(cr, 10, 8, 111, 40, 14);
    setColor(cr, rgb(255, 255, 255), 0.22);
    cairo_fill(cr);
}

void drawPlayPicture(cairo_t* cr, const char* word) {
    roundedRect(cr, 3, 4, 158, 54, 22);
    setColor(cr, rgb(0, 0, 0), 0.3);
    cairo_fill(cr);
    roundedRect(cr, 1.5, 1.5, 157, 53, 22);
    fillVGradient(cr, 1, 55, rgb(140, 226, 110), rgb(40, 146, 40));
    cairo_set_line_width(cr, 3);
    setColor(cr, kGreenDark);
    cairo_stroke(cr);
    roundedRect(cr, 10, 5, 140, 18, 9);
    setColor(cr, rgb(255, 255, 255), 0.25);
    cairo_fill(cr);
    // play triangle and the word
    cairo_move_to(cr, 17, 16); cairo_line_to(cr, 37, 28); cairo_line_to(cr, 17, 40);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, rgb(255, 255, 255), kGreenDark, 2.5);
    // The loop shrinks the word in steps of 1 until its ink is at most 108 wide; a word that
    // already fits keeps 34. Centred on 97, the ink then stays within x 43 to 151, clear of the
    // triangle that ends at 37.
    double size = 34;
    while (textWidth(cr, word, size, Face::SansBold) > 108) size -= 1;
    outlinedText(cr, word, 97, 40, size, Face::SansBold, rgb(255, 255, 255), kGreenDark, 5);
}

// Big-button faces: a picture and the word of the language, the word in one
// lettering size on every button. The picture rectangles of the lower two
// buttons are flat (25 to 33 px high), so there the picture stands before
// the word; the upper two are tall enough to set it above the word.
const double kFaceWord = 13.5;

void faceWord(cairo_t* cr, const char* word, double cx, double baseline) {
    outlinedText(cr, word, cx, baseline, kFaceWord, Face::CondBold, rgb(255, 255, 255), kBlueDark, 3);
}

// Strokes the current path as a white line with the faces' dark outline.
void outlinedStroke(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width + 3);
    setColor(cr, kBlueDark);
    // The wider stroke leaves 1.5 pixels of dark edge on each side. The path is kept for the white
    // stroke and used up by it, so callers build a new path for each line.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, rgb(255, 255, 255));
    cairo_stroke(cr);
}

// A speech bubble with a question mark in the box (0, 0)-(w, h).
void helpPicture(cairo_t* cr, double w, double h) {
    // Everything scales with the height: for h 46 the bubble's box is 52.9 by 38, and the 8 rows
    // below it hold the tail, which ends two rows above the box's lower edge.
    double bw = h * 1.15, bh = h - 8, x = (w - bw) / 2;
    roundedRect(cr, x + 1.5, 1.5, bw - 3, bh - 3, 9);
    cairo_move_to(cr, w / 2 - 12, bh - 2);
    cairo_line_to(cr, w / 2 - 20, h - 2);
    cairo_line_to(cr, w / 2 - 1, bh - 2);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, rgb(255, 255, 255), kBlueDark, 2.5);
    outlinedText(cr, "?", w / 2, bh * 0.5 + h * 0.26, h * 0.62, Face::SansBold, kOrange, rgb(120, 50, 0), 3);
}

// A monitor with arrows pointing into its corners, in (0, 0)-(w, h).
void screenPicture(cairo_t* cr, double w, double h) {
    // Only the height follows the box; the width is fixed at 50. For h 42 the screen ends at row
    // 35.5 and the foot at 40.5, so the stand fits in the 8 rows held back here.
    double sw = 50, sh = h - 8, sx = (w - sw) / 2, sy = 1.5;
    roundedRect(cr, sx, sy, sw, sh, 3);
    fillStroke(cr, rgb(60, 70, 96), kBlueDark, 2);
    fillRect(cr, sx + 4, sy + 4, sw - 8, sh - 8, rgb(140, 210, 250));
    fillRect(cr, w / 2 - 4, sy + sh, 8, 3, rgb(60, 70, 96));
    fillRect(cr, w / 2 - 10, sy + sh + 2, 20, 3, rgb(60, 70, 96));
    cairo_set_line_width(cr, 2);
    setColor(cr, rgb(255, 255, 255));
    double cx = w / 2, cy = sy + sh / 2;
    for (int i = 0; i < 4; ++i) {
        // The two bits of i choose the corner: i 2 gives dx -1 and dy 1, the lower left. Each
        // arrow is a shaft and two short strokes that meet at the corner point, and all four are
        // stroked together.
        double dx = i % 2 ? 1 : -1, dy = i / 2 ? 1 : -1;
        cairo_move_to(cr, cx + dx * 4, cy + dy * 2.5);
        cairo_line_to(cr, cx + dx * 15, cy + dy * 8);
        cairo_move_to(cr, cx + dx * 15, cy + dy * 8);
        cairo_line_to(cr, cx + dx * 10, cy + dy * 8);
        cairo_move_to(cr, cx + dx * 15, cy + dy * 8);
        cairo_line_to(cr, cx + dx * 15, cy + dy * 4.5);
    }
    cairo_stroke(cr);
}

// A cog wheel of diameter d centred at (cx, cy).
void gearPicture(cairo_t* cr, double cx, double cy, double d) {
    const int teeth = 8;
    // The 1.5 leaves room for the outline inside the diameter. With d 22 the teeth reach 9.5 and
    // the gaps go down to 6.3.
    double ro = d / 2 - 1.5, ri = ro - 3.2;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth takes four points, two outer and two inner, 11.25 degrees apart. The shift of
        // half a step centres the first tooth on angle 0, with its corners at -5.6 and 5.6
        // degrees.
        double a = (i - 0.5) * M_PI * 2 / (teeth * 4);
        double r = (i % 4 < 2) ? ro : ri;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, rgb(255, 255, 255), kBlueDark, 2);
    circle(cr, cx, cy, d * 0.17);
    fillStroke(cr, kOrange, kBlueDark, 1.6);
}

// The power sign of diameter d centred at (cx, cy).
void powerPicture(cairo_t* cr, double cx, double cy, double d) {
    double r = d / 2 - 3.5;
    cairo_new_path(cr);
    // cairo_arc runs towards growing angles, so this goes from right of the top, round the bottom,
    // to left of the top. It leaves out 0.75 radians, about 43 degrees, on either side for the
    // upright stroke.
    cairo_arc(cr, cx, cy + 1, r, -M_PI / 2 + 0.75, 3 * M_PI / 2 - 0.75);
    outlinedStroke(cr, 3);
    cairo_move_to(cr, cx, cy - r - 1.5);
    cairo_line_to(cr, cx, cy);
    outlinedStroke(cr, 3);
}

// A tall face: the picture (drawn into a box of height ph) above the word,
// the two centred in (0, 0)-(w, h).
template <class Picture> void stackedFace(cairo_t* cr, double w, double h, double ph, const char* word, Picture pic) {
    const double wordHeight = 14, gap = 3;
    // Rounding down puts the picture on a whole pixel row, which keeps its edges sharp. For h 64
    // and ph 46 the spare (64 - 63) / 2 = 0.5 becomes 0, and the word's baseline falls at 59.5.
    double top = std::floor((h - ph - gap - wordHeight) / 2);
    cairo_save(cr);
    cairo_translate(cr, 0, top);
    // The picture function gets its box as width and height, with the origin at the box's corner;
    // inlineFace passes a centre and a diameter instead, so the two kinds of picture are not
    // interchangeable.
    pic(cr, w, ph);
    cairo_restore(cr);
    faceWord(cr, word, w / 2, top + ph + gap + 10.5);
}

// A flat face: a picture d px across before the word, centred in (0, 0)-(w, h).
template <class Picture> void inlineFace(cairo_t* cr, double w, double h, const char* word, Picture pic) {
    const double d = 22, gap = 4;
    // The 3 is the word's outline, 1.5 on each side, which textWidth does not count.
    double total = d + gap + textWidth(cr, word, kFaceWord, Face::CondBold) + 3;
    double x = std::floor((w - total) / 2);
    pic(cr, x + d / 2, h / 2, d);
    // Centres the word in what is left after picture and gap. For a word 50 wide in w 92, total is
    // 79 and x is 6; the word's middle is 58.5, and its outline ends at 85, which is x + total.
    faceWord(cr, word, x + d + gap + (total - d - gap) / 2, h / 2 + 5);
}

} // namespace

// Paints every picture into its own rectangle of one 512 by 512 atlas and writes it once at the
// end. Each begin clips to its rectangle and moves the origin there, and the matching end undoes
// that and all state set in between, such as line caps and rotations. The folder for drawSvg has
// to be set beforehand. The result is false when the SVG or the saving fails.
bool makeTiles(const std::string& dir) {
    Canvas c(512, 512, true);
    cairo_t* cr = c.cr;
    // Frames fill rows of 13 cells: frame 17 is column 4 of row 1, at (128, 32). The rows end at x
    // 416, which leaves the strip from 418 on to the button faces.
    auto frame = [&](int f) { c.begin(32 * (f % 13), 32 * (f / 13), 32, 32); };

    // Board frames.
    const int floorColour[3] = {1, 2, 0};
    for (int f = 0; f < 3; ++f) { frame(f); paintFloor(cr, floorColour[f]); c.end(); }
    // Has the same order as floorColour, so bank frame f belongs to floor frame f - 3.
    const int bankColour[3] = {1, 2, 0};
    for (int f = 3; f < 6; ++f) { frame(f); paintBank(cr, bankColour[f - 3]); c.end(); }
    frame(6);
    // The water must come first, as it covers the whole cell and would hide the glint.
    paintWater(cr);
    // A glint on open water: a white streak with a deep-blue edge. Its
    // columns 8 and 9 double as the slider knob, which straddles the bar's
    // fill end and stands out above and below the slim bar: the blue edge
    // reads on the window and on the filled bar, the white on the empty bar.
    for (int y = 0; y < 20; ++y) {
        const double a = y == 0 || y == 19 ? 0.55 : 1.0; // soft ends on the water
        fillRect(cr, 8, y, 1, 1, rgb(18, 52, 120), a);
        fillRect(cr, 9, y, 1, 1, rgb(255, 255, 255), a);
    }
    fillRect(cr, 10, 4, 1, 12, kWaterLight, 0.6);
    c.end();
    for (int f = 7; f < 11; ++f) { frame(f); paintGrassFrame(cr, f - 7); c.end(); }
    // Type t goes to frame t + 6, so types 5 to 19 fill frames 11 to 25: the last two cells of the
    // first row and the whole second row.
    for (int t = 5; t <= 19; ++t) { frame(t + 6); drawDecoration(cr, t); c.end(); }

    // Pointers and the solved mark (frames 26 and 27 are no decoration).
    c.begin(0, 68, 25, 25); drawPointer(cr, true); c.end();
    c.begin(25, 68, 25, 25); drawPointer(cr, false); c.end();
    c.begin(51, 65, 35, 29); drawCheck(cr); c.end();

    // Hint arrows: down, up, right, left.
    const double arrowTurn[4] = {90, -90, 0, 180};
    // The index gives the column; the arrow itself is drawn pointing right and is turned about the
    // cell's middle by the angle from the table.
    for (int i = 0; i < 4; ++i) {
        c.begin(32 * i, 96, 32, 32);
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, arrowTurn[i] * M_PI / 180);
        cairo_translate(cr, -16, -16);
        drawArrowRight(cr);
        c.end();
    }
    // Highlight frame: one L of colour.
    fillRect(cr, 128, 96, 32, 2, rgb(255, 238, 70));
    // No begin here, so these are atlas coordinates. Only the top and left sides are drawn, each
    // two pixels thick.
    fillRect(cr, 128, 96, 2, 32, rgb(255, 238, 70));

    // Exit spin: the whole mouse facing right, its tail curled in the spin,
    // centred in the square so that the body barely moves when it starts.
    c.begin(161, 97, 59, 59);
    // Puts the mouse's middle at (32.25, 27.5) in the square of 59, above and right of its centre,
    // because the tail takes up room at the lower left.
    cairo_translate(cr, 16.25, 11.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The dark pass and the pink pass follow the same curve as an edge and a core. The body is
    // drawn afterwards and covers the tail's root at (3.5, 16).
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 3.5, 16);
        cairo_curve_to(cr, -3, 17, -6, 23, -2.5, 27);
        cairo_curve_to(cr, 0.5, 30, 6, 29.5, 7, 26);
        cairo_set_line_width(cr, pass ? 1.8 : 3.4);
        setColor(cr, pass ? kPink : kPinkDark);
        cairo_stroke(cr);
    }
    drawMouseRight(cr);
    c.end();

    // ESC and undo buttons; columns 263 and 347 stay empty (shared).
    c.begin(221, 96, 42, 42); drawRoundButton(cr, 42, false, false); c.end();
    c.begin(264, 96, 41, 42); drawRoundButton(cr, 41, false, true); c.end();
    c.begin(305, 96, 42, 42); drawRoundButton(cr, 42, true, false); c.end();
    c.begin(348, 96, 41, 42); drawRoundButton(cr, 41, true, true); c.end();

    // Framed button strips: one pill each; its straight middle is uniform.
    c.begin(221, 139, 60, 44); drawStrip(cr, 0, 59, false); c.end();
    c.begin(281, 139, 60, 44); drawStrip(cr, 0, 59, true); c.end();

    c.begin(114, 128, 39, 40); drawSlider(cr); c.end();
    c.begin(100, 168, 40, 40); drawWindowBox(cr); c.end();
    c.begin(153, 157, 50, 50);
    // A failure returns before save is reached, so no unfinished tiles.png is written; the canvas
    // releases its surface when it goes out of scope.
    if (!drawSvg(cr, "guide.svg", 50, 50)) return false;
    c.end();
    c.begin(342, 140, 75, 75); drawMedal(cr); c.end();

    // The mouse and its pieces.
    for (int d = 0; d < 4; ++d) { c.begin(32 * d, 208, 32, 32); drawMouse(cr, d); c.end(); }
    // tails: up (root top), down (root bottom), right-facing (root right), left-facing (root left)
    c.begin(128, 208, 11, 26); cairo_translate(cr, 5.5, 0); cairo_rotate(cr, -M_PI / 2); drawTailPicture(cr, 25); c.end();
    // The origin is the root at the bottom of the cell, and the quarter turn sends the tail upward
    // from row 26 to row 1.
    c.begin(139, 208, 12, 26); cairo_translate(cr, 6, 26); cairo_rotate(cr, M_PI / 2); drawTailPicture(cr, 25); c.end();
    c.begin(151, 208, 25, 12); cairo_translate(cr, 25, 6); drawTailPicture(cr, 24); c.end();
    // Mirrored instead of turned by 180 degrees: the tail runs right from x 0 while its first bend
    // still goes up, as in the cell above.
    c.begin(151, 220, 25, 12); cairo_translate(cr, 0, 6); cairo_scale(cr, -1, 1); drawTailPicture(cr, 24); c.end();
    c.begin(176, 208, 22, 23); drawKnob(cr); c.end();
    // The three holes stand side by side at x 198, 225 and 252; the last ends at 279, where the
    // eyes begin.
    for (int k = 0; k < 3; ++k) { c.begin(198 + 27 * k, 208, 27, 28); drawExitHole(cr, k); c.end(); }
    c.begin(279, 208, 29, 10); drawEyes(cr); c.end();

    c.begin(0, 240, 489, 120); drawTitle(cr); c.end();

    c.begin(1, 361, 162, 59); drawPlayPicture(cr, "Play"); c.end();
    c.begin(1, 421, 162, 59); drawPlayPicture(cr, "Spielen"); c.end();
    c.begin(165, 361, 133, 134); drawBigBack(cr, false); c.end();
    c.begin(299, 361, 133, 134); drawBigBack(cr, true); c.end();

    // Big-button faces per action and language.
    c.begin(418, 0, 92, 33); inlineFace(cr, 92, 33, "Options", gearPicture); c.end();
    // The width and height passed on repeat those given to begin, because a face centres itself in
    // them; the two pairs have to be changed together. A picture of 22 leaves two rows free above
    // and below in a height of 26.
    c.begin(418, 34, 94, 26); inlineFace(cr, 94, 26, "Optionen", gearPicture); c.end();
    c.begin(418, 61, 79, 79); stackedFace(cr, 79, 79, 46, "Help", helpPicture); c.end();
    c.begin(418, 141, 86, 64); stackedFace(cr, 86, 64, 46, "Hilfe", helpPicture); c.end();
    c.begin(433, 418, 78, 60); stackedFace(cr, 78, 60, 42, "Full screen", screenPicture); c.end();
    c.begin(0, 129, 71, 60); stackedFace(cr, 71, 60, 42, "Vollbild", screenPicture); c.end();
    c.begin(433, 360, 77, 31); inlineFace(cr, 77, 31, "Quit", powerPicture); c.end();
    c.begin(433, 392, 77, 25); inlineFace(cr, 77, 25, "Ende", powerPicture); c.end();
    return c.save(dir + "/tiles.png");
}

// Paints an opaque picture of 640 by 480 from back to front: sky, pale circles, then the meadow
// over the circles' lower parts.
bool makeBackground(const std::string& dir) {
    Canvas c(640, 480, false);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 640, 480);
    fillVGradient(cr, 0, 480, rgb(128, 196, 246), rgb(196, 232, 200));
    cairo_new_path(cr);
    // soft cheese-hole circles
    for (int i = 0; i < 40; ++i) {
        // Each circle takes four noise values, told apart by the second argument. Radii run from 8
        // to 42 and middles over the whole picture, so circles near the border are cut off by it.
        double x = hash01(i, 0, 81) * 640, y = hash01(i, 1, 81) * 480, r = 8 + hash01(i, 2, 81) * 34;
        circle(cr, x, y, r);
        setColor(cr, rgb(255, 255, 255), 0.10 + hash01(i, 3, 81) * 0.08);
        cairo_fill(cr);
    }
    // a meadow along the bottom
    cairo_move_to(cr, 0, 430);
    // Each step of 40 adds one low hump: its control points lie at 420, and its crest reaches 0.25
    // * 430 + 0.75 * 420 = 422.5. The last step starts at x 640 and ends at 680, so the meadow's
    // slanting right side falls outside the picture.
    for (int x = 0; x <= 640; x += 40) cairo_curve_to(cr, x + 13, 420, x + 27, 420, x + 40, 430);
    cairo_line_to(cr, 640, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    fillVGradient(cr, 420, 480, rgb(126, 192, 86), rgb(86, 156, 62));
    cairo_new_path(cr);
    return c.save(dir + "/background.png");
}
