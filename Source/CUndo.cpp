#include "CUndo.h"

CUndo::CUndo() { clear(); buttonX = 10; buttonY = 432; }
CUndo::~CUndo() {}
void CUndo::clear() { steps = 0; index = MAX_STEPS - 1; lastAction = NO_ACTION; hover = false; playerMoved = false; }
void CUndo::setLastAction(Action, CLevelData*, int, int) {}
bool CUndo::undoLast(CLevelData*, CGame*) { return false; }
bool CUndo::mouseUndo(short, short, CSound*) { return false; }
void CUndo::drawUndos(CText*, CGraphic*) {}
void CUndo::drawUndos(CText*) {}
bool CUndo::getHoverState() { return hover; }
