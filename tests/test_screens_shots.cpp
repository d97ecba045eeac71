// Every screen in both languages with the game's own pictures and texts, as
// the player sees them. Each drawn text is measured by the visible pixels of
// its glyphs and must keep 10 pixels from the frame it sits in (a framed
// window, or the face of the button it labels) and 12 pixels from every other
// text; the level numbers sit near the middle of their buttons. The frames
// are written as PNG files under build/screens for a look.
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "BuiltData.h"
#include "MenusFixture.h"

using ktest::DrawCall;

namespace {

struct Rect {
    int x1, y1, x2, y2;
    bool empty() const { return x2 <= x1 || y2 <= y1; }
    bool contains(const Rect& r) const { return r.x1 >= x1 && r.y1 >= y1 && r.x2 <= x2 && r.y2 <= y2; }
    bool overlaps(const Rect& r) const { return r.x1 < x2 && x1 < r.x2 && r.y1 < y2 && y1 < r.y2; }
    void add(const Rect& r) {
        if (r.empty()) return;
        if (empty()) { *this = r; return; }
        x1 = std::min(x1, r.x1), y1 = std::min(y1, r.y1), x2 = std::max(x2, r.x2), y2 = std::max(y2, r.y2);
    }
    int area() const { return (x2 - x1) * (y2 - y1); }
};

std::ostream& operator<<(std::ostream& o, const Rect& r) {
    return o << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
}

// Free space between two boxes: the larger of the horizontal and the vertical
// distance, negative when they overlap.
int clearance(const Rect& a, const Rect& b) {
    return std::max(std::max(b.x1 - a.x2, a.x1 - b.x2), std::max(b.y1 - a.y2, a.y1 - b.y2));
}

// The least distance from a box to a window around it. The Parts set each
// text by its top-left corner and fix every window's size, so the words
// decide only how far a text runs to the right and how many lines it takes.
// On the right the margin counts from the inner edge of the window's frame
// line, its 4 px border. Elsewhere it counts from the window's edge: the
// Parts' own places leave less to the frame line there whatever the words
// (the guide's speech lines 9 px below and 8 px above theirs, the all-solved
// text 8 px right of its own).
int windowMargin(const Rect& box, const Rect& window) {
    const int across = std::min(box.x1 - window.x1, (window.x2 - 4) - box.x2);
    const int down = std::min(box.y1 - window.y1, window.y2 - box.y2);
    return std::min(across, down);
}

// The least distance from a label to the edges of its button's face.
int faceMargin(const Rect& box, const Rect& face) {
    return std::min(std::min(box.x1 - face.x1, face.x2 - box.x2), std::min(box.y1 - face.y1, face.y2 - box.y2));
}

const int kFrameMargin = 10; // from a window's or a button face's edge
const int kTextGap = 12;     // between columns, paragraphs and any two texts

// The visible pixels (alpha at least half) of every glyph cell of the two font
// pictures, as an offset box within the cell.
class Ink {
public:
    bool load() {
        for (const char* name : {"fonts.png", "fonts2.png"}) {
            png_image p;
            std::memset(&p, 0, sizeof p);
            p.version = PNG_IMAGE_VERSION;
            const pakfile::Bytes& file = built::fromArchive(name);
            if (!png_image_begin_read_from_memory(&p, file.data(), file.size())) return false;
            p.format = PNG_FORMAT_RGBA;
            Picture& pic = pictures[name];
            pic.w = static_cast<int>(p.width);
            pic.alpha.resize(PNG_IMAGE_SIZE(p));
            bool ok = png_image_finish_read(&p, nullptr, pic.alpha.data(), 0, nullptr) != 0;
            png_image_free(&p);
            if (!ok) return false;
        }
        return true;
    }
    // The visible part of a glyph or underline blit on screen; empty when none.
    Rect of(const DrawCall& d) const {
        const Picture& pic = pictures.at(d.name);
        Rect box{0, 0, 0, 0};
        const int sx1 = static_cast<int>(d.sx1), sy1 = static_cast<int>(d.sy1);
        for (int y = sy1; y < static_cast<int>(d.sy2); ++y)
            for (int x = sx1; x < static_cast<int>(d.sx2); ++x)
                if (pic.alpha[(static_cast<size_t>(y) * pic.w + x) * 4 + 3] >= 128) {
                    const int px = static_cast<int>(d.dx1) + x - sx1, py = static_cast<int>(d.dy1) + y - sy1;
                    box.add({px, py, px + 1, py + 1});
                }
        return box;
    }

private:
    struct Picture {
        int w = 0;
        std::vector<uint8_t> alpha;
    };
    std::map<std::string, Picture> pictures;
};

bool isFontBlit(const DrawCall& d) {
    return (d.name == "fonts.png" || d.name == "fonts2.png") && d.op != ktest::Op::DrawRect && d.sx2 > d.sx1;
}
// The underline strips are 1 and 2 rows high; every glyph row is far higher.
// A link's underline is a rule at a place its button fixes, not lettering,
// so it is not measured.
bool isUnderline(const DrawCall& d) { return d.sy2 - d.sy1 <= 2; }

// One drawn text: what one call of the text drawing put on screen, or texts
// drawn one after the other so that they continue it (on the same line
// further right, or on the next line at its line pitch). Lines are measured
// one by one.
struct Text {
    std::string picture;
    float r, g, b;
    int startX, lineY, lastX, pitch = 0;
    std::vector<int> tops;   // where each line was drawn
    std::vector<Rect> lines; // the visible part of each line
    Rect box{0, 0, 0, 0};
    std::string words{}; // the bytes read back from the glyphs, "|" between lines
    int lastEnd = 0;
};

// Splits a recording into texts. A text continues while its glyphs follow on
// the line, or the next line starts at the text's left edge one line pitch
// lower (the font's line height plus a line spacing of at most 5).
std::vector<Text> textsIn(const std::vector<DrawCall>& calls, const Ink& ink) {
    // Which byte each glyph cell shows, for readable messages.
    static const std::map<std::pair<std::string, int>, char> bytes = [] {
        std::map<std::pair<std::string, int>, char> m;
        CText text;
        for (int c = 1; c < 256; ++c)
            for (FontType f : {FONT_LARGE, FONT_SMALL}) {
                short x1, y1, x2, y2;
                if (text.fontchar(static_cast<char>(c), f, x1, y1, x2, y2) > 0)
                    m[{f == FONT_LARGE ? "fonts.png" : "fonts2.png", y1 * 1000 + x1}] = static_cast<char>(c);
            }
        return m;
    }();
    std::vector<Text> out;
    for (const DrawCall& d : calls) {
        if (!isFontBlit(d)) continue;
        const Rect seen = ink.of(d);
        const int x = static_cast<int>(d.dx1), y = static_cast<int>(d.dy1);
        if (isUnderline(d)) continue;
        const int height = d.name == "fonts.png" ? 26 : 21;
        Text* t = out.empty() ? nullptr : &out.back();
        bool sameLine = false, nextLine = false;
        if (t && t->picture == d.name && t->r == d.r && t->g == d.g && t->b == d.b) {
            sameLine = y == t->lineY && x > t->lastX;
            const int step = y - t->lineY;
            nextLine = x == t->startX && (t->pitch ? step == t->pitch : step >= height && step <= height + 5);
        }
        if (sameLine) {
            if (x > t->lastEnd + 3) t->words += ' ';
            t->lastX = x;
        } else if (nextLine) {
            t->pitch = y - t->lineY;
            t->lineY = y;
            t->lastX = x;
            t->lines.push_back({0, 0, 0, 0});
            t->tops.push_back(y);
            t->words += '|';
        } else {
            out.push_back(Text{d.name, d.r, d.g, d.b, x, y, x, 0, {y}, {{0, 0, 0, 0}}});
        }
        Text& cur = out.back();
        auto b = bytes.find({d.name, static_cast<int>(d.sy1) * 1000 + static_cast<int>(d.sx1)});
        cur.words += b == bytes.end() ? '?' : b->second;
        cur.lastEnd = x + static_cast<int>(d.sx2 - d.sx1);
        cur.lines.back().add(seen);
        cur.box.add(seen);
    }
    return out;
}

// A link that stands on the lines of a paragraph (the guide's web-page and
// credits links, the partner links of the credits) continues it: its lines
// start within a pixel of the paragraph's own line tops, in the same font.
// Then only a piece on the same line must keep its distance, as a column.
bool standsOn(const Text& link, const Text& para) {
    if (link.picture != para.picture || para.tops.size() < 2 || link.startX < para.startX - 2) return false;
    for (int top : link.tops) {
        const int k = (top - para.tops[0] + 1) / para.pitch;
        if (k < 0 || std::abs(para.tops[0] + k * para.pitch - top) > 1) return false;
    }
    return true;
}

// Whether two lines of two texts must keep the gap: always, unless one text
// stands on the other's lines and the two lines are not on one line.
bool mustKeepApart(const Text& a, size_t la, const Text& b, size_t lb) {
    if (standsOn(b, a) || standsOn(a, b)) {
        const int ta = a.tops[la], tb = b.tops[lb];
        return std::abs(ta - tb) <= 1;
    }
    return true;
}

// Framed windows, from their top-left and bottom-right corner pieces.
std::vector<Rect> windowsIn(const std::vector<DrawCall>& calls) {
    std::vector<Rect> out;
    std::vector<std::pair<int, int>> tops;
    for (const DrawCall& d : calls) {
        if (d.name != "tiles.png") continue;
        if (d.sx1 == 100 && d.sy1 == 168 && d.sx2 == 105 && d.sy2 == 173)
            tops.push_back({static_cast<int>(d.dx1), static_cast<int>(d.dy1)});
        if (d.sx1 == 135 && d.sy1 == 203 && d.sx2 == 140 && d.sy2 == 208 && !tops.empty()) {
            out.push_back({tops.back().first, tops.back().second, static_cast<int>(d.dx1) + 5,
                           static_cast<int>(d.dy1) + 5});
            tops.pop_back();
        }
    }
    return out;
}

Rect buttonRect(const CButton* b) {
    return {static_cast<int>(b->x), static_cast<int>(b->y), static_cast<int>(b->x + b->width),
            static_cast<int>(b->y + b->height)};
}

// The visible face of a framed button: its strip, 4 px narrower than the
// button and always 44 px high.
Rect faceOf(const CButton* b) {
    const Rect r = buttonRect(b);
    return {r.x1, r.y1, r.x2 - 4, r.y1 + 44};
}

} // namespace

