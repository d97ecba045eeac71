#include "KMiscTools.h"

// Placeholder until the engine layer lands.
void KMiscTools::setFileSource(bool) {}
char* KMiscTools::makeFilePath(const char* name) {
    static char buf[260];
    buf[0] = 0;
    (void)name;
    return buf;
}
void KMiscTools::launchURL(const char*, bool) {}
