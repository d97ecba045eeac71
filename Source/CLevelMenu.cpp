#include "CLevelMenu.h"

CLevelMenu::CLevelMenu() {}
CLevelMenu::~CLevelMenu() {}
void CLevelMenu::doLoop(CGame*, CGraphic*) {}
