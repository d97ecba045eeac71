#pragma once
// The menu layer over the current screen: the open menu's buttons, its
// window, the press of a button once per frame, and the play screen's ESC
// button.
#include <string>

#include "GameTypes.h"
#include "CButtonList.h"
#include "CVirtualBrindle.h"
#include "CWindowGUI.h"

class CGame;

class CMenu {
public:
    CMenu();
    ~CMenu();

    void init(CGame* game);
    bool openMenu(MenuState state);
    void closeMenu();
    // One frame: input (unless locked), window, buttons; the action pressed.
    ButtonAction doMenu();
    ButtonAction checkButtonClick();
    ButtonAction selectByKey();
    ButtonAction selectByMouse();
    ButtonAction selectByShortcut();
    void drawWindow();

    void changeButton(ButtonAction oldAction, ButtonAction newAction, std::string key);
    bool setSliderPos(ButtonAction action, float value);
    void repositionButtonTexts();

    void drawESCButton();
    bool checkESCButton();

    MenuState menuState;
    CButtonList buttonList;
    bool escHover;
    bool locked;
    CWindowGUI windowGUI;
    CGame* game;
    int clickedParam;
    float lastSliderValue;
    CVirtualBrindle guidePanel;
    short menuX, menuY, menuWidth, menuHeight;
    short escX, escY;

private:
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
};