class ScreenshotTest : public ::testing::Test {
protected:
    CGame* game = nullptr;
    TempFolder folder{"tandrel_menus"};
    const std::string& dir = folder.path;
    std::string shots;
    Ink ink;
    std::ostringstream figures; // smallest margins and gaps per screen, for a look

    void SetUp() override {
        const std::string data = TANDREL_DATA_DIR;
        if (!testfs::exists(data + "/files.pak") || !testfs::exists(data + "/levels.dat"))
            GTEST_SKIP() << "no built data";
        ASSERT_TRUE(ink.load());
        fx::writeFile(dir + "/files.pak", fx::readFile(data + "/files.pak"));
        // Forty levels, each a copy of the first built one.
        const std::string built = fx::readFile(data + "/levels.dat");
        ASSERT_GE(built.size(), 907u);
        std::string levels(1, static_cast<char>(40));
        for (int i = 0; i < 40; ++i) levels += built.substr(1, 906);
        fx::writeFile(dir + "/levels.dat", levels);
        shots = std::string(TANDREL_DATA_DIR) + "/../screens";
        mkdir(shots.c_str(), 0755);
        ktest::setHeadless(true);
        ktest::resetEngine();
        ktest::setDataFolder(dir);
    }
    void TearDown() override {
        delete game;
        game = nullptr;
    }

