#include "CInput.h"

#include "KInput.h"

namespace {

// The physical keys of each InputKey, -1 ends a list.
const int kKeys[15][6] = {
    {K_VK_LEFT, -1},                                                 // 0 left
    {K_VK_RIGHT, -1},                                                // 1 right
    {K_VK_UP, -1},                                                   // 2 up
    {K_VK_DOWN, -1},                                                 // 3 down
    {K_VK_L_CONTROL, K_VK_L_SHIFT, K_VK_SPACE, -1},                  // 4
    {K_VK_R, -1},                                                    // 5 restart
    {K_VK_X, -1},                                                    // 6
    {K_VK_PRIOR, -1},                                                // 7
    {K_VK_NEXT, -1},                                                 // 8
    {K_VK_ESCAPE, -1},                                               // 9 back
    {K_VK_U, K_VK_SPACE, -1},                                        // 10 undo
    {K_VK_ESCAPE, K_VK_F1, K_VK_TAB, K_VK_L_SHIFT, K_VK_L_CONTROL, -1}, // 11 in-game menu
    {K_VK_DOWN, K_VK_RIGHT, -1},                                     // 12 next button
    {K_VK_UP, K_VK_LEFT, -1},                                        // 13 previous button
    {K_VK_RETURN, K_VK_SPACE, -1},                                   // 14 press button
};

} // namespace

CInput::CInput() : pointerShown(true), leftWasDown(true), rightWasDown(true) {
    // Both buttons start as down: one held at start-up gives no click.
    for (bool& k : keyWasDown)
        k = false;
}

CInput::~CInput() {}

bool CInput::isPressed(InputKey k) {
    if (k < 0 || k > 14)
        return false;
    for (const int* key = kKeys[k]; *key >= 0; ++key)
        if (KInput::isPressed(*key))
            return true;
    return false;
}

bool CInput::keyPressed(InputKey k, bool newOnly) {
    const bool held = isPressed(k);
    if (k < 0 || k > 15)
        return false;
    const bool result = newOnly ? held && !keyWasDown[k] : held;
    keyWasDown[k] = held;
    return result;
}

namespace {
// True on the first query that sees the button down; remembers the state.
bool newPress(bool down, bool& wasDown) {
    const bool result = down && !wasDown;
    wasDown = down;
    return result;
}
} // namespace

bool CInput::mouseClick() { return newPress(KInput::getLeftButtonState(), leftWasDown); }

bool CInput::mouseRightClick() { return newPress(KInput::getRightButtonState(), rightWasDown); }

void CInput::showPointer(bool show) {
    if (show == pointerShown)
        return;
    pointerShown = show;
    if (show)
        KInput::showPointer();
    else
        KInput::hidePointer();
}

bool CInput::mouseInsideScreen() {
    const unsigned short x = static_cast<unsigned short>(KInput::getMouseX());
    const short y = KInput::getMouseY();
    return x <= 639 && y >= 0 && y <= 479;
}
