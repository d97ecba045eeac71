/*
 * Runs one menu at a time: menuState names the open menu and buttonList holds its buttons. init
 * has to run before doMenu, as input, text and sound are reached through game. Each frame doMenu
 * turns input into a ButtonAction, then draws the window and the buttons over it; the caller gets
 * the action back, with the button's specialB left in clickedParam. The ESC button is separate
 * from the menu state: checkESCButton sets escHover and drawESCButton shows it.
 */
#include "CMenu.h"

#include "CGame.h"
#include "KGraphic.h"
#include "KInput.h"

CMenu::CMenu()
    : menuState(MS_CLOSED), escHover(false), locked(false), game(nullptr), clickedParam(0), lastSliderValue(0),
      menuX(47), menuY(20), menuWidth(350), menuHeight(335), escX(590), escY(432) {}

CMenu::~CMenu() {}

void CMenu::init(CGame* g) {
    game = g;
    windowGUI.game = g;
    buttonList.game = g;
}

// Closing first drops the old menu's buttons before new ones are made, and a lock set on the
// previous menu doesn't carry over.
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

ButtonAction CMenu::doMenu() {
    if (menuState == MS_CLOSED) return BA_NONE;
    ButtonAction action = BA_NONE;
    // A locked menu is still drawn but takes no input, so the result is BA_NONE.
    if (!locked) {
        buttonList.buttonLogic();
        action = checkButtonClick();
    }
    drawWindow();
    buttonList.drawButtons();
    return action;
}

// The first source to give an action wins, and the later ones aren't asked in that frame.
ButtonAction CMenu::checkButtonClick() {
    ButtonAction a = selectByKey();
    if (a == BA_NONE) a = selectByMouse();
    if (a == BA_NONE) a = selectByShortcut();
    return a;
}

ButtonAction CMenu::selectByKey() {
    if (!game->input.keyPressed(IK_PRESSBUTTON, true)) return BA_NONE;
    CButton* b = buttonList.findHighlitButton();
    // A highlighted slider ignores the key, since it needs the pointer's x that selectByMouse
    // passes on.
    if (!b || b->slider) return BA_NONE;
    clickedParam = b->specialB;
    return b->action;
}

ButtonAction CMenu::selectByMouse() {
    if (!game->input.mouseClick()) return BA_NONE;
    CButton* b = buttonList.selectButtonWithMouse();
    if (!b) return BA_NONE;
    clickedParam = b->specialB;
    if (b->slider) b->sliderClicked(KInput::getMouseX(), game);
    return b->action;
}

ButtonAction CMenu::selectByShortcut() {
    CButton* b = buttonList.shortCutPressed();
    if (!b) return BA_NONE;
    clickedParam = b->specialB;
    return b->action;
}

void CMenu::drawWindow() {
    CText& text = game->text;
    switch (menuState) {
    case MS_TITLE:
        game->graphic.drawTitleMouse(75, 15);
        break;
    case MS_GROUPCHOICE:
        // The window is given by two corners, so the size is added: 47 + 350 = 397 and 20 + 335 =
        // 355.
        windowGUI.draw(menuX, menuY, static_cast<short>(menuX + menuWidth), static_cast<short>(menuY + menuHeight),
                       1, 1, 1, WT_PLAIN, 0.8f, false);
        text.setTextParams(false, 0, 0, 0);
        text.blitText(62, 35, "DIFF", FONT_SMALL, 5, 1, false);
        text.blitText(62, 123, "KIDSLV", FONT_SMALL, 5, 1, false);
        text.blitText(62, 230, "PUZZLV", FONT_SMALL, 5, 1, false);
        text.setTextParamsDefault();
        guidePanel.drawBrindle(this);
        break;
    case MS_INGAME:
        windowGUI.drawCentered(310, 292, 1, 1, 1, WT_PLAIN, 0.96f, false);
        break;
    case MS_CLEARPROGRESS:
        windowGUI.drawCentered(430, 200, 1, 1, 1, WT_PLAIN, 0.8f, false);
        text.setTextParams(false, 0, 0, 0);
        text.blitText(130, 180, "CLRASK", FONT_SMALL, 5, 1, false);
        // The buttons set their own text style; leave the default behind.
        text.setTextParamsDefault();
        break;
    case MS_SOLVED:
        game->menuSolved.draw(game);
        break;
    default:
        break; // the screen painters draw these windows
    }
}

void CMenu::changeButton(ButtonAction oldAction, ButtonAction newAction, std::string key) {
    buttonList.changeButton(oldAction, newAction, key);
}

bool CMenu::setSliderPos(ButtonAction action, float value) { return buttonList.setSliderValue(action, value); }

void CMenu::repositionButtonTexts() { buttonList.recenterX(); }

bool CMenu::checkESCButton() {
    const int mx = KInput::getMouseX(), my = KInput::getMouseY();
    // With the corner at (590, 432) this covers x 590 to 629 and y 433 to 472.
    const bool over = escX <= mx && mx < escX + 40 && escY < my && my < escY + 41;
    if (!over) {
        escHover = false;
        return false;
    }
    // escHover still holds the last check's result here, so the sound plays on entering the button
    // and not in each frame over it.
    if (!escHover) game->sound.playSound(static_cast<CSound::EnumSounds>(1));
    escHover = true;
    return game->input.mouseClick();
}

void CMenu::drawESCButton() {
    KGraphic* tiles = game->graphic.images.getImage(static_cast<CImages::ImageName>(0));
    if (!tiles) return;
    if (escHover) {
        short w = 0, h = 0;
        game->text.textsize("TOOL_ESC", FONT_LARGE, w, h, 5);
        // Placed by its measured width, so that the label ends 3 pixels left of the button.
        game->text.blitText(static_cast<short>(escX - w - 3), static_cast<short>(escY + 8), "TOOL_ESC", FONT_LARGE,
                            5, 1, false);
        tiles->blitAlphaRect(305, 96, 348, 138, escX, escY);
    } else {
        tiles->blitAlphaRect(221, 96, 264, 138, escX, escY);
    }
}
