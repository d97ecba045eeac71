// The buttons each menu opens with.
#include "MenusFixture.h"

// The buttons are made when a menu opens, so whatever they depend on, such as solved flags,
// current level, saved progress or options, has to be set before openMenu. Most tests then read
// them by list index, which makes the order of the entries part of what is checked.
class MenuTableTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startGame();
    }
    // Sets all four flags together, so none is left over from an earlier case.
    void solvedFlags(bool title, bool next, bool groups, bool grid) {
        game->menuSolved.backToTitle = title;
        game->menuSolved.nextLevel = next;
        game->menuSolved.backToGroups = groups;
        game->menuSolved.backToGrid = grid;
    }
};

TEST_F(MenuTableTest, PointerMovesToTheHighlightedButtonWhenAMenuOpens) {
    struct Case {
        MenuState menu;
        int x, y;
        const char* highlighted; // key of the highlighted button, "" for none
    } cases[] = {
        {MS_TITLE, 320, 407, ""},          {MS_LANGUAGE, 40, 40, nullptr},   {MS_GROUPCHOICE, 165, 95, "BKIDS"},
        {MS_LEVELGRID, 150, 165, "LEVEL"}, {MS_INSTRUCTIONS, 512, 436, "GOBACK"}, {MS_CREDITS, 510, 436, "GOBACK"},
        {MS_OPTIONS, 433, 408, "OP_CANC"}, {MS_INGAME, 320, 147, "IG_BACK"}, {MS_CLEARPROGRESS, 435, 290, "CLRNO"},
    };
    for (const Case& c : cases) {
        // Moved away first, so a position left by the menu before cannot pass for the new one.
        pointer(1, 1);
        // The pointer lands inside the highlighted button: the first level button starts at 125,
        // 145, and the pointer goes to 150, 165. The language choice has no highlight and still
        // moves it, to 40, 40.
        game->menu.openMenu(c.menu);
        EXPECT_EQ(KInput::getMouseX(), c.x) << "menu " << c.menu;
        EXPECT_EQ(KInput::getMouseY(), c.y) << "menu " << c.menu;
        CButton* h = game->menu.buttonList.findHighlitButton();
        // The nullptr entry marks the menu that opens without a highlight. The other entries, the
        // title's included, require a highlighted button and compare its key.
        if (c.highlighted) {
            ASSERT_NE(h, nullptr) << "menu " << c.menu;
            EXPECT_EQ(h->textKey, c.highlighted);
        } else {
            EXPECT_EQ(h, nullptr) << "the language choice opens without a highlight";
        }
    }

    // The centre of the 120 by 40 button follows from its corner: 360, 280 gives 420, 300 for the
    // next-level button, and 260, 345 gives 320, 365 for the way back to the title.
    solvedFlags(false, true, false, true);
    game->menu.openMenu(MS_SOLVED);
    EXPECT_EQ(KInput::getMouseX(), 420);
    EXPECT_EQ(KInput::getMouseY(), 300);
    solvedFlags(true, false, false, false);
    game->menu.openMenu(MS_SOLVED);
    EXPECT_EQ(KInput::getMouseX(), 320);
    EXPECT_EQ(KInput::getMouseY(), 365);
}

