#include "CMoveBlock.h"

CMoveBlock::CMoveBlock() { init(); }
CMoveBlock::~CMoveBlock() {}
void CMoveBlock::init() { noMove(); drag.init(); }
void CMoveBlock::noMove() { state = 0; x1 = y1 = x2 = y2 = 0; offset = 0; alpha = 1; }
void CMoveBlock::startMove(int ax1, int ay1, int ax2, int ay2, PlayerState dir) {
    x1 = ax1; y1 = ay1; x2 = ax2; y2 = ay2; offset = 0; state = dir;
}
bool CMoveBlock::isActive() { return state != 0; }
bool CMoveBlock::moveBlock(CPlayfield*) { return false; }
bool CMoveBlock::stopBlock(CPlayfield*) { return false; }
void CMoveBlock::inWater(CPlayfield*) {}
void CMoveBlock::onGround(CPlayfield*) {}
void CMoveBlock::sink(CPlayfield*) {}
void CMoveBlock::moveCheeseholes(CPlayfield*) {}
void CMoveBlock::drawMoveBlock(CGraphic*, CPlayfield*) {}
void CMoveBlock::drawBlock(CGraphic*, CPlayfield*, int, int, int, int, short, short, float) {}
float CMoveBlock::waterRec(int& a, int& b, int& c, int& d) { a = b = c = d = -1; return 1; }
int CMoveBlock::pieceOf(int, int, int, int, int, int) { return 45; }
