#include "CMenu.h"

CMenu::CMenu()
    : menuState(MS_CLOSED), escHover(false), locked(false), game(nullptr), clickedParam(0), lastSliderValue(0),
      menuX(47), menuY(20), menuWidth(350), menuHeight(335), escX(590), escY(432) {}
CMenu::~CMenu() {}
void CMenu::init(CGame* g) {
    game = g;
    windowGUI.game = g;
    buttonList.game = g;
}
bool CMenu::openMenu(MenuState state) {
    closeMenu();
    locked = false;
    menuState = state;
    buttonList.makeButtons(state);
    return true;
}
void CMenu::closeMenu() {
    menuState = MS_CLOSED;
    buttonList.clearButtons();
}
ButtonAction CMenu::doMenu() { return BA_NONE; }
ButtonAction CMenu::checkButtonClick() { return BA_NONE; }
ButtonAction CMenu::selectByKey() { return BA_NONE; }
ButtonAction CMenu::selectByMouse() { return BA_NONE; }
ButtonAction CMenu::selectByShortcut() { return BA_NONE; }
void CMenu::drawWindow() {}
void CMenu::changeButton(ButtonAction oldAction, ButtonAction newAction, std::string key) {
    buttonList.changeButton(oldAction, newAction, key);
}
bool CMenu::setSliderPos(ButtonAction action, float value) { return buttonList.setSliderValue(action, value); }
void CMenu::repositionButtonTexts() { buttonList.recenterX(); }
void CMenu::drawESCButton() {}
bool CMenu::checkESCButton() { return false; }
