#include "CStartMenu.h"

#include "CGame.h"

CStartMenu::CStartMenu() {}

CStartMenu::~CStartMenu() {}

// The menu controller draws this screen's window; only the background here.
void CStartMenu::doLoop(CGame*, CGraphic* graphic) { graphic->drawBackground(); }
