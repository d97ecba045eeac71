#include "CVirtualBrindle.h"

CVirtualBrindle::CVirtualBrindle() : page(1), pageCount(5) {}
CVirtualBrindle::~CVirtualBrindle() {}
void CVirtualBrindle::nextMsg(CButtonList*, bool) {}
void CVirtualBrindle::drawBrindle(CMenu*) {}
void CVirtualBrindle::drawAvatar(CMenu*, short, short) {}
void CVirtualBrindle::drawSpeech(CMenu*, short, short, short) {}
void CVirtualBrindle::drawSolved(CMenu*, short, short, short, short) {}
