/*
 * Sets the game up, runs it frame by frame and carries out what the menu buttons ask for. A frame
 * runs the loop of the current state, then passes the menu's button action to processButtonAction,
 * which mostly answers by starting a transition to another state. When the transition hands that
 * state back, goState enters it and opens its menu or resets the board, so a button does not
 * change gameState itself. init has to come first, because it creates the window and sets the
 * pointers through which the parts reach each other.
 */
#include "CGame.h"

#include <cstdio>
#include <string>

#include "KInput.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KWindow.h"

CGame::CGame() : kidsLevels(true), gameState(GS_NONE) {}

// Members are destroyed in reverse order: "save.dat" is written by `save`
// while the window is still open, "config.ini" by `config` after it closed.
CGame::~CGame() {}

// ---- start-up and frames --------------------------------------------------

bool CGame::init(const char* levelsPath) {
    // Without the archive every file is looked for in the data folder alone,
    // where the pictures and sounds are not: the game runs blank and silent.
    std::string archive = KMiscTools::makeFilePath("files.pak");
    if (KResource::addArchive(archive.c_str(), 0, "") != 0)
        std::fprintf(stderr, "tandrel: cannot read %s: %s\n", archive.c_str(), KResource::lastError());
    // A failed load does not stop the start-up; the result is kept and returned at the end, so the
    // caller decides what to do.
    bool levelsLoaded = allLevels.loadAllLevels(levelsPath);
    sound.loadSounds();
    // Has to come before graphic.init, which needs the configured fullscreen setting to create the
    // window.
    config.loadConfig(this);
    graphic.init(config.getFullscreen());

    playLoop.player.undo = &undo;
    menu.init(this);
    mouseControl.initMouse(this);
    playfield.game = this;
    playfield.moveBlock.drag.game = this;
    text.game = this;

    // Language and savegames are in place before goState opens the first menu.
    text.contents.setLang(config.getLanguage());
    save.loadSavegames(this);
    // The first state is entered directly, without a transition. With no language chosen yet, the
    // language screen comes before the title.
    goState(config.getLanguage() == LANG_NONE ? GS_LANGUAGE : GS_TITLE);
    return levelsLoaded;
}

bool CGame::loopApp() {
    bool quit = false;
    if (graphic.gameWindow.checkDragWindow()) {
        // Nothing of the game runs while the window is dragged by its title bar.
        playfield.moveBlock.drag.cancelDrag();
    } else {
        // The state's loop goes before the menu because it paints what lies under it, such as the
        // background of the instructions.
        switch (gameState) {
        case GS_PLAY: playLoop.doLoop(this, &playfield, &graphic); break;
        case GS_TITLE: startMenu.doLoop(this, &graphic); break;
        case GS_LANGUAGE: menuLanguage.doLoop(this, &graphic); break;
        case GS_GROUPCHOICE: mainMenuLoop.doLoop(this, &graphic); break;
        case GS_LEVELGRID: levelMenu.doLoop(this, &graphic); break;
        case GS_INSTRUCTIONS: instructions.doLoop(this, &graphic); break;
        case GS_CREDITS: credits.doLoop(this, &graphic); break;
        case GS_OPTIONS: options.doLoop(this, &graphic); break;
        case GS_CLEARPROGRESS: clearMenu.doLoop(this, &graphic); break;
        case GS_NONE: break;
        }
        mouseControl.setIcon(CMouseControl::MouseIcon(1));
        quit = processButtonAction(menu.doMenu());
        // GS_NONE means that there is nothing to enter in this frame. Any other state is entered
        // after the old state's loop has run, so the new loop first runs in the next frame.
        GameState entered = transition.doTrans(&graphic);
        if (entered != GS_NONE)
            goState(entered);
        mouseControl.main();
    }
    graphic.gameWindow.window->flipBackBuffer(true);
    if (graphic.gameWindow.window->isQuit())
        quit = true;
    // Checked outside the drag test, so Q ends the game in every state, even while the window is
    // being dragged.
    if (KInput::isPressed(K_VK_Q))
        quit = true;
    return quit;
}

