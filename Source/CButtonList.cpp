/*
 * Owns the buttons of the current menu, builds them for each menu state and moves the highlight
 * between them. makeButtons throws the old set away and fills the list from its table; after that
 * buttonLogic updates the highlight from keys or mouse, shortCutPressed looks for a button's key
 * and drawButtons paints the visible ones. Adding a labelled button measures its text through
 * game, so game has to be set first, as the constructor leaves it null. Button pointers handed out
 * stay valid only until the list is cleared.
 */
#include "CButtonList.h"

#include "CGame.h"
#include "KInput.h"

namespace {
const float LINK_R = 0.15f, LINK_G = 0.0f, LINK_B = 0.8f;
}

CButtonList::CButtonList() : game(nullptr) {}

CButtonList::~CButtonList() { clearButtons(); }

namespace {
// A new button on the rectangle, added to the list.
CButton* newButton(std::vector<CButton*>& buttons, ButtonAction action, float x, float y, float w, float h) {
    CButton* b = new CButton();
    b->x = x;
    b->y = y;
    b->width = w;
    b->height = h;
    b->action = action;
    buttons.push_back(b);
    return b;
}
} // namespace

CButton* CButtonList::addButton(ButtonAction action, float x, float y, const std::string& key, float w, float h,
                                bool centre, bool highlighted) {
    CButton* b = newButton(buttons, action, x, y, w, h);
    b->textKey = key;
    b->highlighted = highlighted;
    // Puts the pointer on the highlighted button; otherwise the next mouse pass could give the
    // highlight to whichever button lies under the old position.
    if (highlighted) b->placeMouse();
    b->centerText = centre;
    b->centerTextY(game);
    if (centre) b->centerTextX(game);
    return b;
}

CButton* CButtonList::addButtonCentered(ButtonAction action, float y, const std::string& key, float w, float h,
                                        bool centre, bool highlighted) {
    const int x = (640 - static_cast<short>(w)) / 2;
    return addButton(action, static_cast<float>(x), y, key, w, h, centre, highlighted);
}

CButton* CButtonList::addSliderButton(ButtonAction action, float x, float y, float w, float h, float value) {
    CButton* b = newButton(buttons, action, x, y, w, h);
    b->slider = true;
    b->sliderValue = value;
    return b;
}

void CButtonList::clearButtons() {
    for (CButton* b : buttons) delete b;
    buttons.clear();
}

CButton* CButtonList::getButton(const std::string& key) {
    for (CButton* b : buttons)
        if (b->textKey == key) return b;
    return nullptr;
}

void CButtonList::setVisible(const std::string& key, bool visible) {
    if (CButton* b = getButton(key)) b->visible = visible;
}

// Changes every button with the old action. Size and label offsets stay as they were until
// recenterX or a fit measures the new text.
void CButtonList::changeButton(ButtonAction oldAction, ButtonAction newAction, const std::string& key) {
    for (CButton* b : buttons) {
        if (b->action == oldAction) {
            b->action = newAction;
            b->textKey = key;
        }
    }
}

bool CButtonList::setSliderValue(ButtonAction action, float value) {
    bool found = false;
    for (CButton* b : buttons) {
        if (b->slider && b->action == action) {
            b->sliderValue = value;
            found = true;
        }
    }
    return found;
}

// Needed when the texts behind the keys change length. Fitted buttons keep x and change their
// width; option entries are neither fitted nor centred and keep their offsets.
void CButtonList::recenterX() {
    for (CButton* b : buttons) {
        if (b->fitted)
            b->fitToStringSize(game, b->fitPadX, b->fitPadY);
        else if (b->centerText)
            b->centerTextX(game);
    }
}

// If several were highlighted the last one would win; pos is left untouched when there is none.
bool CButtonList::findHighlitButton(std::size_t& pos) {
    bool found = false;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->highlighted) {
            pos = i;
            found = true;
        }
    }
    return found;
}

CButton* CButtonList::findHighlitButton() {
    std::size_t pos = 0;
    return findHighlitButton(pos) ? buttons[pos] : nullptr;
}

