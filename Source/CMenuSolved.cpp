#include "CMenuSolved.h"

CMenuSolved::CMenuSolved()
    : backToTitle(false), nextLevel(false), backToGrid(false), backToGroups(false), messageKey("UNKOWN") {}
CMenuSolved::~CMenuSolved() {}
void CMenuSolved::openMenuSolved(CGame*) {}
void CMenuSolved::draw(CGame*) {}
void CMenuSolved::drawAllSolved(CGame*) {}
