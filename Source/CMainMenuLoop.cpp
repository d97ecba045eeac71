#include "CMainMenuLoop.h"

CMainMenuLoop::CMainMenuLoop() {}
CMainMenuLoop::~CMainMenuLoop() {}
void CMainMenuLoop::doLoop(CGame*, CGraphic*) {}