bool CButtonList::stepHighlight(bool forward) {
    std::size_t pos = 0;
    if (!findHighlitButton(pos)) return false;
    const std::size_t n = buttons.size();
    // Walk round the list to the next visible button; with no other visible
    // button the highlighted one is the target again.
    std::size_t target = pos;
    for (std::size_t step = 1; step < n; ++step) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero: with n =
        // 5, pos = 0 and step = 1, going back gives 4.
        const std::size_t i = forward ? (pos + step) % n : (pos + n - step) % n;
        if (buttons[i]->visible) {
            target = i;
            break;
        }
    }
    buttons[pos]->highlighted = false;
    buttons[target]->highlighted = true;
    buttons[target]->placeMouse();
    return true;
}

bool CButtonList::selectNextButton() { return stepHighlight(true); }

bool CButtonList::selectPrevButton() { return stepHighlight(false); }

bool CButtonList::selectButtonWithKeys() {
    if (game->input.keyPressed(IK_NEXTBUTTON, true)) {
        if (!selectNextButton()) return false;
        game->sound.playSound(static_cast<CSound::EnumSounds>(1));
        return true;
    }
    if (game->input.keyPressed(IK_PREVBUTTON, true)) {
        if (!selectPrevButton()) return false;
        game->sound.playSound(static_cast<CSound::EnumSounds>(1));
        return true;
    }
    return false;
}

CButton* CButtonList::selectButtonWithMouse() {
    const float mx = KInput::getMouseX(), my = KInput::getMouseY();
    CButton* old = findHighlitButton();
    CButton* target = nullptr;
    for (CButton* b : buttons) {
        if (b->visible && b->inside(mx, my)) {
            target = b;
            break;
        }
    }
    // A pointer beside all buttons leaves the highlight where it was, so the keys still have a
    // starting point.
    if (!target) return nullptr;
    if (old) {
        old->highlighted = false;
        // Silent while the pointer rests on the same button, and also when nothing was highlighted
        // before.
        if (old != target) game->sound.playSound(static_cast<CSound::EnumSounds>(1));
    }
    target->highlighted = true;
    game->mouseControl.setIcon(static_cast<CMouseControl::MouseIcon>(0));
    return target;
}

// A key step skips the mouse pass of the same call, so the pointer cannot take the highlight back
// at once.
void CButtonList::buttonLogic() {
    if (!selectButtonWithKeys()) selectButtonWithMouse();
}

// All used slots of a button are asked before it is returned, and the first button in list order
// with a hit wins. visible is not consulted.
CButton* CButtonList::shortCutPressed() {
    for (CButton* b : buttons) {
        bool hit = false;
        for (int s = 0; s < b->shortCutCount; ++s)
            if (game->input.keyPressed(b->shortCuts[s], true)) hit = true;
        if (hit) return b;
    }
    return nullptr;
}

void CButtonList::drawButtons() {
    for (CButton* b : buttons)
        if (b->visible) b->draw(game);
}

// ---- the menu table -------------------------------------------------------

namespace {

// A small-font link sized to its text.
CButton* addLink(CButtonList& list, ButtonAction action, float x, float y, const char* key, short padX,
                 short padY, bool underline) {
    CButton* b = list.addButton(action, x, y, key, 0, 0, true, false);
    // addButton has just measured with the large font and zero width, so the small font must be
    // set before the fit, which replaces size and offsets.
    b->font = FONT_SMALL;
    b->fitToStringSize(list.game, padX, padY);
    b->flat = true;
    b->underline = underline;
    b->setFontColor(LINK_R, LINK_G, LINK_B);
    return b;
}

// A flat entry of the options screen with its label near the left edge.
CButton* addOptionEntry(CButtonList& list, ButtonAction action, float x, float y, const std::string& key, float w,
                        float h) {
    CButton* b = list.addButton(action, x, y, key, w, h, false, false);
    b->flat = true;
    b->textOffsetX += 5;
    b->textOffsetY += 1;
    return b;
}

CButton* addPicture(CButtonList& list, ButtonAction action, float x, float y, float w, float h, bool play,
                    bool highlighted) {
    CButton* b = list.addButton(action, x, y, "", w, h, true, highlighted);
    b->flat = true;
    if (play)
        b->playButton = true;
    else
        b->bigButton = true;
    return b;
}

} // namespace