// The next-level button takes the right place and the highlight, which moves the way back to the
// left, from x 360 to 160. With the title flag the way back sits lower, at 260, 345, and keeps the
// highlight, so the next-level button goes left without it. Escape stays with the way back in
// every case.
TEST_F(MenuTableTest, SolvedDialogButtonsFromTheFlags) {
    struct Want {
        const char* key;
        ButtonAction action;
        float x, y;
        bool highlighted, escape;
    };
    struct Case {
        bool title, next, groups, grid;
        int level;
        std::vector<Want> buttons;
    } cases[] = {
        {true, false, false, false, 39, {{"GOBACK", BA_TITLE, 260, 345, true, true}}},
        {false, false, true, false, 19, {{"GOBACK", BA_GROUPCHOICE, 360, 280, true, true}}},
        {false, true, false, true, 3,
         {{"BNXTONE", BA_NEXTUNSOLVED, 360, 280, true, false}, {"GOBACK", BA_KIDS, 160, 280, false, true}}},
        {false, true, false, true, 20,
         {{"BNXTONE", BA_NEXTUNSOLVED, 360, 280, true, false}, {"GOBACK", BA_PUZZLES, 160, 280, false, true}}},
        {false, false, false, true, 19, {{"GOBACK", BA_KIDS, 360, 280, true, true}}},
        {true, true, false, false, 5,
         {{"GOBACK", BA_TITLE, 260, 345, true, true}, {"BNXTONE", BA_NEXTUNSOLVED, 160, 280, false, false}}},
    };
    for (const Case& c : cases) {
        solvedFlags(c.title, c.next, c.groups, c.grid);
        // The level decides where the grid flag leads: level 19 is the last that returns to
        // BA_KIDS, level 20 the first that returns to BA_PUZZLES.
        game->allLevels.setCurrentLv(c.level);
        game->menu.openMenu(MS_SOLVED);
        ASSERT_EQ(buttons().size(), c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            const CButton* b = buttons()[i];
            const Want& w = c.buttons[i];
            EXPECT_EQ(b->textKey, w.key);
            EXPECT_EQ(b->action, w.action) << "level " << c.level;
            EXPECT_FLOAT_EQ(b->x, w.x);
            EXPECT_FLOAT_EQ(b->y, w.y);
            EXPECT_FLOAT_EQ(b->width, 120);
            EXPECT_FLOAT_EQ(b->height, 40);
            EXPECT_EQ(b->highlighted, w.highlighted);
            EXPECT_EQ(b->shortCutCount, w.escape ? 1 : 0);
            if (w.escape) {
                EXPECT_EQ(b->shortCuts[0], IK_BACK);
            }
        }
    }
}

TEST_F(MenuTableTest, LevelGridOfEitherGroup) {
    // Two levels of each group: 0 and 4 are kids levels, while 21 and 39 are buttons 1 and 19 of
    // the puzzle grid.
    for (int i : {0, 4, 21, 39}) game->save.setSolved(i, true);
    for (bool kids : {true, false}) {
        game->kidsLevels = kids;
        game->menu.openMenu(MS_LEVELGRID);
        // Twenty levels, then the clear button at index 20 and the way back at 21.
        ASSERT_EQ(buttons().size(), 22u);
        for (int i = 0; i < 20; ++i) {
            const CButton* b = buttons()[i];
            EXPECT_EQ(b->action, BA_PLAYLEVEL);
            // The number restarts at 1 in each group and is not the level index: in the puzzle
            // grid, button 1 shows 2 and stands for level 21.
            EXPECT_EQ(b->specialB, i + 1);
            EXPECT_TRUE(b->specialText);
            // Five buttons to a row, 85 px apart, with rows 50 px apart: button 7 is in column 2
            // of row 1, at 295, 195.
            EXPECT_FLOAT_EQ(b->x, 125 + 85 * (i % 5));
            EXPECT_FLOAT_EQ(b->y, 145 + 50 * (i / 5));
            EXPECT_EQ(b->highlighted, i == 0);
            EXPECT_EQ(b->showSolved, game->save.isSolved((kids ? 0 : 20) + i)) << "button " << i;
        }
        // Names one button that must be marked in each group, so the comparison with the save in
        // the loop cannot pass on unsolved levels alone.
        EXPECT_TRUE(buttons()[kids ? 0 : 1]->showSolved);
        EXPECT_EQ(buttons()[20]->action, BA_CLEARQUESTION);
        EXPECT_EQ(buttons()[21]->action, BA_GROUPCHOICE);
        EXPECT_EQ(buttons()[21]->shortCuts[0], IK_BACK);
    }
}

