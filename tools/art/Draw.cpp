// Drawing helpers and the pinned font faces.
#include "Draw.h"

#include <cairo-ft.h>
#include <librsvg/rsvg.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Wraps cairo for the picture generators: colour arithmetic, path builders, fills, noise, text,
// SVG rendering and a canvas that owns its surface and context. Path builders such as roundedRect
// and circle only add to the current path, and the caller paints it; fillStroke uses that path up,
// while fillVGradient keeps it. Text goes through selectFace, which takes its faces from a
// process-wide cache filled on first use. drawSvg reads below the folder that setArtSources
// stored, so the folder has to be set first. On a canvas each begin needs its end, and save comes
// last.
RGB mix(RGB a, RGB b, double t) {
    return RGB{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
RGB lighter(RGB c, double t) { return mix(c, RGB{1, 1, 1}, t); }
RGB darker(RGB c, double t) { return mix(c, RGB{0, 0, 0}, t); }

void setColor(cairo_t* cr, RGB c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path, cairo_arc would first draw a line from the current point to the top
    // right corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, RGB c, double a) {
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, c, a);
    cairo_fill(cr);
}

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    // The path is already stored in device space, so the shape survives the restore, and a later
    // stroke keeps an even width instead of being stretched by rx and ry.
    cairo_restore(cr);
}

void fillStroke(cairo_t* cr, RGB fill, RGB line, double lw) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lw);
    setColor(cr, line);
    cairo_stroke(cr);
}

void fillVGradient(cairo_t* cr, double y0, double y1, RGB top, RGB bottom, double a) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

double hash01(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative or large coordinates give the same
    // result everywhere.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits and divides by 2^24: the largest result is 16777215 / 16777216, so 1 is never
    // reached.
    return (h & 0xFFFFFF) / double(0x1000000);
}

// ---- fonts: fixed files so that every build renders the same glyphs ----

namespace {
const char* facePath(Face f) {
    switch (f) {
    case Face::Sans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Face::SansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Face::SerifBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    case Face::CondBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    }
    return "";
}

cairo_font_face_t* faceFor(Face f) {
    static FT_Library lib = nullptr;
    static cairo_font_face_t* faces[4] = {};
    int i = static_cast<int>(f);
    if (faces[i]) return faces[i];
    if (!lib && FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "artgen: cannot start FreeType\n");
        std::exit(1);
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, facePath(f), 0, &ft) != 0) {
        std::fprintf(stderr, "artgen: missing font %s (packages fonts-dejavu-core and fonts-dejavu-extra)\n", facePath(f));
        std::exit(1);
    }
    // The cairo face uses ft without owning it, so ft stays open as long as the cache does, which
    // is until the process ends.
    faces[i] = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return faces[i];
}
} // namespace

void selectFace(cairo_t* cr, Face f, double size) {
    cairo_set_font_face(cr, faceFor(f));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    // With hinting and metric rounding off, glyph shapes and widths scale evenly with the size
    // instead of snapping to pixels.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

double textWidth(cairo_t* cr, const std::string& utf8, double size, Face f) {
    selectFace(cr, f, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    // This is the width of the ink, not the advance, and the face and size stay selected in cr
    // afterwards.
    return e.width;
}

void outlinedText(cairo_t* cr, const std::string& utf8, double cx, double y, double size, Face f,
                  RGB fill, RGB line, double lw) {
    selectFace(cr, f, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_new_path(cr);
    // Centres the ink, not the advance: with cx 50, width 20 and bearing 2 the origin is 38 and
    // the ink runs from 40 to 60.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, y);
    cairo_text_path(cr, utf8.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (lw > 0) {
        cairo_set_line_width(cr, lw);
        setColor(cr, line);
        // The fill painted afterwards covers the inner half of this stroke, so lw / 2 shows
        // outside the letters.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

// ---- SVG sources ----

namespace {
std::string g_sources;
}

void setArtSources(const std::string& dir) { g_sources = dir; }

bool drawSvg(cairo_t* cr, const std::string& file, double w, double h) {
    std::string path = g_sources + "/" + file;
    GError* err = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!svg) {
        std::fprintf(stderr, "artgen: cannot read %s: %s\n", path.c_str(), err ? err->message : "?");
        if (err) g_error_free(err);
        return false;
    }
    RsvgRectangle view = {0, 0, w, h};
    bool ok = rsvg_handle_render_document(svg, cr, &view, &err);
    if (!ok) {
        std::fprintf(stderr, "artgen: cannot draw %s: %s\n", path.c_str(), err ? err->message : "?");
        if (err) g_error_free(err);
    }
    g_object_unref(svg);
    return ok;
}

// ---- canvas ----

Canvas::Canvas(int w, int h, bool alpha) {
    surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
    cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    // Back to normal painting; under CLEAR all later drawing would erase.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Canvas::begin(double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip is set before the origin moves because x and y are given in the outer coordinates.
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_new_path(cr);
}

void Canvas::end() { cairo_restore(cr); }

bool Canvas::save(const std::string& path) {
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
