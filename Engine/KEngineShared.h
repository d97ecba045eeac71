#pragma once
// State shared between the engine's own files (not part of the game's view).
#include <string>

namespace kengine {

// The data folder chosen by KMiscTools::setFileSource or forced by a test.
const std::string& dataFolder();
bool dataFolderForced();

// Set by the window: leaves full screen before a browser opens (it returns
// to full screen at a later frame). Null while there is no window.
extern void (*leaveFullscreenHook)();
void leaveFullscreenForBrowser();

} // namespace kengine

namespace kengine {

// Forgets every registered archive (tests start each case afresh).
void clearArchives();

} // namespace kengine
