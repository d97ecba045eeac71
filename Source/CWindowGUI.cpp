#include "CWindowGUI.h"

const float CWindowGUI::cornerwid = 5;
const float CWindowGUI::cornerhei = 5;

CWindowGUI::CWindowGUI() : game(nullptr) {}
CWindowGUI::~CWindowGUI() {}
void CWindowGUI::draw(short, short, short, short, float, float, float, WindowType, float, bool) {}
void CWindowGUI::drawCentered(short, short, float, float, float, WindowType, float, bool) {}
