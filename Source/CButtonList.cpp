#include "CButtonList.h"

CButtonList::CButtonList() : game(nullptr) {}
CButtonList::~CButtonList() { clearButtons(); }

CButton* CButtonList::addButton(ButtonAction, float, float, const std::string&, float, float, bool, bool) {
    return nullptr;
}
CButton* CButtonList::addButtonCentered(ButtonAction, float, const std::string&, float, float, bool, bool) {
    return nullptr;
}
CButton* CButtonList::addSliderButton(ButtonAction, float, float, float, float, float) { return nullptr; }
void CButtonList::clearButtons() {
    for (CButton* b : buttons) delete b;
    buttons.clear();
}
void CButtonList::makeButtons(MenuState) { clearButtons(); }
CButton* CButtonList::getButton(const std::string&) { return nullptr; }
void CButtonList::setVisible(const std::string&, bool) {}
void CButtonList::changeButton(ButtonAction, ButtonAction, const std::string&) {}
bool CButtonList::setSliderValue(ButtonAction, float) { return false; }
void CButtonList::recenterX() {}
bool CButtonList::findHighlitButton(std::size_t&) { return false; }
CButton* CButtonList::findHighlitButton() { return nullptr; }
bool CButtonList::selectNextButton() { return false; }
bool CButtonList::selectPrevButton() { return false; }
bool CButtonList::selectButtonWithKeys() { return false; }
CButton* CButtonList::selectButtonWithMouse() { return nullptr; }
void CButtonList::buttonLogic() {}
CButton* CButtonList::shortCutPressed() { return nullptr; }
void CButtonList::drawButtons() {}
bool CButtonList::stepHighlight(bool) { return false; }
