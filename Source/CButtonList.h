#pragma once
// The buttons of the open menu, in the order they were added, with the
// selection highlight and its keyboard, mouse and shortcut input.
#include <cstddef>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "CButton.h"

class CGame;

class CButtonList {
public:
    CButtonList();
    ~CButtonList();

    CButton* addButton(ButtonAction action, float x, float y, const std::string& key, float w, float h,
                       bool centre, bool highlighted);
    CButton* addButtonCentered(ButtonAction action, float y, const std::string& key, float w, float h,
                               bool centre, bool highlighted);
    CButton* addSliderButton(ButtonAction action, float x, float y, float w, float h, float value);
    void clearButtons();
    // The menu table: fills the list with the buttons of one menu.
    void makeButtons(MenuState state);

    CButton* getButton(const std::string& key);
    void setVisible(const std::string& key, bool visible);
    void changeButton(ButtonAction oldAction, ButtonAction newAction, const std::string& key);
    bool setSliderValue(ButtonAction action, float value);
    // Refits and recentres labels after the language table changed.
    void recenterX();

    bool findHighlitButton(std::size_t& pos);
    CButton* findHighlitButton();
    bool selectNextButton();
    bool selectPrevButton();
    bool selectButtonWithKeys();
    CButton* selectButtonWithMouse();
    void buttonLogic();
    CButton* shortCutPressed();
    void drawButtons();

    CGame* game;
    std::vector<CButton*> buttons;

private:
    bool stepHighlight(bool forward);
    CButtonList(const CButtonList&) = delete;
    CButtonList& operator=(const CButtonList&) = delete;
};
