#include "CEvilEyes.h"

CEvilEyes::CEvilEyes() : blinks(0), y(0), visible(false) { init(); }
CEvilEyes::~CEvilEyes() {}
void CEvilEyes::init() { state = WAITING; red = 0; timer = 100; openness = 1; x = -100; }
void CEvilEyes::doEye(CPlayfield*) {}
void CEvilEyes::startEye(CPlayfield*) {}
bool CEvilEyes::inWater(CPlayfield*) { return false; }
void CEvilEyes::drawEyes(CGraphic*) {}
int CEvilEyes::blinksFor(int) { return 0; }
