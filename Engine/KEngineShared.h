#pragma once
// State shared between the engine's own files (not part of the game's view).
#include <string>
#include <vector>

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
// The archive entries whose names end in `suffix` (case ignored), each under
// the name that loadResource finds first.
std::vector<std::string> archivedNames(const char* suffix);
// The archive entry that loadResource reads for `path`; "" when it would
// read a loose file.
std::string archivedNameOf(const char* path);
// Reads that entry, as loadResource does.
bool readArchived(const std::string& name, unsigned char*& buffer, unsigned long& size);

} // namespace kengine
