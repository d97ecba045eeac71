#include "CStartMenu.h"

CStartMenu::CStartMenu() {}
CStartMenu::~CStartMenu() {}
void CStartMenu::doLoop(CGame*, CGraphic*) {}
