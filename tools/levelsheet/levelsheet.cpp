// tandrel_levelsheet: draws every level of a level file with the game's own play
// screen (board, mouse at its start, level label) and lays them out on one
// contact sheet, each with the solver's figures written in the game's font.
//   tandrel_levelsheet DATA_DIR OUT.png [FIRST COUNT]
// FIRST and COUNT (levels counted from 0) limit the sheet to some levels.
// DATA_DIR holds "levels.dat" and "files.pak"; they are copied into a
// temporary folder so that the game's settings and progress stay out of it.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CGame.h"
#include "Figures.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KTest.h"
#include "KWindow.h"
#include "Solver.h"
#include "../../tests/TempFolder.h"

namespace {

constexpr int kCols = 5;
constexpr int kTileW = 320, kTileH = 240, kLabelH = 46, kGap = 6;

struct Image {
    int w, h;
    std::vector<unsigned char> rgb;
    Image(int w_, int h_) : w(w_), h(h_), rgb(size_t(w_) * h_ * 3, 40) {}
    unsigned char* at(int x, int y) { return &rgb[(size_t(y) * w + x) * 3]; }
};

bool writePng(const std::string& path, Image& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, img.w, img.h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.h; y++) png_write_row(png, img.at(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// Copies the presented frame, halved, to (ox, oy) of the sheet.
void copyHalf(Image& sheet, int ox, int oy) {
    for (int y = 0; y < kTileH; y++)
        for (int x = 0; x < kTileW; x++) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; dy++)
                for (int dx = 0; dx < 2; dx++) {
                    unsigned char p[3] = {0, 0, 0};
                    ktest::framePixel(2 * x + dx, 2 * y + dy, p[0], p[1], p[2]);
                    for (int c = 0; c < 3; c++) sum[c] += p[c];
                }
            unsigned char* d = sheet.at(ox + x, oy + y);
            for (int c = 0; c < 3; c++) d[c] = (unsigned char)(sum[c] / 4);
        }
}

// Copies a strip of the presented frame at full size.
void copyStrip(Image& sheet, int ox, int oy, int w, int h) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char* d = sheet.at(ox + x, oy + y);
            ktest::framePixel(x, y, d[0], d[1], d[2]);
        }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: tandrel_levelsheet DATA_DIR OUT.png [FIRST COUNT]\n");
        return 2;
    }
    const std::string data = argv[1];
    std::vector<CLevelData> levels;
    if (!figures::loadLevels(data + "/levels.dat", levels) || levels.empty()) {
        std::fprintf(stderr, "%s/levels.dat: cannot read\n", data.c_str());
        return 1;
    }
    // Goes, with the game's settings and progress, on every way out.
    DataFolder folder("tandrel_levelsheet");
    folder.copyIn(data + "/levels.dat", "levels.dat");
    folder.copyIn(data + "/files.pak", "files.pak");
    if (!folder.exists("files.pak")) {
        std::fprintf(stderr, "%s/files.pak: cannot read\n", data.c_str());
        return 1;
    }
    folder.write("config.ini", "[OPTIONS]\nLanguage=1\nShowArrows=0\n");

    ktest::setHeadless(true);
    KMiscTools::setFileSource(true);
    const std::string path = KMiscTools::makeFilePath("levels.dat");
    CGame* game = new CGame();
    if (!game->init(path.c_str())) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    for (int i = 0; i < 30; i++) game->loopApp(); // let the opening fade finish

    int first = argc == 5 ? std::atoi(argv[3]) : 0;
    int n = argc == 5 ? std::atoi(argv[4]) : int(levels.size());
    if (first < 0 || first >= int(levels.size())) first = 0;
    if (n < 1 || first + n > int(levels.size())) n = int(levels.size()) - first;
    const int rows = (n + kCols - 1) / kCols;
    Image sheet(kCols * (kTileW + kGap) + kGap, rows * (kTileH + kLabelH + kGap) + kGap);
    KGraphic* pic = game->graphic.images.getImage(CImages::IMG_TILES);
    for (int i = 0; i < n; i++) {
        const int k = first + i;
        const int ox = kGap + (i % kCols) * (kTileW + kGap), oy = kGap + (i / kCols) * (kTileH + kLabelH + kGap);
        game->kidsLevels = k < 20;
        game->allLevels.setCurrentLv(k);
        game->goState(GS_PLAY);
        game->loopApp();
        copyHalf(sheet, ox, oy);

        solver::Result r = solver::solve(levels[size_t(k)]);
        char label[128];
        if (r.solvable)
            std::snprintf(label, sizeof label, "%s  %d push%s, %d run%s, %d door%s\n%d step%s, %ld state%s",
                          figures::levelName(k).c_str(), r.pushes, r.pushes == 1 ? "" : "es", r.runs,
                          r.runs == 1 ? "" : "s", r.doorTurns, r.doorTurns == 1 ? "" : "s", r.steps,
                          r.steps == 1 ? "" : "s", r.states, r.states == 1 ? "" : "s");
        else
            std::snprintf(label, sizeof label, "%s NOT SOLVABLE", figures::levelName(k).c_str());
        if (pic) pic->drawRect(0, 0, 640, 480, 0.12f, 0.12f, 0.14f, 1);
        game->text.setTextParamsDefault();
        game->text.blitString(2, 1, label, FONT_SMALL, 5, 1, false);
        game->graphic.gameWindow.window->flipBackBuffer(true);
        copyStrip(sheet, ox, oy + kTileH, kTileW, kLabelH);
        std::printf("%s\n", label);
    }
    delete game;
    if (!writePng(argv[2], sheet)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
