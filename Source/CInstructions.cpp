#include "CInstructions.h"

CInstructions::CInstructions() {}
CInstructions::~CInstructions() {}
void CInstructions::doLoop(CGame*, CGraphic*) {}
