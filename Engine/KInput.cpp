/*
 * Answers mouse and key queries from the input record in the shared engine state, and hands
 * pointer moves and visibility to the engine.
 */
#include "KInput.h"

#include "KEngineState.h"

short KInput::getMouseX() { return kengine::state().input.mouseX; }
short KInput::getMouseY() { return kengine::state().input.mouseY; }

bool KInput::getLeftButtonState() {
    const kengine::InputState& in = kengine::state().input;
    // Either flag suffices, and reading clears neither, so repeated calls don't consume a latched
    // press.
    return in.left || in.leftLatch;
}

bool KInput::getRightButtonState() {
    const kengine::InputState& in = kengine::state().input;
    return in.right || in.rightLatch;
}

bool KInput::isPressed(EKeyboardLayout index) {
    const int i = static_cast<int>(index);
    // Guards the direct array indexing below: -1 and 256 give false, 255 still passes.
    if (i < 0 || i > 255)
        return false;
    const kengine::InputState& in = kengine::state().input;
    return in.keys[i] || in.keyLatch[i];
}

void KInput::mousePointerTo(long x, long y) { kengine::warpPointer(x, y); }

void KInput::hidePointer() {
    // Stored first, because the call below takes no argument.
    kengine::state().input.pointerShown = false;
    kengine::applyPointerVisibility();
}

void KInput::showPointer() {
    kengine::state().input.pointerShown = true;
    kengine::applyPointerVisibility();
}
