#include "CMainMenuLoop.h"

#include "CGame.h"

CMainMenuLoop::CMainMenuLoop() {}

CMainMenuLoop::~CMainMenuLoop() {}

// The menu controller draws this screen's window; only the background here.
void CMainMenuLoop::doLoop(CGame*, CGraphic* graphic) { graphic->drawBackground(); }