// The order of the calls in a case is the order in which the keys step through the buttons. A
// button added as highlighted also receives the mouse pointer.
void CButtonList::makeButtons(MenuState state) {
    clearButtons();
    CGame* g = game;
    switch (state) {
    case MS_TITLE:
        addPicture(*this, BA_INSTRUCTIONS, 15, 195, 130, 130, false, false);
        addPicture(*this, BA_OPTIONS, 15, 335, 130, 130, false, false);
        addPicture(*this, BA_PLAY, 239, 378, 162, 59, true, true);
        addPicture(*this, BA_FULLSCREEN, 501, 195, 130, 130, false, false);
        addPicture(*this, BA_QUIT, 501, 335, 130, 130, false, false);
        break;

    case MS_LANGUAGE:
        addButtonCentered(BA_ENGLISH, 220, "ENG2", 210, 40, true, false);
        addButtonCentered(BA_GERMAN, 300, "GER2", 210, 40, true, false);
        // No button is highlighted here. The pointer is parked outside both, which span x 215 to
        // 425, so neither lights up until the player moves onto it, and the step keys do nothing
        // before that.
        KInput::mousePointerTo(40, 40);
        break;

    case MS_GROUPCHOICE: {
        addButton(BA_KIDS, 60, 75, "BKIDS", 210, 40, true, true);
        addButton(BA_PUZZLES, 60, 181, "BPUZZLES", 210, 40, true, false);
        addButton(BA_TITLE, 60, 295, "GOBACK", 210, 40, true, false)->setNextShortCut(IK_BACK);
        const CMenu& m = g->menu;
        addLink(*this, BA_LINK_HINTS, static_cast<float>(m.menuX + m.menuWidth + 35),
                static_cast<float>(m.menuY + 297), "HELP", 4, 2, true);
        addLink(*this, BA_GUIDE_PREV, 12, 435, "VBLEFT", 9, 6, false);
        CButton* right = addLink(*this, BA_GUIDE_NEXT, 601, 435, "VBRIGHT", 9, 6, false);
        right->textOffsetX = 5;
        addLink(*this, BA_LINK_MAIN, 390, 433, "INFOBUT", 4, 2, true);
        addLink(*this, BA_CREDITS, 300, 433, "VBCREDITS", 4, 2, true);
        g->menu.guidePanel.page = 0;
        // Runs after the links have been added because it is handed this list.
        g->menu.guidePanel.nextMsg(this, false);
        break;
    }

    case MS_LEVELGRID: {
        // The grid shows numbers 1 to 20 in both groups; base only shifts the solved lookup. For i
        // = 7 the button stands at 295, 195, carries 8 and reads save entry 7 or 27.
        const int base = g->kidsLevels ? 0 : 20;
        float x = 125, y = 145;
        for (int i = 0; i < 20; ++i) {
            CButton* b = addButton(BA_PLAYLEVEL, x, y, "LEVEL", 50, 40, true, i == 0);
            b->specialText = true;
            b->specialA = 0;
            b->specialB = i + 1;
            b->showSolved = g->save.isSolved(base + i);
            x += 85;
            if (i % 5 == 4) {
                x = 125;
                y += 50;
            }
        }
        addButton(BA_CLEARQUESTION, 95, 380, "CLEAR", 190, 40, true, false);
        addButton(BA_GROUPCHOICE, 355, 380, "GOBACK", 190, 40, true, false)->setNextShortCut(IK_BACK);
        break;
    }

    case MS_INSTRUCTIONS:
        addButton(BA_LINK_MAIN, 29, 416, "INFOBUT", 210, 40, true, false);
        addButton(BA_TITLE, 407, 416, "GOBACK", 210, 40, true, true)->setNextShortCut(IK_BACK);
        break;

    case MS_CREDITS:
        addButton(BA_PLAY, 410, 416, "GOBACK", 200, 40, true, true)->setNextShortCut(IK_BACK);
        addLink(*this, BA_LINK_PARTNER1, 350, 112, "BUT_KESTROVA", 4, 2, true);
        addLink(*this, BA_LINK_PARTNER2, 18, 386, "BUT_DUNMARRA", 4, 2, true);
        break;

    case MS_OPTIONS: {
        addButton(BA_OPTIONS_OK, 120, 388, "OP_OK", 180, 40, true, false);
        addButton(BA_OPTIONS_CANCEL, 343, 388, "OP_CANC", 180, 40, true, true)->setNextShortCut(IK_BACK);
        addButton(BA_OPTIONS_DEFAULT, 343, 50, "OP_DEFAU", 180, 40, true, false);
        addSliderButton(BA_SOUNDSLIDER, 120, 272, 250, 30, static_cast<float>(g->config.getVolSound()));
        // The arrows entry keeps the width of the "on" text in both states.
        short aw = 0, ah = 0;
        // The extra 10 px balance the 5 px label shift of addOptionEntry on both sides.
        g->text.textsize("OP_ARROWYES", FONT_LARGE, aw, ah, 5);
        addOptionEntry(*this, BA_ARROWS, 114, 330, g->config.getArrow() ? "OP_ARROWYES" : "OP_ARROWNO",
                       static_cast<float>(aw + 10), 33);
        addOptionEntry(*this, BA_ENGLISH, 114, 130, "ENGL", 154, 33);
        addOptionEntry(*this, BA_GERMAN, 114, 165, "GERM", 154, 33);
        break;
    }

    case MS_INGAME:
        // Four 40 px buttons 62 px apart run from 127 to 353, leaving 127 px above and below in
        // the 480 px window.
        addButtonCentered(BA_RESUME, 127, "IG_BACK", 230, 40, true, true)->setNextShortCut(IK_INGAMEMENU);
        addButtonCentered(BA_UNDO, 189, "IG_UNDO", 230, 40, true, false);
        addButtonCentered(BA_RESTART, 251, "IG_REST", 230, 40, true, false)->setNextShortCut(IK_RESTART);
        addButtonCentered(BA_EXITLEVEL, 313, "IG_EXIT", 230, 40, true, false);
        break;

    case MS_CLEARPROGRESS:
        addButton(BA_CLEAR_YES, 130, 270, "CLRYES", 150, 40, true, false);
        // The declining button holds the highlight and the back key, so clearing needs a
        // deliberate step to the other one.
        addButton(BA_CLEAR_NO, 360, 270, "CLRNO", 150, 40, true, true)->setNextShortCut(IK_BACK);
        break;

    case MS_SOLVED: {
        const CMenuSolved& s = g->menuSolved;
        bool first = true;
        // The first button made stands on the right and takes the highlight.
        auto place = [&first]() {
            // Reads first by reference at the moment of the call, so each branch may clear first
            // only after adding its button. With nextLevel and backToGrid set, the next button
            // stands at 360 highlighted and the way back at 160.
            const float p = first ? 360.0f : 160.0f;
            return p;
        };
        if (s.backToTitle) {
            addButtonCentered(BA_TITLE, 345, "GOBACK", 120, 40, true, first)->setNextShortCut(IK_BACK);
            // The title button is centred on a lower row but uses up the first turn too, so a
            // button after it goes to 160 without the highlight.
            first = false;
        }
        if (s.nextLevel) {
            addButton(BA_NEXTUNSOLVED, place(), 280, "BNXTONE", 120, 40, true, first);
            first = false;
        }
        if (s.backToGroups) {
            addButton(BA_GROUPCHOICE, place(), 280, "GOBACK", 120, 40, true, first)->setNextShortCut(IK_BACK);
            first = false;
        }
        if (s.backToGrid) {
            // Same split as in the level grid: index 19 is the last of the kids group, 20 the
            // first of the puzzles.
            const ButtonAction a = g->allLevels.currentLvNr() <= 19 ? BA_KIDS : BA_PUZZLES;
            addButton(a, place(), 280, "GOBACK", 120, 40, true, first)->setNextShortCut(IK_BACK);
            first = false;
        }
        break;
    }

    default:
        break; // closed, or no such menu: no buttons
    }
}
