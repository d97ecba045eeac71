#include "CGame.h"

CGame::CGame() : kidsLevels(true), gameState(GS_NONE) {}

CGame::~CGame() {}

// ---- start-up and frames --------------------------------------------------

bool CGame::init(const char* levelsPath) {
    (void)levelsPath;
    return false;
}

bool CGame::loopApp() { return true; }

void CGame::goState(GameState s) { gameState = s; }

GameState CGame::getState() { return gameState; }

// ---- the board ------------------------------------------------------------

void CGame::reset() {}

int CGame::getGamespeed() { return 1; }

bool CGame::goNextLv() { return false; }

bool CGame::goPrevLv() { return false; }

int CGame::nr_of_lvs() { return 0; }

// ---- button actions -------------------------------------------------------

bool CGame::processButtonAction(ButtonAction a) { return a == BA_QUIT; }
