/*
 * Makes windows and pictures, handing each new picture to kengine before its caller gets it.
 */
#include "KPTK.h"

#include "KGraphic.h"
#include "KEngineState.h"
#include "KWindow.h"

KWindow* KPTK::createKWindow(long renderer, bool) {
    // K_DIRECTX (0) ends here too, so callers must check for null.
    if (renderer != K_OPENGL)
        return nullptr;
    return new KWindow();
}

KGraphic* KPTK::createKGraphic() {
    KGraphic* g = new KGraphic();
    kengine::adoptPicture(g);
    return g;
}