    void start(const char* letter) {
        delete game;
        fx::writeFile(dir + "/config.ini",
                      std::string("[OPTIONS]\nLanguage=") + letter + "\nVolumeSound=80\nShowArrows=Y\nFullscreen=N");
        fx::writeFile(dir + "/save.dat", std::string(100, 'U'));
        game = new CGame();
        game->init((dir + "/levels.dat").c_str());
    }

    std::vector<DrawCall> recordScreen() {
        return rec::recordCalls([this] {
            switch (game->getState()) {
            case GS_TITLE: game->startMenu.doLoop(game, &game->graphic); break;
            case GS_LANGUAGE: game->menuLanguage.doLoop(game, &game->graphic); break;
            case GS_GROUPCHOICE: game->mainMenuLoop.doLoop(game, &game->graphic); break;
            case GS_LEVELGRID: game->levelMenu.doLoop(game, &game->graphic); break;
            case GS_INSTRUCTIONS: game->instructions.doLoop(game, &game->graphic); break;
            case GS_CREDITS: game->credits.doLoop(game, &game->graphic); break;
            case GS_OPTIONS: game->options.doLoop(game, &game->graphic); break;
            case GS_CLEARPROGRESS: game->clearMenu.doLoop(game, &game->graphic); break;
            default: break;
            }
            game->menu.drawWindow();
        });
    }