// Switches at once, without a fade. Buttons get here by way of transition.startTrans and the next
// frames of loopApp; init calls it directly.
void CGame::goState(GameState s) {
    gameState = s;
    switch (s) {
    case GS_NONE: break;
    case GS_PLAY:
        menu.closeMenu();
        reset();
        graphic.mouseToCorner();
        break;
    case GS_TITLE:
        // Runs on each entry to the title, so after OK as well as after Cancel on the options
        // screen. OK has called useNewValues before that.
        config.useOldValues();
        menu.openMenu(MS_TITLE);
        break;
    case GS_LANGUAGE: menu.openMenu(MS_LANGUAGE); break;
    case GS_GROUPCHOICE: menu.openMenu(MS_GROUPCHOICE); break;
    case GS_LEVELGRID: menu.openMenu(MS_LEVELGRID); break;
    case GS_INSTRUCTIONS: menu.openMenu(MS_INSTRUCTIONS); break;
    case GS_CREDITS: menu.openMenu(MS_CREDITS); break;
    case GS_OPTIONS:
        // The sliders write to the _New volumes, so these start from the current ones before the
        // menu opens.
        config.setVolMusic_New(config.getVolMusic());
        config.setVolSound_New(config.getVolSound());
        menu.openMenu(MS_OPTIONS);
        break;
    case GS_CLEARPROGRESS: menu.openMenu(MS_CLEARPROGRESS); break;
    }
}

GameState CGame::getState() { return gameState; }

// ---- the board ------------------------------------------------------------

// Puts the current level on the board and the player at its start.
void CGame::reset() {
    // Has to come first: the start position below is read from the level that this call puts into
    // the playfield. Restarting a level also comes through here and fetches it afresh.
    playfield.fetchLevel(allLevels.currentLvNr(), &allLevels);
    short x, y, dir;
    playfield.level.getPlayerPos(x, y, dir);
    playLoop.player.setPlayerPos(x, y, dir);
    playfield.moveDoor.clear();
    playfield.moveBlock.init();
    playfield.moveMap.clearMoveMap(false);
    // The recorded moves belong to the board just replaced and would not fit the new one.
    undo.clear();
    playfield.evilEyes.init();
}

int CGame::getGamespeed() { return playLoop.player.getMovespeed(); }

// The transition starts whatever nextLv returned. The board itself changes later, when goState
// enters GS_PLAY and calls reset.
bool CGame::goNextLv() {
    const bool moved = allLevels.nextLv();
    transition.startTrans(GS_PLAY);
    return moved;
}

bool CGame::goPrevLv() {
    const bool moved = allLevels.prevLv();
    transition.startTrans(GS_PLAY);
    return moved;
}

int CGame::nr_of_lvs() { return allLevels.nr_of_lvs(); }

// ---- button actions -------------------------------------------------------

// Scheme and host of the game's web site; set by the build.
#ifndef TANDREL_WEB_SITE
#define TANDREL_WEB_SITE "https://tandrel.example.org"
#endif

namespace {

// The target goes into the address unescaped, so it must be a plain word, as the callers' literals
// are.
void openWebPage(const char* target) {
    const std::string url = std::string(TANDREL_WEB_SITE) + "/FromTandrel.php?goto=" + target;
    KMiscTools::launchURL(url.c_str(), true);
}

} // namespace

