#include "COptions.h"

COptions::COptions() {}
COptions::~COptions() {}
void COptions::doLoop(CGame*, CGraphic*) {}