TEST_F(MenuTableTest, OptionsEntriesAndArrowsWidth) {
    for (bool arrows : {true, false}) {
        // setArrow_New only sets the pending value; useNewValues makes it the current one before
        // the menu opens.
        game->config.setArrow_New(arrows);
        game->config.useNewValues();
        game->menu.openMenu(MS_OPTIONS);
        CButton* entry = buttons()[4];
        EXPECT_EQ(entry->action, BA_ARROWS);
        EXPECT_EQ(entry->textKey, arrows ? "OP_ARROWYES" : "OP_ARROWNO");
        // The width is the 50 px of the longer text plus 5 px on either side, which is also the
        // text offset. It stays the same for "OP_ARROWNO", so the entry keeps its size when
        // toggled.
        EXPECT_FLOAT_EQ(entry->width, 60) << "\"OP_ARROWYES\" is 50 px, whichever text shows";
        EXPECT_TRUE(entry->flat);
        EXPECT_FLOAT_EQ(entry->textOffsetX, 5);
        EXPECT_FLOAT_EQ(entry->textOffsetY, 4.5f);
        CButton* slider = buttons()[3];
        EXPECT_TRUE(slider->slider);
        EXPECT_EQ(slider->action, BA_SOUNDSLIDER);
        EXPECT_FLOAT_EQ(slider->sliderValue, static_cast<float>(game->config.getVolSound()));
    }
    EXPECT_EQ(button("ENGL")->action, BA_ENGLISH);
    EXPECT_EQ(button("GERM")->action, BA_GERMAN);
}

TEST_F(MenuTableTest, GroupChoiceLinksAndGuideStartAtPageOne) {
    // A page other than 1 is set first, so the reset on opening shows. It also decides the
    // visibility checked below, where the link back and the credits link are hidden on page 1.
    game->menu.guidePanel.page = 4;
    game->menu.openMenu(MS_GROUPCHOICE);
    EXPECT_EQ(game->menu.guidePanel.page, 1);
    CButton* help = button("HELP");
    EXPECT_FLOAT_EQ(help->x, 432);
    EXPECT_FLOAT_EQ(help->y, 317);
    EXPECT_FLOAT_EQ(help->width, 21);
    EXPECT_FLOAT_EQ(help->height, 23);
    EXPECT_TRUE(help->flat && help->underline && help->fitted);
    EXPECT_EQ(help->font, FONT_SMALL);
    EXPECT_FLOAT_EQ(help->fontColor[0], 0.15f);
    EXPECT_FLOAT_EQ(help->fontColor[2], 0.8f);
    EXPECT_FALSE(button("VBLEFT")->underline);
    EXPECT_FLOAT_EQ(button("VBRIGHT")->textOffsetX, 5);
    EXPECT_TRUE(button("INFOBUT")->visible);
    EXPECT_TRUE(button("VBRIGHT")->visible);
    EXPECT_FALSE(button("VBLEFT")->visible);
    EXPECT_FALSE(button("VBCREDITS")->visible);
}

TEST_F(MenuTableTest, OpeningTwiceGivesOneSetAndClosedHasNone) {
    game->menu.openMenu(MS_INGAME);
    // Without clearing the list first, the second opening would leave eight buttons instead of
    // four.
    game->menu.openMenu(MS_INGAME);
    EXPECT_EQ(buttons().size(), 4u);
    // The list still holds the in-game buttons here. A state without buttons of its own has to
    // empty it too, not leave the old set.
    game->menu.buttonList.makeButtons(static_cast<MenuState>(11));
    EXPECT_TRUE(buttons().empty());
    game->menu.openMenu(MS_CREDITS);
    game->menu.closeMenu();
    EXPECT_TRUE(buttons().empty());
    EXPECT_EQ(game->menu.menuState, MS_CLOSED);
}
