#pragma once
// Data folder, file paths and web links.

class KMiscTools {
public:
    // true: the data folder is the folder "data" beside the executable.
    static void setFileSource(bool appFolder);
    // Data folder + '/' + name, in one buffer that the next call overwrites.
    static char* makeFilePath(const char* name);
    // Opens the address in the desktop's browser; leaves full screen first.
    static void launchURL(const char* url, bool unused = true);
};
