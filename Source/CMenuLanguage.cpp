#include "CMenuLanguage.h"

CMenuLanguage::CMenuLanguage() {}
CMenuLanguage::~CMenuLanguage() {}
void CMenuLanguage::doLoop(CGame*, CGraphic*) {}