    // Checks the layout of what is open now and saves a frame as name.png.
    void check(const std::string& name) {
        SCOPED_TRACE(name);
        const std::vector<DrawCall> calls = recordScreen();
        const std::vector<Rect> windows = windowsIn(calls);
        std::vector<Text> texts = textsIn(calls, ink);
        std::vector<const CButton*> owner(texts.size(), nullptr);
        std::vector<const CButton*> shown;
        int minFace = 1000;
        for (CButton* b : game->menu.buttonList.buttons) {
            if (!b->visible) continue;
            shown.push_back(b);
            const std::vector<Text> labels = textsIn(rec::recordCalls([&] { b->draw(game); }), ink);
            if (b->textKey == "VBLEFT" || b->textKey == "VBRIGHT") {
                // The guide's page links are one arrow glyph each (the language
                // files hold them fixed), placed by their button in a window
                // of their own: a picture, which only has to lie inside it.
                for (const Text& t : labels) {
                    bool inside = false;
                    for (const Rect& w : windows) inside = inside || w.contains(t.box);
                    EXPECT_TRUE(inside) << "page arrow at " << t.box << " outside its window";
                }
                continue;
            }
            if (b->flat) {
                // Links and option entries are texts on their window.
                for (const Text& t : labels) {
                    texts.push_back(t);
                    owner.push_back(b);
                }
                continue;
            }
            for (const Text& t : labels) {
                const Rect face = faceOf(b);
                // A level number's place is its centring (LevelNumbersSitInTheMiddle).
                EXPECT_TRUE(face.contains(t.box)) << "label \"" << t.words << "\" runs out of " << face;
                if (b->specialText) continue;
                const int m = faceMargin(t.box, face);
                minFace = std::min(minFace, m);
                EXPECT_GE(m, kFrameMargin) << "label \"" << t.words << "\" at " << t.box << " is " << m
                                           << " px from the edge of its button " << face;
            }
        }

        const Rect screen{0, 0, 640, 480};
        int frameMargin = 1000, gap = 1000;
        for (size_t i = 0; i < texts.size(); ++i) {
            const Text& t = texts[i];
            const std::string what = "\"" + t.words + "\" at " + [&] { std::ostringstream o; o << t.box; return o.str(); }();
            EXPECT_TRUE(screen.contains(t.box)) << what << " runs off the screen";
            // Its frame is the smallest window around it.
            const Rect* frame = nullptr;
            for (const Rect& w : windows)
                if (w.contains(t.box) && (!frame || w.area() < frame->area())) frame = &w;
            if (frame) {
                const int m = windowMargin(t.box, *frame);
                frameMargin = std::min(frameMargin, m);
                EXPECT_GE(m, kFrameMargin) << what << " is " << m << " px from the frame of its window " << *frame;
            } else {
                EXPECT_TRUE(windows.empty()) << what << " lies outside every window";
            }
            for (const CButton* b : shown) {
                if (b == owner[i]) continue;
                for (const Rect& l : t.lines)
                    EXPECT_FALSE(l.overlaps(buttonRect(b)))
                        << what << " lies under the button \"" << b->textKey << "\" " << buttonRect(b);
            }
            for (size_t j = i + 1; j < texts.size(); ++j)
                for (size_t la = 0; la < t.lines.size(); ++la)
                    for (size_t lb = 0; lb < texts[j].lines.size(); ++lb) {
                        const Rect &a = t.lines[la], &b = texts[j].lines[lb];
                        if (a.empty() || b.empty() || !mustKeepApart(t, la, texts[j], lb)) continue;
                        const int c = clearance(a, b);
                        gap = std::min(gap, c);
                        EXPECT_GE(c, kTextGap) << what << " and \"" << texts[j].words << "\" at " << texts[j].box
                                               << " are " << c << " px apart (lines " << a << " and " << b << ")";
                    }
        }

        auto figure = [](int v) { return v == 1000 ? std::string("-") : std::to_string(v); };
        figures << name << ": frame " << figure(frameMargin) << ", button face " << figure(minFace)
                << ", between texts " << figure(gap) << "\n";

        game->loopApp();
        EXPECT_TRUE(ktest::saveFrame(shots + "/" + name + ".png"));
    }

    void enter(GameState s) {
        game->transition.active = false;
        game->goState(s);
    }

