#include "CGameWindow.h"

#include "CGraphic.h"
#include "KInput.h"
#include "KPTK.h"
#include "KWindow.h"

CGameWindow::CGameWindow()
    : window(nullptr), maxFrameRate(60), fullscreen(false), width(640), height(480), titleDrag(false) {}

CGameWindow::~CGameWindow() {
    if (window)
        delete window;
}

bool CGameWindow::init(CGraphic* graphic, bool fullscreen) {
    window = KPTK::createKWindow(graphic->useOpenGL ? K_OPENGL : K_DIRECTX, false);
    if (window) {
        window->createGameWindow(width, height, -1, !fullscreen, "Tandrel", 0);
        window->setMaxFrameRate(maxFrameRate);
    }
    this->fullscreen = fullscreen;
    return true;
}

bool CGameWindow::checkDragWindow() {
    if (fullscreen) {
        titleDrag = false;
        return false;
    }
    const bool down = KInput::getLeftButtonState();
    const short y = KInput::getMouseY();
    if (titleDrag) {
        if (down)
            return true;
        titleDrag = false;
        return false;
    }
    // A state, not a new press: a press that started in the game area and
    // moved onto the title bar starts a drag too.
    titleDrag = down && y < 0 && window && window->hasFocus();
    return titleDrag;
}

void CGameWindow::setIconWin32() {}
