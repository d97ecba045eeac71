#pragma once
// One control of a menu: framed button, flat link, title picture button,
// play picture or horizontal slider.
#include <string>

#include "GameTypes.h"
#include "CText.h"

class CGame;
class KGraphic;

class CButton {
public:
    CButton();
    ~CButton();

    void setFontColor(float r, float g, float b);
    // Label placement from the measured text of textKey.
    void centerTextX(CGame* game);
    void centerTextY(CGame* game);
    // Sizes the button to its label plus padding and remembers the padding.
    void fitToStringSize(CGame* game, short padX, short padY);
    // Inclusive bounds; sliders take 20 extra pixels left and right.
    bool inside(float mx, float my);
    // Moves the system pointer to the button's centre.
    void placeMouse();
    // False when all three slots are taken.
    bool setNextShortCut(InputKey key);
    // Moves the slider to the pointer and tells the menu the new value.
    void sliderClicked(float mouseX, CGame* game);

    void draw(CGame* game);
    void drawSliderButton(KGraphic* tiles);
    void drawPlayButton(CGame* game, KGraphic* tiles);
    void drawBigButton(CGame* game, KGraphic* tiles);

    float x, y;
    float width, height;
    bool highlighted;
    bool visible;
    bool flat;
    bool darkBackdrop;
    bool underline;
    bool fitted;
    short fitPadX, fitPadY;
    bool slider;
    float sliderValue;
    std::string textKey;
    ButtonAction action;
    bool centerText;
    float textOffsetX, textOffsetY;
    FontType font;
    InputKey shortCuts[3];
    int shortCutCount;
    bool showSolved;
    bool bigButton;
    bool playButton;
    bool specialText;
    int specialA;
    int specialB; // also the parameter handed to the action (level 1 to 20)
    float fontColor[3];
};
