#include "CArrowHelper.h"

CArrowHelper::CArrowHelper() { resetArrows(); delay = 10; }
CArrowHelper::~CArrowHelper() {}
void CArrowHelper::resetArrows() {}
bool CArrowHelper::addArrow(ArrowType, short, short, float) { return false; }
bool CArrowHelper::addArrowBlock(short, int, int, int, int) { return false; }
bool CArrowHelper::addArrowDoor(ArrowType, short, short, float) { return false; }
void CArrowHelper::drawArrows(CGraphic*) {}
