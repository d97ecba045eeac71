#include "CTail.h"

CTail::CTail() : lowest(0.85f) { initTail(); }
CTail::~CTail() {}
void CTail::initTail() { scale = 1; step = 0; wait = 10; }
void CTail::wiggle() {}
void CTail::startWiggle() {}
void CTail::drawTail(CGraphic*, short, short, short, short, short) {}
