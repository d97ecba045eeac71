#pragma once
// Small drawing kit over cairo shared by the picture generator's parts.
#include <cairo.h>
#include <string>

struct RGB {
    double r, g, b;
};

// 0..255 colour literal.
inline RGB rgb(int r, int g, int b) { return RGB{r / 255.0, g / 255.0, b / 255.0}; }
RGB mix(RGB a, RGB b, double t);
RGB lighter(RGB c, double t);
RGB darker(RGB c, double t);

void setColor(cairo_t* cr, RGB c, double a = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void fillRect(cairo_t* cr, double x, double y, double w, double h, RGB c, double a = 1.0);
void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path with c and strokes it with an outline of width lw.
void fillStroke(cairo_t* cr, RGB fill, RGB line, double lw);
// Vertical gradient over [y0, y1] on the current path (kept).
void fillVGradient(cairo_t* cr, double y0, double y1, RGB top, RGB bottom, double a = 1.0);

// Deterministic hash noise in [0, 1) for integer lattice points.
double hash01(int x, int y, int seed);

// Text through the pinned DejaVu faces (see Fonts.cpp).
enum class Face { Sans, SansBold, SerifBold, CondBold };
void selectFace(cairo_t* cr, Face f, double size);
// Draws text as a path centred at (cx, baseline y) with fill and outline.
void outlinedText(cairo_t* cr, const std::string& utf8, double cx, double y, double size, Face f,
                  RGB fill, RGB line, double lw);
double textWidth(cairo_t* cr, const std::string& utf8, double size, Face f);

// Renders an SVG file of the art sources into (0, 0)-(w, h) of the current
// drawing; the folder is set once by main.
void setArtSources(const std::string& dir);
bool drawSvg(cairo_t* cr, const std::string& file, double w, double h);

// A picture under construction: an ARGB32 (or RGB24) surface with its context.
struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int w, int h, bool alpha = true);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Clips drawing to the rectangle and moves the origin to its top left.
    void begin(double x, double y, double w, double h);
    void end();
    bool save(const std::string& path);
};

// Generators of the pictures; each writes into dir.
bool makeTiles(const std::string& dir);
bool makeDoors(const std::string& dir);
bool makeBackground(const std::string& dir);
bool makeFonts(const std::string& dir);
bool makeWalls(const std::string& dir);
bool makeBigWalls(const std::string& dir);
bool makeCheese(const std::string& dir);

// Board textures shared by floors, water, grass and walls (32-periodic).
void paintGrassBase(cairo_t* cr, double w, double h, int ox, int oy);
