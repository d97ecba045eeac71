#include "CButton.h"

CButton::CButton()
    : x(0), y(0), width(50), height(40), highlighted(false), visible(true), flat(false), darkBackdrop(false),
      underline(false), fitted(false), fitPadX(0), fitPadY(0), slider(false), sliderValue(0), action(BA_NONE),
      centerText(true), textOffsetX(0), textOffsetY(0), font(FONT_LARGE), shortCuts{IK_NONE, IK_NONE, IK_NONE},
      shortCutCount(0), showSolved(false), bigButton(false), playButton(false), specialText(false), specialA(0),
      specialB(0), fontColor{1, 1, 1} {}

CButton::~CButton() {}

void CButton::setFontColor(float r, float g, float b) {
    fontColor[0] = r;
    fontColor[1] = g;
    fontColor[2] = b;
}

void CButton::centerTextX(CGame*) {}
void CButton::centerTextY(CGame*) {}
void CButton::fitToStringSize(CGame*, short, short) {}
bool CButton::inside(float, float) { return false; }
void CButton::placeMouse() {}
bool CButton::setNextShortCut(InputKey) { return false; }
void CButton::sliderClicked(float, CGame*) {}
void CButton::draw(CGame*) {}
void CButton::drawSliderButton(KGraphic*) {}
void CButton::drawPlayButton(CGame*, KGraphic*) {}
void CButton::drawBigButton(CGame*, KGraphic*) {}
