#include "CGame.h"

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
    KResource::addArchive(KMiscTools::makeFilePath("files.pak"), 0, "");
    bool levelsLoaded = allLevels.loadAllLevels(levelsPath);
    sound.loadSounds();
    config.loadConfig(this);
    graphic.init(config.getFullscreen());

    playLoop.player.undo = &undo;
    menu.init(this);
    mouseControl.initMouse(this);
    playfield.game = this;
    playfield.moveBlock.drag.game = this;
    text.game = this;

    text.contents.setLang(config.getLanguage());
    save.loadSavegames(this);
    goState(config.getLanguage() == LANG_NONE ? GS_LANGUAGE : GS_TITLE);
    return levelsLoaded;
}

bool CGame::loopApp() {
    bool quit = false;
    if (graphic.gameWindow.checkDragWindow()) {
        // Nothing of the game runs while the window is dragged by its title bar.
        playfield.moveBlock.drag.cancelDrag();
    } else {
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
        GameState entered = transition.doTrans(&graphic);
        if (entered != GS_NONE)
            goState(entered);
        mouseControl.main();
    }
    graphic.gameWindow.window->flipBackBuffer(true);
    if (graphic.gameWindow.window->isQuit())
        quit = true;
    if (KInput::isPressed(K_VK_Q))
        quit = true;
    return quit;
}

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
        config.useOldValues();
        menu.openMenu(MS_TITLE);
        break;
    case GS_LANGUAGE: menu.openMenu(MS_LANGUAGE); break;
    case GS_GROUPCHOICE: menu.openMenu(MS_GROUPCHOICE); break;
    case GS_LEVELGRID: menu.openMenu(MS_LEVELGRID); break;
    case GS_INSTRUCTIONS: menu.openMenu(MS_INSTRUCTIONS); break;
    case GS_CREDITS: menu.openMenu(MS_CREDITS); break;
    case GS_OPTIONS:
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
    playfield.fetchLevel(allLevels.currentLvNr(), &allLevels);
    short x, y, dir;
    playfield.level.getPlayerPos(x, y, dir);
    playLoop.player.setPlayerPos(x, y, dir);
    playfield.moveDoor.clear();
    playfield.moveBlock.init();
    playfield.moveMap.clearMoveMap(false);
    undo.clear();
    playfield.evilEyes.init();
}

int CGame::getGamespeed() { return playLoop.player.getMovespeed(); }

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

bool CGame::processButtonAction(ButtonAction a) { return a == BA_QUIT; }