    void solvedDialog(int level, const std::vector<int>& solvedBefore) {
        for (int i = 0; i < 40; ++i) game->save.setSolved(i, false);
        for (int i : solvedBefore) game->save.setSolved(i, true);
        game->kidsLevels = level < 20;
        game->allLevels.setCurrentLv(level);
        enter(GS_PLAY);
        game->menuSolved.openMenuSolved(game);
    }
};

TEST_F(ScreenshotTest, EveryScreenInBothLanguages) {
    for (const char* lang : {"E", "G"}) {
        const std::string l = std::string("_") + lang;
        start(lang);
        enter(GS_LANGUAGE);
        check("language" + l);
        enter(GS_TITLE);
        check("title" + l);

        for (int i : {0, 3, 7, 22, 25}) game->save.setSolved(i, true);
        enter(GS_GROUPCHOICE);
        for (int page = 1; page <= 5; ++page) {
            check("group_page" + std::to_string(page) + l);
            game->processButtonAction(BA_GUIDE_NEXT);
        }
        game->kidsLevels = true;
        enter(GS_LEVELGRID);
        check("grid_kids" + l);
        game->kidsLevels = false;
        enter(GS_LEVELGRID);
        check("grid_puzzles" + l);
        enter(GS_CLEARPROGRESS);
        check("clear" + l);

        enter(GS_TITLE);
        enter(GS_OPTIONS);
        check("options" + l);
        game->menu.lastSliderValue = 35;
        game->processButtonAction(BA_SOUNDSLIDER);
        game->menu.setSliderPos(BA_SOUNDSLIDER, 35);
        game->processButtonAction(BA_ARROWS);
        check("options_changed" + l);
        enter(GS_INSTRUCTIONS);
        check("instructions" + l);
        enter(GS_CREDITS);
        check("credits" + l);

        game->kidsLevels = true;
        game->allLevels.setCurrentLv(0);
        enter(GS_PLAY);
        game->menu.openMenu(MS_INGAME);
        check("ingame" + l);

        std::vector<int> group19, all39, none;
        for (int i = 0; i < 20; ++i)
            if (i != 4) group19.push_back(i);
        for (int i = 0; i < 39; ++i) all39.push_back(i);
        solvedDialog(4, none);
        EXPECT_EQ(game->menuSolved.messageKey, "SOLV_1ST");
        check("solved_first" + l);
        for (int n = 1; n <= 4; ++n) {
            std::vector<int> before;
            for (int i = 0; i < n; ++i) before.push_back(10 + i);
            solvedDialog(4, before);
            check("solved_" + game->menuSolved.messageKey + l);
        }
        solvedDialog(4, group19);
        EXPECT_EQ(game->menuSolved.messageKey, "SOLV_STG");
        check("solved_group" + l);
        solvedDialog(4, {4});
        EXPECT_EQ(game->menuSolved.messageKey, "SOLV_ALREADY");
        check("solved_again" + l);
        solvedDialog(39, all39);
        EXPECT_EQ(game->menuSolved.messageKey, "SOLV_ALL");
        check("solved_all" + l);
        for (int i = 0; i < 40; ++i) game->save.setSolved(i, true);
        enter(GS_GROUPCHOICE);
        check("group_medal" + l);
    }
    fx::writeFile(shots + "/layout.txt", figures.str());
}

// The level buttons centre their number by the width of one text, whatever
// the number: the numbers 1 to 20 differ by 16 px in width, so the best text
// leaves the narrowest and the widest 4.5 px off the middle of the 46 px face
// and every other number within 2.5 px.
TEST_F(ScreenshotTest, LevelNumbersSitInTheMiddle) {
    for (const char* lang : {"E", "G"}) {
        SCOPED_TRACE(lang);
        start(lang);
        enter(GS_LEVELGRID);
        std::ostringstream offsets;
        for (CButton* b : game->menu.buttonList.buttons) {
            if (!b->specialText) continue;
            const std::vector<Text> label =
                textsIn(rec::recordCalls([&] { b->draw(game); }), ink);
            ASSERT_EQ(label.size(), 1u);
            const Rect face = faceOf(b);
            const double off = (label[0].box.x1 + label[0].box.x2) / 2.0 - (face.x1 + face.x2) / 2.0;
            offsets << b->specialB << ":" << off << " ";
            EXPECT_LE(std::abs(off), b->specialB == 1 || b->specialB == 20 ? 4.5 : 2.5)
                << "number " << b->specialB << " at " << label[0].box << " on the face " << face;
        }
        figures << lang << " " << offsets.str() << "\n";
    }
    fx::writeFile(shots + "/level_numbers.txt", figures.str());
}
