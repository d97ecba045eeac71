// Every screen in both languages with the game's own pictures and texts:
// each text lies inside a window of its screen and clear of the buttons,
// each button label inside its button; the frames are written as PNG files
// under build/screens for a look.
#include <sys/stat.h>

#include "MenusFixture.h"

using ktest::DrawCall;

namespace {

struct Rect {
    int x1, y1, x2, y2;
    bool contains(const Rect& r) const { return r.x1 >= x1 && r.y1 >= y1 && r.x2 <= x2 && r.y2 <= y2; }
    bool overlaps(const Rect& r) const { return r.x1 < x2 && x1 < r.x2 && r.y1 < y2 && y1 < r.y2; }
};

std::ostream& operator<<(std::ostream& o, const Rect& r) {
    return o << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
}

Rect blitRect(const DrawCall& d) {
    return {static_cast<int>(d.dx1), static_cast<int>(d.dy1), static_cast<int>(d.dx1 + d.sx2 - d.sx1),
            static_cast<int>(d.dy1 + d.sy2 - d.sy1)};
}

bool isGlyph(const DrawCall& d) {
    return (d.name == "fonts.png" || d.name == "fonts2.png") && d.op != ktest::Op::DrawRect && d.sx2 > d.sx1;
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

} // namespace

class ScreenshotTest : public ::testing::Test {
protected:
    CGame* game = nullptr;
    TempFolder folder{"tandrel_menus"};
    const std::string& dir = folder.path;
    std::string shots;

    void SetUp() override {
        const std::string data = TANDREL_DATA_DIR;
        if (!testfs::exists(data + "/files.pak") || !testfs::exists(data + "/levels.dat"))
            GTEST_SKIP() << "no built data";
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

    // Checks the layout of what is open now and saves a frame as name.png.
    void check(const std::string& name) {
        SCOPED_TRACE(name);
        ktest::clearRecording();
        ktest::startRecording();
        if (game->getState() != GS_PLAY) {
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
        }
        game->menu.drawWindow();
        ktest::stopRecording();
        const std::vector<DrawCall> texts = ktest::recorded();
        const std::vector<Rect> windows = windowsIn(texts);

        std::vector<std::pair<CButton*, Rect>> buttonRects;
        for (CButton* b : game->menu.buttonList.buttons)
            if (b->visible)
                buttonRects.push_back({b, {static_cast<int>(b->x), static_cast<int>(b->y),
                                           static_cast<int>(b->x + b->width), static_cast<int>(b->y + b->height)}});

        const Rect screen{0, 0, 640, 480};
        for (const DrawCall& d : texts) {
            if (!isGlyph(d)) continue;
            const Rect g = blitRect(d);
            EXPECT_TRUE(screen.contains(g)) << "text off the screen at " << g;
            bool inWindow = windows.empty();
            for (const Rect& w : windows) inWindow = inWindow || w.contains(g);
            EXPECT_TRUE(inWindow) << "text outside its window at " << g;
            // A glyph cell's bottom row may touch a link on the next line.
            const Rect core{g.x1, g.y1, g.x2, g.y2 - 1};
            for (const auto& br : buttonRects)
                EXPECT_FALSE(br.second.overlaps(core))
                    << "text at " << g << " under button \"" << br.first->textKey << "\" " << br.second;
        }
        for (const auto& br : buttonRects) {
            ktest::clearRecording();
            ktest::startRecording();
            br.first->draw(game);
            ktest::stopRecording();
            // A framed strip shows from x to x + width - 4 with rounded caps
            // and is 44 px high: its label keeps clear of the caps.
            Rect inside = br.second;
            if (!br.first->flat && !br.first->slider) {
                inside.x1 += 8;
                inside.x2 -= 12;
                inside.y2 = std::max(inside.y2, inside.y1 + 44);
            }
            for (const DrawCall& d : ktest::recorded()) {
                if (isGlyph(d)) {
                    EXPECT_TRUE(inside.contains(blitRect(d)))
                        << "label of \"" << br.first->textKey << "\" runs out of " << inside << " at " << blitRect(d);
                }
            }
        }
        ktest::clearRecording();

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
}
