/*
 * Ties the parts of the game into one object that holds them by value, so they live exactly as
 * long as it does. Call init once, then loopApp for each frame until it returns true. Within a
 * frame, actions from the menu go through processButtonAction and state changes through goState,
 * which calls reset when play begins.
 */
#pragma once
// The root object: owns every game object for the whole run and runs frames.
#include "GameTypes.h"
#include "CArrowHelper.h"
#include "CConfig.h"
#include "CCredits.h"
#include "CGraphic.h"
#include "CInput.h"
#include "CInstructions.h"
#include "CAllLevels.h"
#include "CMenu.h"
#include "CMenuLanguage.h"
#include "CMenuSolved.h"
#include "CMouseControl.h"
#include "COptions.h"
#include "CPlayfield.h"
#include "CPlayLoop.h"
#include "CSave.h"
#include "CSound.h"
#include "CText.h"
#include "CTransition.h"
#include "CUndo.h"
#include "CClearMenu.h"
#include "CLevelMenu.h"
#include "CMainMenuLoop.h"
#include "CStartMenu.h"

class CGame {
public:
    CGame();
    ~CGame();

    // False when the levels could not be loaded; the rest is set up even then.
    bool init(const char* levelsPath);
    bool loopApp();
    void goState(GameState s);
    void reset();
    GameState getState();
    int getGamespeed();
    bool processButtonAction(ButtonAction a);
    bool goNextLv();
    bool goPrevLv();
    int nr_of_lvs();

    // Members in construction order; destroyed in reverse (files are written
    // by save before config).
    bool kidsLevels;
    CArrowHelper arrowHelper;
    CConfig config;
    CCredits credits;
    CGraphic graphic;
    CInput input;
    CInstructions instructions;
    CAllLevels allLevels;
    CMenu menu;
    CMenuLanguage menuLanguage;
    CMenuSolved menuSolved;
    CMouseControl mouseControl;
    COptions options;
    CPlayfield playfield;
    CPlayLoop playLoop;
    CSave save;
    CSound sound;
    CText text;
    CTransition transition;
    CUndo undo;
    GameState gameState;
    CClearMenu clearMenu;
    CLevelMenu levelMenu;
    CMainMenuLoop mainMenuLoop;
    CStartMenu startMenu;

private:
    // A copy would hold parts such as playfield whose game pointer still leads to the first
    // object.
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;
};