// Gives true for BA_QUIT alone. Handled actions end with the click sound, while BA_NONE and
// unknown values return early and stay silent.
bool CGame::processButtonAction(ButtonAction a) {
    // Leaving the open menu: change state through the fade and take no more
    // input from the menu until the next one opens.
    auto leave = [this](GameState s) {
        transition.startTrans(s);
        menu.locked = true;
    };
    // Picks between the German and English web pages; any other language setting gets the English
    // ones.
    const bool german = static_cast<int>(config.getLanguage()) == LANG_GERMAN;
    bool quit = false;

    switch (a) {
    case BA_NONE:
        return false;
    case BA_PLAY:
    case BA_GROUPCHOICE:
        leave(GS_GROUPCHOICE);
        break;
    case BA_OPTIONS:
        leave(GS_OPTIONS);
        break;
    case BA_INSTRUCTIONS:
        leave(GS_INSTRUCTIONS);
        break;
    case BA_FULLSCREEN:
        config.changeFullscreen(this);
        break;
    case BA_QUIT:
        menu.locked = true;
        quit = true;
        break;
    case BA_PLAYLEVEL:
        leave(GS_PLAY);
        // The buttons' numbers start again in each group, while the level list is continuous:
        // button 5 is level index 4 among the kids' levels and 24 among the puzzles. Setting it
        // after leave is early enough, since the level is fetched when GS_PLAY is entered.
        allLevels.setCurrentLv(kidsLevels ? menu.clickedParam - 1 : menu.clickedParam + 19);
        break;
    case BA_TITLE:
        leave(GS_TITLE);
        break;
    case BA_NEXTUNSOLVED:
        // When no unsolved level is found, the player goes to the level grid instead of into a
        // level.
        leave(allLevels.goToNextUnsolved(&save) ? GS_PLAY : GS_LEVELGRID);
        break;
    case BA_OPTIONS_OK:
        // Comes before getLanguage, so that the text is set to the language just accepted.
        config.useNewValues();
        text.contents.setLang(config.getLanguage());
        leave(GS_TITLE);
        break;
    case BA_OPTIONS_DEFAULT:
        config.setToDefault();
        // The sliders and the arrow button do not follow the config by themselves, so they are set
        // from the _New values here.
        menu.setSliderPos(BA_MUSICSLIDER, static_cast<float>(config.getVolMusic_New()));
        menu.setSliderPos(BA_SOUNDSLIDER, static_cast<float>(config.getVolSound_New()));
        menu.changeButton(BA_ARROWS, BA_ARROWS, config.getArrow_New() ? "OP_ARROWYES" : "OP_ARROWNO");
        break;
    case BA_OPTIONS_CANCEL:
        // Choosing a language on the options screen switches the text at once, so Cancel has to
        // switch it back to the configured one.
        text.contents.setLang(config.getLanguage());
        leave(GS_TITLE);
        break;
    case BA_CLEARQUESTION:
        leave(GS_CLEARPROGRESS);
        break;
    case BA_CLEAR_YES:
        leave(GS_LEVELGRID);
        allLevels.clearLevels(&save, kidsLevels);
        break;
    case BA_CLEAR_NO:
        leave(GS_LEVELGRID);
        break;
    case BA_KIDS:
        // Remembered beyond the grid: BA_PLAYLEVEL picks its level offset by it and BA_CLEAR_YES
        // passes it on.
        kidsLevels = true;
        leave(GS_LEVELGRID);
        break;
    case BA_PUZZLES:
        kidsLevels = false;
        leave(GS_LEVELGRID);
        break;
    case BA_RESUME:
        // No transition here: the state stays the same and the board is not reset, so play goes on
        // where it stopped.
        menu.closeMenu();
        graphic.mouseToCorner();
        menu.locked = true;
        break;
    case BA_UNDO:
        menu.closeMenu();
        // Undo waits for a sliding block and a turning door.
        if (!playfield.moveBlock.isActive() && !playfield.moveDoor.isActive()) playLoop.player.undoMove(&playfield);
        graphic.mouseToCorner();
        menu.locked = true;
        break;
    case BA_RESTART:
        menu.closeMenu();
        // Entering GS_PLAY again is the restart, because goState then calls reset.
        leave(GS_PLAY);
        graphic.mouseToCorner();
        break;
    case BA_EXITLEVEL:
        menu.closeMenu();
        leave(GS_LEVELGRID);
        break;
    case BA_GERMAN:
    case BA_ENGLISH: {
        const Lang lang = a == BA_GERMAN ? LANG_GERMAN : LANG_ENGLISH;
        // The language screen stores the choice for good and moves on to the title. On the options
        // screen it goes to the _New value, which OK accepts and Cancel drops, and the texts are
        // redone only if setLanguage_New returns true.
        if (getState() == GS_LANGUAGE) {
            config.setLanguage(lang);
            text.contents.setLang(lang);
            leave(GS_TITLE);
        } else if (config.setLanguage_New(lang)) {
            // The options screen shows the new language at once.
            text.contents.setLang(lang);
            menu.repositionButtonTexts();
        }
        break;
    }
    case BA_MUSICSLIDER:
        config.setVolMusic_New(static_cast<int>(menu.lastSliderValue));
        break;
    case BA_SOUNDSLIDER:
        config.setVolSound_New(static_cast<int>(menu.lastSliderValue));
        break;
    case BA_ARROWS:
        config.setArrow_New(!config.getArrow_New());
        menu.changeButton(BA_ARROWS, BA_ARROWS, config.getArrow_New() ? "OP_ARROWYES" : "OP_ARROWNO");
        break;
    case BA_GUIDE_NEXT:
        menu.guidePanel.nextMsg(&menu.buttonList, false);
        break;
    case BA_GUIDE_PREV:
        menu.guidePanel.nextMsg(&menu.buttonList, true);
        break;
    case BA_CREDITS:
        leave(GS_CREDITS);
        break;
    case BA_LINK_MAIN:
        openWebPage(german ? "mainDE" : "mainEN");
        break;
    case BA_LINK_PARTNER1:
        openWebPage("kestrova");
        break;
    case BA_LINK_PARTNER2:
        openWebPage("dunmarragames");
        break;
    case BA_LINK_HINTS:
        openWebPage(german ? "hintsDE" : "hintsEN");
        break;
    default:
        return false; // not an action of any button
    }

    sound.playSound(CSound::SND_CLICK);
    return quit;
}
