#include "CClearMenu.h"

#include "CGame.h"

CClearMenu::CClearMenu() {}

CClearMenu::~CClearMenu() {}

// The menu controller draws this screen's window; only the background here.
void CClearMenu::doLoop(CGame*, CGraphic* graphic) { graphic->drawBackground(); }
