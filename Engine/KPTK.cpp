#include "KPTK.h"

#include "KGraphic.h"
#include "KWindow.h"

KWindow* KPTK::createKWindow(long renderer, bool) {
    if (renderer != K_OPENGL)
        return nullptr;
    return new KWindow();
}

KGraphic* KPTK::createKGraphic() { return new KGraphic(); }
