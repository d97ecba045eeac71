/*
 * Chains two fades: when the darkening one ends, doTrans hands out the target once and starts the
 * brightening one, whose end clears active.
 */
#include "CTransition.h"

CTransition::CTransition() : active(false), target(GS_NONE) {}

CTransition::~CTransition() {}

void CTransition::startTrans(GameState s) {
    active = true;
    target = s;
    fade.startFade(false);
}

GameState CTransition::doTrans(CGraphic* graphic) {
    if (!active || !fade.doFade(graphic))
        return GS_NONE;
    if (fade.fadingIn) {
        active = false;
        return GS_NONE;
    }
    fade.startFade(true);
    return target;
}
