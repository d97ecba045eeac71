#include "CCredits.h"

CCredits::CCredits() {}
CCredits::~CCredits() {}
void CCredits::doLoop(CGame*, CGraphic*) {}
