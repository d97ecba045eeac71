#include "CClearMenu.h"

CClearMenu::CClearMenu() {}
CClearMenu::~CClearMenu() {}
void CClearMenu::doLoop(CGame*, CGraphic*) {}
